// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <span>

#include "protocol/Records.h"
#include "res/ControlIds.h"

namespace zell {

class TemplateDialog;
struct BandMove;

// The view changes a band only through the band's own controls, as the user would: each value
// is brought into its control's range and steps and handed to the control as the user's change,
// so the window writes and logs exactly what a click on the control would, and the controls
// show the new values. A control the window has disabled (no amplifier, a shelf's Q) is left
// alone.

// A handle's move, made on band `move.band` of `family`; `made` runs once the window has taken
// the last of its changes (not at all when nothing could move).
void MoveBand(const TemplateDialog& dialog, ctl::EqFamily family, const BandMove& move,
              const std::function<void()>& made = {});

// Every band of `family` set to `bands` (a fit, an imported filter set), type first, as the
// type can fix the Q.
void SetBands(const TemplateDialog& dialog, ctl::EqFamily family,
              std::span<const EqBandRecord> bands);

// Whether a band's controls take the user's changes now.
bool BandEditable(const TemplateDialog& dialog, const ctl::EqRowIds& row);

}  // namespace zell
