// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/ValueTextBinding.h"

#include "res/ControlIds.h"
#include "ui/access/AccessibleLineEdit.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"

namespace zell {
namespace {

// Connects the positions of sliders and spinners with the texts in their edits, while
// FormatValueText() and CommitValue() do the formatting and parsing. Showing goes from control to
// edit; accepting goes from edit to control id, takes that control's range and returns a position
// without moving anything. The caller applies it with SetCompanionPosition().
QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

void ShowValueText(TemplateDialog& dialog, int id, std::optional<ValueKind> kind) {
    if (const TrackBar* slider = dialog.Slider(id)) {
        ValueEdit* edit = dialog.Edit(id - 1);
        if (edit != nullptr) {
            edit->setText(kind ? ToQString(FormatValueText(ValueKind::dBSlider, slider->Position()))
                               : QStringLiteral("???"));
            ReportShownValue(*edit);
        }
        return;
    }
    if (const UpDownSpinner* spinner = dialog.Spinner(id)) {
        // A spinner's edit is its buddy rather than looked up by id. The cast yields null for no
        // buddy or one of another type, and then nothing is shown.
        auto* edit = qobject_cast<ValueEdit*>(spinner->Buddy());
        if (edit != nullptr) {
            edit->setText(
                kind ? ToQString(FormatValueText(*kind, spinner->Position(), spinner->Lower()))
                     : QStringLiteral("???"));
            ReportShownValue(*edit);
        }
    }
}

// Only the id is mapped, without asking the dialog whether a control has it; AcceptTypedValue()
// finds that out when it looks for the range.
std::optional<int> ValueControlOfEdit(const TemplateDialog& dialog, const ValueEdit& edit) {
    const std::optional<int> id = dialog.IdOf(&edit);
    return id ? std::optional(ctl::ValueControlOf(*id)) : std::nullopt;
}

std::optional<int> AcceptTypedValue(TemplateDialog& dialog, const ValueEdit& edit,
                                    std::optional<ValueKind> kind, int offValue) {
    const std::optional<int> valueControl = ValueControlOfEdit(dialog, edit);
    if (!kind || !valueControl) {
        return std::nullopt;
    }
    const int companion = *valueControl;
    // The limits are read from the control on each call, so typed text is held to the range it has
    // now.
    PositionRange range;
    if (const TrackBar* slider = dialog.Slider(companion)) {
        range = {slider->minimum(), slider->maximum()};
    } else if (const UpDownSpinner* spinner = dialog.Spinner(companion)) {
        range = {spinner->Lower(), spinner->Upper()};
    } else {
        return std::nullopt;
    }
    // Kept in a local because the string_view below does not own its bytes, which must last until
    // CommitValue() returns.
    const QByteArray text = edit.text().toUtf8();
    return CommitValue(*kind,
                       std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                       range, offValue);
}

void AssignValueKinds(TemplateDialog& dialog, std::optional<ValueKind> (*kindOf)(int id)) {
    for (QWidget* control : dialog.Controls()) {
        // A control without an id is looked up as -1, so the kind table must not use -1 for a row.
        const std::optional<ValueKind> kind = kindOf(dialog.IdOf(control).value_or(-1));
        if (!kind) {
            continue;
        }
        if (auto* slider = qobject_cast<TrackBar*>(control)) {
            slider->SetValueKind(*kind);
        } else if (auto* spinner = qobject_cast<UpDownSpinner*>(control)) {
            spinner->SetValueKind(*kind);
        }
    }
}

// An id that belongs to neither a slider nor a spinner is ignored.
void SetCompanionPosition(TemplateDialog& dialog, int id, int position) {
    if (TrackBar* slider = dialog.Slider(id)) {
        slider->SetPosition(position);
    } else if (UpDownSpinner* spinner = dialog.Spinner(id)) {
        spinner->SetPosition(position);
    }
}

}  // namespace zell
