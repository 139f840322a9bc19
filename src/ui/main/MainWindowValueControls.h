// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "protocol/ValueText.h"

namespace zell {

// What a slider or spinner of the main window sets on the amplifier when the user moves it.
enum class ValueSetting : std::uint8_t {
    MasterVolume,
    InputLevels,  // the whole mix, from all five input sliders
    EqBand,       // the band of the speaker or factory row the spinner belongs to
    Delay,
    SubwooferLevel,
    FactoryCrossover,
    FrontLimiter,
    SubwooferLimiter,
};

// One value control of the main window: how its edit shows and reads its value, and what it
// writes.
struct MainWindowValueControl {
    int control = 0;
    ValueKind kind = ValueKind::Hz;
    ValueSetting setting = ValueSetting::MasterVolume;
};

// The row of slider or spinner `control`, or nothing for a control that is not a value control.
std::optional<MainWindowValueControl> FindMainWindowValueControl(int control);

// The value kind of a main-window slider or spinner (by its id), which decides how its edit
// shows and reads the value; nothing for controls that are not value controls.
std::optional<ValueKind> MainWindowValueKind(int companionId);

}  // namespace zell
