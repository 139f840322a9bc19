// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace zell {

class TrackBar;
class UpDownSpinner;

// What assistive technology sees of a volume slider and of a spinner: the value as the text the
// edit beside it shows ("-12.0 dB", "2675 Hz") and as the number in that text's unit, and the
// ways to change it (set a value, increase, decrease). Every change goes through the control's
// one place for the user's changes, so it is written exactly as a drag or a click would be; a
// value is taken as if typed into the edit, with the same rules.
QAccessibleInterface* CreateAccessibleTrackBar(TrackBar* slider);
QAccessibleInterface* CreateAccessibleSpinner(UpDownSpinner* spinner);

}  // namespace zell
