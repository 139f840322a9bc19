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
enum class MessageButtons { Ok, YesNo, YesNoCancel, RetryCancel };
enum class MessageResult { Ok, Yes, No, Cancel, Retry };

struct FileDialogOptions {
    QString title;
    QString defaultExtension;                          // without the dot
    std::vector<std::pair<QString, QString>> filters;  // (description, pattern); first selected
};

// What a progress display shows: how far an operation of known length has got, or a wait of
// unknown length (for an amplifier that another program is busy with), whose bar only moves.
enum class ProgressMode { Steps, Waiting };

// How far a long operation has got, shown until the object is destroyed, with a way for the user
// to cancel it. The operation looks at that between its steps (a configuration being sent
// record by record stops after the record on its way), so that it ends in a known state.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    // `done` of `total` steps. Shows at once, without handling any event.
    virtual void SetProgress(int done, int total) = 0;
    // Lets `duration` pass between two steps, taking the user's input to the display meanwhile;
    // false once the user has cancelled (possibly before `duration` is over). The default sleeps
    // and never cancels.
    virtual bool Wait(std::chrono::milliseconds duration);
    // Says why the operation makes no progress for now, in place of how far it has got; empty:
    // it goes on again. The default shows nothing.
    virtual void SetStatus(const QString& /*status*/) {}
};

inline bool ProgressDisplay::Wait(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
    return true;
}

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

    // A progress display over `owner` (or the modal window active now) with `text`, until the
    // returned object is destroyed. Showing it and its Wait run the event loop; a caller that
    // must not see device events meanwhile holds them back (HeldDeviceEvents). The default
    // shows nothing.
    virtual std::unique_ptr<ProgressDisplay> ShowProgress(QWidget* owner, const QString& text,
                                                          ProgressMode mode);
    // Lets `duration` pass while an operation holds the window (between the records of a load or
    // a save), handling no events. The default sleeps.
    virtual void Pause(std::chrono::milliseconds duration);
};

inline std::unique_ptr<ProgressDisplay> Prompter::ShowProgress(QWidget* /*owner*/,
                                                               const QString& /*text*/,
                                                               ProgressMode /*mode*/) {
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
