// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zell {

// Makes the tool's own controls known to assistive technology (sliders and spinners with their
// values as text, lists, toggles, the state indicator, the windows). Safe to call again.
void InstallAccessibleControls();

}  // namespace zell
