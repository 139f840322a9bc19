// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceSearch.h"

#include <array>
#include <cstdint>

#include "eq/BandSearch.h"

namespace zell::eq {
namespace {

// Fits the bands by repeated improvement: a first round picks each band in turn and refines them
// together, then up to four more rounds do the same until one changes nothing for the better. One
// grid, built from the deviation, serves both the search and the errors before and after.
constexpr std::array<std::uint8_t, 21> PEAK_QS{2,  3,  4,  5,  6,  7,  8,  10, 12, 14, 17,
                                               20, 24, 28, 34, 40, 48, 56, 68, 80, 100};
constexpr SearchSteps THOROUGH{16, PEAK_QS, {}, SearchSteps::Gains::Bracketed, 0};
constexpr int MAX_PASSES = 4;

}  // namespace

BandFitResult ReferenceFit(std::span<const double> deviation, const FitSettings& settings) {
    const FitGrid grid(deviation, settings.range);
    BandSearch search(grid, settings.maxBoostDb, THOROUGH);
    for (std::size_t k = 0; k < FIT_BAND_COUNT; ++k) {
        search.Repick(k);
    }
    search.Refine();
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        bool improved = false;
        for (std::size_t k = 0; k < FIT_BAND_COUNT; ++k) {
            // Repick stands left of the || so that it runs for each band; the other way round, one
            // improvement would skip the rest of the round.
            improved = search.Repick(k) || improved;
        }
        search.Refine();
        if (!improved) {
            break;
        }
    }
    BandFitResult result;
    result.bands = search.Bands();
    result.before = grid.ErrorWith(std::vector<double>(grid.PointCount(), 0.0));
    result.after = grid.ErrorWith(result.bands);
    return result;
}

}  // namespace zell::eq
