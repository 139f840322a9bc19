// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/SimServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ampsim/SimRequests.h"

namespace zell::sim {
namespace {

// More clients than this are hung up on at once; the tool needs two (a probe and its session).
constexpr std::size_t MAX_CLIENTS = 64;

// Where the socket is made before it is published: beside it, under a name that is hidden and
// does not end in ".sock", so that nothing enumerates it.
std::string HiddenPathFor(const std::string& socketPath) {
    const std::size_t slash = socketPath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return socketPath.substr(0, nameStart) + "." + socketPath.substr(nameStart) + "." +
           std::to_string(::getpid());
}

bool MakeAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

std::string SystemText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Whether a simulator is already answering on `path`.
bool SomeoneListens(const sockaddr_un& address) {
    const UniqueFd probe(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    return probe.IsValid() &&
           ::connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

}  // namespace

SimServer::SimServer(SimulatedAmplifier& amplifier, AmpIdentity identity, std::string socketPath)
    : amplifier_(amplifier), identity_(std::move(identity)), socketPath_(std::move(socketPath)) {
    amplifier_.onReboot = [this] { rebooting_ = true; };
}

SimServer::~SimServer() {
    Withdraw();
    amplifier_.onReboot = nullptr;
}

bool SimServer::Listen(std::string& error) {
    sockaddr_un address;
    if (!MakeAddress(socketPath_, address)) {
        error = "socket path too long: " + socketPath_;
        return false;
    }
    struct stat existing {};
    if (::lstat(socketPath_.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            error = socketPath_ + " exists and is not a socket";
            return false;
        }
        if (SomeoneListens(address)) {
            error = "another simulator is serving " + socketPath_;
            return false;
        }
        ::unlink(socketPath_.c_str());  // left behind by a simulator that died
    }
    // The socket appears under its name only once it accepts connections: it is bound and
    // listening under a hidden name first, then renamed into place. A tool that sees the name
    // appear (a re-plug after a reboot) and connects at once is never refused.
    const std::string hiddenPath = HiddenPathFor(socketPath_);
    sockaddr_un hiddenAddress;
    if (!MakeAddress(hiddenPath, hiddenAddress)) {
        error = "socket path too long: " + hiddenPath;
        return false;
    }
    ::unlink(hiddenPath.c_str());
    UniqueFd listener(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.IsValid()) {
        error = SystemText("socket");
        return false;
    }
    if (::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&hiddenAddress),
               sizeof hiddenAddress) != 0) {
        error = SystemText("cannot bind " + hiddenPath);
        return false;
    }
    struct stat bound {};
    if (::listen(listener.Get(), 16) != 0 || ::stat(hiddenPath.c_str(), &bound) != 0 ||
        ::rename(hiddenPath.c_str(), socketPath_.c_str()) != 0) {
        error = SystemText("cannot listen on " + socketPath_);
        ::unlink(hiddenPath.c_str());
        return false;
    }
    socketDevice_ = bound.st_dev;
    socketInode_ = bound.st_ino;
    listener_ = std::move(listener);
    return true;
}

void SimServer::Run(int stopFd) {
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back({stopFd, POLLIN, 0});
        const bool listening = listener_.IsValid();
        if (listening) {
            fds.push_back({listener_.Get(), POLLIN, 0});
        }
        for (const Client& client : clients_) {
            fds.push_back({client.fd.Get(), POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), PollTimeout().value_or(-1)) < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::perror("zell-ampsim: poll");
            return;
        }
        if (fds[0].revents != 0) {
            return;
        }
        RestartIfDue();
        const std::size_t firstClient = listening ? 2 : 1;
        if (listening && (fds[1].revents & POLLIN) != 0) {
            Accept();
        }
        ServeReady(std::span(fds).subspan(firstClient));
    }
}

void SimServer::ServeReady(std::span<const pollfd> polled) {
    for (const pollfd& ready : polled) {
        if (ready.revents == 0) {
            continue;
        }
        const auto client = std::find_if(clients_.begin(), clients_.end(),
                                         [&](const Client& c) { return c.fd.Get() == ready.fd; });
        if (client == clients_.end()) {
            continue;  // hung up on while an earlier client was served
        }
        const bool keep = (ready.revents & POLLIN) != 0 && Serve(*client);
        if (!keep) {
            std::erase_if(clients_, [&](const Client& c) { return c.fd.Get() == ready.fd; });
        }
        if (clients_.empty()) {
            return;  // the amplifier went away and took every client with it
        }
    }
}

void SimServer::Accept() {
    for (;;) {
        UniqueFd client(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!client.IsValid()) {
            return;
        }
        if (clients_.size() < MAX_CLIENTS) {
            clients_.push_back({std::move(client), ++lastClient_});
        }
    }
}

bool SimServer::Serve(const Client& client) {
    const int clientFd = client.fd.Get();
    // One byte more than the longest request, to tell a request that is too long.
    request_.resize(simwire::MAX_REQUEST + 1);
    const ssize_t received = ::recv(clientFd, request_.data(), request_.size(), MSG_DONTWAIT);
    if (received <= 0) {
        return received < 0 && (errno == EAGAIN || errno == EINTR);
    }
    const std::vector<std::uint8_t> reply =
        AnswerRequest(amplifier_, identity_,
                      std::span(request_.data(), static_cast<std::size_t>(received)), client.id);
    // A device that leaves takes its node away before anyone hears its last answer.
    const bool leaving = !amplifier_.Present() && listener_.IsValid();
    if (leaving) {
        Unpublish();
    }
    const bool sent = ::send(clientFd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
                      static_cast<ssize_t>(reply.size());
    if (leaving) {
        clients_.clear();
        if (rebooting_) {
            rebooting_ = false;
            restartAt_ = std::chrono::steady_clock::now() + rebootDelay_;
        }
    }
    return sent;
}

void SimServer::Withdraw() {
    clients_.clear();
    Unpublish();
}

void SimServer::Unpublish() {
    if (!listener_.IsValid()) {
        return;
    }
    listener_.Reset();
    // Only our own socket: another simulator may have taken the name since.
    struct stat current {};
    if (::lstat(socketPath_.c_str(), &current) == 0 && current.st_dev == socketDevice_ &&
        current.st_ino == socketInode_) {
        ::unlink(socketPath_.c_str());
    }
}

void SimServer::RestartIfDue() {
    if (!restartAt_ || std::chrono::steady_clock::now() < *restartAt_) {
        return;
    }
    restartAt_.reset();
    amplifier_.Reappear();
    std::string error;
    if (!Listen(error)) {
        std::fprintf(stderr, "zell-ampsim: after restart: %s\n", error.c_str());
    }
}

std::optional<int> SimServer::PollTimeout() const {
    if (!restartAt_) {
        return std::nullopt;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        *restartAt_ - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace zell::sim
