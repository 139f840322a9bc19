// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/ValueEditing.h"

#include <QWidget>

#include "ui/common/ValueTextBinding.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"

namespace zell {

// Moves values both ways between a slider or spinner and its edit, with the lookup, formatting and
// parsing done by ValueTextBinding. A typed text goes through AcceptTypedValue(), then to the
// control, then to `apply`, and the edit is finally rewritten from the control.
void ValueEditing::UpdateValueText(int id) const {
    ShowValueText(dialog_, id, kindOf_(id));
}

void ValueEditing::SetSpinnerAndRefresh(int spinner, int value) const {
    dialog_.Spinner(spinner)->SetPosition(value);
    UpdateValueText(spinner);
}

void ValueEditing::CommitValueText(ValueEdit& edit, bool mayWrite, const Apply& apply,
                                   int offValue) const {
    if (!edit.isModified()) {
        return;
    }
    // Cleared before `apply` runs, so that losing the focus again meanwhile does not commit the
    // same text twice.
    edit.setModified(false);
    const std::optional<int> valueControl = ValueControlOfEdit(dialog_, edit);
    if (!valueControl) {
        return;
    }
    if (mayWrite && edit.isEnabled()) {
        if (const auto position =
                AcceptTypedValue(dialog_, edit, kindOf_(*valueControl), offValue)) {
            SetCompanionPosition(dialog_, *valueControl, *position);
            apply(*valueControl, *position);
        }
    }
    // Also reached when the text was dropped, which replaces it with the control's unchanged
    // value.
    UpdateValueText(*valueControl);
}

void CommitFocusedEdit(QWidget& window, const std::function<bool()>& mayReturn) {
    // Remembered first, because moving the focus to the window changes what focusWidget() returns.
    QWidget* focused = window.focusWidget();
    window.setFocus(Qt::OtherFocusReason);
    if (focused != nullptr && (!mayReturn || mayReturn()) && focused->isEnabled()) {
        focused->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace zell
