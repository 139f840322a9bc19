// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqBandHandle.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "eq/BandShapes.h"
#include "protocol/ChoiceScales.h"
#include "ui/common/ChoiceNames.h"
#include "ui/eqview/EqPlotColours.h"
#include "ui/eqview/EqResponsePlot.h"

namespace zell {
namespace {

constexpr int NOTCH_TYPE = 3;
constexpr int WHEEL_NOTCH_EIGHTHS = 120;  // one notch of a common mouse wheel
constexpr int DRAG_FRAME_MS = 16;         // 60 frames a second

}  // namespace

EqBandHandle::EqBandHandle(int number, EqResponsePlot& plot)
    : QWidget(&plot), number_(number), plot_(plot) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeAllCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleDescription(
        tr("Drag it, or use the keys: Left and Right move the band's frequency, Up and Down its "
           "gain, Shift with Up and Down (or the mouse wheel) its Q."));
    resize(EqBandHandle::sizeHint());  // this class's own: no subclass is built yet
}

void EqBandHandle::SetBand(const EqBandRecord& band, const QColor& colour, bool editable) {
    const QString spokenBefore = Title() + ValueText();
    band_ = band;
    colour_ = colour;
    editable_ = editable;
    setToolTip(Title() + QStringLiteral(", ") + ValueText());
    update();
    if (Title() + ValueText() != spokenBefore) {
        QAccessibleValueChangeEvent event(this, band_.frequency);
        QAccessible::updateAccessibility(&event);
        QAccessibleEvent nameEvent(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameEvent);
    }
}

bool EqBandHandle::IsNotch() const {
    return band_.type == NOTCH_TYPE;
}

QString EqBandHandle::Title() const {
    const QString type = band_.type < EQ_TYPE_NAMES.size() ? ChoiceName(EQ_TYPE_NAMES[band_.type])
                                                           : QString::number(band_.type);
    return tr("Band %1, %2").arg(number_).arg(type);
}

QString EqBandHandle::ValueText() const {
    const EqBandRecord shown = eq::AsShown(band_);
    QString text = FrequencyText(shown.frequency) + QStringLiteral(", ") +
                   tr("Q %1").arg(eq::BandQ(shown), 0, 'f', 1);
    if (!IsNotch()) {
        text += QStringLiteral(", ") + GainText(eq::BandGainDb(shown));
    }
    return text;
}

QPointF EqBandHandle::Spot() const {
    const EqBandRecord shown = eq::AsShown(band_);
    const QRectF area = plot_.PlotArea();
    const double gain = IsNotch() ? 0.0 : eq::BandGainDb(shown);
    return {plot_.XForFrequency(shown.frequency),
            std::clamp(plot_.YForGain(gain), area.top(), area.bottom())};
}

QSize EqBandHandle::sizeHint() const {
    const int side = fontMetrics().height() + 8;
    return {side, side};
}

// Drawn again with every repaint of the plot under it, many times a second while a handle is
// dragged: the disc and its number are drawn once, and only again when they change.
void EqBandHandle::paintEvent(QPaintEvent* /*event*/) {
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("%1 %2x%3@%4 %5 %6 %7")
                            .arg(colour_.rgba())
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(hasFocus() ? 1 : 0)
                            .arg(palette().cacheKey())
                            .arg(font().key());
    if (key != faceKey_) {
        faceKey_ = key;
        face_ = QPixmap(size() * ratio);
        face_.setDevicePixelRatio(ratio);
        face_.fill(Qt::transparent);
        QPainter painter(&face_);
        painter.setFont(font());
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        const QColor base = palette().color(QPalette::Base);
        painter.setPen(
            QPen(hasFocus() ? palette().color(QPalette::Text) : base, hasFocus() ? 2.5 : 1.5));
        painter.setBrush(colour_);
        painter.drawEllipse(disc);
        // The number in black or white, whichever reads better on the band's colour.
        const QColor label = ContrastRatio(colour_, Qt::black) > ContrastRatio(colour_, Qt::white)
                                 ? QColor(Qt::black)
                                 : QColor(Qt::white);
        painter.setPen(label);
        painter.drawText(disc, Qt::AlignCenter, QString::number(number_));
    }
    QPainter(this).drawPixmap(0, 0, face_);
}

void EqBandHandle::Request(BandMove move) {
    if (!editable_) {
        return;
    }
    move.band = number_;
    if (IsNotch()) {
        move.gainDb.reset();
        move.gainSteps = 0;
    }
    emit moveRequested(move);
}

void EqBandHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    grabOffset_ = Spot() - mapToParent(event->position());
}

void EqBandHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!grabOffset_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    pointer_ = mapToParent(event->position());
    // A pointer reports far more often than a screen shows: one move a frame is all the user
    // can see, and each move is a write to the amplifier.
    if (!frame_.isActive()) {
        DragToPointer();
        frame_.start(DRAG_FRAME_MS, Qt::PreciseTimer, this);
    } else {
        dragPending_ = true;
    }
}

void EqBandHandle::timerEvent(QTimerEvent* event) {
    if (event->timerId() != frame_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (dragPending_ && grabOffset_) {
        DragToPointer();  // the frame goes on while the pointer moves
    } else {
        frame_.stop();
    }
    dragPending_ = false;
}

void EqBandHandle::DragToPointer() {
    // Where the centre would be, in the plot's pixels, kept on the plot. Less than a pixel from
    // where the band is drawn is where it is: a drag straight up keeps the frequency.
    const QRectF area = plot_.PlotArea();
    const QPointF spot = Spot();
    const QPointF centre = pointer_ + *grabOffset_;
    BandMove move;
    if (std::abs(centre.x() - spot.x()) >= 1.0) {
        move.frequency = plot_.FrequencyAtX(std::clamp(centre.x(), area.left(), area.right()));
    }
    if (std::abs(centre.y() - spot.y()) >= 1.0) {
        move.gainDb = plot_.GainAtY(std::clamp(centre.y(), area.top(), area.bottom()));
    }
    if (move.frequency || move.gainDb) {
        Request(move);
    }
}

void EqBandHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (grabOffset_ && dragPending_) {
        pointer_ = mapToParent(event->position());
        DragToPointer();  // where the user let go, not where the last frame was
    }
    dragPending_ = false;
    frame_.stop();
    grabOffset_.reset();
    QWidget::mouseReleaseEvent(event);
}

void EqBandHandle::wheelEvent(QWheelEvent* event) {
    wheelEighths_ += event->angleDelta().y();
    const int notches = wheelEighths_ / WHEEL_NOTCH_EIGHTHS;
    wheelEighths_ -= notches * WHEEL_NOTCH_EIGHTHS;
    if (notches != 0) {
        BandMove move;
        move.qSteps = notches;
        Request(move);
    }
    event->accept();
}

// Left and Right move the frequency, Up and Down the gain, Shift with Up and Down the Q.
void EqBandHandle::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    BandMove move;
    switch (event->key()) {
        case Qt::Key_Left:
            move.frequencySteps = -1;
            break;
        case Qt::Key_Right:
            move.frequencySteps = 1;
            break;
        case Qt::Key_Up:
            (shift ? move.qSteps : move.gainSteps) = 1;
            break;
        case Qt::Key_Down:
            (shift ? move.qSteps : move.gainSteps) = -1;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    Request(move);
}

void EqBandHandle::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    raise();
    update();
}

void EqBandHandle::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    grabOffset_.reset();
    frame_.stop();
    dragPending_ = false;
    update();
}

}  // namespace zell
