// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <optional>
#include <span>

#include "protocol/ValueText.h"

namespace zell {

class TemplateDialog;
class ValueEdit;

// One row of a dialog's value kind table: a slider or spinner and how its edit shows its value.
struct ValueKindRow {
    int companion = 0;
    ValueKind kind = ValueKind::Hz;
};

// The kind of `companionId` in `table`, or nothing for a control that is not a value control.
inline std::optional<ValueKind> FindValueKind(std::span<const ValueKindRow> table,
                                              int companionId) {
    const auto row = std::find_if(table.begin(), table.end(), [&](const ValueKindRow& r) {
        return r.companion == companionId;
    });
    return row == table.end() ? std::nullopt : std::optional<ValueKind>(row->kind);
}

// The value text services both value dialogs share. A value control is a slider or spinner
// whose edit has the id one less.

// The slider or spinner whose value `edit` shows; nothing for an edit the dialog does not know.
std::optional<int> ValueControlOfEdit(const TemplateDialog& dialog, const ValueEdit& edit);

// Shows the current value of slider or spinner `id` in its edit; "???" when the control has no
// value kind. Nothing happens when the dialog has no control with that id.
void ShowValueText(TemplateDialog& dialog, int id, std::optional<ValueKind> kind);

// The position that `edit`'s typed text moves its companion (edit id + 1) to, or nothing when
// the text is dropped. `offValue` is what "off" means (Off/Hz kind only).
std::optional<int> AcceptTypedValue(TemplateDialog& dialog, const ValueEdit& edit,
                                    std::optional<ValueKind> kind, int offValue = 0);

// Tells every slider and spinner of `dialog` how its value reads, from the dialog's value kind
// table (`kindOf` by control id).
void AssignValueKinds(TemplateDialog& dialog, std::optional<ValueKind> (*kindOf)(int id));

// Sets a slider's or spinner's position from code (never a user change).
void SetCompanionPosition(TemplateDialog& dialog, int id, int position);

}  // namespace zell
