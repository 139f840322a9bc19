// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zell {

class CDIDoruviDlg;

// Load from File, Save to File, Factory Reset, and the offer to save before the window closes.
class FileCommands {
public:
    explicit FileCommands(CDIDoruviDlg& window);

    void OnLoadFromFile();
    void OnSaveToFile();
    void OnFactoryReset();
    // Whether the window may close: asks to save first while it has something to save.
    bool PromptSaveBeforeExit();

private:
    CDIDoruviDlg& window_;
};

}  // namespace zell
