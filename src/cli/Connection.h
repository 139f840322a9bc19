// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CliContext.h"
#include "device/CAudioControllerHid.h"
#include "protocol/ConnectionReads.h"

namespace zell::cli {

// An open amplifier with what the window learns about it when it connects.
struct Connection {
    std::unique_ptr<CAudioControllerHid> session;
    std::string path;
    bool hasUsbInput = false;
    std::optional<FirmwareVersionNumber> firmware;  // nothing when report 1 could not be read
    bool networkOption = false;
};

// The amplifier's model, as the search tells the two apart.
bool HasUsbInput(const CAudioControllerHid& session);

// Opens the amplifier as OpenAmplifier does, then makes the window's two connection reads
// (firmware version, installed options) under the amplifier's lock. They are not logged: a
// failed one leaves the version unknown or the network option not installed, as in the window.
// Nothing after printing the failure line of `label` when no amplifier could be opened or its
// lock could not be had.
std::optional<Connection> Connect(CliContext& context, std::string_view label);

}  // namespace zell::cli
