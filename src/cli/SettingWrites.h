// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each named setting writes: one function per kind of window control, as the rows of the
// named settings table call them.
#include "protocol/Records.h"

namespace zell::cli {

class SettingWrite;

// A band as the window's row holds it after a read: each spinner brings its field into range.
EqBandRecord BandAsShown(EqBandRecord band);
// Changes the band field of the setting in `band` as the window's control does; 0, or the exit
// code of a refusal (a shelf band's Q control is disabled).
int ChangeBandField(SettingWrite& write, EqBandRecord& band);

int ApplyMasterVolume(SettingWrite& write);
int ApplyMasterMute(SettingWrite& write);
int ApplyInputLevel(SettingWrite& write);      // which: the input pair
int ApplyInputMute(SettingWrite& write);       // which: the input pair
int ApplySpeakerEqField(SettingWrite& write);  // which: the band field
int ApplyDelay(SettingWrite& write);
int ApplySpeakerConfig(SettingWrite& write);
int ApplySubwooferLevel(SettingWrite& write);
int ApplyMicGain(SettingWrite& write);
int ApplyMicMute(SettingWrite& write);
int ApplyMicHpf(SettingWrite& write);
int ApplyMicEqField(SettingWrite& write);  // which: the band field

}  // namespace zell::cli
