// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons that open the secondary dialogs. (The dialogs themselves are still to come; until
// then the buttons do nothing rather than open an empty window.)
#include "CDIDoruviDlg.h"

namespace zell {

void CDIDoruviDlg::OnMicSetup() {}
void CDIDoruviDlg::OnNetworkSetup() {}
void CDIDoruviDlg::OnNetworkStatus() {}

}  // namespace zell
