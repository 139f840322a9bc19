// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/BusyAmplifierWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "device/ErrorCodes.h"
#include "ui/controls/Prompter.h"
#include "ui/main/IoThread.h"

namespace zell {
namespace {

// Before the dialog shows, the window paints and its timers run, but the user's clicks and keys
// wait until the dialog is there (which then takes them) or the wait is over.
void NapHoldingInput(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// How long an exchange's I/O is waited for without the event loop: a working amplifier answers
// well within it, and the window's thread is never held much longer.
constexpr std::chrono::milliseconds QUICK_IO{10};
// How long quick exchanges in a row may hold the window's thread before it paints.
constexpr std::chrono::milliseconds BUSY_STRETCH{20};

}  // namespace

// The result of I/O made on another thread, and its last error, which is that thread's own.
struct BusyAmplifierWait::IoOutcome {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool posted = false;
    bool ok = false;
    ErrorCode error = ERROR_SUCCESS;

    void Finish(bool result, ErrorCode code) {
        {
            const std::lock_guard lock(mutex);
            ok = result;
            error = code;
            done = true;
        }
        finished.notify_all();
    }
    // The worker has posted its last word to the loop (see Finish's caller).
    void Posted() {
        {
            const std::lock_guard lock(mutex);
            posted = true;
        }
        finished.notify_all();
    }
    void AwaitPosted() {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return posted; });
    }
    bool AwaitFor(std::chrono::milliseconds time) {
        std::unique_lock lock(mutex);
        return finished.wait_for(lock, time, [this] { return done; });
    }
    bool Done() {
        const std::lock_guard lock(mutex);
        return done;
    }
};

QString BusyAmplifierWait::WaitingText() {
    return QCoreApplication::translate(
        "zell::BusyAmplifierWait",
        "The amplifier is in use by another program.\nWaiting until it is free...");
}

BusyAmplifierWait::BusyAmplifierWait(QWidget& owner, Prompter& prompter,
                                     std::function<QObject*()> deviceWatcher)
    : owner_(owner), prompter_(prompter), deviceWatcher_(std::move(deviceWatcher)) {}

BusyAmplifierWait::~BusyAmplifierWait() = default;

void BusyAmplifierWait::Attach(CAudioControllerHid& session, bool ioOffThread) {
    session.SetBusyWaitHook([this](bool waiting) { waiting ? Begin() : End(); });
    session.SetLockNap([this](std::chrono::milliseconds nap) { return Nap(nap); });
    if (ioOffThread) {
        session.SetIoRunner([this](const std::function<bool()>& io) { return RunIoOffThread(io); });
    }
}

bool BusyAmplifierWait::RunIoOffThread(const std::function<bool()>& io) {
    if (!ioClock_.isValid()) {
        ioClock_.start();
    }
    const qint64 started = ioClock_.elapsed();
    QEventLoop loop;
    const auto outcome = std::make_shared<IoOutcome>();
    try {
        if (!ioThread_) {
            ioThread_ = std::make_unique<IoThread>();
        }
    } catch (const std::system_error&) {
        return io();  // no thread to be had: the exchange runs here, as without a runner
    }
    ioThread_->Post([&io, &loop, outcome] {
        const bool ok = io();
        outcome->Finish(ok, GetLastError());
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        outcome->Posted();
    });
    const bool quick = outcome->AwaitFor(QUICK_IO);
    if (!quick) {
        ++ioWaits_;
        {
            const HeldDeviceEvents held(deviceWatcher_ ? deviceWatcher_() : nullptr);
            while (!outcome->Done()) {
                loop.exec(QEventLoop::ExcludeUserInputEvents);
            }
        }
        --ioWaits_;
    }
    // The quit is posted before the outcome counts as done: the loop may go once it has it.
    outcome->AwaitPosted();
    const bool breathed = !quick || KeepPainting(started);
    if (breathed && ioWaits_ == 0 && waits_ == 0 && ended_) {
        ended_(false);  // writes queued behind the exchange may go once the event loop is back
    }
    SetLastError(outcome->error);
    return outcome->ok;
}

// A working amplifier answers each exchange quickly, but an action of many exchanges adds up
// (reading every setting takes tens of milliseconds): once exchanges have held the window's
// thread for a while, the window gets one turn of its event loop, as in a slow exchange.
bool BusyAmplifierWait::KeepPainting(qint64 exchangeStarted) {
    if (!ioClock_.isValid()) {
        ioClock_.start();
    }
    if (exchangeStarted - lastIoEnd_ > BUSY_STRETCH.count()) {
        busyFrom_ = exchangeStarted;  // the event loop ran since the last exchange
    }
    lastIoEnd_ = ioClock_.elapsed();
    if (lastIoEnd_ - busyFrom_ < BUSY_STRETCH.count()) {
        return false;
    }
    ++ioWaits_;
    {
        const HeldDeviceEvents held(deviceWatcher_ ? deviceWatcher_() : nullptr);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    --ioWaits_;
    busyFrom_ = lastIoEnd_ = ioClock_.elapsed();
    return true;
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
        dialog_ = prompter_.ShowProgress(&owner_, WaitingText(), ProgressMode::Waiting);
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
