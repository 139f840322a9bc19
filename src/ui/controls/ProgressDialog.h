// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <chrono>

#include "ui/controls/Prompter.h"

class QEventLoop;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zell {

// How far a configuration has been sent to the amplifier (ProgressMode::Steps): a note, a bar
// with "<done> of <total> records" and a Cancel button; or that an action waits for an amplifier
// another program is busy with (ProgressMode::Waiting): a note, a bar that only moves, and a
// Cancel button that gives the wait up. Cancel, Escape and the title bar's close button all ask
// the operation to stop; the operation ends the dialog, by destroying it, once it has stopped.
// A wait is window-modal over its owner, which goes on painting but takes no input meanwhile.
class ProgressDialog final : public QDialog, public ProgressDisplay {
    Q_OBJECT
public:
    ProgressDialog(QWidget* owner, const QString& text, ProgressMode mode = ProgressMode::Steps);
    ~ProgressDialog() override;

    // Puts the dialog on screen with the focus on Cancel and waits, briefly, until the window
    // system shows it.
    void ShowNow();

    void SetProgress(int done, int total) override;
    bool Wait(std::chrono::milliseconds duration) override;
    void SetStatus(const QString& status) override;

    QString Text() const;
    QString ProgressText() const;
    bool Cancelled() const { return cancelled_; }
    ProgressMode Mode() const { return mode_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Cancel();

    const ProgressMode mode_;
    QLabel* text_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QString progressText_;  // the bar's count of records, while a status shows in its place
    bool statusShown_ = false;
    QEventLoop* waiting_ = nullptr;  // the event loop of a running Wait
    bool cancelled_ = false;
    bool busyCursor_ = false;  // the wait cursor became the busy one while the dialog shows
};

}  // namespace zell
