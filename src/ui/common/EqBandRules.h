// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zell {

// A shelf band has no Q of its own: choosing a shelf type sets its Q to 0.7 (in tenths).
inline constexpr int SHELF_Q = 7;

}  // namespace zell
