// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/ResponseCurve.h"

#include <algorithm>
#include <cmath>

#include "eq/BandShapes.h"

namespace zell::eq {

// Works out the response points, spaced evenly on a log frequency scale, and the gain of a filter
// chain at them. EqualiserChain turns band records into sections, and the curve functions call
// ChainGainDb for them at each frequency.
double ResponseFrequency(int index) {
    const double fraction = static_cast<double>(index) / (RESPONSE_POINT_COUNT - 1);
    return RESPONSE_LOWEST_HZ * std::pow(RESPONSE_HIGHEST_HZ / RESPONSE_LOWEST_HZ, fraction);
}

double ChainGainDb(std::span<const Biquad> chain, double frequency) {
    // Sections run one after another, so their gains in dB add; an empty chain gives 0 dB.
    double gain = 0.0;
    for (const Biquad& section : chain) {
        gain += MagnitudeDb(section, frequency);
    }
    return gain;
}

std::vector<ResponsePoint> ChainCurve(std::span<const Biquad> chain) {
    std::vector<ResponsePoint> curve;
    curve.reserve(RESPONSE_POINT_COUNT);
    for (int i = 0; i < RESPONSE_POINT_COUNT; ++i) {
        const double frequency = ResponseFrequency(i);
        curve.push_back({frequency, ChainGainDb(chain, frequency)});
    }
    return curve;
}

std::vector<ResponsePoint> ChainCurveWithBands(std::span<const Biquad> chain,
                                               std::span<const EqBandRecord> bands) {
    std::vector<double> frequencies;
    frequencies.reserve(RESPONSE_POINT_COUNT + bands.size());
    for (int i = 0; i < RESPONSE_POINT_COUNT; ++i) {
        frequencies.push_back(ResponseFrequency(i));
    }
    // The bands' own frequencies join the grid, so that a narrow band's centre is not missed
    // between two points.
    for (const EqBandRecord& band : bands) {
        frequencies.push_back(AsShown(band).frequency);
    }
    std::sort(frequencies.begin(), frequencies.end());
    // unique drops only neighbouring duplicates, so the sort must come first. Two bands at one
    // frequency then give a single point.
    frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
    std::vector<ResponsePoint> curve;
    curve.reserve(frequencies.size());
    for (const double frequency : frequencies) {
        curve.push_back({frequency, ChainGainDb(chain, frequency)});
    }
    return curve;
}

std::vector<Biquad> EqualiserChain(std::span<const EqBandRecord> bands) {
    std::vector<Biquad> chain;
    chain.reserve(bands.size());
    for (const EqBandRecord& band : bands) {
        chain.push_back(BandSection(band));
    }
    return chain;
}

}  // namespace zell::eq
