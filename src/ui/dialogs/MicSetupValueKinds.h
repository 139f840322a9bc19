// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "protocol/ValueText.h"

namespace zell {

// The value kind of a Microphone Setup spinner (by its id): how its edit shows and reads the
// value. Nothing for controls that are not value spinners.
std::optional<ValueKind> MicSetupValueKind(int companionId);

}  // namespace zell
