// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/StatusIndicator.h"

#include <QAccessible>

namespace zell {

StatusIndicator::StatusIndicator(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void StatusIndicator::SetState(const QColor& colour, const QString& words) {
    QPalette shaded = palette();
    shaded.setColor(QPalette::Base, colour);
    shaded.setColor(QPalette::Window, colour);
    setPalette(shaded);
    update();
    if (words == words_) {
        return;
    }
    words_ = words;
    setAccessibleName(words);
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleValueChangeEvent changed(this, words);
    QAccessible::updateAccessibility(&changed);
}

void StatusIndicator::SetNeutralState(const QString& words) {
    SetState(palette().color(QPalette::Disabled, QPalette::Mid), words);
}

}  // namespace zell
