// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/MainWindowValueControls.h"

#include <array>

#include "res/ControlIds.h"
#include "ui/main/InputRows.h"

namespace zell {
namespace {

using K = ValueKind;
using S = ValueSetting;

// Builds, at compile time, the table that joins a slider or spinner to the way its value is shown
// and the setting that moving it writes. Both lookups search it by control id, and the one for the
// kind goes through the one for the whole row.
constexpr auto BuildValueControls() {
    // One master volume, 5 inputs, 2 families of 5 bands with 3 spinners each (30), delay,
    // subwoofer level, 4 crossover spinners and 2 limiters make 44. One row more would index past
    // the end, which also fails the constant evaluation.
    std::array<MainWindowValueControl, 44> rows{};
    std::size_t n = 0;
    rows[n++] = {ctl::MasterVolumeSlider, K::dBSlider, S::MasterVolume};
    for (const InputRow& input : INPUT_ROWS) {
        rows[n++] = {input.slider, K::dBSlider, S::InputLevels};
    }
    for (const ctl::EqRows* family : {&ctl::SPEAKER_EQ_ROWS, &ctl::FACTORY_EQ_ROWS}) {
        for (const ctl::EqRowIds& band : *family) {
            rows[n++] = {band.frequency, K::Hz, S::EqBand};
            rows[n++] = {band.q, K::Q, S::EqBand};
            rows[n++] = {band.gain, K::dB, S::EqBand};
        }
    }
    rows[n++] = {ctl::DelaySpinner, K::ms, S::Delay};
    rows[n++] = {ctl::SubwooferLevelSpinner, K::dB, S::SubwooferLevel};
    for (int spinner : {ctl::StereoHpfSpinner, ctl::LeftRightHpfSpinner, ctl::SubLpfSpinner,
                        ctl::TwoPointOneHpfSpinner}) {
        rows[n++] = {spinner, K::Hz, S::FactoryCrossover};
    }
    rows[n++] = {ctl::LeftRightLimiterSpinner, K::dB, S::FrontLimiter};
    rows[n++] = {ctl::SubLimiterSpinner, K::dB, S::SubwooferLimiter};
    if (n != rows.size()) {
        throw "every row of the value control table must be filled";  // fails the build
    }
    return rows;
}

constexpr auto VALUE_CONTROLS = BuildValueControls();

}  // namespace

std::optional<MainWindowValueControl> FindMainWindowValueControl(int control) {
    for (const MainWindowValueControl& row : VALUE_CONTROLS) {
        if (row.control == control) {
            return row;
        }
    }
    return std::nullopt;
}

std::optional<ValueKind> MainWindowValueKind(int companionId) {
    const auto row = FindMainWindowValueControl(companionId);
    // An id without a row, such as that of a check box, gives nothing.
    return row ? std::optional(row->kind) : std::nullopt;
}

}  // namespace zell
