// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/ValueEdit.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace zell {

ValueEdit::ValueEdit(QWidget* parent) : QLineEdit(parent) {}

void ValueEdit::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly);
    if (!readOnly) {
        setPalette(QPalette());  // the inherited look again, disabled shading included
        return;
    }
    // A read-only edit looks like the window behind it, so it does not invite typing; the
    // disabled look stays the style's own.
    QPalette shaded = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        shaded.setBrush(group, QPalette::Base, shaded.brush(group, QPalette::Window));
    }
    setPalette(shaded);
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
