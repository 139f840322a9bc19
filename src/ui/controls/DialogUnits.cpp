// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/DialogUnits.h"

#include <QFontMetrics>

namespace zell {

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average over the Latin alphabet, rounded to nearest, as dialog managers measure it.
    const int alphabetWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    averageCharWidth_ = std::max(1, (alphabetWidth / 26 + 1) / 2);
    charHeight_ = std::max(1, metrics.height());
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    const int left = X(x);
    const int top = Y(y);
    return {left, top, X(x + width) - left, Y(y + height) - top};
}

}  // namespace zell
