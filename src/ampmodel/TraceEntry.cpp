// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "ampmodel/SimulatedAmplifier.h"

namespace zell::sim {
namespace {

// Renders a trace entry as one line of text. ToString and Summary differ only in how many payload
// bytes they pass to Line and whether success is spelled out; Line adds the id, the bytes through
// Hex, and the error and crossed suffixes.
std::string Hex(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(DIGITS[bytes[i] >> 4]);
        text.push_back(DIGITS[bytes[i] & 0x0F]);
    }
    return text;
}

// `payloadBytes` must not exceed the payload's size, as Hex reads that many bytes unchecked.
std::string Line(const TraceEntry& entry, std::size_t payloadBytes, bool withOk) {
    std::string line = entry.set ? "set " : "get ";
    line += std::to_string(entry.reportId);
    if (payloadBytes > 0) {
        line += ' ';
        line += Hex(entry.payload.data(), payloadBytes);
    }
    if (!entry.ok) {
        line += " error " + std::to_string(entry.code);
    } else if (withOk) {
        line += " ok";
    }
    if (entry.crossed) {
        line += " crossed";
    }
    return line;
}

// A report the amplifier does not serve has no length of its own: keep what is not padding,
// at least the one byte every write carries.
std::size_t SignificantLength(const std::vector<std::uint8_t>& payload) {
    const auto last =
        std::find_if(payload.rbegin(), payload.rend(), [](std::uint8_t b) { return b != 0; });
    // 04 00 00 keeps 1 byte; all zeros give 0, raised to 1; an empty payload stays at 0.
    const auto kept = static_cast<std::size_t>(payload.rend() - last);
    return std::min(payload.size(), std::max<std::size_t>(kept, 1));
}

}  // namespace

std::string TraceEntry::ToString() const {
    return Line(*this, payload.size(), true);
}

std::string TraceEntry::Summary() const {
    // A failed get has an empty payload whatever the catalogue says, hence the min.
    const std::size_t length = catalogueLength > 0 ? std::min(catalogueLength, payload.size())
                                                   : SignificantLength(payload);
    return Line(*this, length, false);
}

}  // namespace zell::sim
