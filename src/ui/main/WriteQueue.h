// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <deque>
#include <functional>
#include <vector>

#include "protocol/Exchange.h"
#include "ui/common/ConfirmedValues.h"

class QObject;

namespace zell {

class BusyAmplifierWait;

// The window's writes reach the amplifier one at a time, in the order the user made them. A
// write made while an action of the window is under way (one waiting for a busy amplifier, or a
// load that lets the window paint between its records) runs once that action has ended, so that
// it neither overtakes the action nor lands in the middle of it; a queued write is never dropped.
// When the user gives a wait up, the writes queued behind it give up theirs as well: they are
// sent only if the amplifier is free at once, and otherwise fail as cancelled, each with its own
// log line, without showing the waiting dialog again. A write that fails or is given up puts the
// controls it would have sent back to what the amplifier holds, before its log line.
class WriteQueue {
public:
    // Makes the exchange's transfers; whether all of them succeeded.
    using RunWrite = std::function<bool(const Exchange&)>;
    // The exchange's one log line, the last thing a write does.
    using LogWrite = std::function<void(const Exchange&, bool ok)>;

    // `context` owns the queue (the window): a wait that ended lets the queue run once the event
    // loop is back, and never after `context` is gone.
    WriteQueue(QObject& context, BusyAmplifierWait& wait, RunWrite run, LogWrite log);

    // Runs `exchange` (and its log line) now, or queues it behind the action under way. The
    // controls of `confirmed`'s window that the user changed for it are its own (null: none).
    void Write(const Exchange& exchange, ConfirmedValues* confirmed = nullptr);

    // Runs `action` as one that writes wait for; the writes it held back run when it ends.
    void RunAction(const std::function<void()>& action);

private:
    struct QueuedWrite {
        Exchange exchange;
        bool givenUp = false;                 // queued behind a wait the user gave up
        QPointer<ConfirmedValues> confirmed;  // gone with a dialog that has closed
        std::vector<ControlValue> claimed;
    };

    bool UnderWay() const;
    void Run(const QueuedWrite& write);
    void OnWaitEnded(bool givenUp);
    void RunQueued();

    QObject& context_;
    BusyAmplifierWait& wait_;
    RunWrite run_;
    LogWrite log_;
    std::deque<QueuedWrite> queued_;
    int actionsUnderWay_ = 0;
};

}  // namespace zell
