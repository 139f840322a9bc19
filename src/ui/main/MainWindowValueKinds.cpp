// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/MainWindowValueKinds.h"

#include <array>

#include "res/ControlIds.h"
#include "ui/common/ValueTextBinding.h"

namespace zell {
namespace {

// Fills a compile-time table of slider and spinner ids with their value kinds, which
// MainWindowValueKind searches by id. The rows are grouped by kind or by band, and the final count
// check ties the table's size to the rows filled in.
constexpr auto BuildKinds() {
    // 5 bands of 6 spinners (30), 4 crossover spinners, 3 level and limiter spinners, 6 sliders
    // and the delay make 44; a new row needs this size raised with it.
    std::array<ValueKindRow, 44> rows{};
    std::size_t n = 0;
    for (int band = 1; band <= 5; ++band) {
        rows[n++] = {ctl::SpeakerEqFrequencySpinner(band), ValueKind::Hz};
        rows[n++] = {ctl::SpeakerEqQSpinner(band), ValueKind::Q};
        rows[n++] = {ctl::SpeakerEqGainSpinner(band), ValueKind::dB};
        rows[n++] = {ctl::FactoryEqFrequencySpinner(band), ValueKind::Hz};
        rows[n++] = {ctl::FactoryEqQSpinner(band), ValueKind::Q};
        rows[n++] = {ctl::FactoryEqGainSpinner(band), ValueKind::dB};
    }
    for (int spinner : {ctl::StereoHpfSpinner, ctl::LeftRightHpfSpinner, ctl::SubLpfSpinner,
                        ctl::TwoPointOneHpfSpinner}) {
        rows[n++] = {spinner, ValueKind::Hz};
    }
    for (int spinner :
         {ctl::SubwooferLevelSpinner, ctl::LeftRightLimiterSpinner, ctl::SubLimiterSpinner}) {
        rows[n++] = {spinner, ValueKind::dB};
    }
    for (int slider : {ctl::MasterVolumeSlider, ctl::Input12Slider, ctl::AnalogSlider,
                       ctl::DigitalSlider, ctl::DanteSlider, ctl::UsbSlider}) {
        rows[n++] = {slider, ValueKind::dBSlider};
    }
    rows[n++] = {ctl::DelaySpinner, ValueKind::ms};
    // Too few rows would leave default entries at the end of the table, so a short count stops the
    // build.
    if (n != rows.size()) {
        throw "every row of the kind table must be filled";  // fails the build, never runs
    }
    return rows;
}

constexpr auto KINDS = BuildKinds();

}  // namespace

std::optional<ValueKind> MainWindowValueKind(int companionId) {
    return FindValueKind(KINDS, companionId);
}

}  // namespace zell
