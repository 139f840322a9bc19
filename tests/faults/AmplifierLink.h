// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "RecordingPlatform.h"
#include "ampmodel/InProcessHidPlatform.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "device/CAudioControllerHid.h"

namespace zell::faults {

// How the tool reaches the simulated amplifier: in this process, or through a real Unix socket
// served by the simulator's own server on a thread of the test, so that real descriptors are
// opened and closed on both ends.
enum class LinkKind { InProcess, Socket };

const char* LinkName(LinkKind kind);

// One simulated amplifier and the platform the tool finds it through. The model may be armed
// and inspected only while the link is not serving (before Serve(), after Halt()).
class AmplifierLink {
public:
    // A socket link serves in `socketDirectory`, which must hold no other simulator.
    AmplifierLink(LinkKind kind, const sim::AmpVariant& variant,
                  const std::string& socketDirectory);
    ~AmplifierLink();
    AmplifierLink(const AmplifierLink&) = delete;
    AmplifierLink& operator=(const AmplifierLink&) = delete;

    sim::SimulatedAmplifier& Amp() { return amp_; }
    RecordingPlatform& Platform() { return *recording_; }
    const std::string& DevicePath() const { return devicePath_; }
    bool HasUsbInput() const { return amp_.Variant().ChannelCount() == 11; }

    // Exchanges the amplifier has seen since the link was made, failed ones included.
    int AmplifierExchanges() const { return exchanges_; }

    // Plugs the amplifier in (in-process) or starts serving its socket.
    void Serve();
    // Stops serving; the socket's server thread has ended and closed its descriptors.
    void Halt();
    // Unplug and plug again: an amplifier that vanished is back, armed faults are cleared, and
    // connections opened before are gone for good.
    void Replug();

    // A new session on the amplifier through the recording platform; null when it cannot open.
    std::unique_ptr<CAudioControllerHid> Connect();

private:
    class SocketServing;

    sim::SimulatedAmplifier amp_;
    std::atomic<int> exchanges_{0};
    sim::InProcessHidPlatform inProcess_;
    std::unique_ptr<SocketServing> socket_;
    std::unique_ptr<RecordingPlatform> recording_;
    std::string devicePath_;
};

}  // namespace zell::faults
