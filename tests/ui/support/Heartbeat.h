// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace zell::test {

// A tick every 10 ms on the thread that creates it (the window's): the longest gap between two
// ticks is the longest time that thread could not have answered anything, painting included.
class Heartbeat {
public:
    static constexpr int TICK_MS = 10;

    Heartbeat() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(TICK_MS);
        QObject::connect(&timer_, &QTimer::timeout, &timer_,
                         [this] { longest_ = std::max(longest_, since_.restart()); });
    }

    void Start() {
        longest_ = 0;
        since_.start();
        timer_.start();
    }
    // The longest gap so far, in milliseconds, counting the one still open.
    qint64 LongestGap() const { return std::max(longest_, since_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

}  // namespace zell::test
