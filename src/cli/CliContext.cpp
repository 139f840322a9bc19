// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliContext.h"

#include "ErrorCodes.h"
#include "FindHidDevice.h"
#include "OperationLog.h"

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
    try {
        return std::make_unique<CAudioControllerHid>(platform_, path);
    } catch (const DeviceOpenError&) {
        Failed(label, "Open");
        return nullptr;
    }
}

int CliContext::Failed(std::string_view label, std::string_view stepName) {
    err_ << FormatFailureLine(label, stepName, GetLastError()) << '\n';
    return EXIT_FAILED;
}

int CliContext::BadUsage(std::string_view reason) {
    err_ << "zellctl: " << reason << '\n';
    return EXIT_USAGE;
}

}  // namespace zell::cli
