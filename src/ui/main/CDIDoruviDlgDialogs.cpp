// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons that open the secondary dialogs. Each dialog runs as the window's open dialog, so
// that the amplifier's removal ends it as cancelled.
#include "CDIDoruviDlg.h"
#include "CMicSetupDlg.h"
#include "CNetworkConfigDlg.h"
#include "CNetworkStatusDlg.h"

namespace zell {

void CDIDoruviDlg::OnMicSetup() {
    CMicSetupDlg dialog(*this);
    RunSecondaryDialog(dialog);
}

void CDIDoruviDlg::OnNetworkSetup() {
    CNetworkConfigDlg dialog(*this);
    RunSecondaryDialog(dialog);
}

void CDIDoruviDlg::OnNetworkStatus() {
    CNetworkStatusDlg dialog(*this);
    RunSecondaryDialog(dialog);
}

}  // namespace zell
