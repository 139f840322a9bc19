// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zell {

// The application: runs the main window until it is closed, then ends.
class CDIDoruviApp {
public:
    explicit CDIDoruviApp(bool factoryMode) : factoryMode_(factoryMode) {}

    // Returns the process exit code once the main window has been closed.
    int Run();

private:
    bool factoryMode_;
};

}  // namespace zell
