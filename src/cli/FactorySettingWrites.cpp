// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FactorySettingWrites.h"

#include <cstdint>

#include "cli/SettingWrite.h"
#include "cli/SettingWrites.h"
#include "cli/WindowControls.h"
#include "protocol/Exchanges.h"

namespace zell::cli {
namespace {

// Writes one named setting of the factory section, or the microphone's minimum high-pass, to the
// amplifier. Equalizer bands, the crossover and the two mutes share a report with other values, so
// their functions open the write, read what the amplifier holds, change one part and run the whole
// record. The limiters and the minimum high-pass carry one value and are written without a read. A
// failed open or read ends in EXIT_FAILED before anything is run.
FactoryOutputPair OutputOf(const SettingWrite& write) {
    return static_cast<FactoryOutputPair>(write.Setting().which);
}

// A crossover frequency as its spinner holds it after a read.
std::uint16_t FrequencyAsShown(std::uint16_t frequency) {
    return static_cast<std::uint16_t>(SpinnerPosition(frequency, CROSSOVER_FREQUENCY_RANGE));
}

}  // namespace

int ApplyFactoryEqField(SettingWrite& write) {
    // The exchange with an empty band only supplies the label for Open(); the one that is run is
    // built below from the band read.
    if (!write.Open(exchange::SetFactoryEq(FactorySpeaker::LeftRight, write.Band(), {}).label)) {
        return EXIT_FAILED;
    }
    const auto read = write.ReadFactoryBand(write.Band());
    if (!read) {
        return EXIT_FAILED;
    }
    EqBandRecord band = BandAsShown(*read);
    // Nonzero is the exit status of a refused value, returned before the write; zero means `band`
    // now holds the change.
    if (const int refused = ChangeBandField(write, band)) {
        return refused;
    }
    return write.Run(exchange::SetFactoryEq(FactorySpeaker::LeftRight, write.Band(), band));
}

// The crossover is one record: the other fields keep what the factory section shows.
int ApplyCrossoverField(SettingWrite& write) {
    if (!write.Open(exchange::SetFactoryCrossoverParameters({}).label)) {
        return EXIT_FAILED;
    }
    const auto read = write.ReadCrossover();
    if (!read) {
        return EXIT_FAILED;
    }
    CrossoverRecord crossover = *read;
    // The whole record is written back, so all four frequencies take their spinner form, even
    // those this setting leaves alone. The type and the phase stay as read.
    crossover.stereoHighPass = FrequencyAsShown(crossover.stereoHighPass);
    crossover.leftRightHighPass = FrequencyAsShown(crossover.leftRightHighPass);
    crossover.subwooferLowPass = FrequencyAsShown(crossover.subwooferLowPass);
    crossover.twoPointOneHighPass = FrequencyAsShown(crossover.twoPointOneHighPass);
    const int value = write.Position();
    // Converted before the field is known; only the four frequency cases use it.
    const auto frequency = static_cast<std::uint16_t>(value);
    switch (static_cast<CrossoverField>(write.Setting().which)) {
        case CrossoverField::Type:
            crossover.crossoverType = static_cast<std::uint8_t>(value);
            break;
        case CrossoverField::StereoHpf:
            crossover.stereoHighPass = frequency;
            break;
        case CrossoverField::LeftRightHpf:
            crossover.leftRightHighPass = frequency;
            break;
        case CrossoverField::SubwooferLpf:
            crossover.subwooferLowPass = frequency;
            break;
        case CrossoverField::TwoPointOneHpf:
            crossover.twoPointOneHighPass = frequency;
            break;
        case CrossoverField::InvertSubwooferPhase:
            crossover.invertSubwooferPhase = value != 0;
            break;
    }
    return write.Run(exchange::SetFactoryCrossoverParameters(crossover));
}

// Both outputs' mutes travel in one report: the other keeps what it holds.
int ApplyFactoryMute(SettingWrite& write) {
    if (!write.Open(exchange::SetFactoryMute(false, false).label)) {
        return EXIT_FAILED;
    }
    auto mutes = write.ReadFactoryMute();
    if (!mutes) {
        return EXIT_FAILED;
    }
    (*mutes)[static_cast<std::size_t>(OutputOf(write))] = write.Position() != 0;
    // Index 0 is left/right and 1 the subwoofer, as in FactoryOutputPair. Muting the subwoofer
    // when {true, false} was read sends (true, true).
    return write.Run(exchange::SetFactoryMute((*mutes)[0], (*mutes)[1]));
}

int ApplyLimiter(SettingWrite& write) {
    const auto level = static_cast<std::int8_t>(write.Position());
    // The level is known before opening, so one exchange gives both the label and the write.
    const Exchange exchange = OutputOf(write) == FactoryOutputPair::LeftRight
                                  ? exchange::SetFrontLimiter(level)
                                  : exchange::SetSubwooferLimiter(level);
    return write.Open(exchange.label) ? write.Run(exchange) : EXIT_FAILED;
}

int ApplyMicMinimumHpf(SettingWrite& write) {
    const Exchange exchange =
        exchange::SetMicMinimumHpfFrequency(static_cast<std::uint16_t>(write.Position()));
    return write.Open(exchange.label) ? write.Run(exchange) : EXIT_FAILED;
}

}  // namespace zell::cli
