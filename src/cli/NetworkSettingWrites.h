// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/NetworkSettings.h"

// What the named settings of the Network Setup dialog and the model name write, and the value
// forms they take.
namespace zell::cli {

class SettingWrite;

// The field of the network configuration a setting changes.
enum class NetworkField : int {
    TelnetPort,
    StaticIp,
    StaticAddress,
    StaticSubnetMask,
    StaticGateway
};

// "192.168.1.20": four decimal numbers 0..255 without leading zeros' ambiguity ("010" is
// refused, as it reads as octal elsewhere).
std::optional<Ipv4Address> ParseIpv4Address(std::string_view text);

// `utf8` in Latin-1, the model name's encoding, when every character has a Latin-1 byte and
// there are at most `limit` of them.
std::optional<std::string> LatinText(std::string_view utf8, std::size_t limit);

int ApplyNetworkField(SettingWrite& write);  // which: the network field
int ApplyModelName(SettingWrite& write);

}  // namespace zell::cli
