// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/CAudioControllerHid.h"

#include <algorithm>
#include <new>
#include <thread>
#include <vector>

#include "device/ErrorCodes.h"

namespace zell {
namespace {

// The frame of one exchange: report id in byte 0, payload after it, zero-filled to the device's
// feature report length. Made and freed within one exchange.
bool MakeReportBuffer(std::size_t length, std::vector<std::uint8_t>& buffer) {
    try {
        // Running out of memory is turned into a last error here, so callers see an ordinary
        // failed exchange.
        buffer.assign(length, 0);
        return true;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
}

// An action that has already waited out one reply waits for no more (ActionTimeout).
bool GaveUpWaiting(bool timedOut) {
    if (timedOut) {
        SetLastError(ERROR_SEM_TIMEOUT);
    }
    return timedOut;
}

// Checks shared by both primitives: a session that can talk, and a payload that fits the frame.
// The handle test here is an early exit only; the exchange reads the handle again under the lock.
bool CheckExchange(bool open, const void* payload, std::uint32_t length, std::size_t frameLength) {
    if (!open) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // Byte 0 of the frame holds the report id, so a payload may be at most frameLength - 1 bytes:
    // a 65-byte frame takes 64 and refuses 65.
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

void CAudioControllerHid::NoteOutcome(bool ok) {
    // Relies on the last error still being the exchange's own, so it must run right after RunIo.
    // The flag is only ever set here; the outermost ActionTimeout clears it.
    if (!ok && timeoutScopes_ > 0 && GetLastError() == ERROR_SEM_TIMEOUT) {
        timedOut_ = true;
    }
}

bool CAudioControllerHid::HasGone() {
    std::lock_guard guard(lock);
    return handle && handle->HasGone();
}

LockAttempt CAudioControllerHid::TryActionLock() {
    std::lock_guard guard(lock);
    return handle ? handle->TryLockExclusive() : LockAttempt::Taken;
}

bool CAudioControllerHid::LockForAction() {
    // A nested call only raises the count; the device lock was taken by the outermost one.
    if (actionDepth_ > 0) {
        ++actionDepth_;
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + actionLockWait_;
    // Short naps at first: the other program usually lets go within milliseconds.
    std::chrono::milliseconds nap{1};
    bool waiting = false;
    bool givenUp = false;
    // The first attempt comes before any nap, so a free lock costs no wait and never triggers the
    // busy hook, and a wait of zero still tries once.
    LockAttempt attempt = TryActionLock();
    while (attempt == LockAttempt::Busy && Clock::now() < deadline && !givenUp) {
        if (!waiting && busyWait_) {
            busyWait_(true);
        }
        waiting = true;
        // Rounding up keeps the last nap from becoming zero: with 0.4 ms left it lasts 1 ms, and
        // the final attempt falls after the deadline.
        const auto length =
            std::min(nap, std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()));
        if (lockNap_) {
            givenUp = !lockNap_(length);
        } else {
            std::this_thread::sleep_for(length);
        }
        // The naps run 1, 2, 4, 8, 16 and then 20 ms.
        nap = std::min(nap * 2, std::chrono::milliseconds{20});
        // Also tried after the nap function gave up; if the lock is free by then, the action goes
        // ahead.
        attempt = TryActionLock();
    }
    if (waiting && busyWait_) {
        // The hook may change the last error, but the code of a Failed attempt must still reach
        // the caller.
        const LastErrorGuard keep;
        busyWait_(false);
    }
    if (attempt == LockAttempt::Busy) {
        SetLastError(givenUp ? ERROR_CANCELLED : ERROR_BUSY);
    }
    if (attempt != LockAttempt::Taken) {
        return false;
    }
    ++actionDepth_;
    return true;
}

void CAudioControllerHid::UnlockAfterAction() {
    // A depth of 2 drops to 1 and keeps the lock; only 1 to 0 releases it. A call without a
    // matching lock does nothing.
    if (actionDepth_ == 0 || --actionDepth_ > 0) {
        return;
    }
    std::lock_guard guard(lock);
    if (handle) {
        handle->UnlockExclusive();
    }
}

bool GenericGetReport(CAudioControllerHid* session, std::uint8_t reportId, std::uint8_t* out,
                      std::uint32_t length) {
    // The order matters: CheckExchange turns away a null session, and only then does the second
    // test dereference it. timedOut_ outlives its scope, so it counts only while an ActionTimeout
    // is alive.
    if (!CheckExchange(session != nullptr && session->handle, out, length,
                       session != nullptr ? session->caps.featureReportByteLength : 0) ||
        GaveUpWaiting(session->timedOut_ && session->timeoutScopes_ > 0)) {
        return false;
    }
    std::vector<std::uint8_t> frame;
    if (!MakeReportBuffer(session->caps.featureReportByteLength, frame)) {
        return false;
    }
    // The runner may use another thread, and frame is captured by reference, so RunIo must not
    // return before the lambda has finished. The lock is taken inside it, on the thread doing the
    // I/O.
    const bool ok = session->RunIo([session, reportId, &frame] {
        std::lock_guard guard(session->lock);
        frame[0] = reportId;
        if (!session->handle) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        return session->handle->GetFeature(frame.data(), frame.size());
    });
    session->NoteOutcome(ok);
    if (ok) {
        // Skips the report id. On failure `out` is left untouched.
        std::copy_n(frame.begin() + 1, length, out);
    }
    return ok;
}

bool GenericSetReport(CAudioControllerHid* session, std::uint8_t reportId, const std::uint8_t* in,
                      std::uint32_t length) {
    if (!CheckExchange(session != nullptr && session->handle, in, length,
                       session != nullptr ? session->caps.featureReportByteLength : 0) ||
        GaveUpWaiting(session->timedOut_ && session->timeoutScopes_ > 0)) {
        return false;
    }
    std::vector<std::uint8_t> frame;
    if (!MakeReportBuffer(session->caps.featureReportByteLength, frame)) {
        return false;
    }
    // Copied before the I/O starts, so the runner's thread never reads the caller's buffer. Three
    // payload bytes fill frame bytes 1 to 3.
    std::copy_n(in, length, frame.begin() + 1);
    const bool ok = session->RunIo([session, reportId, &frame] {
        std::lock_guard guard(session->lock);
        frame[0] = reportId;
        if (!session->handle) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        return session->handle->SetFeature(frame.data(), frame.size());
    });
    session->NoteOutcome(ok);
    return ok;
}

}  // namespace zell
