// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SimSocketClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "device/ErrorCodes.h"
#include "device/SimWire.h"
#include "device/UniqueFd.h"

namespace zell {
namespace {

using Clock = std::chrono::steady_clock;

bool PeerGoneErrno(int e) {
    return e == EPIPE || e == ECONNRESET || e == ENOTCONN || e == ECONNREFUSED;
}

// After the connect, the socket blocks with the reply time-out on both directions: one system
// call per message, and still no wait without end.
bool UseTimeouts(int fd, std::chrono::milliseconds timeout) {
    const auto ms = std::max<std::chrono::milliseconds::rep>(timeout.count(), 1);
    const timeval limit{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>(ms % 1000 * 1000)};
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 &&
           ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0 &&
           ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
}

class SimSocketConnection final : public HidConnection {
public:
    SimSocketConnection(UniqueFd fd, std::chrono::milliseconds timeout)
        : fd_(std::move(fd)), timeout_(timeout), reply_(simwire::MAX_REPLY + 1) {
        request_.reserve(simwire::MAX_REQUEST);
    }

    bool Identify() {
        std::span<const std::uint8_t> data;
        if (!Call(simwire::OP_IDENTIFY, {}, data)) {
            return false;
        }
        if (!simwire::DecodeIdentity(data, identity_)) {
            SetLastError(ERROR_IO_DEVICE);
            return false;
        }
        return true;
    }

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

    bool GetFeature(std::uint8_t* frame, std::size_t length) override {
        std::span<const std::uint8_t> data;
        if (!CheckFrame(frame, length) ||
            !Call(simwire::OP_GET_FEATURE, std::span(frame, length), data)) {
            return false;
        }
        if (data.size() != length) {
            SetLastError(ERROR_IO_DEVICE);
            return false;
        }
        std::copy(data.begin(), data.end(), frame);
        return true;
    }

    bool SetFeature(const std::uint8_t* frame, std::size_t length) override {
        std::span<const std::uint8_t> data;
        return CheckFrame(frame, length) &&
               Call(simwire::OP_SET_FEATURE, std::span(frame, length), data);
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

private:
    static bool CheckFrame(const std::uint8_t* frame, std::size_t length) {
        if (frame == nullptr || length == 0 || length > simwire::MAX_FRAME) {
            SetLastError(ERROR_INVALID_USER_BUFFER);
            return false;
        }
        return true;
    }

    bool Failed(int e) {
        if (PeerGoneErrno(e)) {
            gone_ = true;
            SetLastError(ERROR_DEVICE_NOT_CONNECTED);
        } else if (e == EAGAIN || e == EWOULDBLOCK) {
            SetLastError(ERROR_SEM_TIMEOUT);
        } else {
            SetLastError(ErrorFromErrno(e));
        }
        return false;
    }

    bool Send(Clock::time_point deadline) {
        for (;;) {
            if (::send(fd_.Get(), request_.data(), request_.size(), MSG_NOSIGNAL) >= 0) {
                return true;
            }
            if (errno != EINTR || Clock::now() >= deadline) {
                return Failed(errno);
            }
        }
    }

    // The reply to request `sequence`; a late reply to an earlier, timed-out request is dropped.
    bool Receive(std::uint32_t sequence, std::span<const std::uint8_t>& data,
                 Clock::time_point deadline) {
        for (;;) {
            const ssize_t n = ::recv(fd_.Get(), reply_.data(), reply_.size(), 0);
            if (n == 0) {
                return Failed(ECONNRESET);
            }
            if (n < 0) {
                if (errno == EINTR && Clock::now() < deadline) {
                    continue;
                }
                return Failed(errno);
            }
            const auto size = static_cast<std::size_t>(n);
            if (size < simwire::REPLY_HEADER || size > simwire::MAX_REPLY) {
                SetLastError(ERROR_IO_DEVICE);
                return false;
            }
            if (simwire::GetU32(&reply_[0]) != sequence) {
                if (Clock::now() >= deadline) {
                    return Failed(EAGAIN);
                }
                continue;
            }
            if (const ErrorCode status = simwire::GetU32(&reply_[4]); status != ERROR_SUCCESS) {
                SetLastError(status);
                return false;
            }
            data = std::span(reply_).subspan(simwire::REPLY_HEADER, size - simwire::REPLY_HEADER);
            return true;
        }
    }

    bool Call(std::uint8_t op, std::span<const std::uint8_t> payload,
              std::span<const std::uint8_t>& data) {
        if (gone_) {
            SetLastError(ERROR_DEVICE_NOT_CONNECTED);
            return false;
        }
        const std::uint32_t sequence = ++sequence_;
        request_.clear();
        request_.push_back(op);
        simwire::PutU32(request_, sequence);
        request_.insert(request_.end(), payload.begin(), payload.end());
        const Clock::time_point deadline = Clock::now() + timeout_;
        return Send(deadline) && Receive(sequence, data, deadline);
    }

    UniqueFd fd_;
    std::chrono::milliseconds timeout_;
    simwire::Identity identity_;
    std::uint32_t sequence_ = 0;
    bool gone_ = false;
    std::vector<std::uint8_t> request_;  // reused: an exchange allocates nothing here
    std::vector<std::uint8_t> reply_;
};

}  // namespace

std::unique_ptr<HidConnection> ConnectSimulator(const std::string& socketPath,
                                                std::chrono::milliseconds replyTimeout) {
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
    if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !UseTimeouts(fd.Get(), replyTimeout)) {
        FailWithErrno();
        return nullptr;
    }
    auto connection = std::make_unique<SimSocketConnection>(std::move(fd), replyTimeout);
    if (!connection->Identify()) {
        return nullptr;
    }
    return connection;
}

}  // namespace zell
