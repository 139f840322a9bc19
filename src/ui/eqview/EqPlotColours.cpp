// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqPlotColours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zell {
namespace {

// The aim is above the minimum so that antialiased edges still read.
constexpr double CURVE_CONTRAST_AIM = 3.4;
constexpr int LIGHTNESS_STEP = 4;  // of 255

// Orange, green, purple, red and teal: away from the blue of the palette's highlight, which
// draws the equaliser's sum.
constexpr std::array<QRgb, 5> BAND_HUES{0xd9730d, 0x2e9e3e, 0x8e44ad, 0xd62b2b, 0x168a8a};

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
    QColor readable = colour.toHsl();
    readable.setAlpha(255);
    // Against mid-grey neither way may reach the aim: then the better of the two ends.
    const bool darken = RelativeLuminance(background) > 0.18;
    const int direction = darken ? -LIGHTNESS_STEP : LIGHTNESS_STEP;
    int lightness = readable.lightness();
    while (ContrastRatio(readable, background) < CURVE_CONTRAST_AIM && lightness > 0 &&
           lightness < 255) {
        lightness = std::clamp(lightness + direction, 0, 255);
        readable.setHsl(readable.hslHue(), readable.hslSaturation(), lightness);
    }
    return readable.toRgb();
}

QColor BandColour(int band, const QColor& background) {
    const auto index = static_cast<std::size_t>(std::clamp(band, 1, 5) - 1);
    return ReadableOn(QColor::fromRgb(BAND_HUES[index]), background);
}

}  // namespace zell
