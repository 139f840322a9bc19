// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmplifierLink.h"

#include <sys/eventfd.h>

#include <stdexcept>
#include <thread>

#include "ampmodel/AmpIdentity.h"
#include "ampsim/SimServer.h"
#include "device/SimSocketPlatform.h"
#include "device/SystemHidPlatform.h"
#include "device/UniqueFd.h"

namespace zell::faults {

// Puts one simulated amplifier behind either an in-process platform or a socket server on its own
// thread, and wraps that platform in a recording one, through which Connect opens sessions. The
// server thread and the test share the amplifier model, so the model may be changed only while the
// server is stopped. Serve and Halt mark out that time, and Replug runs through the whole cycle.
const char* LinkName(LinkKind kind) {
    return kind == LinkKind::InProcess ? "in-process" : "socket";
}

// The simulator's server for one amplifier, run on a thread of its own.
class AmplifierLink::SocketServing {
public:
    SocketServing(sim::SimulatedAmplifier& amp, const std::string& directory)
        : amp_(amp), directory_(directory), platform_(CreateSimSocketPlatform(directory)) {}
    ~SocketServing() { Stop(); }

    std::string SocketPath() const { return directory_ + "/sweep.sock"; }
    HidPlatform& Platform() { return *platform_; }

    // Makes a new server, stop descriptor and thread each time, so serving can start again after
    // Stop.
    void Start() {
        server_ = std::make_unique<sim::SimServer>(amp_, sim::IdentityOf(amp_.Variant(), "sweep"),
                                                   SocketPath());
        std::string error;
        // Listening comes before the thread starts, so the socket is ready when Start returns and
        // a failure is thrown to the caller.
        if (!server_->Listen(error)) {
            throw std::runtime_error(error);
        }
        stop_ = UniqueFd(::eventfd(0, EFD_CLOEXEC));
        thread_ = std::thread([this] { server_->Run(stop_.Get()); });
    }

    // Does nothing when no thread runs, so Halt, Replug and the destructors may each call it.
    void Stop() {
        if (!thread_.joinable()) {
            return;
        }
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stop_.Get(), &one, sizeof one);
        thread_.join();
        // Only after the join, as the thread uses both the server and the stop descriptor.
        server_.reset();
        stop_.Reset();
    }

private:
    sim::SimulatedAmplifier& amp_;
    std::string directory_;
    std::unique_ptr<HidPlatform> platform_;
    std::unique_ptr<sim::SimServer> server_;
    UniqueFd stop_;
    std::thread thread_;
};

AmplifierLink::AmplifierLink(LinkKind kind, const sim::AmpVariant& variant,
                             const std::string& socketDirectory)
    : amp_(variant) {
    // With a socket link this runs on the server's thread, hence the atomic counter.
    amp_.onExchange = [this](const sim::TraceEntry&) { ++exchanges_; };
    if (kind == LinkKind::Socket) {
        socket_ = std::make_unique<SocketServing>(amp_, socketDirectory);
        recording_ = std::make_unique<RecordingPlatform>(socket_->Platform());
        devicePath_ = SIM_PATH_PREFIX + socket_->SocketPath();
    } else {
        recording_ = std::make_unique<RecordingPlatform>(inProcess_);
        devicePath_ = "sim:sweep";
    }
}

AmplifierLink::~AmplifierLink() {
    Halt();
}

void AmplifierLink::Serve() {
    if (socket_) {
        socket_->Start();
    } else {
        inProcess_.Plug(amp_, devicePath_);
    }
}

void AmplifierLink::Halt() {
    if (socket_) {
        socket_->Stop();
    }
}

void AmplifierLink::Replug() {
    Halt();
    if (!socket_) {
        inProcess_.Unplug(devicePath_);
    }
    // The model is touched only now that Halt has ended the server thread.
    amp_.Reappear();
    amp_.FailAt(0);
    Serve();
}

std::unique_ptr<CAudioControllerHid> AmplifierLink::Connect() {
    try {
        return std::make_unique<CAudioControllerHid>(*recording_, devicePath_);
    } catch (const DeviceOpenError&) {
        return nullptr;
    }
}

}  // namespace zell::faults
