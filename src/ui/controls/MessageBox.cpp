// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/MessageBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace zell {
namespace {

// A title bar holds the caption and, beside it, a window menu and up to three buttons; window
// managers draw the caption in a bold face.
constexpr int TITLE_BAR_BUTTONS = 4;

QMessageBox::StandardButton ToStandard(MessageResult result) {
    switch (result) {
        case MessageResult::Ok:
            return QMessageBox::Ok;
        case MessageResult::Yes:
            return QMessageBox::Yes;
        case MessageResult::No:
            return QMessageBox::No;
        case MessageResult::Cancel:
            return QMessageBox::Cancel;
        case MessageResult::Retry:
            return QMessageBox::Retry;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::None:
            return QMessageBox::NoIcon;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

int CaptionRoom(const QMessageBox& box) {
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(box.windowTitle()) + metrics.averageCharWidth() * 4 +
           TITLE_BAR_BUTTONS * 2 * metrics.height();
}

// The widest of the text's lines, when it fits well on the screen; Qt's own rule wraps a text
// longer than about 420 pixels, often just before its last word.
int UnwrappedWidth(const QLabel& label) {
    int widest = 0;
    for (const QString& line : label.text().split(QLatin1Char('\n'))) {
        widest = std::max(widest, label.fontMetrics().horizontalAdvance(line));
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int limit = screen != nullptr ? screen->availableGeometry().width() * 2 / 3 : 640;
    return widest <= limit ? widest : 0;
}

}  // namespace

std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* owner, const QString& text, MessageIcon icon,
                                              MessageButtons buttons, MessageResult defaultButton) {
    auto box = std::make_unique<QMessageBox>(ToQtIcon(icon), MessageBoxTitle(), text,
                                             ToQtButtons(buttons), owner);
    box->setDefaultButton(ToStandard(defaultButton));
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int unwrapped = label != nullptr ? UnwrappedWidth(*label) : 0;
    if (unwrapped > 0) {
        // The box takes its width from its layout's, in which the text is the widest part. A
        // text too long for one line is left to Qt, which wraps it in a box wide enough anyway.
        const int margins = 2 * box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        label->setMinimumWidth(std::max(unwrapped + label->fontMetrics().averageCharWidth(),
                                        CaptionRoom(*box) - margins));
    }
    return box;
}

}  // namespace zell
