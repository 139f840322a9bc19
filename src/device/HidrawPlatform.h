// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "device/HidPlatform.h"

namespace zell {

// Real HID devices through Linux hidraw nodes, found with libudev.
std::unique_ptr<HidPlatform> CreateHidrawPlatform();

}  // namespace zell
