// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zell {

// Lets assistive technology meet the response view's handles and readout as sliders with
// spoken values, as the window's own controls are met. Safe to call again.
void InstallAccessibleEqView();

}  // namespace zell
