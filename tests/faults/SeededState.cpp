// SPDX-License-Identifier: GPL-3.0-or-later
#include "SeededState.h"

#include <cstddef>

namespace zell::faults {
namespace {

// Fills a simulated amplifier with values computed from one salt, and works out the settings a
// reader should then report. SeedState and SettingsOf meet only in the AmpState: the first writes
// raw fields and the second decodes them, so they must agree on byte order, signed bytes and the
// zero that ends the model name. Level narrows to a signed byte, so a code must lie within -128 to
// 127 to keep its value.
std::int8_t Level(int code) {
    return static_cast<std::int8_t>(code);
}

// Five bands of every type, none of them flat.
std::array<sim::EqBand, 5> Bands(int salt, int offset) {
    std::array<sim::EqBand, 5> bands;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        // Salt 1 with offset 3 gives n = 4 for the first band: type 0, gain -20, q 5, frequency 20
        // + 1588 = 1608. For n of zero or more, the remainders hold the gain within -24 to 24, q
        // within 1 to 100 and the frequency within 20 to 20000.
        const int n = salt + offset + static_cast<int>(b);
        bands[b] = {static_cast<std::uint8_t>(n % 4), Level(n % 49 - 24),
                    static_cast<std::uint8_t>(1 + n % 100),
                    static_cast<std::uint16_t>(20 + (n * 397) % 19981)};
    }
    return bands;
}

std::uint16_t BigEndian(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

EqBandRecord Record(const sim::EqBand& band) {
    return {band.type, band.gain, band.q, band.frequency};
}

}  // namespace

void SeedState(sim::AmpState& s, int salt) {
    s.masterVolume = Level(-13 - salt);
    s.masterMute = 1;
    s.micGain = static_cast<std::uint8_t>((3 + salt) % 6);
    s.factoryMute = {1, static_cast<std::uint8_t>(salt % 2)};
    for (std::size_t c = 0; c < s.inputMute.size(); ++c) {
        s.inputMute[c] = static_cast<std::uint8_t>((c + static_cast<std::size_t>(salt)) % 3 == 0);
    }
    s.micHpf = static_cast<std::uint16_t>(120 + salt);
    s.micEq = Bands(salt, 3);
    s.micMinHpf = static_cast<std::uint16_t>(40 + salt);
    for (std::size_t c = 0; c < 11; ++c) {
        // The two rows differ by c + 2 at channel c, so reading the wrong row shows on each
        // channel.
        s.mixLevels[0][c] = Level(-3 - 5 * static_cast<int>(c) - salt);
        s.mixLevels[1][c] = Level(-1 - 4 * static_cast<int>(c) - salt);
    }
    for (std::size_t o = 0; o < s.outputs.size(); ++o) {
        // A step of 7 between outputs, and of 6 between the two equaliser offsets below, exceeds
        // the five consecutive n of one Bands call. Neighbouring outputs, and the two equalisers
        // of one output, therefore never share an n.
        const int n = salt + 7 * static_cast<int>(o);
        s.outputs[o].speakerEq = Bands(n, 11);
        s.outputs[o].delay = static_cast<std::uint16_t>(1234 + n);
        s.outputs[o].limiter = Level(-20 - n);
        s.outputs[o].factoryEq = Bands(n, 17);
    }
    s.subOffset = {static_cast<std::uint8_t>(-5 - salt), 0x5A};
    s.staticIpEnable = 1;
    s.staticIpAddress = {10, 1, 2, static_cast<std::uint8_t>(3 + salt)};
    s.staticIpPrefix = static_cast<std::uint8_t>(20 + salt % 8);
    s.staticGateway = {10, 1, 2, 254};
    s.telnetPort = static_cast<std::uint16_t>(10023 + 1000 * (salt % 9));
    s.speakerConfig = 1;
    // Words are stored high byte first: 45, then the single byte salt % 3, then 120, 90 and 0x012C
    // = 300, and a flag last. SettingsOf decodes the same offsets.
    s.crossover = {0x00, 45, static_cast<std::uint8_t>(salt % 3), 0x00, 120, 0x00, 90, 0x01,
                   0x2C, 1};
    s.modelName = {'S', 'W', 'E', 'E', 'P', '-', static_cast<std::uint8_t>('A' + salt % 26), 0};
}

AmplifierSettings SettingsOf(const sim::AmpState& s, bool hasUsbInput) {
    AmplifierSettings settings;
    settings.masterVolume = s.masterVolume;
    settings.masterMute = s.masterMute != 0;
    for (std::size_t b = 0; b < 5; ++b) {
        settings.speakerEq[b] = Record(s.outputs[0].speakerEq[b]);
        settings.factoryEq[b] = Record(s.outputs[0].factoryEq[b]);
    }
    for (const InputPairInfo& input : INPUT_PAIRS) {
        // Without the USB input its entry keeps the default, as the bulk read skips that pair too.
        if (input.pair == InputPair::Usb && !hasUsbInput) {
            continue;
        }
        settings.inputs[static_cast<std::size_t>(input.pair)] =
            InputSetting{s.mixLevels[0][input.firstChannel], s.inputMute[input.firstChannel] != 0};
    }
    settings.delay = s.outputs[0].delay;
    settings.twoPointOne = s.speakerConfig != 0;
    // SeedState stored the level as an unsigned byte; with salt 1 it is 250, and the cast brings
    // back -6.
    settings.subwooferLevel = static_cast<std::int8_t>(s.subOffset[0]);
    settings.crossover = {BigEndian(s.crossover.data()), s.crossover[2],
                          BigEndian(&s.crossover[3]),    BigEndian(&s.crossover[5]),
                          BigEndian(&s.crossover[7]),    s.crossover[9] != 0};
    settings.leftRightMuted = s.factoryMute[0] != 0;
    settings.subwooferMuted = s.factoryMute[1] != 0;
    for (std::uint8_t byte : s.modelName) {
        if (byte == 0) {
            break;
        }
        settings.modelName += static_cast<char>(byte);
    }
    settings.frontLimiter = s.outputs[0].limiter;
    settings.subwooferLimiter = s.outputs[2].limiter;
    return settings;
}

}  // namespace zell::faults
