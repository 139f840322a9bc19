// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "protocol/ValueText.h"

namespace zell {

// The value kind of a main-window slider or spinner (by its id), which decides how its edit
// shows and reads the value; nothing for controls that are not value controls.
std::optional<ValueKind> MainWindowValueKind(int companionId);

}  // namespace zell
