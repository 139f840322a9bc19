// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <memory>

#include "ui/controls/Prompter.h"

namespace zell {

// A message box of the tool, titled "ZellConfig", sized so that its text keeps the line breaks
// it was written with (a sentence is not wrapped before its last word) and so that the window
// is wide enough for its caption in the title bar.
std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* owner, const QString& text, MessageIcon icon,
                                              MessageButtons buttons, MessageResult defaultButton);

}  // namespace zell
