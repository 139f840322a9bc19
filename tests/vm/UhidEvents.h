// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <linux/uhid.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// uhid events as the kernel sends them, for feeding the simulator's uhid side without a kernel.
namespace zell::sim::uhidtest {

using Bytes = std::vector<std::uint8_t>;

inline uhid_event Event(std::uint32_t type) {
    uhid_event event{};
    event.type = type;
    return event;
}

inline uhid_event GetReport(std::uint32_t id, std::uint8_t reportId,
                            std::uint8_t type = UHID_FEATURE_REPORT) {
    uhid_event event = Event(UHID_GET_REPORT);
    event.u.get_report.id = id;
    event.u.get_report.rnum = reportId;
    event.u.get_report.rtype = type;
    return event;
}

// A set request carrying `frame` (report id in byte 0) for report `reportId`.
inline uhid_event SetReport(std::uint32_t id, std::uint8_t reportId, const Bytes& frame,
                            std::uint8_t type = UHID_FEATURE_REPORT) {
    uhid_event event = Event(UHID_SET_REPORT);
    event.u.set_report.id = id;
    event.u.set_report.rnum = reportId;
    event.u.set_report.rtype = type;
    event.u.set_report.size = static_cast<std::uint16_t>(frame.size());
    std::copy(frame.begin(), frame.end(), event.u.set_report.data);
    return event;
}

// A whole frame of `length` bytes: the report id, the payload, zeros.
inline Bytes Frame(std::size_t length, std::uint8_t reportId, const Bytes& payload) {
    Bytes frame(length, 0);
    frame[0] = reportId;
    std::copy(payload.begin(), payload.end(), frame.begin() + 1);
    return frame;
}

inline Bytes ReplyData(const uhid_event& reply) {
    const auto& answer = reply.u.get_report_reply;
    return {answer.data, answer.data + answer.size};
}

}  // namespace zell::sim::uhidtest
