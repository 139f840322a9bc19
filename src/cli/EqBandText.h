// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

#include "eq/FitGrid.h"
#include "protocol/Records.h"

// How the equaliser verbs print a band and a fit's error, in text and in JSON.
namespace zell::cli {

// "Band 2: Peak/Dip, 1000 Hz, Q 1.0, +6.0 dB", as the band's controls show it.
std::string BandLine(int number, const EqBandRecord& band);
// {"band": 2, "type": "Peak/Dip", "frequency": 1000, "q": 1.0, "gain": 6.0}
std::string BandJson(int number, const EqBandRecord& band);

// "1.80 dB RMS, 9.33 dB max"
std::string ErrorText(const eq::FitError& error);
// {"rms": 1.80, "max": 9.33}
std::string ErrorJson(const eq::FitError& error);

}  // namespace zell::cli
