// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The conversation between the device link and a simulated amplifier (zell-ampsim) over a Unix
// SOCK_SEQPACKET socket. One message each way per exchange; all integers little-endian.
//
//   request: op (1 byte) | sequence (4) | data
//     'I' identify        data: none
//     'G' get feature     data: the whole feature report frame, report id in byte 0
//     'S' set feature     data: the whole feature report frame
//   reply:   sequence (4, the request's) | status (4, an ErrorCode, 0 = success) | data
//     'I' success: identity (below)
//     'G' success: the answered frame, exactly as long as the request's frame and with its
//         report id in byte 0; any other frame is not an answer and fails the exchange
//     'S' and every failure: no data (a set's success that carries data fails the exchange)
//
//   identity: vendor id (2) | product id (2) | version number (2) | feature report length (2) |
//             manufacturer, product, serial number: each a length byte and that many bytes
//
// The sequence lets a client that gave up waiting recognise and drop a late reply. Neither side
// trusts a size it receives: every length is checked against the message actually received.
namespace zell::simwire {

inline constexpr std::uint8_t OP_IDENTIFY = 'I';
inline constexpr std::uint8_t OP_GET_FEATURE = 'G';
inline constexpr std::uint8_t OP_SET_FEATURE = 'S';

inline constexpr std::size_t REQUEST_HEADER = 5;
inline constexpr std::size_t REPLY_HEADER = 8;
// The longest feature report frame either side accepts (hidraw's own limit).
inline constexpr std::size_t MAX_FRAME = 4096;
inline constexpr std::size_t MAX_REQUEST = REQUEST_HEADER + MAX_FRAME;
inline constexpr std::size_t MAX_REPLY = REPLY_HEADER + MAX_FRAME;
inline constexpr std::size_t MAX_STRING = 255;

struct Identity {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0;
    std::uint16_t reportLength = 0;
    std::string manufacturer;
    std::string product;
    std::string serialNumber;
};

inline void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

inline std::uint16_t GetU16(const std::uint8_t* in) {
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

inline std::uint32_t GetU32(const std::uint8_t* in) {
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

inline std::vector<std::uint8_t> EncodeIdentity(const Identity& identity) {
    std::vector<std::uint8_t> out;
    PutU16(out, identity.vendorId);
    PutU16(out, identity.productId);
    PutU16(out, identity.versionNumber);
    PutU16(out, identity.reportLength);
    for (const std::string* text :
         {&identity.manufacturer, &identity.product, &identity.serialNumber}) {
        const std::size_t length = text->size() < MAX_STRING ? text->size() : MAX_STRING;
        out.push_back(static_cast<std::uint8_t>(length));
        out.insert(out.end(), text->begin(), text->begin() + static_cast<std::ptrdiff_t>(length));
    }
    return out;
}

// False when `in` is not exactly one well-formed identity.
inline bool DecodeIdentity(std::span<const std::uint8_t> in, Identity& identity) {
    if (in.size() < 8) {
        return false;
    }
    identity.vendorId = GetU16(in.data());
    identity.productId = GetU16(&in[2]);
    identity.versionNumber = GetU16(&in[4]);
    identity.reportLength = GetU16(&in[6]);
    std::size_t at = 8;
    for (std::string* text : {&identity.manufacturer, &identity.product, &identity.serialNumber}) {
        if (at >= in.size() || in[at] > in.size() - at - 1) {
            return false;
        }
        const std::size_t length = in[at];
        text->assign(reinterpret_cast<const char*>(&in[at + 1]), length);
        at += 1 + length;
    }
    return at == in.size();
}

}  // namespace zell::simwire
