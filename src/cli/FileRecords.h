// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/ConfigurationFile.h"
#include "config/ReplayConfiguration.h"

// Configuration files read without an amplifier, record by record as a load would send them,
// with the channel, bus or output the records before have selected.
namespace zell::cli {

// The whole file, read as a load reads it: regular files of a sensible size only, so that a
// FIFO or a device named by mistake neither blocks nor floods. On failure `outcome` holds the
// step ("Open" or "Read"), the code and the detail line.
bool ReadConfigurationFile(const std::string& path, std::vector<std::uint8_t>& content,
                           FileOutcome& outcome);

// Why the record at `pos` cannot be replayed: MalformedRecord of config/ReplayConfiguration.h.

// The selection a report depends on: its selector report (0 for a report that needs none) and
// the index the records before selected, nothing when none did.
struct SelectionInForce {
    std::uint8_t selector = 0;
    std::optional<int> index;

    bool operator==(const SelectionInForce&) const = default;
};

// The channel, bus and output the records before have selected, as the amplifier keeps them.
class RecordSelection {
public:
    void Note(std::uint8_t reportId, std::span<const std::uint8_t> payload);

    SelectionInForce For(std::uint8_t reportId) const;

    // " (input 4)" for a report that applies to the selected input, " (no input selected)"
    // before any selection, and so on; empty for a report that needs no selector.
    std::string Text(std::uint8_t reportId) const;

private:
    std::array<std::optional<int>, 3> chosen_{};
};

// " (input 4)", " (bus 1)", " (output 2)", " (no output selected)"; empty without a selector.
std::string SelectionText(const SelectionInForce& selection);

// Whether a payload has the length of its report: one byte per input channel (9 or 11) for
// the mix levels. False for a report the amplifier does not have.
bool PayloadFitsReport(std::uint8_t reportId, std::size_t length);

}  // namespace zell::cli
