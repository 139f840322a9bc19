// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Records.h"

#include <algorithm>

namespace zell {

// Converts equaliser bands, crossover settings and model names to and from the byte layouts of
// their reports, with 16-bit values high byte first. Each Encode function shares its offsets with
// a Decode function, so a layout change must be made in both. The decoders take bare pointers and
// read a fixed length, which the caller must supply.
EqBandBytes EncodeEqBand(const EqBandRecord& band) {
    EqBandBytes bytes{band.type, static_cast<std::uint8_t>(band.gain), band.q, 0, 0};
    WriteBigEndian16(band.frequency, &bytes[3]);
    return bytes;
}

EqBandRecord DecodeEqBand(const std::uint8_t* bytes) {
    return {bytes[0], static_cast<std::int8_t>(bytes[1]), bytes[2], ReadBigEndian16(&bytes[3])};
}

CrossoverBytes EncodeCrossover(const CrossoverRecord& crossover) {
    CrossoverBytes bytes{};
    WriteBigEndian16(crossover.stereoHighPass, bytes.data());
    bytes[2] = crossover.crossoverType;
    WriteBigEndian16(crossover.leftRightHighPass, &bytes[3]);
    WriteBigEndian16(crossover.subwooferLowPass, &bytes[5]);
    WriteBigEndian16(crossover.twoPointOneHighPass, &bytes[7]);
    bytes[9] = crossover.invertSubwooferPhase ? 1 : 0;
    return bytes;
}

CrossoverRecord DecodeCrossover(const std::uint8_t* bytes) {
    return {ReadBigEndian16(&bytes[0]), bytes[2],
            ReadBigEndian16(&bytes[3]), ReadBigEndian16(&bytes[5]),
            ReadBigEndian16(&bytes[7]), bytes[9] != 0};
}

ModelNameBytes EncodeModelName(std::string_view name) {
    ModelNameBytes bytes{};
    // A longer name is cut to the field, and a shorter one keeps zeros behind it.
    std::copy_n(name.begin(), std::min(name.size(), bytes.size()), bytes.begin());
    return bytes;
}

std::string DecodeModelName(const std::uint8_t* bytes) {
    // The search ends at the field's end, so a name that fills it without a zero is still read
    // whole.
    const auto* end = std::find(bytes, bytes + report::MODEL_NAME_LENGTH, 0);
    return {bytes, end};
}

}  // namespace zell
