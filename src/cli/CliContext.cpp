// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliContext.h"

#include <vector>

#include "cli/AttachedAmplifiers.h"
#include "device/ErrorCodes.h"
#include "device/FindHidDevice.h"
#include "log/OperationLog.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {

// Finds and opens the amplifier a verb works on, and prints the errors of that search and of a
// wrong command line. OpenAmplifier settles on a path first, from the serial number through
// FindBySerial, from the path given, or from a search by model, and only then opens it and checks
// the model. Failed prints the thread's last error, so a step that has its own error code must set
// it just before calling Failed.
bool CliContext::FindBySerial(std::string_view label, std::string_view serial, std::string& path) {
    std::vector<HidInterfaceInfo> amplifiers;
    const bool listed = ListAmplifiers(platform_, amplifiers);
    // Taken right after the listing, before other calls can change the last error. A listing that
    // worked but holds no match reports ERROR_BAD_UNIT; one that failed keeps its own code.
    const ErrorCode notFound = listed ? ERROR_BAD_UNIT : GetLastError();
    std::vector<std::string> matches;
    for (const HidInterfaceInfo& amplifier : amplifiers) {
        if (amplifier.serialNumber == serial) {
            matches.push_back(amplifier.path);
        }
    }
    if (matches.empty()) {
        SetLastError(notFound);
        Failed(label, "FindHidDevice");
        // Only a complete listing can tell that no amplifier has this serial number, so a failed
        // one gets the failure line alone.
        if (listed) {
            err_ << "zellctl: "
                 << Texts().Tr(
                        QT_TRANSLATE_NOOP("zellctl", "no amplifier has the serial number %1"),
                        WithoutControls(serial))
                 << '\n';
        }
        return false;
    }
    if (matches.size() > 1) {
        // Two amplifiers that claim one serial number: either could be the wrong one.
        std::string paths;
        for (const std::string& match : matches) {
            paths += ' ' + WithoutControls(match);
        }
        err_ << "zellctl: "
             << Texts().Tr(QT_TRANSLATE_NOOP("zellctl",
                                             "%1 amplifiers have the serial number %2:%3; choose "
                                             "one by its path"),
                           matches.size(), WithoutControls(serial), paths)
             << '\n';
        return false;
    }
    path = matches.front();
    return true;
}

std::unique_ptr<CAudioControllerHid> CliContext::OpenAmplifier(std::string_view label,
                                                               std::string* pathOut) {
    std::string path;
    if (devicePath_ && devicePath_->starts_with(SERIAL_DEVICE_PREFIX)) {
        // FindBySerial has already printed the reason, so nothing more is printed here.
        if (!FindBySerial(label, std::string_view(*devicePath_).substr(SERIAL_DEVICE_PREFIX.size()),
                          path)) {
            return nullptr;
        }
    } else if (devicePath_) {
        path = *devicePath_;
    } else if (!FindHidDevice(platform_, PRODUCT_ID_WITH_USB_INPUT, &path) &&
               !FindHidDevice(platform_, PRODUCT_ID_WITHOUT_USB_INPUT, &path)) {
        Failed(label, "FindHidDevice");
        return nullptr;
    }
    // Set before the open, so the caller has the path even when null is returned after this point.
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
        // The open itself succeeded, so the last error says nothing useful here; Failed needs this
        // code to print. The session is destroyed on return.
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

// Sets the flag behind UsageWasBad, which tells a wrong command line from a verb that returns 2
// for its own reasons.
int CliContext::BadUsage(std::string_view reason) {
    usageWasBad_ = true;
    (usageErr_ != nullptr ? *usageErr_ : err_) << "zellctl: " << WithoutControls(reason) << '\n';
    return EXIT_USAGE;
}

}  // namespace zell::cli
