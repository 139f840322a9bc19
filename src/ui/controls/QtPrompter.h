// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/controls/Prompter.h"

namespace zell {

// The prompter of the running tool: Qt's message boxes and file dialogs.
class QtPrompter final : public Prompter {
public:
    MessageResult ShowMessage(QWidget* owner, const QString& text, MessageIcon icon,
                              MessageButtons buttons, MessageResult defaultButton) override;
    std::optional<QString> AskOpenFile(QWidget* owner, const FileDialogOptions& options) override;
    std::optional<QString> AskSaveFile(QWidget* owner, const FileDialogOptions& options) override;
    void SetWaitCursor(bool on) override;
    std::unique_ptr<ProgressDisplay> ShowProgress(QWidget* owner, const QString& text,
                                                  ProgressMode mode) override;
};

}  // namespace zell
