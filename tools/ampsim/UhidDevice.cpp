// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/UhidDevice.h"

#include <linux/input.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "ampsim/UhidDescriptor.h"

namespace zell::sim {
namespace {

// Copies `text` into a fixed field of the request, cut to leave room for the terminating zero.
template <std::size_t N>
void CopyText(std::uint8_t (&field)[N], const std::string& text) {
    const std::size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = 0;
}

// The kernel only tells a refused report from an answered one; the code itself is not passed on.
constexpr std::uint16_t REFUSED = EIO;

}  // namespace

UhidDevice::UhidDevice(SimulatedAmplifier& amplifier, AmpIdentity identity, std::string phys)
    : amplifier_(amplifier), identity_(std::move(identity)), phys_(std::move(phys)) {}

bool UhidDevice::CreateRequest(uhid_event& out, std::string& error) const {
    const std::vector<std::uint8_t> descriptor = BuildReportDescriptor(amplifier_.Variant());
    if (amplifier_.Variant().reportLength > UHID_DATA_MAX ||
        descriptor.size() > sizeof out.u.create2.rd_data) {
        error = "a feature report length of " + std::to_string(amplifier_.Variant().reportLength) +
                " bytes is more than uhid carries (" + std::to_string(UHID_DATA_MAX) + ")";
        return false;
    }
    out = {};
    out.type = UHID_CREATE2;
    uhid_create2_req& create = out.u.create2;
    // The product string alone, as the tool reads it from a USB device.
    CopyText(create.name, identity_.product);
    CopyText(create.phys, phys_);
    CopyText(create.uniq, identity_.serialNumber);
    create.bus = BUS_USB;
    create.vendor = identity_.vendorId;
    create.product = identity_.productId;
    create.version = identity_.versionNumber;
    create.rd_size = static_cast<std::uint16_t>(descriptor.size());
    std::copy(descriptor.begin(), descriptor.end(), create.rd_data);
    return true;
}

uhid_event UhidDevice::DestroyRequest() {
    uhid_event event{};
    event.type = UHID_DESTROY;
    return event;
}

std::optional<uhid_event> UhidDevice::Answer(const uhid_event& event) {
    switch (event.type) {
        case UHID_GET_REPORT:
            return GetReportReply(event.u.get_report);
        case UHID_SET_REPORT:
            return SetReportReply(event.u.set_report);
        default:
            return std::nullopt;
    }
}

uhid_event UhidDevice::GetReportReply(const uhid_get_report_req& request) {
    uhid_event reply{};
    reply.type = UHID_GET_REPORT_REPLY;
    uhid_get_report_reply_req& answer = reply.u.get_report_reply;
    answer.id = request.id;
    answer.err = REFUSED;
    const std::size_t length = amplifier_.Variant().reportLength;
    if (request.rtype != UHID_FEATURE_REPORT || length > UHID_DATA_MAX) {
        return reply;
    }
    std::vector<std::uint8_t> frame(length, 0);
    frame[0] = request.rnum;
    ErrorCode error = ERROR_SUCCESS;
    const bool ok = amplifier_.GetFeature(frame.data(), frame.size(), error);
    amplifier_.ClearTrace();  // a long-running simulator must not grow without bound
    if (ok) {
        answer.err = 0;
        answer.size = static_cast<std::uint16_t>(frame.size());
        std::copy(frame.begin(), frame.end(), answer.data);
    }
    return reply;
}

uhid_event UhidDevice::SetReportReply(const uhid_set_report_req& request) {
    uhid_event reply{};
    reply.type = UHID_SET_REPORT_REPLY;
    uhid_set_report_reply_req& answer = reply.u.set_report_reply;
    answer.id = request.id;
    answer.err = REFUSED;
    // The frame leads with the report id it was sent for; anything else is not a frame.
    if (request.rtype != UHID_FEATURE_REPORT || request.size == 0 || request.size > UHID_DATA_MAX ||
        request.data[0] != request.rnum) {
        return reply;
    }
    ErrorCode error = ERROR_SUCCESS;
    const bool ok = amplifier_.SetFeature(request.data, request.size, error);
    amplifier_.ClearTrace();
    if (ok) {
        answer.err = 0;
    }
    return reply;
}

}  // namespace zell::sim
