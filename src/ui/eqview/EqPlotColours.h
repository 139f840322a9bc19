// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace zell {

// Curves must stand out from the plot's background in any palette, light or dark: an engineer
// reads a faint band curve as no band at all. Lines and handles are graphics, so they need a
// contrast ratio of at least 3:1 (text needs more, and uses the palette's text colour).
inline constexpr double CURVE_MINIMUM_CONTRAST = 3.0;

// The relative luminance of a colour (0 black .. 1 white) and the contrast ratio of two
// colours (1:1 .. 21:1), as accessibility guidelines define them.
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& first, const QColor& second);

// `colour` made darker on a light background, lighter on a dark one, just enough to reach the
// curves' contrast with a little to spare; its hue stays, so curves stay told apart.
QColor ReadableOn(const QColor& colour, const QColor& background);

// The colour of band `band` (1..5): five hues far apart from each other and from the
// equaliser's own curve, readable on `background`.
QColor BandColour(int band, const QColor& background);

}  // namespace zell
