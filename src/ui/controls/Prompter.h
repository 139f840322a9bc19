// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

class QWidget;

namespace zell {

enum class MessageIcon { None, Information, Warning, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageResult { Ok, Yes, No, Cancel };

struct FileDialogOptions {
    QString title;
    QString defaultExtension;                          // without the dot
    std::vector<std::pair<QString, QString>> filters;  // (description, pattern); first selected
};

// How far a long operation has got, shown until the object is destroyed. It offers no way to
// cancel: what runs meanwhile (a configuration being sent record by record) must finish, since
// an amplifier left half-configured is worse than either configuration.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // `done` of `total` steps. Shows at once, without handling any event.
    virtual void SetProgress(int done, int total) = 0;
};

// Every message box, file dialog and wait cursor of the tool goes through one prompter, so that
// tests can answer them. Boxes and dialogs are modal: device events are still handled while
// they are open.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MessageResult ShowMessage(QWidget* owner, const QString& text, MessageIcon icon,
                                      MessageButtons buttons, MessageResult defaultButton) = 0;
    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<QString> AskOpenFile(QWidget* owner,
                                               const FileDialogOptions& options) = 0;
    // Asks before an existing file is overwritten.
    virtual std::optional<QString> AskSaveFile(QWidget* owner,
                                               const FileDialogOptions& options) = 0;
    virtual void SetWaitCursor(bool on) = 0;

    // A progress display over `owner` with `text`, until the returned object is destroyed.
    // Showing it runs the event loop briefly (no user input), so device events may be handled
    // then, as in any dialog; its SetProgress handles none. The default shows nothing.
    virtual std::unique_ptr<ProgressDisplay> ShowProgress(QWidget* owner, const QString& text);
    // Lets `duration` pass while an operation holds the window (between the records of a load or
    // a save), handling no events. The default sleeps.
    virtual void Pause(std::chrono::milliseconds duration);
};

inline std::unique_ptr<ProgressDisplay> Prompter::ShowProgress(QWidget* /*owner*/,
                                                               const QString& /*text*/) {
    class NoProgress final : public ProgressDisplay {
        void SetProgress(int /*done*/, int /*total*/) override {}
    };
    return std::make_unique<NoProgress>();
}

inline void Prompter::Pause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

// The title every message box of the tool carries.
inline QString MessageBoxTitle() {
    return QStringLiteral("ZellConfig");
}

}  // namespace zell
