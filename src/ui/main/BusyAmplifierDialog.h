// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <chrono>

class QEventLoop;
class QPushButton;

namespace zell {

// Says that another program is busy with the amplifier while an action of the window waits for
// it, with a Cancel button that gives the wait up. Window-modal over its owner: the window goes
// on painting but takes no input meanwhile. Cancel, Escape and the title bar's close button all
// give the wait up; whoever waits then closes the dialog.
class BusyAmplifierDialog final : public QDialog {
    Q_OBJECT
public:
    explicit BusyAmplifierDialog(QWidget* owner);
    ~BusyAmplifierDialog() override;

    // Puts the dialog on screen with the focus on Cancel.
    void ShowNow();

    // Lets `duration` pass with the event loop running; false once the user has cancelled
    // (possibly before `duration` is over).
    bool Wait(std::chrono::milliseconds duration);

    bool Cancelled() const { return cancelled_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Cancel();

    QPushButton* cancel_;
    QEventLoop* waiting_ = nullptr;  // the event loop of a running Wait
    bool cancelled_ = false;
    bool busyCursor_ = false;  // the wait cursor became the busy one while the dialog shows
};

}  // namespace zell
