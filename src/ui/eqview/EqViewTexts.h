// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>

#include "eq/FilterSetBands.h"
#include "eq/FilterSetText.h"
#include "eq/FitGrid.h"
#include "eq/Measurement.h"
#include "protocol/Records.h"

// What the response view says about measurement files, filter sets and fits, in the user's
// language.
namespace zell {

// "room.txt, line 12: the frequency must rise from line to line"; `file` is the name shown.
QString MeasurementProblemText(eq::MeasurementProblem problem, const QString& file,
                               std::size_t line);
QString FilterSetProblemText(eq::FilterSetProblem problem, const QString& file, std::size_t line);

// "Band 2: Peak/Dip, 1000 Hz, Q 1.0, +6.0 dB", as the band's controls show it.
QString BandLineText(int number, const EqBandRecord& band);
// "1.80 dB RMS, 9.33 dB max"
QString FitErrorText(const eq::FitError& error);

// Why a filter set could not be held as it is, and how it was held: the rounded values, or the
// error of the curve fitted in its place.
QString HeldFilterSetText(const eq::HeldFilterSet& held, std::size_t filterCount);

}  // namespace zell
