// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SimPipeClient.h"

#include <algorithm>
#include <span>

#include "device/LockFile.h"
#include "device/SimWire.h"
#include "device/UniqueHandle.h"
#include "device/UserIdentity.h"
#include "device/WideText.h"
#include "device/Win32.h"

namespace zell {
namespace {

using Clock = std::chrono::steady_clock;

// Talks to simulated amplifiers over named pipes, one message per request and one per reply.
// StartConnection opens a pipe, checks its owner and sends the identity request; AwaitIdentity
// must then succeed before the connection is handed out, since attributes, strings and report
// length come from that stored identity. Later exchanges go through Call, which sends a numbered
// request and reads until the reply with that number arrives or the deadline passes. Reads and
// writes are overlapped so that they can be given up at the deadline. The errors tested here mean
// that the other end has closed, and they mark a connection as gone for good.
bool PeerGoneError(DWORD error) {
    return error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED ||
           error == ERROR_NO_DATA;
}

// Rounds up, so that 0.3 ms left still waits 1 ms instead of counting as expired. A passed
// deadline gives 0, and a single wait is capped at 60 seconds.
DWORD MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() <= 0 ? 0 : static_cast<DWORD>(std::min<std::int64_t>(left.count(), 60'000));
}

// Carries one exchange at a time: the event, both buffers and the sequence number are shared by
// its calls without a lock, so callers must not use one connection from two threads at once.
class SimPipeConnection final : public HidConnection {
public:
    SimPipeConnection(UniqueHandle pipe, UniqueHandle event, const std::string& pipePath,
                      std::chrono::milliseconds timeout)
        : pipe_(std::move(pipe)),
          event_(std::move(event)),
          lock_(pipePath),
          timeout_(timeout),
          reply_(simwire::MAX_REPLY + 1) {
        request_.reserve(simwire::MAX_REQUEST);
    }

    // Only sends the request. AwaitIdentity must follow before any other request, because Receive
    // accepts just the reply to the latest one.
    bool AskIdentity(Clock::time_point deadline) {
        return Send(simwire::OP_IDENTIFY, {}, deadline);
    }

    bool AwaitIdentity(Clock::time_point deadline) {
        std::span<const std::uint8_t> data;
        if (!Receive(data, deadline)) {
            return false;
        }
        if (!simwire::DecodeIdentity(data, identity_)) {
            SetLastError(ERROR_IO_DEVICE);
            return false;
        }
        return true;
    }

    // Answered from the stored identity without any traffic, so it works even after the simulator
    // has gone.
    bool ReadAttributes(HidAttributes& out) override {
        out = {12, identity_.vendorId, identity_.productId, identity_.versionNumber};
        return true;
    }

    bool ReadString(HidStringKind kind, std::string& out) override {
        switch (kind) {
            case HidStringKind::Manufacturer:
                out = identity_.manufacturer;
                break;
            case HidStringKind::Product:
                out = identity_.product;
                break;
            case HidStringKind::SerialNumber:
                out = identity_.serialNumber;
                break;
        }
        return true;
    }

    std::size_t FeatureReportByteLength() override { return identity_.reportLength; }

    // The whole frame goes out, with the report id in its first byte. The caller's buffer is
    // overwritten only once the reply has passed the checks, so a failure leaves it as it was.
    bool GetFeature(std::uint8_t* frame, std::size_t length) override {
        std::span<const std::uint8_t> data;
        if (!CheckFrame(frame, length) ||
            !Call(simwire::OP_GET_FEATURE, std::span(frame, length), data)) {
            return false;
        }
        // Only the asked report's frame, as long as the request's, is an answer.
        if (data.size() != length || data[0] != frame[0]) {
            SetLastError(ERROR_IO_DEVICE);
            return false;
        }
        std::copy(data.begin(), data.end(), frame);
        return true;
    }

    bool SetFeature(const std::uint8_t* frame, std::size_t length) override {
        std::span<const std::uint8_t> data;
        if (!CheckFrame(frame, length) ||
            !Call(simwire::OP_SET_FEATURE, std::span(frame, length), data)) {
            return false;
        }
        if (!data.empty()) {
            SetLastError(ERROR_IO_DEVICE);  // a set is answered by its status alone
            return false;
        }
        return true;
    }

    // Peeking takes no data out of the pipe, so a waiting reply stays there for Receive. An error
    // other than a closed pipe does not count as gone.
    bool HasGone() override {
        if (!gone_ && !::PeekNamedPipe(pipe_.Get(), nullptr, 0, nullptr, nullptr, nullptr) &&
            PeerGoneError(::GetLastError())) {
            gone_ = true;
        }
        return gone_;
    }

    LockAttempt TryLockExclusive() override { return lock_.TryLockExclusive(); }
    void UnlockExclusive() override { lock_.Unlock(); }

private:
    // Refusing length 0 here is also what lets GetFeature read the first byte of the frame and of
    // a reply of equal length.
    static bool CheckFrame(const std::uint8_t* frame, std::size_t length) {
        if (frame == nullptr || length == 0 || length > simwire::MAX_FRAME) {
            SetLastError(ERROR_INVALID_USER_BUFFER);
            return false;
        }
        return true;
    }

    // Returns false in every case, so that callers can return its result directly. A closed pipe
    // is reported as one single error, whichever code Windows gave.
    bool Failed(DWORD error) {
        if (PeerGoneError(error)) {
            gone_ = true;
            SetLastError(ERROR_DEVICE_NOT_CONNECTED);
        } else {
            SetLastError(static_cast<ErrorCode>(error));
        }
        return false;
    }

    // Finishes one overlapped read or write by the deadline; a late one is cancelled, and its
    // cancellation awaited, so that the buffer is free again when this returns.
    bool Finish(BOOL started, OVERLAPPED& io, DWORD& transferred, Clock::time_point deadline) {
        if (!started) {
            const DWORD error = ::GetLastError();
            // A pending operation still has to be waited for. ERROR_MORE_DATA means the read has
            // already ended with part of a message, so it skips the wait and surfaces in
            // GetOverlappedResult below.
            if (error != ERROR_IO_PENDING && error != ERROR_MORE_DATA) {
                return Failed(error);
            }
            if (error == ERROR_IO_PENDING &&
                ::WaitForSingleObject(event_.Get(), MillisecondsLeft(deadline)) != WAIT_OBJECT_0) {
                ::CancelIoEx(pipe_.Get(), &io);
                ::GetOverlappedResult(pipe_.Get(), &io, &transferred, TRUE);
                // Reported as a timeout even if the operation finished just before the cancel. A
                // reply lost that way does no harm to the next exchange, which waits for its own
                // number.
                SetLastError(ERROR_SEM_TIMEOUT);
                return false;
            }
        }
        // The operation has ended by now, so this does not wait; it fetches the byte count, also
        // for one that completed at once.
        if (!::GetOverlappedResult(pipe_.Get(), &io, &transferred, FALSE)) {
            return Failed(::GetLastError());
        }
        return true;
    }

    bool Send(std::uint8_t op, std::span<const std::uint8_t> payload, Clock::time_point deadline) {
        if (gone_) {
            SetLastError(ERROR_DEVICE_NOT_CONNECTED);
            return false;
        }
        request_.clear();
        request_.push_back(op);
        // Counted up before use, so the first request carries 1. The number moves on even if the
        // write then fails, which keeps a late reply from matching a newer request.
        simwire::PutU32(request_, ++sequence_);
        request_.insert(request_.end(), payload.begin(), payload.end());
        OVERLAPPED io{};
        io.hEvent = event_.Get();
        DWORD written = 0;
        const BOOL started = ::WriteFile(pipe_.Get(), request_.data(),
                                         static_cast<DWORD>(request_.size()), nullptr, &io);
        return Finish(started, io, written, deadline);
    }

    // The reply to the last request; a late reply to an earlier, timed-out request is dropped.
    bool Receive(std::span<const std::uint8_t>& data, Clock::time_point deadline) {
        // If request 7 timed out and 8 is under way, the reply to 7 is read, does not match and is
        // dropped, and the loop reads again for 8 against the same deadline.
        for (;;) {
            OVERLAPPED io{};
            io.hEvent = event_.Get();
            DWORD size = 0;
            const BOOL started = ::ReadFile(pipe_.Get(), reply_.data(),
                                            static_cast<DWORD>(reply_.size()), nullptr, &io);
            if (!Finish(started, io, size, deadline)) {
                if (zell::GetLastError() == ERROR_MORE_DATA) {
                    SetLastError(ERROR_IO_DEVICE);  // longer than any reply may be
                }
                return false;
            }
            // Must come before the header is read: a shorter message would leave old bytes in the
            // sequence and status fields and make the size below wrap. The buffer has one byte
            // more than MAX_REPLY, so a message one byte too long is caught here.
            if (size < simwire::REPLY_HEADER || size > simwire::MAX_REPLY) {
                SetLastError(ERROR_IO_DEVICE);
                return false;
            }
            if (simwire::GetU32(reply_.data()) == sequence_) {
                if (const ErrorCode status = simwire::GetU32(&reply_[4]); status != ERROR_SUCCESS) {
                    SetLastError(status);
                    return false;
                }
                // The data points into reply_, so it is valid only until the next Receive.
                data =
                    std::span(reply_).subspan(simwire::REPLY_HEADER, size - simwire::REPLY_HEADER);
                return true;
            }
            // A read that completes at once never reaches the timed wait, so without this check a
            // stream of stale replies could hold the loop past the deadline.
            if (Clock::now() >= deadline) {
                SetLastError(ERROR_SEM_TIMEOUT);
                return false;
            }
        }
    }

    bool Call(std::uint8_t op, std::span<const std::uint8_t> payload,
              std::span<const std::uint8_t>& data) {
        // One deadline covers both halves: with a timeout of 2000 ms, a write that takes 300 ms
        // leaves 1700 ms for the reply.
        const Clock::time_point deadline = Clock::now() + timeout_;
        return Send(op, payload, deadline) && Receive(data, deadline);
    }

    UniqueHandle pipe_;
    UniqueHandle event_;  // signals the end of the one overlapped operation under way
    LockFile lock_;
    std::chrono::milliseconds timeout_;
    simwire::Identity identity_;
    std::uint32_t sequence_ = 0;
    // Once set it stays set, and Send then fails without touching the pipe.
    bool gone_ = false;
    std::vector<std::uint8_t> request_;
    std::vector<std::uint8_t> reply_;
};

// Opens the pipe, waiting while every instance is busy, but not past the deadline.
UniqueHandle OpenPipe(const std::wstring& path, Clock::time_point deadline) {
    for (;;) {
        // Identification only: a server may learn who connects, never act as that user.
        UniqueHandle pipe(::CreateFileW(
            path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
            FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
        if (pipe.IsValid() || ::GetLastError() != ERROR_PIPE_BUSY) {
            return pipe;
        }
        const DWORD left = MillisecondsLeft(deadline);
        // Zero must not reach WaitNamedPipeW, which takes it as the pipe's default wait. After a
        // successful wait another client may still get the free instance first, hence the loop.
        if (left == 0 || !::WaitNamedPipeW(path.c_str(), left)) {
            ::SetLastError(ERROR_SEM_TIMEOUT);
            return {};
        }
    }
}

std::unique_ptr<SimPipeConnection> StartConnection(const std::string& pipePath,
                                                   std::chrono::milliseconds replyTimeout,
                                                   Clock::time_point deadline) {
    const std::optional<std::wstring> wide = WideFromUtf8(pipePath);
    if (!wide || wide->empty()) {
        SetLastError(ERROR_BAD_PATHNAME);
        return nullptr;
    }
    UniqueHandle pipe = OpenPipe(*wide, deadline);
    if (!pipe.IsValid()) {
        FailWithSystem();
        return nullptr;
    }
    // Another user may have made a pipe of that name first; only the user's own is trusted.
    if (!OwnedByCurrentUser(pipe.Get())) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // A client's end starts in byte mode. Message mode makes one read return one message, which
    // Receive relies on to tell a reply's length.
    DWORD mode = PIPE_READMODE_MESSAGE;
    UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!::SetNamedPipeHandleState(pipe.Get(), &mode, nullptr, nullptr) || !event.IsValid()) {
        FailWithSystem();
        return nullptr;
    }
    auto connection = std::make_unique<SimPipeConnection>(std::move(pipe), std::move(event),
                                                          pipePath, replyTimeout);
    if (!connection->AskIdentity(deadline)) {
        return nullptr;
    }
    return connection;
}

}  // namespace

std::unique_ptr<HidConnection> ConnectSimulatorPipe(const std::string& pipePath,
                                                    std::chrono::milliseconds replyTimeout) {
    // Opening, asking and awaiting share this one deadline. Later exchanges each get a fresh one
    // of the same length.
    const Clock::time_point deadline = Clock::now() + replyTimeout;
    std::unique_ptr<SimPipeConnection> connection =
        StartConnection(pipePath, replyTimeout, deadline);
    if (!connection || !connection->AwaitIdentity(deadline)) {
        return nullptr;
    }
    return connection;
}

std::vector<std::unique_ptr<HidConnection>> ConnectSimulatorPipes(
    const std::vector<std::string>& pipePaths, std::chrono::milliseconds replyTimeout) {
    const Clock::time_point deadline = Clock::now() + replyTimeout;
    std::vector<std::unique_ptr<SimPipeConnection>> started;
    started.reserve(pipePaths.size());
    for (const std::string& path : pipePaths) {
        started.push_back(StartConnection(path, replyTimeout, deadline));
    }
    std::vector<std::unique_ptr<HidConnection>> connected;
    connected.reserve(started.size());
    for (std::unique_ptr<SimPipeConnection>& connection : started) {
        // A failed connection becomes null but keeps its place, so entry i belongs to path i. If a
        // silent simulator uses up the deadline, a reply already waiting in a later pipe is still
        // read, because that read completes without a wait.
        if (connection && !connection->AwaitIdentity(deadline)) {
            connection.reset();
        }
        connected.push_back(std::move(connection));
    }
    return connected;
}

}  // namespace zell
