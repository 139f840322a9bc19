// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "protocol/ValueText.h"
#include "res/ControlIds.h"

class QWidget;

namespace zell {

class TemplateDialog;
class ValueEdit;

// Where every equaliser row starts, band 1 to 5, before the amplifier's values are read.
inline constexpr std::array<int, ctl::EQ_BAND_COUNT> EQ_BAND_START_FREQUENCIES = {100, 299, 894,
                                                                                  2675, 8000};

// The value plumbing both value dialogs (the main window and Microphone Setup) share: each
// slider or spinner shows its value in the edit whose id is one less, and a value typed into
// that edit moves it. `kindOf` is the dialog's value kind table, by control id.
class ValueEditing {
public:
    using KindOf = std::optional<ValueKind> (*)(int id);
    // Shows and writes a slider's or spinner's new position, as if the user had moved it.
    using Apply = std::function<void(int control, int position)>;

    ValueEditing(TemplateDialog& dialog, KindOf kindOf) : dialog_(dialog), kindOf_(kindOf) {}

    // Shows the current value of slider or spinner `id` in its edit.
    void UpdateValueText(int id) const;
    // Sets a spinner from code (never a user change) and shows its value.
    void SetSpinnerAndRefresh(int spinner, int value) const;
    // The user has left `edit`: a changed text moves its slider or spinner and `apply` writes
    // it, unless `mayWrite` is false (the edit lost the focus because the dialog is ending or
    // being disabled); either way the edit shows the current value again. `offValue` is what
    // "off" means (Off/Hz kind only).
    void CommitValueText(ValueEdit& edit, bool mayWrite, const Apply& apply,
                         int offValue = 0) const;

private:
    TemplateDialog& dialog_;
    KindOf kindOf_;
};

// Enter commits the focused edit: the focus leaves it (the edit commits its text) and comes
// straight back, when the edit is still enabled and `mayReturn` (checked once the commit is
// done) allows it.
void CommitFocusedEdit(QWidget& window, const std::function<bool()>& mayReturn = {});

}  // namespace zell
