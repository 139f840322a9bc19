// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/WriteQueue.h"

#include <QTimer>
#include <optional>

#include "ui/main/BusyAmplifierWait.h"

namespace zell {

WriteQueue::WriteQueue(QObject& context, BusyAmplifierWait& wait, RunWrite run, LogWrite log)
    : context_(context), wait_(wait), run_(std::move(run)), log_(std::move(log)) {
    wait_.SetWaitEndedHook([this](bool givenUp) { OnWaitEnded(givenUp); });
}

bool WriteQueue::UnderWay() const {
    return actionsUnderWay_ > 0 || wait_.Waiting();
}

void WriteQueue::Write(const Exchange& exchange, ConfirmedValues* confirmed) {
    // The controls are claimed now, while they show what this write sends.
    QueuedWrite write{exchange, false, confirmed,
                      confirmed != nullptr ? confirmed->Claim() : std::vector<ControlValue>{}};
    if (!UnderWay() && queued_.empty()) {
        RunAction([this, &write] { Run(write); });
        return;
    }
    // Behind the writes already queued too: those of a wait that has just ended may not have
    // had their turn yet when a handler made late in that wait runs.
    queued_.push_back(std::move(write));
    RunQueued();
}

void WriteQueue::Run(const QueuedWrite& write) {
    const bool ok = run_(write.exchange);
    // Before the log line: its warning box runs an event loop, in which a new amplifier may
    // arrive and be read, and its values must not be overwritten by older ones.
    if (write.confirmed != nullptr) {
        write.confirmed->Settle(write.claimed, ok);
    }
    log_(write.exchange, ok);
}

void WriteQueue::RunAction(const std::function<void()>& action) {
    ++actionsUnderWay_;
    action();
    --actionsUnderWay_;
    RunQueued();
}

void WriteQueue::OnWaitEnded(bool givenUp) {
    if (givenUp) {
        for (QueuedWrite& write : queued_) {
            write.givenUp = true;
        }
    }
    // The action that waited is still on its way (it has only now got the amplifier, or failed
    // to): what it held back runs once the event loop is back, unless an action of the window
    // still runs then and takes care of it when it ends.
    if (!queued_.empty()) {
        QTimer::singleShot(0, &context_, [this] { RunQueued(); });
    }
}

void WriteQueue::RunQueued() {
    if (UnderWay()) {
        return;
    }
    ++actionsUnderWay_;
    while (!queued_.empty()) {
        QueuedWrite next = std::move(queued_.front());
        queued_.pop_front();
        std::optional<BusyAmplifierWait::WaitThrough> noWaiting;
        if (next.givenUp) {
            noWaiting.emplace(wait_, [](std::chrono::milliseconds) { return false; });
        }
        Run(next);
    }
    --actionsUnderWay_;
}

}  // namespace zell
