// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/StatusIndicator.h"

#include <QAccessible>

namespace zell {

StatusIndicator::StatusIndicator(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    setTextMargins(0, 0, 0, 0);
}

void StatusIndicator::SetState(const QColor& colour, const QString& words,
                               const QString& shortWords) {
    QPalette shaded = palette();
    shaded.setColor(QPalette::Base, colour);
    shaded.setColor(QPalette::Window, colour);
    // The fills are light in every palette (red, green, the grey of a disabled control): black
    // reads on each of them, also when the theme's own text is white.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        shaded.setColor(group, QPalette::Text, Qt::black);
    }
    setPalette(shaded);
    setText(shortWords);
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

void StatusIndicator::SetNeutralState(const QString& words, const QString& shortWords) {
    SetState(palette().color(QPalette::Disabled, QPalette::Mid), words, shortWords);
}

}  // namespace zell
