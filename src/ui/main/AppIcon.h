// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace zell {

// The application icon in every size the tool ships.
QIcon AppIcon();

}  // namespace zell
