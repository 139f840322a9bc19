// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqViewPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <vector>

namespace zell {
namespace {

enum class Side { Right, Left, Below, Above };
constexpr std::array SIDES{Side::Right, Side::Left, Side::Below, Side::Above};

bool Horizontal(Side side) {
    return side == Side::Right || side == Side::Left;
}

int Along(Side side, const QSize& size) {
    return Horizontal(side) ? size.width() : size.height();
}

// `size` with its extent along `side`'s axis set to `extent`.
QSize WithAlong(Side side, QSize size, int extent) {
    (Horizontal(side) ? size.rwidth() : size.rheight()) = extent;
    return size;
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

// `value` kept so that `extent` from it stays within `lowest`..`highest`, the low edge winning
// when the extent is larger than that.
int KeptWithin(int value, int extent, int lowest, int highest) {
    return std::max(lowest, std::min(value, highest + 1 - extent));
}

// `size` at the place on `screen` nearest to the owner's top left corner.
QRect Nearest(const QRect& owner, const QSize& size, const QRect& screen) {
    return {QPoint(KeptWithin(owner.left(), size.width(), screen.left(), screen.right()),
                   KeptWithin(owner.top(), size.height(), screen.top(), screen.bottom())),
            size};
}

// `size` put against the owner on `side`, aligned with the owner's top or left edge and kept
// on the screen; where the room is short it reaches over the owner.
QRect Against(Side side, const QRect& owner, const QSize& size, const QRect& screen) {
    QRect placed = Nearest(owner, size, screen);
    switch (side) {
        case Side::Right:
            placed.moveLeft(
                KeptWithin(owner.right() + 1, size.width(), screen.left(), screen.right()));
            break;
        case Side::Left:
            placed.moveLeft(std::max(owner.left() - size.width(), screen.left()));
            break;
        case Side::Below:
            placed.moveTop(
                KeptWithin(owner.bottom() + 1, size.height(), screen.top(), screen.bottom()));
            break;
        case Side::Above:
            placed.moveTop(std::max(owner.top() - size.height(), screen.top()));
            break;
    }
    return placed;
}

long long Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : static_cast<long long>(rect.width()) * rect.height();
}

// How far `rect` lies from `point`, squared; nothing when it holds it.
long long DistanceSquared(const QRect& rect, const QPoint& point) {
    const long long dx = point.x() < rect.left()    ? rect.left() - point.x()
                         : point.x() > rect.right() ? point.x() - rect.right()
                                                    : 0;
    const long long dy = point.y() < rect.top()      ? rect.top() - point.y()
                         : point.y() > rect.bottom() ? point.y() - rect.bottom()
                                                     : 0;
    return dx * dx + dy * dy;
}

// What a place over the owner hides, worst first: how many plotted controls, how much of them,
// how much of the owner; then, for places that hide as much, a larger view is better.
using Cover = std::tuple<int, long long, long long, long long>;

Cover CoverOf(const QRect& place, const PlacementScene& scene) {
    int controls = 0;
    long long controlArea = 0;
    for (const QRect& control : scene.plotted) {
        const long long hidden = Area(place.intersected(control));
        if (hidden > 0) {
            ++controls;
            controlArea += hidden;
        }
    }
    return {controls, controlArea, Area(place.intersected(scene.owner)), -Area(place)};
}

// The places a view may take over its owner: against each side, reaching over the owner as
// little as it can, and in each corner of the screen; each at the wanted size and the smallest.
QRect LeastCovering(const PlacementScene& scene, const QSize& fitting) {
    std::vector<QRect> places;
    for (const Side side : SIDES) {
        places.push_back(Against(
            side, scene.owner, WithAlong(side, fitting, Along(side, scene.minimum)), scene.screen));
        places.push_back(Against(side, scene.owner, scene.minimum, scene.screen));
    }
    const QRect& screen = scene.screen;
    for (const QSize& size : {fitting, scene.minimum}) {
        for (const QPoint& corner :
             {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()}) {
            places.push_back(Nearest(QRect(corner, QSize(1, 1)), size, screen));
        }
    }
    return *std::min_element(places.begin(), places.end(), [&](const QRect& a, const QRect& b) {
        return CoverOf(a, scene) < CoverOf(b, scene);
    });
}

}  // namespace

QRect BesideRect(const PlacementScene& scene) {
    const QRect& owner = scene.owner;
    const QSize fitting = scene.view.boundedTo(scene.screen.size()).expandedTo(scene.minimum);
    for (const Side side : SIDES) {
        if (RoomOn(side, owner, scene.screen) >= Along(side, fitting)) {
            return Against(side, owner, fitting, scene.screen);
        }
    }
    // No side holds the whole view: the one that holds the most of it, the view shrunk to it,
    // as long as what is left of the view is still of use.
    std::optional<Side> best;
    double bestShare = 0.0;
    for (const Side side : SIDES) {
        const int room = RoomOn(side, owner, scene.screen);
        const double share = static_cast<double>(room) / Along(side, fitting);
        if (room >= Along(side, scene.minimum) && share > bestShare) {
            best = side;
            bestShare = share;
        }
    }
    if (best) {
        return Against(*best, owner, WithAlong(*best, fitting, RoomOn(*best, owner, scene.screen)),
                       scene.screen);
    }
    // Another screen shows all of it, without hiding anything of the owner's.
    if (!scene.elsewhere.isEmpty()) {
        const QPoint centre = owner.center();
        const QRect nearest = *std::min_element(
            scene.elsewhere.begin(), scene.elsewhere.end(), [&](const QRect& a, const QRect& b) {
                return DistanceSquared(a, centre) < DistanceSquared(b, centre);
            });
        return Nearest(owner, scene.view.boundedTo(nearest.size()).expandedTo(scene.minimum),
                       nearest);
    }
    return LeastCovering(scene, fitting);
}

void PlaceBeside(QWidget& view, const QWidget& owner, const QList<QWidget*>& plotted) {
    const QScreen* screen = owner.screen();
    if (screen == nullptr) {
        return;
    }
    // The view has no frame before it is shown; it will get one like its owner's.
    const QSize frame = owner.frameGeometry().size() - owner.size();
    PlacementScene scene;
    scene.owner = owner.frameGeometry();
    scene.view = view.sizeHint().expandedTo(view.minimumSizeHint()) + frame;
    scene.minimum = view.minimumSizeHint() + frame;
    scene.screen = screen->availableGeometry();
    for (const QScreen* other : QGuiApplication::screens()) {
        if (other != screen) {
            scene.elsewhere << other->availableGeometry();
        }
    }
    for (const QWidget* control : plotted) {
        if (control != nullptr && control->isVisible()) {
            scene.plotted << QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
        }
    }
    const QRect placed = BesideRect(scene);
    view.resize(placed.size() - frame);
    view.move(placed.topLeft());
}

}  // namespace zell
