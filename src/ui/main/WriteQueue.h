// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <functional>

#include "protocol/Exchange.h"

class QObject;

namespace zell {

class BusyAmplifierWait;

// The window's writes reach the amplifier one at a time, in the order the user made them. A
// write made while an action of the window is under way (one waiting for a busy amplifier, or a
// load that lets the window paint between its records) runs once that action has ended, so that
// it neither overtakes the action nor lands in the middle of it; a queued write is never dropped.
// When the user gives a wait up, the writes queued behind it give up theirs as well: they are
// sent only if the amplifier is free at once, and otherwise fail as cancelled, each with its own
// log line, without showing the waiting dialog again.
class WriteQueue {
public:
    using RunWrite = std::function<void(const Exchange&)>;

    // `context` owns the queue (the window): a wait that ended lets the queue run once the event
    // loop is back, and never after `context` is gone.
    WriteQueue(QObject& context, BusyAmplifierWait& wait, RunWrite run);

    // Runs `exchange` (and its log line) now, or queues it behind the action under way.
    void Write(const Exchange& exchange);

    // Runs `action` as one that writes wait for; the writes it held back run when it ends.
    void RunAction(const std::function<void()>& action);

private:
    struct QueuedWrite {
        Exchange exchange;
        bool givenUp = false;  // queued behind a wait the user gave up
    };

    bool UnderWay() const;
    void OnWaitEnded(bool givenUp);
    void RunQueued();

    QObject& context_;
    BusyAmplifierWait& wait_;
    RunWrite run_;
    std::deque<QueuedWrite> queued_;
    int actionsUnderWay_ = 0;
};

}  // namespace zell
