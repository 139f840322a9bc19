// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <linux/uhid.h>

#include <optional>
#include <string>

#include "ampmodel/AmpIdentity.h"
#include "ampmodel/SimulatedAmplifier.h"

namespace zell::sim {

// The simulated amplifier as the kernel's uhid driver sees it: the request that presents it as
// a USB HID device, and the answer to each event the kernel sends about it. It reads and writes
// no file; UhidServer carries the events, and tests feed it events of their own.
class UhidDevice {
public:
    // `phys` is the device's physical location as sysfs shows it (HID_PHYS); it tells this
    // simulator's device apart from every other one.
    UhidDevice(SimulatedAmplifier& amplifier, AmpIdentity identity, std::string phys);

    // The request that makes the kernel add the device: bus USB, the amplifier's vendor and
    // product id, its report descriptor. False with a sentence in `error` when the amplifier's
    // frame is longer than uhid can carry.
    bool CreateRequest(uhid_event& out, std::string& error) const;
    static uhid_event DestroyRequest();

    // The reply to one event from the kernel; nothing for the events that take none (start,
    // stop, open, close, output reports, anything unknown). Feature reports travel as a USB
    // device sends them, the report id in byte 0. A report the amplifier refuses is answered
    // with an error, which the kernel passes on as EIO.
    std::optional<uhid_event> Answer(const uhid_event& event);

    const std::string& Phys() const { return phys_; }

private:
    uhid_event GetReportReply(const uhid_get_report_req& request);
    uhid_event SetReportReply(const uhid_set_report_req& request);

    SimulatedAmplifier& amplifier_;
    AmpIdentity identity_;
    std::string phys_;
};

}  // namespace zell::sim
