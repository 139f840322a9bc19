// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "protocol/Channels.h"
#include "res/ControlIds.h"

namespace zell {

// One row of "Input Configuration": the volume slider (its edit has the id one less) and the
// mute check box of a stereo input.
struct InputRow {
    InputPair pair = InputPair::Input12;
    int slider = 0;
    int mute = 0;
};

// Indexed by InputPair.
inline constexpr std::array<InputRow, INPUT_PAIRS.size()> INPUT_ROWS{{
    {InputPair::Input12, ctl::Input12Slider, ctl::Input12MuteCheck},
    {InputPair::Analog, ctl::AnalogSlider, ctl::AnalogMuteCheck},
    {InputPair::Digital, ctl::DigitalSlider, ctl::DigitalMuteCheck},
    {InputPair::Dante, ctl::DanteSlider, ctl::DanteMuteCheck},
    {InputPair::Usb, ctl::UsbSlider, ctl::UsbMuteCheck},
}};

static_assert([] {
    for (std::size_t i = 0; i < INPUT_ROWS.size(); ++i) {
        if (static_cast<std::size_t>(INPUT_ROWS[i].pair) != i) {
            return false;
        }
    }
    return true;
}());

constexpr const InputRow& RowOf(InputPair pair) {
    return INPUT_ROWS[static_cast<std::size_t>(pair)];
}

// The row whose slider, edit or mute check box is control `id`, or null.
constexpr const InputRow* FindInputRow(int id) {
    for (const InputRow& row : INPUT_ROWS) {
        if (id == row.slider || id == ctl::EditOf(row.slider) || id == row.mute) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace zell
