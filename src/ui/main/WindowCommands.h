// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;

namespace zell {

class CDIDoruviDlg;

// The main window's menu and the commands that open other windows or end this one.
class WindowCommands {
public:
    explicit WindowCommands(CDIDoruviDlg& window);

    // Puts the menu bar on the window, and has the buttons that open other windows or act on
    // files run their commands; once, while the window is made.
    void BuildMenu();
    void ConnectButtons();

    void ShowAbout();
    // Shows the operation log below the window's controls; the log then stays.
    void ShowDebugLog();
    // Ends the window, unless the user cancels the question to save first.
    void Shutdown();

    // The buttons that open the secondary dialogs. Each dialog runs as the window's open dialog,
    // so that the amplifier's removal ends it as cancelled.
    void OnMicSetup();
    void OnNetworkSetup();
    void OnNetworkStatus();

private:
    int RoomBelowWindow() const;
    void KeepOnScreen();

    CDIDoruviDlg& window_;
    QAction* debugModeAction_ = nullptr;
};

}  // namespace zell
