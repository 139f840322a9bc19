// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/CDozHid.h"

#include <algorithm>

#include "device/ErrorCodes.h"

namespace zell {

bool CDozHid::Open(HidPlatform& platform, const std::string& path) {
    if (path.empty()) {
        SetLastError(ERROR_BAD_PATHNAME);
        return false;
    }
    handle = platform.Open(path);
    if (!handle) {
        return false;
    }
    // None of these is checked: a device that withholds a string or its descriptor still opens,
    // and a zero feature report length makes every exchange fail later.
    handle->ReadString(HidStringKind::Manufacturer, manufacturerString);
    handle->ReadString(HidStringKind::Product, productString);
    handle->ReadString(HidStringKind::SerialNumber, serialNumberString);
    handle->ReadAttributes(attributes);
    caps.featureReportByteLength = static_cast<std::uint16_t>(
        std::min<std::size_t>(handle->FeatureReportByteLength(), 0xFFFF));
    return true;
}

}  // namespace zell
