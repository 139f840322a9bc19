// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ampmodel/AmpState.h"
#include "ampmodel/ReportField.h"

// The amplifier's feature reports as the simulated firmware serves them: one row per report.
namespace zell::sim {

enum class Access { Read, Write, ReadWrite };

// What must be selected for a report to apply; the firmware stalls a report whose selection is
// missing.
enum class Context {
    None,
    Input,      // the channel chosen with InputSelect (48)
    MicInput,   // InputSelect = 4, the microphone channel
    MixBus,     // the bus chosen with MixSelect (64)
    Output,     // the output chosen with OutputSelect (80)
    SubOutput,  // OutputSelect = 2, the subwoofer output
};

// Length marker of MixInputLevels: one byte per input channel of the model.
inline constexpr std::uint8_t LENGTH_PER_CHANNEL = 0;

struct ReportRow {
    std::uint8_t id;
    const char* name;
    std::uint8_t length;  // payload bytes, or LENGTH_PER_CHANNEL
    Access access;
    Context context;
    ReportField (*field)(AmpState& state, const AmpVariant& variant);
};

std::span<const ReportRow> ReportCatalogue();

// The row of report `id`, or null for a report the amplifier does not serve.
const ReportRow* FindReport(std::uint8_t id);

// The payload length of `row` on this model.
std::size_t PayloadLength(const ReportRow& row, const AmpVariant& variant);

// The payload length of report `id` on this model; 0 for an unknown report.
std::size_t PayloadLength(std::uint8_t id, const AmpVariant& variant);

// The selector report (48, 64 or 80) that chooses what a report of `context` applies to; 0 for
// a report that needs no selection.
std::uint8_t SelectorReportOf(Context context);

// Whether the selection the report needs is in place.
bool ContextSelected(Context context, const AmpState& state, const AmpVariant& variant);

}  // namespace zell::sim
