// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Reports.h"

// The multi-byte payloads of the amplifier's reports and their byte layouts. Integers of more
// than one byte travel big-endian.
namespace zell {

constexpr std::uint16_t ReadBigEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

constexpr void WriteBigEndian16(std::uint16_t value, std::uint8_t* bytes) {
    bytes[0] = static_cast<std::uint8_t>(value >> 8);
    bytes[1] = static_cast<std::uint8_t>(value & 0xFF);
}

// One equaliser band (reports 51..55, 83..87, 112..116).
struct EqBandRecord {
    std::uint8_t type = 1;           // index into EQ_TYPE_NAMES
    std::int8_t gain = 0;            // half-dB code
    std::uint8_t q = 10;             // tenths
    std::uint16_t frequency = 1000;  // Hz

    bool operator==(const EqBandRecord&) const = default;
};

using EqBandBytes = std::array<std::uint8_t, report::EQ_BAND_LENGTH>;
EqBandBytes EncodeEqBand(const EqBandRecord& band);
EqBandRecord DecodeEqBand(const std::uint8_t* bytes);

// Shelf bands have no Q of their own; the windows grey their Q controls.
constexpr bool IsShelfType(std::uint8_t type) {
    return type == 0 || type == 2;
}

// The Q (in tenths, 0.7) a band takes when the user makes it a shelf.
inline constexpr std::uint8_t SHELF_Q = 7;

// The Q a band is given when its type is changed to `type`: a shelf takes SHELF_Q; nothing
// for the other types, which keep the Q they had.
constexpr std::optional<std::uint8_t> QOnTypeChange(std::uint8_t type) {
    return IsShelfType(type) ? std::optional<std::uint8_t>(SHELF_Q) : std::nullopt;
}

// The crossover record of report 129.
struct CrossoverRecord {
    std::uint16_t stereoHighPass = 20;
    std::uint8_t crossoverType = 0;  // index into CROSSOVER_TYPE_NAMES
    std::uint16_t leftRightHighPass = 150;
    std::uint16_t subwooferLowPass = 150;
    std::uint16_t twoPointOneHighPass = 20;
    bool invertSubwooferPhase = false;

    bool operator==(const CrossoverRecord&) const = default;
};

using CrossoverBytes = std::array<std::uint8_t, report::CROSSOVER_LENGTH>;
CrossoverBytes EncodeCrossover(const CrossoverRecord& crossover);
CrossoverRecord DecodeCrossover(const std::uint8_t* bytes);

// The model name travels as 12 bytes, zero-padded when shorter and unterminated when 12 long.
// Longer names are cut to 12 bytes.
using ModelNameBytes = std::array<std::uint8_t, report::MODEL_NAME_LENGTH>;
ModelNameBytes EncodeModelName(std::string_view name);
std::string DecodeModelName(const std::uint8_t* bytes);

}  // namespace zell
