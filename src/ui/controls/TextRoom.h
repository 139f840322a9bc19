// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <optional>

class QWidget;

namespace zell {

// Which way a control's text runs from its anchor, and so on which side it takes more room.
enum class TextSide { Left, Centre, Right };

// The width a control's fixed text needs in the control's own font (for a list: its widest
// choice), or nothing for a control without one (edits, sliders, empty labels and lists).
std::optional<int> TextWidthNeeded(const QWidget* control);

// Makes `control` wide enough for its text without cutting it or covering another control.
// Where the room beside it is free, the control grows into it; otherwise the layout is opened
// up: a band of the missing width is put in at the control's edge (its centre for a centred
// text), everything right of the cut moves right by that much, and whatever spans the cut (a
// group box, a slider, the edits of a column) grows by as much. Opening up keeps every control
// in the same order left to right, so nothing that was apart comes to overlap.
// Returns the width the window grows by.
int MakeRoomForText(QWidget* control, TextSide side, const QList<QWidget*>& controls,
                    int windowWidth);

}  // namespace zell
