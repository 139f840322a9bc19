// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SimulatorMarkerWatcher.h"

#include <QMetaObject>

#include <algorithm>
#include <iterator>
#include <vector>

#include "device/SimPipeNames.h"
#include "device/SystemHidPlatform.h"

namespace zell {
namespace {

// Turns changes of the simulators' marker folder into removal and arrival events by comparing
// sorted sets of names. The constructor stores the first set in names_; OnFolderChanged reads a
// fresh one, reports the differences and keeps it for the next comparison. Holds are counted, and
// the last release queues a comparison that was put off.
std::set<std::string> MarkedNow() {
    const std::vector<std::string> names = MarkedSimulatorNames();
    return {names.begin(), names.end()};
}

std::string DevicePathOf(const std::string& name) {
    return SIM_PATH_PREFIX + SimulatorPipePath(name);
}

}  // namespace

SimulatorMarkerWatcher::SimulatorMarkerWatcher(QObject* parent) : QObject(parent), watcher_(this) {
    const std::wstring folder = SimulatorMarkerFolder();
    if (!folder.empty()) {
        watcher_.addPath(QString::fromStdWString(folder));
    }
    // Read after the folder is watched: a marker made in between is in this set instead of being
    // missed.
    names_ = MarkedNow();
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            &SimulatorMarkerWatcher::OnFolderChanged);
}

void SimulatorMarkerWatcher::HoldEvents() {
    ++holds_;
}

void SimulatorMarkerWatcher::ReleaseEvents() {
    // A release without a hold is ignored. The comparison is queued, so no event is emitted inside
    // this call.
    if (holds_ > 0 && --holds_ == 0 && changedWhileHeld_) {
        QMetaObject::invokeMethod(this, &SimulatorMarkerWatcher::OnFolderChanged,
                                  Qt::QueuedConnection);
    }
}

void SimulatorMarkerWatcher::OnFolderChanged() {
    if (holds_ > 0) {
        // The flag survives a new hold taken before the queued call runs, so that hold's release
        // queues it again.
        changedWhileHeld_ = true;
        return;
    }
    changedWhileHeld_ = false;
    const std::set<std::string> now = MarkedNow();
    std::vector<std::string> gone;
    std::vector<std::string> came;
    std::set_difference(names_.begin(), names_.end(), now.begin(), now.end(),
                        std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), names_.begin(), names_.end(),
                        std::back_inserter(came));
    // Stored before the signals go out, so a slot that leads back here compares with the new
    // state. From {a, b} to {b, c}, a is removed and c arrives.
    names_ = now;
    for (const std::string& name : gone) {
        emit deviceChanged({DeviceEvent::Removal, DevicePathOf(name)});
    }
    for (const std::string& name : came) {
        emit deviceChanged({DeviceEvent::Arrival, DevicePathOf(name)});
    }
}

}  // namespace zell
