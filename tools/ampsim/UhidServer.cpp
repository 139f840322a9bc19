// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/UhidServer.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "ampsim/UhidNode.h"

namespace zell::sim {
namespace {

// How often sysfs is looked at while the kernel has yet to make the device's hidraw node.
constexpr std::chrono::milliseconds NODE_POLL_INTERVAL{10};

// Reads errno, so call it straight after the system call that failed.
std::string SystemText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

UhidServer::UhidServer(SimulatedAmplifier& amplifier, AmpIdentity identity, std::string phys,
                       UniqueFd uhid)
    : amplifier_(amplifier),
      device_(amplifier, std::move(identity), std::move(phys)),
      uhid_(std::move(uhid)) {
    // Only sets a flag. LeaveIfDue reads it once the leave delay is over, to decide whether the
    // device comes back.
    amplifier_.onReboot = [this] { rebooting_ = true; };
}

UhidServer::~UhidServer() {
    Destroy();
    // The callback captures `this`, and the amplifier outlives the server, so a callback left in
    // place would point at a destroyed object.
    amplifier_.onReboot = nullptr;
}

bool UhidServer::Create(std::string& error) {
    uhid_event request;
    if (!device_.CreateRequest(request, error) || !Send(request, error)) {
        return false;
    }
    created_ = true;
    // Only the first creation waits for a node. After a restart `announced_` is already true, so
    // no deadline is set and onNodeReady is not called again.
    if (!announced_) {
        nodeDeadline_ = Clock::now() + nodeTimeout_;
    }
    return true;
}

bool UhidServer::Run(int stopFd, std::string& error) {
    for (;;) {
        pollfd fds[2] = {{stopFd, POLLIN, 0}, {uhid_.Get(), POLLIN, 0}};
        if (::poll(fds, 2, PollTimeout()) < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = SystemText("poll");
            return false;
        }
        // The stop descriptor is checked first, so a steady stream of uhid events cannot delay the
        // end.
        if (fds[0].revents != 0) {
            Destroy();
            return true;
        }
        // Input is looked at before hangup: when both are flagged, the waiting event is still
        // read.
        if ((fds[1].revents & POLLIN) != 0) {
            if (!Serve(error)) {
                return false;
            }
        } else if (fds[1].revents != 0) {
            error = "uhid hung up";
            return false;
        }
        // Runs after a timeout as well as after an event. Leaving comes before restarting because
        // it sets `restartAt_`; with a reboot delay of 0 both happen in the same pass.
        LeaveIfDue();
        if (!RestartIfDue(error) || !WatchForNode(error)) {
            return false;
        }
    }
}

bool UhidServer::Send(const uhid_event& event, std::string& error) {
    ssize_t written = -1;
    do {
        written = ::write(uhid_.Get(), &event, sizeof event);
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(sizeof event)) {
        error = written < 0 ? SystemText("writing to uhid") : "short write to uhid";
        return false;
    }
    return true;
}

bool UhidServer::Serve(std::string& error) {
    // Zeroed so that the fields a shorter read does not fill are 0 rather than leftover stack
    // data.
    uhid_event event{};
    const ssize_t received = ::read(uhid_.Get(), &event, sizeof event);
    if (received < 0) {
        if (errno == EINTR || errno == EAGAIN) {
            return true;
        }
        error = SystemText("reading from uhid");
        return false;
    }
    // Without a complete type field there is no event to interpret; a read of 0 bytes, the end of
    // the stream, lands here too.
    if (received < static_cast<ssize_t>(sizeof event.type)) {
        error = "uhid hung up";
        return false;
    }
    const std::optional<uhid_event> reply = device_.Answer(event);
    if (reply && !Send(*reply, error)) {
        return false;
    }
    // Checked after the reply is written, so the delay starts from that answer. A leave already
    // scheduled is not moved: with 200 ms set at time 0, a request answered at 150 ms still sees
    // the device go at 200 ms.
    if (created_ && !amplifier_.Present() && !leaveAt_) {
        leaveAt_ = Clock::now() + leaveDelay_;
    }
    return true;
}

void UhidServer::LeaveIfDue() {
    if (!leaveAt_ || Clock::now() < *leaveAt_) {
        return;
    }
    leaveAt_.reset();
    Destroy();
    // An amplifier that went away without a reboot gets no restart time, so its device stays gone
    // while Run keeps waiting for the stop descriptor.
    if (rebooting_) {
        rebooting_ = false;
        restartAt_ = Clock::now() + rebootDelay_;
    }
}

// Does nothing when no device exists, so Run can call it on stopping and the destructor again
// afterwards. A failed write is ignored, since the device is given up either way.
void UhidServer::Destroy() {
    if (!created_) {
        return;
    }
    created_ = false;
    leaveAt_.reset();
    nodeDeadline_.reset();  // a device gone before its node was seen announces nothing
    std::string ignored;
    Send(UhidDevice::DestroyRequest(), ignored);
}

bool UhidServer::RestartIfDue(std::string& error) {
    if (!restartAt_ || Clock::now() < *restartAt_) {
        return true;
    }
    restartAt_.reset();
    // The amplifier has to be present before the device is created; otherwise Serve would schedule
    // another leave after the first event.
    amplifier_.Reappear();
    return Create(error);
}

bool UhidServer::WatchForNode(std::string& error) {
    if (!nodeDeadline_) {
        return true;
    }
    // The lookup comes before the deadline check, so a node found on the last pass still counts.
    if (const std::optional<std::string> node = FindHidrawNode(sysRoot_, device_.Phys())) {
        nodeDeadline_.reset();
        announced_ = true;
        if (onNodeReady) {
            onNodeReady(*node);
        }
        return true;
    }
    if (Clock::now() < *nodeDeadline_) {
        return true;
    }
    error = "the kernel made no hidraw node for the device within " +
            std::to_string(nodeTimeout_.count()) +
            " ms (the hid-generic driver must be there to bind it)";
    return false;
}

// The shortest wait that misses no timer. With the node pending and a leave due in 150 ms it is 10
// ms; once the node is announced it is 150 ms.
int UhidServer::PollTimeout() const {
    std::optional<std::chrono::milliseconds> timeout;
    if (nodeDeadline_) {
        timeout = NODE_POLL_INTERVAL;
    }
    for (const auto& at : {leaveAt_, restartAt_}) {
        if (!at) {
            continue;
        }
        // Rounded up because 0.4 ms cut down to 0 would make the loop spin until the time came. An
        // overdue time is negative and is raised to 0, as poll takes a negative timeout to mean no
        // limit.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*at - Clock::now());
        const auto due = std::max(left, std::chrono::milliseconds(0));
        timeout = timeout ? std::min(*timeout, due) : due;
    }
    return timeout ? static_cast<int>(timeout->count()) : -1;
}

}  // namespace zell::sim
