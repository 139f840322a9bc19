// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/Ipv4AddressField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>
#include <utility>

namespace zell {

// Edits an IPv4 address as a row of frameless line edits that share one painted frame. Typed text
// reaches OnOctetEdited through textEdited, which setText does not emit, so SetAddress can fill
// the octets without moving the focus. Key and focus events of the octets pass through eventFilter
// first, which handles dots, selects on entry and emits focusLost. OctetRect is the one source of
// geometry for both the child edits and the painted dots. Focus given to the widget itself goes to
// the first octet.
Ipv4AddressField::Ipv4AddressField(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    for (int i = 0; i < 4; ++i) {
        auto* octet = new QLineEdit(this);
        octet->setFrame(false);
        octet->setAlignment(Qt::AlignCenter);
        octet->setMaxLength(3);
        octet->setValidator(new QIntValidator(0, 255, octet));
        octet->installEventFilter(this);
        connect(octet, &QLineEdit::textEdited, this, [this, i] { OnOctetEdited(i); });
        octets_[i] = octet;
    }
    setFocusProxy(octets_[0]);
}

std::uint32_t Ipv4AddressField::Address() const {
    std::uint32_t address = 0;
    for (const QLineEdit* octet : octets_) {
        address =
            (address << 8) | static_cast<std::uint32_t>(std::clamp(octet->text().toInt(), 0, 255));
    }
    return address;
}

void Ipv4AddressField::SetAddress(std::uint32_t address) {
    for (int i = 0; i < 4; ++i) {
        // The shift runs 24, 16, 8, 0, so the first octet takes the top byte, mirroring Address.
        octets_[i]->setText(QString::number((address >> (24 - 8 * i)) & 0xFF));
    }
}

void Ipv4AddressField::OnOctetEdited(int index) {
    if (octets_[index]->text().size() == 3 && index < 3) {
        octets_[index + 1]->setFocus();
        octets_[index + 1]->selectAll();
        autoAdvancedTo_ = index + 1;
    }
}

bool Ipv4AddressField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool dot = key->text() == QStringLiteral(".") || key->key() == Qt::Key_Period;
        // Any key press uses the mark up, so it holds only for the key right after the third
        // digit. The digit's own press passes here before the edit changes its text, so
        // OnOctetEdited sets the mark afterwards.
        const int advancedTo = std::exchange(autoAdvancedTo_, -1);
        for (int i = 0; i < 4 && dot; ++i) {
            if (watched != octets_[i]) {
                continue;
            }
            // A dot right after a third digit moved on by itself only confirms that move.
            if (i < 3 && advancedTo != i) {
                // After "10" the dot moves on from here; after "192" the focus has already moved,
                // and a second move would skip an octet.
                octets_[i + 1]->setFocus();
                octets_[i + 1]->selectAll();
            }
            // The dot is swallowed in the last octet too, where there is nowhere to move.
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // Typing replaces an octet, as in any address field; posted so that a click that gave
        // the focus does not undo the selection.
        auto* octet = qobject_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, octet, [octet] {
            if (octet->hasFocus()) {
                octet->selectAll();
            }
        });
    }
    if (event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        QWidget* next = QApplication::focusWidget();
        // Qt has already updated the focus widget when FocusOut arrives, so a move to a sibling
        // octet is recognised here. A popup such as the context menu borrows the focus and does
        // not count as leaving.
        const bool stillInside = next != nullptr && isAncestorOf(next);
        if (!stillInside && focus->reason() != Qt::PopupFocusReason) {
            emit focusLost();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The four octets side by side, a dot between each two: the octets are edits, the dots are
// drawn, so that assistive technology finds only the four parts of the address.
QRect Ipv4AddressField::OctetRect(int index) const {
    // Takes off 2 pixels at each edge and three dots. With a width of 140 and dots of 6, each
    // octet gets (140 - 4 - 18) / 4 = 29 pixels and the second starts at 2 + 35 = 37; the rounding
    // remainder stays at the right.
    const int octetWidth = (width() - 4 - 3 * DotWidth()) / 4;
    return {2 + index * (octetWidth + DotWidth()), 2, octetWidth, height() - 4};
}

int Ipv4AddressField::DotWidth() const {
    return fontMetrics().horizontalAdvance(QLatin1Char('.')) + 2;
}

void Ipv4AddressField::resizeEvent(QResizeEvent* /*event*/) {
    for (int i = 0; i < 4; ++i) {
        octets_[i]->setGeometry(OctetRect(i));
    }
}

void Ipv4AddressField::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    for (int i = 0; i < 3; ++i) {
        const QRect octet = OctetRect(i);
        // QRect::right() is the last pixel inside the octet, so the dot's cell starts one further.
        const QRect dot(octet.right() + 1, octet.top(), DotWidth(), octet.height());
        painter.drawText(dot, Qt::AlignCenter, QStringLiteral("."));
    }
}

void Ipv4AddressField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        setBackgroundRole(isEnabled() ? QPalette::Base : QPalette::Window);
    }
    QWidget::changeEvent(event);
}

}  // namespace zell
