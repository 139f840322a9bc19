// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedPrompter.h"

#include <QStringList>

#include "ui/controls/QtPrompter.h"

namespace zell::test {
namespace {

// Stands in for the user in tests: message boxes, file dialogs and progress displays are recorded
// when asked for, a hook may run while one is open, and answers come from queues the test has
// filled. The state is kept in the prompter's public fields, set before the action and read
// afterwards. The scripted progress display writes into those same fields, so the prompter must
// outlive it.
std::optional<QString> TakeAnswer(std::deque<QString>& answers) {
    if (answers.empty()) {
        return std::nullopt;
    }
    const QString answer = answers.front();
    answers.pop_front();
    // An empty entry is used up as one cancelled dialog, so a queue of an empty path and then
    // a.bin cancels the first dialog and answers the second.
    if (answer.isEmpty()) {
        return std::nullopt;
    }
    return answer;
}

class ScriptedProgress final : public ProgressDisplay {
public:
    explicit ScriptedProgress(ScriptedPrompter& prompter) : prompter_(prompter) {
        prompter_.progressShowing = true;
    }
    ~ScriptedProgress() override { prompter_.progressShowing = false; }

    void SetProgress(int done, int total) override {
        prompter_.progressSteps.emplace_back(done, total);
        if (prompter_.onProgress) {
            prompter_.onProgress(done, total);
        }
    }

    void SetStatus(const QString& status) override { prompter_.progressStatuses.push_back(status); }

    bool Wait(std::chrono::milliseconds duration) override {
        prompter_.pauses.push_back(duration);
        // With cancelInWait at 2, the first wait returns true and the second false; after that the
        // flag short-circuits the count and later waits return false too.
        cancelled_ = cancelled_ || ++waits_ == prompter_.cancelInWait;
        return !cancelled_;
    }

private:
    ScriptedPrompter& prompter_;
    int waits_ = 0;
    bool cancelled_ = false;
};

}  // namespace

MessageResult ScriptedPrompter::ShowMessage(QWidget* /*owner*/, const QString& text,
                                            MessageIcon icon, MessageButtons buttons,
                                            MessageResult defaultButton) {
    const ShownMessage shown{text, icon, buttons, defaultButton};
    messages.push_back(shown);
    if (whileShown) {
        // Runs once per box: what happens in the box's event loop belongs to this box only.
        std::function<void(const ShownMessage&)> inside = std::move(whileShown);
        // Cleared before the call, so that a box opened from inside does not run the hook again,
        // and a hook set from inside stays for the next box.
        whileShown = nullptr;
        inside(shown);
    }
    // Read after the hook, so the hook can still queue the answer for its own box.
    if (answers.empty()) {
        return defaultButton;
    }
    const MessageResult answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompter::AskOpenFile(QWidget* /*owner*/,
                                                     const FileDialogOptions& options) {
    openDialogs.push_back(options);
    if (whileFileDialogShown) {
        std::function<void()> inside = std::move(whileFileDialogShown);
        whileFileDialogShown = nullptr;
        inside();
    }
    return TakeAnswer(openAnswers);
}

std::optional<QString> ScriptedPrompter::AskSaveFile(QWidget* /*owner*/,
                                                     const FileDialogOptions& options) {
    saveDialogs.push_back(options);
    if (whileFileDialogShown) {
        std::function<void()> inside = std::move(whileFileDialogShown);
        whileFileDialogShown = nullptr;
        inside();
    }
    return TakeAnswer(saveAnswers);
}

void ScriptedPrompter::SetWaitCursor(bool on) {
    waitCursorDepth += on ? 1 : -1;
    waitCursorShown += on ? 1 : 0;
}

std::unique_ptr<ProgressDisplay> ScriptedPrompter::ShowProgress(QWidget* owner, const QString& text,
                                                                ProgressMode mode) {
    // This mode goes to the real dialog and returns early, so it adds nothing to progressTexts and
    // does not use up whileProgressOpens.
    if (mode == ProgressMode::Waiting) {
        return QtPrompter().ShowProgress(owner, text, mode);
    }
    progressTexts.push_back(text);
    if (whileProgressOpens) {
        std::function<void()> inside = std::move(whileProgressOpens);
        whileProgressOpens = nullptr;
        inside();
    }
    return std::make_unique<ScriptedProgress>(*this);
}

void ScriptedPrompter::Pause(std::chrono::milliseconds duration) {
    pauses.push_back(duration);
}

QStringList ScriptedPrompter::MessageTexts() const {
    QStringList texts;
    for (const ShownMessage& m : messages) {
        texts << m.text;
    }
    return texts;
}

}  // namespace zell::test
