// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/BusyAmplifierWait.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "ui/controls/Prompter.h"
#include "ui/main/BusyAmplifierDialog.h"

namespace zell {
namespace {

// Before the dialog shows, the window paints and its timers run, but the user's clicks and keys
// wait until the dialog is there (which then takes them) or the wait is over.
void NapHoldingInput(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

BusyAmplifierWait::BusyAmplifierWait(QWidget& owner, Prompter& prompter,
                                     std::function<QObject*()> deviceWatcher)
    : owner_(owner), prompter_(prompter), deviceWatcher_(std::move(deviceWatcher)) {}

BusyAmplifierWait::~BusyAmplifierWait() = default;

void BusyAmplifierWait::Attach(CAudioControllerHid& session) {
    session.SetBusyWaitHook([this](bool waiting) { waiting ? Begin() : End(); });
    session.SetLockNap([this](std::chrono::milliseconds nap) { return Nap(nap); });
}

void BusyAmplifierWait::Begin() {
    // An action that began during another one's wait shares its dialog: the first to begin
    // waiting is the last to end, and only that one takes the dialog down.
    if (waits_++ > 0) {
        return;
    }
    givenUp_ = false;
    waited_.start();
    prompter_.SetWaitCursor(true);
    held_.emplace(deviceWatcher_ ? deviceWatcher_() : nullptr);
    if (shownThrough_) {
        shownThrough_(true);
    }
}

void BusyAmplifierWait::End() {
    if (--waits_ > 0) {
        return;
    }
    if (shownThrough_) {
        shownThrough_(false);
    }
    dialog_.reset();
    held_.reset();
    prompter_.SetWaitCursor(false);
    if (ended_) {
        ended_(givenUp_);
    }
}

bool BusyAmplifierWait::Nap(std::chrono::milliseconds duration) {
    if (napThrough_) {
        givenUp_ = !napThrough_(duration);
        return !givenUp_;
    }
    if (!dialog_ && waited_.elapsed() < DIALOG_DELAY.count()) {
        NapHoldingInput(duration);
        return true;
    }
    if (!dialog_) {
        QWidget* active = QApplication::activeModalWidget();
        dialog_ = std::make_unique<BusyAmplifierDialog>(active != nullptr ? active : &owner_);
        dialog_->ShowNow();
    }
    givenUp_ = !dialog_->Wait(duration);
    return !givenUp_;
}

BusyAmplifierWait::WaitThrough::WaitThrough(BusyAmplifierWait& wait,
                                            CAudioControllerHid::NapFunction nap,
                                            std::function<void(bool waiting)> shown)
    : wait_(wait),
      previousNap_(std::exchange(wait.napThrough_, std::move(nap))),
      previousShown_(std::exchange(wait.shownThrough_, std::move(shown))) {}

BusyAmplifierWait::WaitThrough::~WaitThrough() {
    wait_.napThrough_ = std::move(previousNap_);
    wait_.shownThrough_ = std::move(previousShown_);
}

}  // namespace zell
