// SPDX-License-Identifier: GPL-3.0-or-later
// Load, save, factory reset and the question before closing. (Still to come: until then the
// buttons do nothing and closing does not ask.)
#include "CDIDoruviDlg.h"

namespace zell {

void CDIDoruviDlg::OnLoadFromFile() {}
void CDIDoruviDlg::OnSaveToFile() {}
void CDIDoruviDlg::OnFactoryReset() {}
bool CDIDoruviDlg::PromptSaveBeforeExit() {
    return true;
}

}  // namespace zell
