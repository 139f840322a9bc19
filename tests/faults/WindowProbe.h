// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <chrono>
#include <functional>

namespace zell {
class CDIDoruviDlg;
}

// Looking at the main window from a test: everything its controls show, and waiting for it to
// react to device events that arrive through the event loop.
namespace zell::faults {

// One line per control, in creation order: id, enabled, visible, and what it shows (text,
// check state, selection or position); the caption first. The log and the help line are left
// out: they tell the window's history, not its state.
QStringList ControlSnapshot(const CDIDoruviDlg& window);

// Handles events until `condition` holds; false when `limit` passed first.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(5));

}  // namespace zell::faults
