// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

namespace zell {

// Converts dialog-unit geometry into pixels from the window font's own metrics: a horizontal
// unit is a quarter of the average character width, a vertical unit an eighth of the character
// height. Layouts thus keep their proportions, and texts fit, whatever font the desktop uses.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int X(int units) const { return (units * averageCharWidth_ + 2) / 4; }
    int Y(int units) const { return (units * charHeight_ + 4) / 8; }
    QRect ToPixels(int x, int y, int width, int height) const;

    int AverageCharWidth() const { return averageCharWidth_; }
    int CharHeight() const { return charHeight_; }

private:
    int averageCharWidth_;
    int charHeight_;
};

}  // namespace zell
