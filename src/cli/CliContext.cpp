// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliContext.h"

#include "cli/TextEscapes.h"
#include "device/ErrorCodes.h"
#include "device/FindHidDevice.h"
#include "log/OperationLog.h"

namespace zell::cli {

std::unique_ptr<CAudioControllerHid> CliContext::OpenAmplifier(std::string_view label,
                                                               std::string* pathOut) {
    std::string path;
    if (devicePath_) {
        path = *devicePath_;
    } else if (!FindHidDevice(platform_, PRODUCT_ID_WITH_USB_INPUT, &path) &&
               !FindHidDevice(platform_, PRODUCT_ID_WITHOUT_USB_INPUT, &path)) {
        Failed(label, "FindHidDevice");
        return nullptr;
    }
    if (pathOut != nullptr) {
        *pathOut = path;
    }
    std::unique_ptr<CAudioControllerHid> session;
    try {
        session = std::make_unique<CAudioControllerHid>(platform_, path);
    } catch (const DeviceOpenError&) {
        Failed(label, "Open");
        return nullptr;
    }
    // Only the two amplifier models take the amplifier's reports: a path given by hand to
    // another HID device (a keyboard, a UPS) must never receive them.
    if (!IsAmplifier(session->Attributes())) {
        SetLastError(ERROR_BAD_UNIT);
        Failed(label, "FindHidDevice");
        return nullptr;
    }
    return session;
}

int CliContext::Failed(std::string_view label, std::string_view stepName) {
    err_ << FormatFailureLine(label, stepName, GetLastError()) << '\n';
    return EXIT_FAILED;
}

int CliContext::BadUsage(std::string_view reason) {
    usageWasBad_ = true;
    err_ << "zellctl: " << WithoutControls(reason) << '\n';
    return EXIT_USAGE;
}

}  // namespace zell::cli
