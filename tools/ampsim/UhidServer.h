// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "ampsim/UhidDevice.h"
#include "device/UniqueFd.h"

namespace zell::sim {

// Serves one simulated amplifier to the kernel through a uhid descriptor: one event read, one
// reply written, in a single poll loop. When the amplifier leaves (it vanished, or it restarts
// after the reboot command) the device is destroyed a moment after its last answer, and a
// restart creates it again; what the host sees is an unplug and a plug.
class UhidServer {
public:
    // `uhid` is an open /dev/uhid, or in tests one end of a SOCK_SEQPACKET pair.
    UhidServer(SimulatedAmplifier& amplifier, AmpIdentity identity, std::string phys,
               UniqueFd uhid);
    // Destroys the device if it still exists.
    ~UhidServer();
    UhidServer(const UhidServer&) = delete;
    UhidServer& operator=(const UhidServer&) = delete;

    // Asks the kernel to add the device. False with a sentence for the user in `error`.
    bool Create(std::string& error);

    // Serves until `stopFd` becomes readable (a signalfd, an eventfd), then destroys the device.
    // False with a sentence in `error` when uhid fails or the kernel made no hidraw node for the
    // device within the node timeout (no driver bound it).
    bool Run(int stopFd, std::string& error);

    // Called once, with the hidraw node's path, when the kernel has made it.
    std::function<void(const std::string&)> onNodeReady;

    void SetRebootDelay(std::chrono::milliseconds delay) { rebootDelay_ = delay; }
    // How long a leaving device stays after its last answer (see leaveDelay_).
    void SetLeaveDelay(std::chrono::milliseconds delay) { leaveDelay_ = delay; }
    void SetNodeTimeout(std::chrono::milliseconds timeout) { nodeTimeout_ = timeout; }
    // Where sysfs is mounted ("/sys"); tests give a folder of their own.
    void SetSysRoot(std::string root) { sysRoot_ = std::move(root); }

private:
    using Clock = std::chrono::steady_clock;

    bool Send(const uhid_event& event, std::string& error);
    // Reads and answers the events waiting; false when uhid failed.
    bool Serve(std::string& error);
    void Destroy();
    void LeaveIfDue();
    bool RestartIfDue(std::string& error);
    bool WatchForNode(std::string& error);
    int PollTimeout() const;

    SimulatedAmplifier& amplifier_;
    UhidDevice device_;
    UniqueFd uhid_;
    bool created_ = false;
    bool announced_ = false;
    bool rebooting_ = false;
    std::chrono::milliseconds rebootDelay_{1000};
    // The kernel fails a request with EIO when its device is destroyed before the waiting caller
    // has picked up the answer, which on a busy machine is after we have written it; so a device
    // leaves a little after its last answer, as a USB device detaches some time after it has
    // acknowledged the command. Meanwhile the absent amplifier refuses every exchange.
    std::chrono::milliseconds leaveDelay_{200};
    std::chrono::milliseconds nodeTimeout_{5000};
    std::string sysRoot_ = "/sys";
    std::optional<Clock::time_point> leaveAt_;
    std::optional<Clock::time_point> restartAt_;
    std::optional<Clock::time_point> nodeDeadline_;  // set until the node has been announced
};

}  // namespace zell::sim
