// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

// The payload of a configuration file record as text, by the layout of its report.
namespace zell::cli {

// "-12.0 dB", "Low Shelf, 100 Hz, Q 0.7, +0.0 dB", "192.168.1.20"... A report the amplifier
// does not have, or a payload of another length than its report's, is shown as hexadecimal
// bytes with what was expected.
std::string PayloadText(std::uint8_t reportId, std::span<const std::uint8_t> payload);

}  // namespace zell::cli
