// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>

#include "device/CDozHid.h"

namespace zell {

// Thrown by the CAudioControllerHid constructor when the device cannot be opened; the open's
// error code stays the thread's last error.
class DeviceOpenError : public std::runtime_error {
public:
    DeviceOpenError() : std::runtime_error("amplifier could not be opened") {}
};

// The amplifier session: the open amplifier and the lock that serialises its feature report
// exchanges. It exists only open; after Close() every exchange fails with ERROR_INVALID_HANDLE.
class CAudioControllerHid : public CDozHid {
public:
    CAudioControllerHid(HidPlatform& platform, const std::string& path);

    // Closes the device; waits for an exchange in progress. Safe to call more than once.
    void Close();

    // True when the device has gone away underneath this session (it cannot come back).
    bool HasGone();

    friend bool GenericGetReport(CAudioControllerHid* session, std::uint8_t reportId,
                                 std::uint8_t* out, std::uint32_t length);
    friend bool GenericSetReport(CAudioControllerHid* session, std::uint8_t reportId,
                                 const std::uint8_t* in, std::uint32_t length);

private:
    std::mutex lock;
};

// Reads feature report `reportId` and copies its first `length` payload bytes to `out`.
// A null session is allowed and fails with ERROR_INVALID_HANDLE.
bool GenericGetReport(CAudioControllerHid* session, std::uint8_t reportId, std::uint8_t* out,
                      std::uint32_t length);

// Writes feature report `reportId` with the `length` bytes at `in` as its payload; the rest of
// the frame is zero. A null session is allowed and fails with ERROR_INVALID_HANDLE.
bool GenericSetReport(CAudioControllerHid* session, std::uint8_t reportId, const std::uint8_t* in,
                      std::uint32_t length);

}  // namespace zell
