// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "device/HidPlatform.h"

namespace zell {

// Opens the hidraw node at `path` for feature report exchanges. Null with the last error when
// the path does not exist (ERROR_FILE_NOT_FOUND), is no hidraw node (ERROR_BAD_PATHNAME; other
// devices are never opened), may not be opened (ERROR_ACCESS_DENIED) or its device has gone
// (ERROR_DEVICE_NOT_CONNECTED).
std::unique_ptr<HidConnection> OpenHidrawConnection(const std::string& path);

}  // namespace zell
