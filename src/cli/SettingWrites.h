// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each named setting writes: one function per kind of window control, as the rows of the
// named settings table call them.
namespace zell::cli {

class SettingWrite;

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
