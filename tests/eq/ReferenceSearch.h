// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "eq/BandFit.h"

// A slow, thorough search for the five bands, to judge FitBands by: every shape at its own best
// half-dB step (where FitBands estimates the gain and tries only the most promising shapes), on
// twice the frequencies and twice the Qs, bands chosen afresh until none improves. Seconds where
// FitBands takes a fraction of one.
namespace zell::eq {

BandFitResult ReferenceFit(std::span<const double> deviation, const FitSettings& settings);

}  // namespace zell::eq
