// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/NetworkSettings.h"

#include <array>
#include <bit>

#include "device/CAudioControllerHid.h"
#include "log/OperationLog.h"
#include "protocol/Exchange.h"
#include "protocol/Records.h"
#include "protocol/Reports.h"

namespace zell {
namespace {

// Reads the network configuration and the state of the control and Dante interfaces, and converts
// addresses and masks between bytes, numbers and text. ReadNetworkConfiguration and
// ReadNetworkStatus gather their values in a local copy under the action lock and assign it to
// `out` at the very end; the two Get functions add the log line. The conversion functions use no
// session and keep no state.
bool Read(CAudioControllerHid* session, std::uint8_t report, std::uint8_t* out,
          std::uint32_t length) {
    return GenericGetReport(session, report, out, length);
}

// `reports` must be in the order address, mask, gateway, MAC. A failure part way leaves the
// earlier fields of `out` filled, which is why ReadNetworkStatus passes in its local copy.
bool ReadInterface(CAudioControllerHid* session, const std::array<std::uint8_t, 4>& reports,
                   NetworkInterfaceStatus& out) {
    return Read(session, reports[0], out.address.data(), 4) &&
           Read(session, reports[1], out.subnetMask.data(), 4) &&
           Read(session, reports[2], out.gateway.data(), 4) &&
           Read(session, reports[3], out.mac.data(), 6);
}

std::string HexByte(std::uint8_t value) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    // The high half comes first: 0x1D gives '1', then 'D'.
    return {digits[value >> 4], digits[value & 0x0F]};
}

}  // namespace

bool ReadNetworkConfiguration(CAudioControllerHid* session, NetworkConfiguration& out) {
    std::uint8_t port[2]{};
    std::uint8_t flag = 0;
    NetworkConfiguration read;
    const ActionLock action(session);
    // Held leads the chain, so without the lock no report is requested. The static address, prefix
    // and gateway are read even when the flag is 0.
    const bool ok = action.Held() && Read(session, report::TelnetPort, port, 2) &&
                    Read(session, report::StaticIpEnable, &flag, 1) &&
                    Read(session, report::StaticIpAddress, read.address.data(), 4) &&
                    Read(session, report::StaticIpPrefix, &read.prefixLength, 1) &&
                    Read(session, report::StaticGateway, read.gateway.data(), 4);
    if (!ok) {
        return false;
    }
    read.telnetPort = ReadBigEndian16(port);
    read.staticIp = flag != 0;
    out = read;
    return true;
}

bool GetNetworkConfiguration(CAudioControllerHid* session, OperationLog& log,
                             NetworkConfiguration& out) {
    const bool ok = ReadNetworkConfiguration(session, out);
    log.LogResult(ok, GET_NETWORK_CONFIGURATION, STEP_GENERIC_GET_REPORT);
    return ok;
}

bool ReadNetworkStatus(CAudioControllerHid* session, NetworkStatus& out) {
    NetworkStatus read;
    const ActionLock action(session);
    const bool ok = action.Held() &&
                    ReadInterface(session,
                                  {report::ControlIpAddress, report::ControlSubnetMask,
                                   report::ControlGateway, report::ControlMacAddress},
                                  read.control) &&
                    ReadInterface(session,
                                  {report::DanteIpAddress, report::DanteSubnetMask,
                                   report::DanteGateway, report::DanteMacAddress},
                                  read.dante);
    if (!ok) {
        return false;
    }
    out = read;
    return true;
}

bool GetNetworkStatus(CAudioControllerHid* session, OperationLog& log, NetworkStatus& out) {
    const bool ok = ReadNetworkStatus(session, out);
    // The step name is the same for every failure, so the log line does not tell which report or
    // interface failed.
    log.LogResult(ok, GET_NETWORK_STATUS, STEP_GENERIC_GET_REPORT);
    return ok;
}

std::string FormatIpv4Address(const Ipv4Address& address) {
    return std::to_string(address[0]) + '.' + std::to_string(address[1]) + '.' +
           std::to_string(address[2]) + '.' + std::to_string(address[3]);
}

std::string FormatMacAddress(const MacAddress& mac) {
    std::string text;
    for (std::size_t i = 0; i < mac.size(); ++i) {
        if (i != 0) {
            text += ':';
        }
        text += HexByte(mac[i]);
    }
    return text;
}

std::uint32_t PrefixLengthToMask(unsigned prefixLength) {
    if (prefixLength >= 32) {
        return 0xFFFFFFFFU;
    }
    // Shifting a 32-bit value by 32 is undefined, so length 0 gets its own case; lengths from 32
    // up have already returned. A length of 24 shifts by 8 and gives 0xFFFFFF00.
    return prefixLength == 0 ? 0 : ~0U << (32 - prefixLength);
}

unsigned MaskToPrefixLength(std::uint32_t mask) {
    // A mask with a gap is not rejected: 0xFF00FF00 gives 8. Check it with IsValidSubnetMask first
    // where that matters.
    return static_cast<unsigned>(std::countl_one(mask));
}

bool IsValidSubnetMask(std::uint32_t mask) {
    // Negating a run of leading ones leaves a single bit, which the next line tests for:
    // 0xFFFFFF00 becomes 0x100, and 0x100 & 0xFF is 0. With a gap, 0xFF00FF00 becomes 0x00FF0100
    // and bits remain. Mask 0 stays 0 and counts as valid.
    const std::uint32_t v = 0U - mask;
    return (v & (v - 1)) == 0;
}

std::uint32_t AddressToNumber(const Ipv4Address& address) {
    return (std::uint32_t{address[0]} << 24) | (std::uint32_t{address[1]} << 16) |
           (std::uint32_t{address[2]} << 8) | address[3];
}

Ipv4Address NumberToAddress(std::uint32_t number) {
    return {static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
            static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
}

}  // namespace zell
