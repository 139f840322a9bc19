// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace zell {

// Where a view goes beside the window whose controls it plots, so that the user can move a
// control and watch the curve: right of the window, else left, else below, else above, the
// first side with room for the whole view on the window's screen. When no side has room, the
// view takes the side with the most, shrunk to it down to `minimum`; only a view that cannot
// shrink further covers part of the window, and one larger than the screen runs off it. All
// rectangles include the window frames.
QRect BesideRect(const QRect& owner, const QSize& view, const QSize& minimum, const QRect& screen);

// Places the top-level `view` beside `owner` on `owner`'s screen, before it is first shown.
void PlaceBeside(QWidget& view, const QWidget& owner);

}  // namespace zell
