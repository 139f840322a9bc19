// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

namespace zell {

class CDIDoruviDlg;

// How the delivered tool registers `window` for device arrival and removal: the system's device
// watcher, delivering to it for as long as the returned object lives.
std::unique_ptr<QObject> WatchDevices(CDIDoruviDlg& window);

// The application: runs the main window until it is closed, then ends.
class CDIDoruviApp {
public:
    explicit CDIDoruviApp(bool factoryMode) : factoryMode_(factoryMode) {}

    // Returns the process exit code once the main window has been closed.
    int Run() const;

private:
    bool factoryMode_;
};

}  // namespace zell
