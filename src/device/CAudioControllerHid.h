// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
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

// How long an action waits for an amplifier that another program (or another session) is busy
// with before it fails with ERROR_BUSY. The lock is normally held for milliseconds; a load holds
// it for its whole replay.
inline constexpr std::chrono::milliseconds ACTION_LOCK_WAIT{15'000};

// The amplifier session: the open amplifier and the lock that serialises its feature report
// exchanges. It exists only open; after Close() every exchange fails with ERROR_INVALID_HANDLE.
class CAudioControllerHid : public CDozHid {
public:
    CAudioControllerHid(HidPlatform& platform, const std::string& path);

    // Closes the device; waits for an exchange in progress. Safe to call more than once.
    void Close();

    // True when the device has gone away underneath this session (it cannot come back).
    bool HasGone();

    // The amplifier's action lock, which every program and every session of one amplifier
    // shares: a selector write and the reports it selects for must not interleave with another
    // program's. Waits up to the lock wait for it, then fails with ERROR_BUSY (or with the
    // system's code when the lock cannot be tried at all, or ERROR_CANCELLED when the nap
    // function said to stop waiting). Nested calls on one session count and wait for nothing. A
    // closed session takes it at once: its exchanges fail on their own. Use ActionLock rather
    // than these two.
    bool LockForAction();
    void UnlockAfterAction();
    void SetActionLockWait(std::chrono::milliseconds wait) { actionLockWait_ = wait; }
    // Told true when an action starts waiting for the lock and false when the wait ends, so that
    // a window can show that it is waiting.
    void SetBusyWaitHook(std::function<void(bool waiting)> hook) { busyWait_ = std::move(hook); }
    // Lets a nap between two attempts pass; false to give up waiting (a signal came, say). By
    // default the thread sleeps.
    using NapFunction = std::function<bool(std::chrono::milliseconds nap)>;
    void SetLockNap(NapFunction nap) { lockNap_ = std::move(nap); }
    // Runs the device I/O of one exchange (`io`, which takes the session's lock itself) and
    // returns its result, with its last error as the caller's. By default `io` runs on the
    // caller's thread; a window passes a runner that runs it on another thread and keeps its
    // event loop going meanwhile.
    using IoRunner = std::function<bool(const std::function<bool()>& io)>;
    void SetIoRunner(IoRunner runner) { ioRunner_ = std::move(runner); }

    friend class ActionTimeout;
    friend bool GenericGetReport(CAudioControllerHid* session, std::uint8_t reportId,
                                 std::uint8_t* out, std::uint32_t length);
    friend bool GenericSetReport(CAudioControllerHid* session, std::uint8_t reportId,
                                 const std::uint8_t* in, std::uint32_t length);

private:
    LockAttempt TryActionLock();
    // Remembers a timed-out exchange for the ActionTimeout it belongs to.
    void NoteOutcome(bool ok);
    bool RunIo(const std::function<bool()>& io) { return ioRunner_ ? ioRunner_(io) : io(); }

    std::mutex lock;
    int actionDepth_ = 0;
    std::chrono::milliseconds actionLockWait_ = ACTION_LOCK_WAIT;
    std::function<void(bool)> busyWait_;
    NapFunction lockNap_;
    IoRunner ioRunner_;
    int timeoutScopes_ = 0;  // ActionTimeout objects alive
    bool timedOut_ = false;  // an exchange of the current one timed out
};

// The exchanges made while it lives count as one action as far as a late amplifier goes: once
// one of them has timed out, every later one fails at once with ERROR_SEM_TIMEOUT instead of
// waiting for its own reply, so that an amplifier that stopped answering costs the action one
// reply timeout, not one per exchange. The reads of a new connection share one; every ActionLock
// opens one. Nests: the outermost decides. A null session is allowed.
class ActionTimeout {
public:
    explicit ActionTimeout(CAudioControllerHid* session) : session_(session) {
        if (session_ != nullptr && session_->timeoutScopes_++ == 0) {
            session_->timedOut_ = false;
        }
    }
    ~ActionTimeout() {
        if (session_ != nullptr) {
            --session_->timeoutScopes_;
        }
    }
    ActionTimeout(const ActionTimeout&) = delete;
    ActionTimeout& operator=(const ActionTimeout&) = delete;

    // Whether an exchange made under it has timed out.
    bool TimedOut() const { return session_ != nullptr && session_->timedOut_; }

private:
    CAudioControllerHid* session_;
};

// Holds a session's action lock for as long as it lives. A null session counts as locked: its
// exchanges fail with ERROR_INVALID_HANDLE by themselves.
class ActionLock {
public:
    explicit ActionLock(CAudioControllerHid* session)
        : timeout_(session),
          session_(session),
          held_(session == nullptr || session->LockForAction()) {}
    ~ActionLock() {
        if (session_ != nullptr && held_) {
            session_->UnlockAfterAction();
        }
    }
    ActionLock(const ActionLock&) = delete;
    ActionLock& operator=(const ActionLock&) = delete;

    // False when the lock could not be had; the last error says why.
    bool Held() const { return held_; }
    // Whether an exchange of this action has timed out.
    bool TimedOut() const { return timeout_.TimedOut(); }

private:
    ActionTimeout timeout_;  // first: it spans the whole action
    CAudioControllerHid* session_;
    bool held_;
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
