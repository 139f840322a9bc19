// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "ui/controls/Prompter.h"

class QLabel;
class QProgressBar;

namespace zell {

// How far a configuration has been sent to the amplifier: a note and a bar with "<done> of
// <total> records". It has no button and does not close on Escape or from its title bar; only
// the operation that shows it ends it, by destroying it.
class ProgressDialog final : public QDialog, public ProgressDisplay {
    Q_OBJECT
public:
    ProgressDialog(QWidget* owner, const QString& text);

    // Puts the dialog on screen and waits, briefly, until the window system shows it.
    void ShowNow();

    void SetProgress(int done, int total) override;

    QString Text() const;
    QString ProgressText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLabel* text_;
    QProgressBar* bar_;
};

}  // namespace zell
