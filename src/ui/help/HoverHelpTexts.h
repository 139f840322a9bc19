// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zell {

// The sentence the help line shows while the pointer is over control `controlId` of the window
// built from template `templateId` (102 main window, 132 Network Setup, 133 Network Status,
// 134 Microphone Setup). Labels, group boxes, the background and every control without a
// sentence give the empty text. The model name's sentence depends on `factoryMode`, the
// indicator's on whether the window edits a file `offline`.
QString HoverHelpText(int templateId, int controlId, bool factoryMode, bool offline = false);

}  // namespace zell
