// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SettingWrites.h"

#include <optional>
#include <string>

#include "cli/SettingWrite.h"
#include "cli/WindowControls.h"
#include "protocol/Exchanges.h"

namespace zell::cli {
namespace {

InputPair PairOf(const SettingWrite& write) {
    return static_cast<InputPair>(write.Setting().which);
}

// Opens the amplifier for `exchange` and runs it: the settings that need nothing read first.
int OpenAndRun(SettingWrite& write, const Exchange& exchange) {
    return write.Open(exchange.label) ? write.Run(exchange) : EXIT_FAILED;
}

// The window disables the USB row on the model without the USB input, and the Dante row when
// the network option is missing. 0 when the input is there.
int RefuseMissingInput(SettingWrite& write, InputPair pair) {
    if (pair == InputPair::Usb && !write.HasUsbInput()) {
        return write.Refuse(
            write.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "this amplifier has no USB input")));
    }
    if (pair != InputPair::Dante) {
        return 0;
    }
    const std::optional<bool> networkOption = write.NetworkOption();
    if (!networkOption) {
        return EXIT_FAILED;
    }
    if (!*networkOption) {
        return write.Refuse(write.Texts().Tr(QT_TRANSLATE_NOOP(
            "zellctl", "the Dante input needs the network option, which is not installed")));
    }
    return 0;
}

}  // namespace

// A band as the window's row holds it after a read: each spinner brings its field into range.
// An unknown type byte stays as read rather than turning into a list without a selection.
EqBandRecord BandAsShown(EqBandRecord band) {
    band.frequency =
        static_cast<std::uint16_t>(SpinnerPosition(band.frequency, EQ_FREQUENCY_RANGE));
    band.q = static_cast<std::uint8_t>(SpinnerPosition(band.q, EQ_Q_RANGE));
    band.gain = static_cast<std::int8_t>(SpinnerPosition(band.gain, EQ_GAIN_RANGE));
    return band;
}

// Changes the field of the row in `band` as the window's control does; 0, or the exit code of
// a refusal (a shelf band's Q control is disabled).
int ChangeBandField(SettingWrite& write, EqBandRecord& band) {
    const int value = write.Position();
    switch (static_cast<EqField>(write.Setting().which)) {
        case EqField::Type:
            band.type = static_cast<std::uint8_t>(value);
            if (const std::optional<std::uint8_t> q = QOnTypeChange(band.type)) {
                band.q = *q;
            }
            return 0;
        case EqField::Frequency:
            band.frequency = static_cast<std::uint16_t>(value);
            return 0;
        case EqField::Q:
            // A shelf's Q control is disabled; the value it already shows is no change.
            if (IsShelfType(band.type) && value != band.q) {
                return write.Refuse(
                    write.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "a shelf band's Q is fixed")));
            }
            band.q = static_cast<std::uint8_t>(value);
            return 0;
        case EqField::Gain:
            band.gain = static_cast<std::int8_t>(value);
            return 0;
    }
    return 0;
}

int ApplyMasterVolume(SettingWrite& write) {
    return OpenAndRun(write, exchange::SetMasterVolume(VolumeSliderCode(write.Position())));
}

int ApplyMasterMute(SettingWrite& write) {
    return OpenAndRun(write, exchange::SetMasterOutputMute(write.Position() != 0));
}

// The window sends the whole mix from all five sliders; the others keep what they show.
int ApplyInputLevel(SettingWrite& write) {
    const InputPair pair = PairOf(write);
    if (!write.Open(exchange::SetMixerInputLevels({}, false).label)) {
        return EXIT_FAILED;
    }
    if (const int refused = RefuseMissingInput(write, pair)) {
        return refused;
    }
    auto levels = write.ReadInputLevels();
    if (!levels) {
        return EXIT_FAILED;
    }
    (*levels)[pair] = VolumeSliderCode(write.Position());
    return write.Run(exchange::SetMixerInputLevels(*levels, write.HasUsbInput()));
}

int ApplyInputMute(SettingWrite& write) {
    const InputPair pair = PairOf(write);
    const Exchange exchange = exchange::SetInputMute(pair, write.Position() != 0);
    if (!write.Open(exchange.label)) {
        return EXIT_FAILED;
    }
    if (const int refused = RefuseMissingInput(write, pair)) {
        return refused;
    }
    return write.Run(exchange);
}

int ApplySpeakerEqField(SettingWrite& write) {
    if (!write.Open(exchange::SetEq(write.Band(), {}).label)) {
        return EXIT_FAILED;
    }
    const auto read = write.ReadSpeakerBand(write.Band());
    if (!read) {
        return EXIT_FAILED;
    }
    EqBandRecord band = BandAsShown(*read);
    if (const int refused = ChangeBandField(write, band)) {
        return refused;
    }
    return write.Run(exchange::SetEq(write.Band(), band));
}

int ApplyDelay(SettingWrite& write) {
    return OpenAndRun(write, exchange::SetDelay(static_cast<std::uint16_t>(write.Position())));
}

int ApplySpeakerConfig(SettingWrite& write) {
    return OpenAndRun(write, exchange::SetSpeakerConfig(write.Position() == 1));
}

// The subwoofer level control is enabled only while 2.1 is chosen.
int ApplySubwooferLevel(SettingWrite& write) {
    const Exchange exchange =
        exchange::SetSubwooferLevel(static_cast<std::int8_t>(write.Position()));
    if (!write.Open(exchange.label)) {
        return EXIT_FAILED;
    }
    const auto twoPointOne = write.ReadTwoPointOne();
    if (!twoPointOne) {
        return EXIT_FAILED;
    }
    if (!*twoPointOne) {
        return write.Refuse(write.Texts().Tr(
            QT_TRANSLATE_NOOP("zellctl", "the speaker configuration is Stereo; set %1 first"),
            "speaker-config 2.1"));
    }
    return write.Run(exchange);
}

int ApplyMicGain(SettingWrite& write) {
    return OpenAndRun(write, exchange::SetMicGain(static_cast<std::uint8_t>(write.Position())));
}

int ApplyMicMute(SettingWrite& write) {
    return OpenAndRun(write, exchange::SetMicrophoneMute(write.Position() != 0));
}

// The high-pass filter's range starts one below the amplifier's minimum, which means off.
int ApplyMicHpf(SettingWrite& write) {
    if (!write.Open(exchange::SetMicHpfFrequency(0).label)) {
        return EXIT_FAILED;
    }
    const auto minimum = write.ReadMicMinimumHpf();
    if (!minimum) {
        return EXIT_FAILED;
    }
    const PositionRange range{*minimum - 1, MIC_HPF_MAX};
    const auto position = CommitValue(ValueKind::OffHz, write.ValueText(), range, range.lower);
    if (!position) {
        return write.Refuse(write.Texts().Tr(
            QT_TRANSLATE_NOOP("zellctl", "%1 is outside %2 (the minimum is %3 Hz)"),
            write.ValueText(),
            "Off.." + FormatValueText(ValueKind::OffHz, range.upper, range.lower), *minimum));
    }
    const int frequency = *position == range.lower ? 0 : *position;
    return write.Run(exchange::SetMicHpfFrequency(static_cast<std::uint16_t>(frequency)));
}

int ApplyMicEqField(SettingWrite& write) {
    if (!write.Open(exchange::SetMicEq(write.Band(), {}).label)) {
        return EXIT_FAILED;
    }
    const auto read = write.ReadMicBand(write.Band());
    if (!read) {
        return EXIT_FAILED;
    }
    EqBandRecord band = BandAsShown(*read);
    if (const int refused = ChangeBandField(write, band)) {
        return refused;
    }
    return write.Run(exchange::SetMicEq(write.Band(), band));
}

}  // namespace zell::cli
