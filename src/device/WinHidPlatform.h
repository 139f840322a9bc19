// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "device/HidPlatform.h"

namespace zell {

// Real HID devices on Windows: the HID class's interfaces through SetupAPI, reports through
// hid.dll. A failing system call leaves its own error code as the last error, unchanged.
std::unique_ptr<HidPlatform> CreateWinHidPlatform();

}  // namespace zell
