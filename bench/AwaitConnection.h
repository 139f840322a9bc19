// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include "ui/main/CDIDoruviDlg.h"

namespace zell::bench {

// The window connects once its search for the amplifier, on a thread of its own, has answered:
// waits for that, at most `limitMs`. Whether it connected.
inline bool AwaitConnection(const CDIDoruviDlg& window, int limitMs = 5000) {
    const QDeadlineTimer deadline(limitMs);
    QTimer wakeUp;  // so that the wait for events ends at the deadline at the latest
    wakeUp.start(10);
    while (!window.Connected() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return window.Connected();
}

}  // namespace zell::bench
