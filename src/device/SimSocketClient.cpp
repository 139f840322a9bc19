// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SimSocketClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "device/AdvisoryLock.h"
#include "device/ErrorCodes.h"
#include "device/SimWire.h"
#include "device/StatedIdentityConnection.h"
#include "device/UniqueFd.h"

namespace zell {
namespace {

using Clock = std::chrono::steady_clock;

bool PeerGoneErrno(int e) {
    return e == EPIPE || e == ECONNRESET || e == ENOTCONN || e == ECONNREFUSED;
}

bool TimedOut() {
    SetLastError(ERROR_SEM_TIMEOUT);
    return false;
}

// Waits until `fd` is ready for `events` or the deadline has passed. Every wait of an exchange
// measures against the exchange's one deadline: a peer that keeps sending something else cannot
// stretch it.
bool WaitUntil(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return TimedOut();
        }
        pollfd p{fd, events, 0};
        const int ready =
            ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 60'000)));
        if (ready > 0) {
            return true;  // readable, writable or hung up: the next call tells which
        }
        if (ready < 0 && errno != EINTR) {
            return FailWithErrno();
        }
    }
}

class SimSocketConnection final : public StatedIdentityConnection<simwire::Identity> {
public:
    SimSocketConnection(UniqueFd fd, std::string socketPath, std::chrono::milliseconds timeout)
        : fd_(std::move(fd)),
          socketPath_(std::move(socketPath)),
          timeout_(timeout),
          reply_(simwire::MAX_REPLY + 1) {
        request_.reserve(simwire::MAX_REQUEST);
    }

    // The identity is asked for first and awaited separately, so that a search can ask every
    // simulator before it waits for any.
    bool AskIdentity(Clock::time_point deadline) {
        bool waited = false;
        return Send(simwire::OP_IDENTIFY, {}, deadline, waited);
    }

    bool AwaitIdentity(Clock::time_point deadline) {
        std::span<const std::uint8_t> data;
        if (!Receive(data, deadline, false)) {
            return false;
        }
        if (!simwire::DecodeIdentity(data, identity_)) {
            SetLastError(ERROR_IO_DEVICE);
            return false;
        }
        return true;
    }

    std::size_t FeatureReportByteLength() override { return identity_.reportLength; }

    bool GetFeature(std::uint8_t* frame, std::size_t length) override {
        std::span<const std::uint8_t> data;
        if (!CheckFrame(frame, length) ||
            !Call(simwire::OP_GET_FEATURE, std::span(frame, length), data)) {
            return false;
        }
        if (!AnswersFrame(data, frame, length)) {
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

    bool HasGone() override {
        if (gone_) {
            return true;
        }
        pollfd p{fd_.Get(), POLLIN | POLLRDHUP, 0};
        if (::poll(&p, 1, 0) <= 0) {
            return false;
        }
        if ((p.revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL)) != 0) {
            gone_ = true;
        } else if ((p.revents & POLLIN) != 0) {
            std::uint8_t byte = 0;
            gone_ = ::recv(fd_.Get(), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
        }
        return gone_;
    }

    // A socket cannot carry a lock that other programs see, so every client of one simulator
    // locks the same file beside its socket, in the same private folder.
    LockAttempt TryLockExclusive() override {
        if (!lockFile_.IsValid() && !OpenLockFile()) {
            return LockAttempt::Failed;
        }
        return TryFlockExclusive(lockFile_.Get());
    }

    void UnlockExclusive() override {
        if (lockFile_.IsValid()) {
            FlockUnlock(lockFile_.Get());
        }
    }

private:
    static bool CheckFrame(const std::uint8_t* frame, std::size_t length) {
        if (frame == nullptr || length == 0 || length > simwire::MAX_FRAME) {
            SetLastError(ERROR_INVALID_USER_BUFFER);
            return false;
        }
        return true;
    }

    // The sequence only says which request a reply belongs to; the frame itself must be the
    // asked report's, as long as the request's. Anything else is another report's bytes, and
    // taking them would show and save them as this report's values.
    static bool AnswersFrame(std::span<const std::uint8_t> data, const std::uint8_t* frame,
                             std::size_t length) {
        return data.size() == length && data[0] == frame[0];
    }

    bool OpenLockFile() {
        const std::string path = socketPath_ + ".lock";
        UniqueFd fd(
            ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
        if (!fd.IsValid()) {
            return FailWithErrno();
        }
        struct stat info {};
        if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        lockFile_ = std::move(fd);
        return true;
    }

    bool Failed(int e) {
        if (PeerGoneErrno(e)) {
            gone_ = true;
            SetLastError(ERROR_DEVICE_NOT_CONNECTED);
        } else {
            SetLastError(ErrorFromErrno(e));
        }
        return false;
    }

    // Never blocks beyond the deadline; `waited` tells whether it had to wait at all.
    bool Send(std::uint8_t op, std::span<const std::uint8_t> payload, Clock::time_point deadline,
              bool& waited) {
        if (gone_) {
            SetLastError(ERROR_DEVICE_NOT_CONNECTED);
            return false;
        }
        request_.clear();
        request_.push_back(op);
        simwire::PutU32(request_, ++sequence_);
        request_.insert(request_.end(), payload.begin(), payload.end());
        for (;;) {
            if (::send(fd_.Get(), request_.data(), request_.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >=
                0) {
                return true;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                waited = true;
                if (!WaitUntil(fd_.Get(), POLLOUT, deadline)) {
                    return false;
                }
            } else if (errno != EINTR) {
                return Failed(errno);
            }
        }
    }

    // The reply to the last request; a late reply to an earlier, timed-out request is dropped.
    // While the whole reply timeout is still ahead, the first wait is one blocking receive (the
    // socket's receive timeout is the reply timeout): one system call per reply. Any other wait
    // polls against what is left of the deadline.
    bool Receive(std::span<const std::uint8_t>& data, Clock::time_point deadline,
                 bool wholeTimeoutAhead) {
        bool blocking = wholeTimeoutAhead;
        for (;;) {
            const ssize_t n =
                ::recv(fd_.Get(), reply_.data(), reply_.size(), blocking ? 0 : MSG_DONTWAIT);
            if (n == 0) {
                return Failed(ECONNRESET);
            }
            if (n < 0) {
                if (!WaitAfterFailedReceive(blocking, deadline)) {
                    return false;
                }
                continue;
            }
            const auto size = static_cast<std::size_t>(n);
            if (size < simwire::REPLY_HEADER || size > simwire::MAX_REPLY) {
                SetLastError(ERROR_IO_DEVICE);
                return false;
            }
            if (simwire::GetU32(reply_.data()) == sequence_) {
                return TakeReply(data, size);
            }
            if (Clock::now() >= deadline) {
                return TimedOut();
            }
            blocking = false;
        }
    }

    // After a receive that returned nothing: true when the reply may still come (and the next
    // receive must not block), false with the last error set when it will not.
    bool WaitAfterFailedReceive(bool& blocking, Clock::time_point deadline) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (blocking) {
                return TimedOut();  // the receive timeout ran out
            }
            if (!WaitUntil(fd_.Get(), POLLIN, deadline)) {
                return false;
            }
        } else if (errno != EINTR) {
            return Failed(errno);
        }
        blocking = false;
        return true;
    }

    // The reply to this request: its data, or the failure the simulator reported.
    bool TakeReply(std::span<const std::uint8_t>& data, std::size_t size) {
        if (const ErrorCode status = simwire::GetU32(&reply_[4]); status != ERROR_SUCCESS) {
            SetLastError(status);
            return false;
        }
        data = std::span(reply_).subspan(simwire::REPLY_HEADER, size - simwire::REPLY_HEADER);
        return true;
    }

    bool Call(std::uint8_t op, std::span<const std::uint8_t> payload,
              std::span<const std::uint8_t>& data) {
        const Clock::time_point deadline = Clock::now() + timeout_;
        bool waited = false;
        return Send(op, payload, deadline, waited) && Receive(data, deadline, !waited);
    }

    const simwire::Identity& Stated() const override { return identity_; }

    UniqueFd fd_;
    std::string socketPath_;
    std::chrono::milliseconds timeout_;
    simwire::Identity identity_;
    std::uint32_t sequence_ = 0;
    bool gone_ = false;
    UniqueFd lockFile_;                  // opened when first locked
    std::vector<std::uint8_t> request_;  // reused: an exchange allocates nothing here
    std::vector<std::uint8_t> reply_;
};

// After the connect the socket blocks, with the reply timeout as its receive timeout; sends
// never block (MSG_DONTWAIT), receives block only while a whole reply timeout is ahead.
bool UseReceiveTimeout(int fd, std::chrono::milliseconds timeout) {
    const auto ms = std::max<std::chrono::milliseconds::rep>(timeout.count(), 1);
    const timeval limit{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000 * 1000)};
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 &&
           ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0;
}

// Asks who is at the other end of a connected socket; null with the last error when it cannot.
std::unique_ptr<SimSocketConnection> StartOnSocket(UniqueFd fd, const std::string& socketPath,
                                                   std::chrono::milliseconds replyTimeout,
                                                   Clock::time_point deadline) {
    if (!UseReceiveTimeout(fd.Get(), replyTimeout)) {
        FailWithErrno();
        return nullptr;
    }
    auto connection =
        std::make_unique<SimSocketConnection>(std::move(fd), socketPath, replyTimeout);
    if (!connection->AskIdentity(deadline)) {
        return nullptr;
    }
    return connection;
}

// Connects to the socket and asks who is there; null with the last error when either fails.
std::unique_ptr<SimSocketConnection> StartConnection(const std::string& socketPath,
                                                     std::chrono::milliseconds replyTimeout,
                                                     Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) {
        SetLastError(ERROR_BAD_PATHNAME);
        return nullptr;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // Non-blocking for the connect: a simulator whose queue is full must not hold the tool.
    UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.IsValid()) {
        FailWithErrno();
        return nullptr;
    }
    if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        FailWithErrno();
        return nullptr;
    }
    return StartOnSocket(std::move(fd), socketPath, replyTimeout, deadline);
}

}  // namespace

std::unique_ptr<HidConnection> ConnectSimulator(const std::string& socketPath,
                                                std::chrono::milliseconds replyTimeout) {
    const Clock::time_point deadline = Clock::now() + replyTimeout;
    std::unique_ptr<SimSocketConnection> connection =
        StartConnection(socketPath, replyTimeout, deadline);
    if (!connection || !connection->AwaitIdentity(deadline)) {
        return nullptr;
    }
    return connection;
}

std::vector<std::unique_ptr<HidConnection>> ConnectSimulators(
    const std::vector<SimulatorProbe>& probes, std::chrono::milliseconds replyTimeout) {
    const Clock::time_point start = Clock::now();
    std::vector<std::unique_ptr<SimSocketConnection>> started;
    started.reserve(probes.size());
    for (const SimulatorProbe& probe : probes) {
        started.push_back(StartConnection(probe.socketPath, replyTimeout, start + probe.wait));
    }
    std::vector<std::unique_ptr<HidConnection>> connected;
    connected.reserve(started.size());
    for (std::size_t i = 0; i < started.size(); ++i) {
        std::unique_ptr<SimSocketConnection>& connection = started[i];
        if (connection && !connection->AwaitIdentity(start + probes[i].wait)) {
            connection.reset();
        }
        connected.push_back(std::move(connection));
    }
    return connected;
}

std::unique_ptr<HidConnection> OpenSimulatorConnection(UniqueFd connected,
                                                       const std::string& socketPath,
                                                       std::chrono::milliseconds replyTimeout) {
    const Clock::time_point deadline = Clock::now() + replyTimeout;
    std::unique_ptr<SimSocketConnection> connection =
        StartOnSocket(std::move(connected), socketPath, replyTimeout, deadline);
    if (!connection || !connection->AwaitIdentity(deadline)) {
        return nullptr;
    }
    return connection;
}

}  // namespace zell
