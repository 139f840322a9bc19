// SPDX-License-Identifier: GPL-3.0-or-later
// The network settings as the Network Setup and Network Status dialogs show them: subnet masks
// and prefix lengths, addresses as numbers and as text, MAC addresses. The address fields of
// the dialogs hold four octet edits of their own, so the text these helpers produce is checked
// against the C library's reading and formatting of the same numbers.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "protocol/NetworkSettings.h"

using namespace zell;
using fuzz::Require;

namespace {

std::uint32_t Number(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

void CheckMask(std::uint32_t mask) {
    const unsigned prefix = MaskToPrefixLength(mask);
    Require(prefix <= 32, "a prefix length is at most 32");
    Require(IsValidSubnetMask(mask) == (PrefixLengthToMask(prefix) == mask),
            "a mask is valid exactly when it is the mask of its prefix length");
}

void CheckPrefix(unsigned prefix) {
    const std::uint32_t mask = PrefixLengthToMask(prefix);
    Require(IsValidSubnetMask(mask), "the mask of a prefix length is valid");
    Require(MaskToPrefixLength(mask) == (prefix > 32 ? 32 : prefix),
            "a prefix length survives the way through its mask");
}

void CheckAddressText(std::uint32_t number) {
    const Ipv4Address address = NumberToAddress(number);
    Require(AddressToNumber(address) == number, "an address survives the way through its octets");
    const std::string text = FormatIpv4Address(address);
    unsigned octets[4] = {};
    char rest = 0;
    Require(std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &octets[0], &octets[1], &octets[2],
                        &octets[3], &rest) == 4,
            "an address shows as four dotted numbers and nothing else");
    for (int i = 0; i < 4; ++i) {
        Require(octets[i] == address[i], "each number is its octet, first octet first");
    }
}

void CheckMacText(const std::uint8_t* bytes) {
    MacAddress mac{};
    std::copy(bytes, bytes + mac.size(), mac.begin());
    char expected[18];
    std::snprintf(expected, sizeof expected, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1],
                  mac[2], mac[3], mac[4], mac[5]);
    Require(FormatMacAddress(mac) == expected, "a MAC shows as upper-case hex pairs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) {
        return 0;
    }
    CheckMask(Number(data));
    CheckPrefix(data[4]);
    CheckAddressText(Number(data + 1));
    CheckMacText(data);
    return 0;
}
