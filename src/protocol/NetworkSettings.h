// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The amplifier's network control interface (reports 96..101) and the status of its two
// network interfaces (reports 102..110). Addresses are kept first octet first, as they travel.
namespace zell {

class CAudioControllerHid;
class OperationLog;

using Ipv4Address = std::array<std::uint8_t, 4>;
using MacAddress = std::array<std::uint8_t, 6>;

inline constexpr std::string_view GET_NETWORK_CONFIGURATION = "Get Network Configuration";
inline constexpr std::string_view GET_NETWORK_STATUS = "Get Network Status";

struct NetworkConfiguration {
    std::uint16_t telnetPort = 23;
    bool staticIp = false;
    Ipv4Address address{};
    std::uint8_t prefixLength = 24;
    Ipv4Address gateway{};

    bool operator==(const NetworkConfiguration&) const = default;
};

struct NetworkInterfaceStatus {
    Ipv4Address address{};
    Ipv4Address subnetMask{};
    Ipv4Address gateway{};
    MacAddress mac{};

    bool operator==(const NetworkInterfaceStatus&) const = default;
};

struct NetworkStatus {
    NetworkInterfaceStatus control;
    NetworkInterfaceStatus dante;

    bool operator==(const NetworkStatus&) const = default;
};

// Reads reports 101, 96, 97, 98, 99 in this order, under the action lock. All or nothing: `out`
// changes only when every read succeeded; otherwise the failed read's code is the last error. Logs
// nothing.
bool ReadNetworkConfiguration(CAudioControllerHid* session, NetworkConfiguration& out);

// ReadNetworkConfiguration logged as "Get Network Configuration".
bool GetNetworkConfiguration(CAudioControllerHid* session, OperationLog& log,
                             NetworkConfiguration& out);

// Reads reports 102, 103, 104, 106, 107, 108, 109, 110 in this order, under the action lock;
// all or nothing.
bool ReadNetworkStatus(CAudioControllerHid* session, NetworkStatus& out);

// ReadNetworkStatus logged as "Get Network Status".
bool GetNetworkStatus(CAudioControllerHid* session, OperationLog& log, NetworkStatus& out);

// "192.168.1.20" and "00:1D:C1:0A:FF:01".
std::string FormatIpv4Address(const Ipv4Address& address);
std::string FormatMacAddress(const MacAddress& mac);

// Subnet masks as 32-bit numbers, first octet in the most significant byte. A prefix length
// above 32 gives the mask of 32.
std::uint32_t PrefixLengthToMask(unsigned prefixLength);
// The number of one bits before the first zero bit, from the most significant end.
unsigned MaskToPrefixLength(std::uint32_t mask);
// True when the mask is a run of leading one bits followed only by zero bits.
bool IsValidSubnetMask(std::uint32_t mask);

std::uint32_t AddressToNumber(const Ipv4Address& address);
Ipv4Address NumberToAddress(std::uint32_t number);

}  // namespace zell
