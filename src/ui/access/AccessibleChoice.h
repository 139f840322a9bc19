// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace zell {

class DropDownList;

// Check boxes and radio buttons: toggling or pressing one through assistive technology clicks
// it, so the window hears the same `clicked` as from the mouse and writes the same setting.
// The click waits until the request has been answered, as a warning box may follow it.
QAccessibleInterface* CreateAccessibleToggleButton(QAbstractButton* button);

// A drop-down list: its value is the entry it shows (also as read-only text), pressing it opens
// the list, and its child is the list of entries, where selecting one chooses it.
QAccessibleInterface* CreateAccessibleDropDown(DropDownList* list);

}  // namespace zell
