// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zell {

// The main window's caption: the tool's name and version.
QString ToolCaption();
// The caption once the amplifier has told its firmware version (as "1.05").
QString FirmwareCaption(const QString& firmwareVersion);

}  // namespace zell
