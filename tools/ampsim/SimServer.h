// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ampmodel/AmpIdentity.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "device/SimWire.h"
#include "device/UniqueFd.h"

namespace zell::sim {

// Serves one simulated amplifier on a Unix SOCK_SEQPACKET socket (the conversation of
// SimWire.h) to any number of clients: enumeration probes and the tool's session alike. One
// thread, one poll loop. While the amplifier is absent (vanished, restarting) the socket does not
// exist and every client has been hung up on, which is what the tool sees of an unplugged device.
// The served amplifier keeps no trace in memory; read it through its onExchange.
class SimServer {
public:
    SimServer(SimulatedAmplifier& amplifier, AmpIdentity identity, std::string socketPath);
    // Removes the socket if it is still the one this server created.
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Publishes the socket. A stale socket left by a dead simulator is replaced; a live one or
    // any other file is not. False with a sentence for the user in `error`.
    bool Listen(std::string& error);

    // Serves until `stopFd` becomes readable (a signalfd, an eventfd).
    void Run(int stopFd);

    // How long a restart after the reboot command takes.
    void SetRebootDelay(std::chrono::milliseconds delay) { rebootDelay_ = delay; }

    const std::string& SocketPath() const { return socketPath_; }

private:
    // One connected client, with the number the amplifier's trace knows it by.
    struct Client {
        UniqueFd fd;
        SimulatedAmplifier::ClientId id = 0;
    };

    void Accept();
    // Serves each client whose socket poll found ready, and drops those that hung up.
    void ServeReady(std::span<const pollfd> polled);
    // False when the client is to be dropped.
    bool Serve(const Client& client);
    // Removes the socket and hangs up on every client.
    void Withdraw();
    // Removes the socket; clients already connected stay until hung up on.
    void Unpublish();
    void RestartIfDue();
    std::optional<int> PollTimeout() const;

    SimulatedAmplifier& amplifier_;
    AmpIdentity identity_;
    std::string socketPath_;
    UniqueFd listener_;
    std::vector<Client> clients_;
    SimulatedAmplifier::ClientId lastClient_ = 0;
    std::vector<std::uint8_t> request_;
    dev_t socketDevice_ = 0;
    ino_t socketInode_ = 0;
    bool rebooting_ = false;
    std::chrono::milliseconds rebootDelay_{1000};
    std::optional<std::chrono::steady_clock::time_point> restartAt_;
};

}  // namespace zell::sim
