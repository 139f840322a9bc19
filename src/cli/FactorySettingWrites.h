// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the named settings of the factory column and the microphone's minimum high-pass write,
// as the window's factory section writes them.
namespace zell::cli {

class SettingWrite;

// The part of the crossover a setting changes.
enum class CrossoverField : int {
    Type,
    StereoHpf,
    LeftRightHpf,
    SubwooferLpf,
    TwoPointOneHpf,
    InvertSubwooferPhase
};

// Which of the two factory outputs a mute or limiter setting changes.
enum class FactoryOutputPair : int { LeftRight, Subwoofer };

int ApplyFactoryEqField(SettingWrite& write);  // which: the band field
int ApplyCrossoverField(SettingWrite& write);  // which: the crossover field
int ApplyFactoryMute(SettingWrite& write);     // which: the output
int ApplyLimiter(SettingWrite& write);         // which: the output
int ApplyMicMinimumHpf(SettingWrite& write);

}  // namespace zell::cli
