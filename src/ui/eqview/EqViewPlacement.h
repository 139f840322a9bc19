// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace zell {

// What decides where a view goes: the window whose controls it plots, the view's wanted and
// smallest sizes, the screens, and those controls. All rectangles are in desktop coordinates
// (a screen scaled by 2 counts in its halved pixels, as the windows on it do) and include the
// window frames.
struct PlacementScene {
    QRect owner;             // the window the view belongs to
    QSize view;              // the view's wanted size
    QSize minimum;           // the view's smallest usable size
    QRect screen;            // the owner's screen, less its panels
    QList<QRect> elsewhere;  // the other screens, less their panels
    QList<QRect> plotted;    // the controls whose values the view plots
};

// Where a view goes, so that the user can move a control and watch the curve:
// 1. beside the owner on its screen, right, else left, else below, else above, the first side
//    with room for the whole view;
// 2. else against the side with the most room, the view shrunk to it, when that room holds the
//    view's smallest size;
// 3. else on another screen, whole, the one nearest the owner, against the edge that faces it;
// 4. else over the owner, where it hides the fewest of the controls it plots (then the least of
//    them, then the least of the owner), at the largest size that hides no more.
// A view larger than its screen keeps its smallest size and runs off the screen's edge: clipped
// controls would be worse.
QRect BesideRect(const PlacementScene& scene);

// Places the top-level `view` by BesideRect, before it is first shown, keeping `plotted` (the
// owner's controls the view draws) in sight where it can.
void PlaceBeside(QWidget& view, const QWidget& owner, const QList<QWidget*>& plotted);

}  // namespace zell
