// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/HeldDeviceEvents.h"

#include <QObject>

namespace zell {

// Disables the enabled socket notifiers under the watcher and enables the same ones on
// destruction. One already disabled is not recorded, so an inner hold does not end an outer one
// early.
HeldDeviceEvents::HeldDeviceEvents(QObject* watcher) {
    if (watcher == nullptr) {
        return;
    }
    for (QSocketNotifier* notifier : watcher->findChildren<QSocketNotifier*>()) {
        if (notifier->isEnabled()) {
            notifier->setEnabled(false);
            held_.emplace_back(notifier);
        }
    }
}

HeldDeviceEvents::~HeldDeviceEvents() {
    for (const QPointer<QSocketNotifier>& notifier : held_) {
        // Null once the notifier was deleted during the hold.
        if (!notifier.isNull()) {
            notifier->setEnabled(true);
        }
    }
}

}  // namespace zell
