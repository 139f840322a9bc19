// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/ValueEdit.h"

#include <QFocusEvent>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QTimer>

namespace zell {

ValueEdit::ValueEdit(QWidget* parent) : QLineEdit(parent) {}

void ValueEdit::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly);
    setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    update();
}

void ValueEdit::initStyleOption(QStyleOptionFrame* option) const {
    QLineEdit::initStyleOption(option);
    if (!isReadOnly()) {
        return;
    }
    // The background is taken from the palette of the moment each time the edit is drawn, so
    // a change of theme keeps the text readable; the disabled look stays the style's own.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        option->palette.setBrush(group, QPalette::Base,
                                 option->palette.brush(group, QPalette::Window));
    }
}

void ValueEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Posted, so the selection survives the mouse click that gave the focus.
    QTimer::singleShot(0, this, [self = QPointer<ValueEdit>(this)] {
        if (!self.isNull() && self->hasFocus()) {
            self->selectAll();
        }
    });
    emit focusGained();
}

void ValueEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit focusLost();
}

}  // namespace zell
