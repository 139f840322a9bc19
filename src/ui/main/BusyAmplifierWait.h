// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "device/CAudioControllerHid.h"
#include "ui/files/HeldDeviceEvents.h"

class QObject;
class QWidget;

namespace zell {

class IoThread;
class ProgressDisplay;
class Prompter;

// How the window waits for an amplifier that another program is busy with. The session calls in
// only when its first try finds the amplifier's lock taken, so a free amplifier costs nothing
// here. While the wait lasts the window goes on painting, device arrival and removal are held
// back (the waiting action keeps the session it began with), and after a short delay a dialog
// says why and offers Cancel, which gives the wait up: the action then fails at its first step
// with ERROR_CANCELLED, having sent nothing. Until the dialog shows, the user's input waits too,
// so that nothing the user does can start another action in the middle of this one.
class BusyAmplifierWait {
public:
    // How long a wait goes on before the dialog shows: a short one passes unnoticed.
    static constexpr std::chrono::milliseconds DIALOG_DELAY{300};
    // What the dialog says while it shows.
    static QString WaitingText();

    // `owner` is the window the dialog belongs to (unless a modal window of its own is active);
    // `deviceWatcher` names what delivers its device events (null: nothing to hold back).
    BusyAmplifierWait(QWidget& owner, Prompter& prompter, std::function<QObject*()> deviceWatcher);
    ~BusyAmplifierWait();
    BusyAmplifierWait(const BusyAmplifierWait&) = delete;
    BusyAmplifierWait& operator=(const BusyAmplifierWait&) = delete;

    // Makes `session` wait through this object; with `ioOffThread`, the device I/O of its
    // exchanges runs on a thread of its own (RunIoOffThread).
    void Attach(CAudioControllerHid& session, bool ioOffThread = false);

    // Runs one exchange's device I/O on a thread of its own. One that ends within a few
    // milliseconds is simply waited for; a longer one is waited for as an amplifier's lock is:
    // the window paints, the user's input and device events wait, and writes made meanwhile
    // queue behind it (Waiting()). The amplifier's reply timeout bounds the wait.
    bool RunIoOffThread(const std::function<bool()>& io);

    // Told when a wait has ended, and whether it was given up; called after the dialog has gone.
    void SetWaitEndedHook(std::function<void(bool givenUp)> hook) { ended_ = std::move(hook); }

    // True from the moment an action finds the amplifier busy until its wait ends.
    bool Waiting() const { return waits_ > 0 || ioWaits_ > 0; }

    // While it lives, every nap of a wait goes to `nap` instead of this object's dialog, and
    // `shown` (when given) is told when a wait begins (true) and ends: a load waits inside its
    // own progress dialog, which says why it waits and whose Cancel gives the wait up. Nests.
    class WaitThrough {
    public:
        WaitThrough(BusyAmplifierWait& wait, CAudioControllerHid::NapFunction nap,
                    std::function<void(bool waiting)> shown = {});
        ~WaitThrough();
        WaitThrough(const WaitThrough&) = delete;
        WaitThrough& operator=(const WaitThrough&) = delete;

    private:
        BusyAmplifierWait& wait_;
        CAudioControllerHid::NapFunction previousNap_;
        std::function<void(bool)> previousShown_;
    };

private:
    struct IoOutcome;
    bool KeepPainting(qint64 exchangeStarted);
    void Begin();
    void End();
    bool Nap(std::chrono::milliseconds duration);

    QWidget& owner_;
    Prompter& prompter_;
    std::function<QObject*()> deviceWatcher_;
    std::function<void(bool)> ended_;
    CAudioControllerHid::NapFunction napThrough_;
    std::function<void(bool)> shownThrough_;

    int waits_ = 0;    // actions waiting now
    int ioWaits_ = 0;  // exchanges whose I/O is being waited for
    QElapsedTimer ioClock_;
    qint64 busyFrom_ = 0;   // ioClock_: since when exchanges have held the thread
    qint64 lastIoEnd_ = 0;  // ioClock_: when the last exchange ended
    bool givenUp_ = false;
    QElapsedTimer waited_;
    std::optional<HeldDeviceEvents> held_;
    std::unique_ptr<ProgressDisplay> dialog_;  // the prompter's display of the wait
    std::unique_ptr<IoThread> ioThread_;       // made when first needed
};

}  // namespace zell
