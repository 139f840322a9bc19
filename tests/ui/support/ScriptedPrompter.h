// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "ui/controls/Prompter.h"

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

    // Progress displays: the text of each one shown, every (done, total) step they were given,
    // and whether one is showing. `onProgress` runs at each step, while the operation goes on.
    std::vector<QString> progressTexts;
    std::vector<std::pair<int, int>> progressSteps;
    QStringList progressStatuses;  // every status given, an empty one when it went
    bool progressShowing = false;
    std::function<void(int done, int total)> onProgress;
    std::function<void()> whileProgressOpens;  // runs once, as device events would then

    // The pauses asked for, by the prompter and by progress displays; none of them is slept.
    std::vector<std::chrono::milliseconds> pauses;
    // The progress display's wait (counted from 1) in which the user clicks Cancel; 0: never.
    int cancelInWait = 0;

    MessageResult ShowMessage(QWidget* owner, const QString& text, MessageIcon icon,
                              MessageButtons buttons, MessageResult defaultButton) override;
    std::optional<QString> AskOpenFile(QWidget* owner, const FileDialogOptions& options) override;
    std::optional<QString> AskSaveFile(QWidget* owner, const FileDialogOptions& options) override;
    void SetWaitCursor(bool on) override;
    // A wait for a busy amplifier shows the real dialog, which tests use as the user would.
    std::unique_ptr<ProgressDisplay> ShowProgress(QWidget* owner, const QString& text,
                                                  ProgressMode mode) override;
    void Pause(std::chrono::milliseconds duration) override;

    QStringList MessageTexts() const;
};

}  // namespace zell::test
