// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ampmodel/AmpIdentity.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "device/UniqueHandle.h"

namespace zell::sim {

// Serves one simulated amplifier on a named pipe in message mode (one message per request and
// per reply, the conversation of SimWire.h) to any number of clients, each on a thread of its
// own; the amplifier answers one request at a time. The pipe admits the current user alone,
// and a pipe of the same name made first by anyone else makes Listen fail instead of sharing it.
class SimPipeServer {
public:
    // Serves the current user's simulator `name` (SimPipeNames.h).
    SimPipeServer(SimulatedAmplifier& amplifier, AmpIdentity identity, std::string name);
    SimPipeServer(const SimPipeServer&) = delete;
    SimPipeServer& operator=(const SimPipeServer&) = delete;

    // Creates the pipe's first instance and the marker that lets the tool find it. False with a
    // sentence for the user in `error`.
    bool Listen(std::string& error);

    // Serves until `stopEvent` (a manual-reset event: every client's thread sees it) is
    // signalled; every client is hung up on before it returns.
    void Run(HANDLE stopEvent);

    const std::string& PipePath() const { return pipePath_; }

private:
    struct Client {
        UniqueHandle pipe;
        SimulatedAmplifier::ClientId id = 0;
        std::thread thread;
        std::atomic<bool> finished = false;
    };

    UniqueHandle NewInstance(bool first);
    void Serve(Client& client, HANDLE stopEvent);
    void ReapFinishedClients();

    SimulatedAmplifier& amplifier_;
    AmpIdentity identity_;
    std::string name_;
    std::string pipePath_;
    std::wstring widePath_;
    UniqueHandle waiting_;  // the instance the next client connects to
    UniqueHandle marker_;   // deleted when closed, or when the program ends in any way
    std::mutex amplifierMutex_;
    std::vector<std::unique_ptr<Client>> clients_;
    SimulatedAmplifier::ClientId lastClient_ = 0;
};

}  // namespace zell::sim
