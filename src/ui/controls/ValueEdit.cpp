// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValueEdit.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace zell {

ValueEdit::ValueEdit(QWidget* parent) : QLineEdit(parent) {}

void ValueEdit::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly);
    // A read-only edit looks like the window behind it, so it does not invite typing.
    setBackgroundRole(readOnly ? QPalette::Window : QPalette::Base);
    setAutoFillBackground(readOnly);
    QPalette shaded = palette();
    shaded.setBrush(QPalette::Base, readOnly ? parentWidget()->palette().window()
                                             : parentWidget()->palette().base());
    setPalette(shaded);
}

void ValueEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Posted, so the selection survives the mouse click that gave the focus.
    QTimer::singleShot(0, this, [self = QPointer<ValueEdit>(this)] {
        if (self && self->hasFocus()) {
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
