// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/ControlIds.h"
#include "ui/controls/StatusIndicator.h"
#include "ui/controls/TemplateDialog.h"

namespace zell {

// The main window's connection indicator, which the window's template makes a StatusIndicator.
inline StatusIndicator& ConnectionIndicator(const TemplateDialog& window) {
    return *qobject_cast<StatusIndicator*>(window.Control(ctl::ConnectionIndicator));
}

}  // namespace zell
