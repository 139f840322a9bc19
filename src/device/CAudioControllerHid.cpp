// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/CAudioControllerHid.h"

#include <algorithm>
#include <new>
#include <vector>

#include "device/ErrorCodes.h"

namespace zell {
namespace {

// The frame of one exchange: report id in byte 0, payload after it, zero-filled to the device's
// feature report length. Made and freed within one exchange.
bool MakeReportBuffer(std::size_t length, std::vector<std::uint8_t>& buffer) {
    try {
        buffer.assign(length, 0);
        return true;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
}

// Checks shared by both primitives: a session that can talk, and a payload that fits the frame.
// The handle test here is an early exit only; the exchange reads the handle again under the lock.
bool CheckExchange(bool open, const void* payload, std::uint32_t length, std::size_t frameLength) {
    if (!open) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (length == 0 || length >= frameLength || payload == nullptr) {
        SetLastError(ERROR_INVALID_USER_BUFFER);
        return false;
    }
    return true;
}

}  // namespace

CAudioControllerHid::CAudioControllerHid(HidPlatform& platform, const std::string& path) {
    if (!Open(platform, path)) {
        throw DeviceOpenError();
    }
}

void CAudioControllerHid::Close() {
    std::lock_guard guard(lock);
    handle.reset();
}

bool CAudioControllerHid::HasGone() {
    std::lock_guard guard(lock);
    return handle && handle->HasGone();
}

bool GenericGetReport(CAudioControllerHid* session, std::uint8_t reportId, std::uint8_t* out,
                      std::uint32_t length) {
    if (!CheckExchange(session != nullptr && session->handle, out, length,
                       session ? session->caps.featureReportByteLength : 0)) {
        return false;
    }
    std::vector<std::uint8_t> frame;
    if (!MakeReportBuffer(session->caps.featureReportByteLength, frame)) {
        return false;
    }
    bool ok = false;
    {
        std::lock_guard guard(session->lock);
        frame[0] = reportId;
        if (!session->handle) {
            SetLastError(ERROR_INVALID_HANDLE);
        } else {
            ok = session->handle->GetFeature(frame.data(), frame.size());
        }
    }
    if (ok) {
        std::copy_n(frame.begin() + 1, length, out);
    }
    return ok;
}

bool GenericSetReport(CAudioControllerHid* session, std::uint8_t reportId, const std::uint8_t* in,
                      std::uint32_t length) {
    if (!CheckExchange(session != nullptr && session->handle, in, length,
                       session ? session->caps.featureReportByteLength : 0)) {
        return false;
    }
    std::vector<std::uint8_t> frame;
    if (!MakeReportBuffer(session->caps.featureReportByteLength, frame)) {
        return false;
    }
    std::copy_n(in, length, frame.begin() + 1);
    std::lock_guard guard(session->lock);
    frame[0] = reportId;
    if (!session->handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return session->handle->SetFeature(frame.data(), frame.size());
}

}  // namespace zell
