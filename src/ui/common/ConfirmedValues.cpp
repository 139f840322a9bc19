// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/ConfirmedValues.h"

#include <QAbstractButton>
#include <QComboBox>
#include <algorithm>
#include <optional>

#include "ui/controls/TemplateDialog.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"

namespace zell {
namespace {

// Remembers by control id the last confirmed value, so that a failed write can put its controls
// back. TakeAll() has to record a control before Claim() can find it changed, and each list from
// Claim() then goes to Settle() once, which confirms the values or restores them. Controls are
// read and set through the dialog by id, and the restored ids go to showRestored_.
std::optional<ControlValue> ValueOf(const TemplateDialog& dialog, int id) {
    if (const TrackBar* slider = dialog.Slider(id)) {
        return ControlValue{id, slider->Position()};
    }
    if (const UpDownSpinner* spinner = dialog.Spinner(id)) {
        return ControlValue{id, spinner->Position()};
    }
    if (const QComboBox* list = dialog.DropDown(id)) {
        return ControlValue{id, list->currentIndex()};
    }
    // A plain push button has no state to send, so it falls through to nothing.
    if (const QAbstractButton* button = dialog.Button(id);
        button != nullptr && button->isCheckable()) {
        return ControlValue{id, button->isChecked() ? 1 : 0};
    }
    return std::nullopt;  // edits show their companion's value, or are committed on their own
}

// Sets a control from code: nothing is written.
void SetValue(TemplateDialog& dialog, const ControlValue& v) {
    if (TrackBar* slider = dialog.Slider(v.id)) {
        slider->SetPosition(v.value);
    } else if (UpDownSpinner* spinner = dialog.Spinner(v.id)) {
        spinner->SetPosition(v.value);
    } else if (QComboBox* list = dialog.DropDown(v.id)) {
        list->setCurrentIndex(v.value);
    } else if (QAbstractButton* button = dialog.Button(v.id)) {
        button->setChecked(v.value != 0);
    }
}

}  // namespace

ConfirmedValues::ConfirmedValues(TemplateDialog& dialog, ShowRestored showRestored)
    : QObject(&dialog), dialog_(dialog), showRestored_(std::move(showRestored)) {}

std::vector<ControlValue> ConfirmedValues::Current() const {
    std::vector<ControlValue> values;
    for (const QWidget* control : dialog_.Controls()) {
        if (const std::optional<int> id = dialog_.IdOf(control)) {
            if (const std::optional<ControlValue> value = ValueOf(dialog_, *id)) {
                values.push_back(*value);
            }
        }
    }
    return values;
}

void ConfirmedValues::TakeAll() {
    for (const ControlValue& value : Current()) {
        // A claimed control shows what the user chose, not what the amplifier holds. Taking it
        // here would make a failed write restore the very value that was not written.
        if (!claims_.contains(value.id)) {
            confirmed_[value.id] = value;
        }
    }
}

std::vector<ControlValue> ConfirmedValues::Claim() {
    std::vector<ControlValue> changed;
    for (const ControlValue& value : Current()) {
        // A control that was never confirmed is passed over, as there would be nothing to restore.
        // With 3 confirmed and the slider now at 5, the change reported is 5.
        const auto known = confirmed_.find(value.id);
        if (!claims_.contains(value.id) && known != confirmed_.end() && known->second != value) {
            changed.push_back(value);
            ++claims_[value.id];
        }
    }
    return changed;
}

void ConfirmedValues::Settle(const std::vector<ControlValue>& claimed, bool written) {
    std::vector<ControlValue> restore;
    for (const ControlValue& value : claimed) {
        // The ids must come from Claim(), which made their entries. An entry is erased at zero
        // because the other checks ask only whether the id is present.
        if (--claims_[value.id] == 0) {
            claims_.erase(value.id);
        }
        // What was sent is confirmed, not what the control shows now: if 5 was written and the
        // user has since moved on to 7, a later Claim() still finds 7 changed.
        if (written) {
            confirmed_[value.id] = value;
        } else if (!claims_.contains(value.id)) {
            restore.push_back(confirmed_[value.id]);
        }
    }
    if (!restore.empty()) {
        Restore(restore);
    }
}

void ConfirmedValues::Restore(const std::vector<ControlValue>& values) {
    // Radio buttons of one group: the one to check comes last, so that it unchecks the others.
    std::vector<ControlValue> ordered = values;
    // Ascending order puts unchecked (0) before checked (1). Qt refuses to uncheck the checked
    // button of an exclusive group, so it is checking the right one, last, that clears it.
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const ControlValue& a, const ControlValue& b) { return a.value < b.value; });
    std::vector<int> ids;
    for (const ControlValue& value : ordered) {
        SetValue(dialog_, value);
        ids.push_back(value.id);
    }
    // Called after the last control is set, so the callback sees the whole restored state.
    showRestored_(ids);
}

}  // namespace zell
