// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqViewPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

namespace zell {
namespace {

enum class Side { Right, Left, Below, Above };

bool Horizontal(Side side) {
    return side == Side::Right || side == Side::Left;
}

// The room between the owner and the screen's edge on `side`, along the side's axis.
int RoomOn(Side side, const QRect& owner, const QRect& screen) {
    switch (side) {
        case Side::Right:
            return screen.right() - owner.right();
        case Side::Left:
            return owner.left() - screen.left();
        case Side::Below:
            return screen.bottom() - owner.bottom();
        case Side::Above:
            return owner.top() - screen.top();
    }
    return 0;
}

// `size` put against the owner on `side`, aligned with the owner's top or left edge and kept
// on the screen.
QRect Against(Side side, const QRect& owner, const QSize& size, const QRect& screen) {
    const int x = std::clamp(owner.left(), screen.left(),
                             std::max(screen.left(), screen.right() + 1 - size.width()));
    const int y = std::clamp(owner.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - size.height()));
    switch (side) {
        case Side::Right:
            return {QPoint(std::max(screen.left(),
                                    std::min(owner.right() + 1, screen.right() + 1 - size.width())),
                           y),
                    size};
        case Side::Left:
            return {QPoint(std::max(owner.left() - size.width(), screen.left()), y), size};
        case Side::Below:
            return {
                QPoint(x, std::max(screen.top(), std::min(owner.bottom() + 1,
                                                          screen.bottom() + 1 - size.height()))),
                size};
        case Side::Above:
            return {QPoint(x, std::max(owner.top() - size.height(), screen.top())), size};
    }
    return {owner.topLeft(), size};
}

}  // namespace

QRect BesideRect(const QRect& owner, const QSize& view, const QSize& minimum, const QRect& screen) {
    constexpr std::array SIDES{Side::Right, Side::Left, Side::Below, Side::Above};
    // A view never shrinks below its minimum, not even for a small screen: clipped controls
    // would be worse than a view that runs off the screen's edge.
    const QSize fitting = view.boundedTo(screen.size()).expandedTo(minimum);
    for (const Side side : SIDES) {
        const int needed = Horizontal(side) ? fitting.width() : fitting.height();
        if (RoomOn(side, owner, screen) >= needed) {
            return Against(side, owner, fitting, screen);
        }
    }
    // No side holds the whole view: the one that holds the most of it, the view shrunk to it.
    Side best = Side::Right;
    double bestShare = -1.0;
    for (const Side side : SIDES) {
        const int needed = Horizontal(side) ? fitting.width() : fitting.height();
        const double share = static_cast<double>(RoomOn(side, owner, screen)) / needed;
        if (share > bestShare) {
            best = side;
            bestShare = share;
        }
    }
    QSize shrunk = fitting;
    const int room = std::max(0, RoomOn(best, owner, screen));
    if (Horizontal(best)) {
        shrunk.setWidth(std::max(std::min(fitting.width(), room), minimum.width()));
    } else {
        shrunk.setHeight(std::max(std::min(fitting.height(), room), minimum.height()));
    }
    return Against(best, owner, shrunk, screen);
}

void PlaceBeside(QWidget& view, const QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (screen == nullptr) {
        return;
    }
    // The view has no frame before it is shown; it will get one like its owner's.
    const QSize frame = owner.frameGeometry().size() - owner.size();
    const QSize size = view.sizeHint().expandedTo(view.minimumSizeHint()) + frame;
    const QSize minimum = view.minimumSizeHint() + frame;
    const QRect placed =
        BesideRect(owner.frameGeometry(), size, minimum, screen->availableGeometry());
    view.resize(placed.size() - frame);
    view.move(placed.topLeft());
}

}  // namespace zell
