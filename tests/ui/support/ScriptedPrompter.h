// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "Prompter.h"

namespace zell::test {

struct ShownMessage {
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
    MessageResult defaultButton;
};

// Answers the window's message boxes and file dialogs from a script and records what it was
// asked. `whileShown` runs while a box is "open", as device events would in its event loop.
class ScriptedPrompter final : public Prompter {
public:
    std::vector<ShownMessage> messages;
    std::deque<MessageResult> answers;  // empty: the box's default button
    std::function<void(const ShownMessage&)> whileShown;

    std::vector<FileDialogOptions> openDialogs;
    std::vector<FileDialogOptions> saveDialogs;
    std::deque<QString> openAnswers;  // an empty path, or no answer left: cancelled
    std::deque<QString> saveAnswers;
    std::function<void()> whileFileDialogShown;

    int waitCursorDepth = 0;
    int waitCursorShown = 0;

    MessageResult ShowMessage(QWidget* owner, const QString& text, MessageIcon icon,
                              MessageButtons buttons, MessageResult defaultButton) override;
    std::optional<QString> AskOpenFile(QWidget* owner, const FileDialogOptions& options) override;
    std::optional<QString> AskSaveFile(QWidget* owner, const FileDialogOptions& options) override;
    void SetWaitCursor(bool on) override;

    QStringList MessageTexts() const;
};

}  // namespace zell::test
