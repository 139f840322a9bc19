// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/SimRequests.h"

#include "device/SimWire.h"

namespace zell::sim {
namespace {

// The replies built here all start with these eight bytes: the request's sequence number, then the
// status. The reservation leaves room for what callers append.
std::vector<std::uint8_t> StatusReply(std::uint32_t sequence, ErrorCode status) {
    std::vector<std::uint8_t> reply;
    reply.reserve(simwire::MAX_REPLY);
    simwire::PutU32(reply, sequence);
    simwire::PutU32(reply, status);
    return reply;
}

// The values go in by position, so their order must follow the fields of simwire::Identity; the
// report length is narrowed to 16 bits.
simwire::Identity WireIdentity(const AmpIdentity& identity) {
    return {identity.vendorId,      identity.productId,
            identity.versionNumber, static_cast<std::uint16_t>(identity.reportLength),
            identity.manufacturer,  identity.product,
            identity.serialNumber};
}

std::vector<std::uint8_t> Exchange(SimulatedAmplifier& amplifier, std::uint8_t op,
                                   std::span<const std::uint8_t> data, std::uint32_t sequence,
                                   SimulatedAmplifier::ClientId client) {
    // The request is read-only and a get writes its answer over the frame, so the amplifier works
    // on a copy, whose size is also the size of the answer.
    std::vector<std::uint8_t> frame(data.begin(), data.end());
    ErrorCode error = ERROR_SUCCESS;
    const bool get = op == simwire::OP_GET_FEATURE;
    const bool ok = get ? amplifier.GetFeature(frame.data(), frame.size(), error, client)
                        : amplifier.SetFeature(frame.data(), frame.size(), error, client);
    amplifier.ClearTrace();  // a long-running simulator must not grow without bound
    std::vector<std::uint8_t> reply = StatusReply(sequence, ok ? ERROR_SUCCESS : error);
    // Only a successful get carries data: with a frame of 3 bytes the reply is 4 + 4 + 3 = 11
    // bytes, while a set or a refusal takes 8.
    if (ok && get) {
        reply.insert(reply.end(), frame.begin(), frame.end());
    }
    return reply;
}

}  // namespace

std::vector<std::uint8_t> AnswerRequest(SimulatedAmplifier& amplifier, const AmpIdentity& identity,
                                        std::span<const std::uint8_t> request,
                                        SimulatedAmplifier::ClientId client) {
    if (request.size() < simwire::REQUEST_HEADER) {
        // The header is incomplete, so no sequence number is read and the reply carries 0 instead.
        return StatusReply(0, ERROR_INVALID_PARAMETER);
    }
    const std::uint8_t op = request[0];
    const std::uint32_t sequence = simwire::GetU32(&request[1]);
    const std::span<const std::uint8_t> data = request.subspan(simwire::REQUEST_HEADER);
    // Answered ahead of the data checks, since identifying needs no frame, and without asking the
    // amplifier, whatever its state.
    if (op == simwire::OP_IDENTIFY) {
        std::vector<std::uint8_t> reply = StatusReply(sequence, ERROR_SUCCESS);
        const std::vector<std::uint8_t> wire = simwire::EncodeIdentity(WireIdentity(identity));
        reply.insert(reply.end(), wire.begin(), wire.end());
        return reply;
    }
    const bool exchange = op == simwire::OP_GET_FEATURE || op == simwire::OP_SET_FEATURE;
    // The amplifier is handed frames of 1 to MAX_FRAME bytes only; an unknown op is refused the
    // same way.
    if (!exchange || data.empty() || data.size() > simwire::MAX_FRAME) {
        return StatusReply(sequence, ERROR_INVALID_PARAMETER);
    }
    return Exchange(amplifier, op, data, sequence, client);
}

}  // namespace zell::sim
