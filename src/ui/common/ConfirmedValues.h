// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <vector>

namespace zell {

class TemplateDialog;

// The state of one control that a write sends: a slider's or spinner's position, a check box's
// or radio button's check (1 or 0), a list's choice.
struct ControlValue {
    int id = 0;
    int value = 0;

    bool operator==(const ControlValue&) const = default;
};

// What the amplifier holds, as the controls of one window last showed it after a read or a
// successful write. A change of the user moves a control before its write is made; when that
// write fails or is given up, the control shows what the amplifier still holds again, instead
// of a value that never reached it.
class ConfirmedValues : public QObject {
    Q_OBJECT
public:
    using ShowRestored = std::function<void(const std::vector<int>& ids)>;

    // Watches the controls of `dialog`; `showRestored` brings what depends on the controls put
    // back (value texts, enabled rows) up to date. Owned by `dialog`.
    ConfirmedValues(TemplateDialog& dialog, ShowRestored showRestored);

    // After a read: every control shows what the amplifier holds, but for those whose write is
    // still on its way.
    void TakeAll();

    // The controls the user has changed since (the one just changed, and what its handler set
    // along with it), which the write about to be made sends. They belong to that write until
    // Settle().
    std::vector<ControlValue> Claim();

    // The write of `claimed` has ended. Written: the amplifier holds those values. Otherwise
    // each of its controls that no later write has claimed shows its confirmed value again.
    void Settle(const std::vector<ControlValue>& claimed, bool written);

private:
    std::vector<ControlValue> Current() const;
    void Restore(const std::vector<ControlValue>& values);

    TemplateDialog& dialog_;
    ShowRestored showRestored_;
    std::map<int, ControlValue> confirmed_;
    std::map<int, int> claims_;  // control id: writes under way that send it
};

}  // namespace zell
