// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/BandFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "eq/BandSearch.h"

namespace zell::eq {
namespace {

// Whether a band takes part in the sum at all.
bool IsFlat(const EqBandRecord& band) {
    return band.type != 3 && band.gain == 0;
}

// Bands in rising frequency with the flat ones last, so that the result reads from bass to
// treble and does not depend on the order the search found them in.
FittedBands Ordered(FittedBands bands) {
    for (EqBandRecord& band : bands) {
        if (IsFlat(band)) {
            band = FLAT_BAND;
        }
    }
    std::stable_sort(bands.begin(), bands.end(), [](const EqBandRecord& a, const EqBandRecord& b) {
        if (IsFlat(a) != IsFlat(b)) {
            return IsFlat(b);
        }
        return a.frequency < b.frequency;
    });
    return bands;
}

}  // namespace

std::int8_t HighestGainCode(double maxBoostDb) {
    const double code = std::floor(std::clamp(maxBoostDb, 0.0, 12.0) * 2.0 + 1e-9);
    return static_cast<std::int8_t>(code);
}

BandFitResult FitBands(std::span<const double> deviation, const FitSettings& settings) {
    const FitGrid grid(deviation, settings.range);
    BandFitResult result;
    result.bands.fill(FLAT_BAND);
    const std::vector<double> flat(grid.PointCount(), 0.0);
    result.before = grid.ErrorWith(flat);
    if (grid.CountedPointCount() == 0) {
        result.after = result.before;
        return result;
    }
    BandSearch search(grid, settings.maxBoostDb, QUICK_SEARCH);
    // Each band in turn where it helps most, then every band fitted again with the others in
    // place, since the first choices were made without knowing the later ones.
    for (std::size_t k = 0; k < FIT_BAND_COUNT; ++k) {
        search.Repick(k);
    }
    search.Refine();
    for (int pass = 0; pass < 3; ++pass) {
        bool improved = false;
        for (std::size_t k = 0; k < FIT_BAND_COUNT; ++k) {
            improved = search.Repick(k) || improved;
        }
        if (!improved) {
            break;
        }
        search.Refine();
    }
    result.bands = Ordered(search.Bands());
    result.after = grid.ErrorWith(result.bands);
    return result;
}

}  // namespace zell::eq
