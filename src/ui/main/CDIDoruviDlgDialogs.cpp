// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons that open the secondary dialogs. Each dialog runs as the window's open dialog, so
// that the amplifier's removal ends it as cancelled.
#include "ui/dialogs/CMicSetupDlg.h"
#include "ui/dialogs/CNetworkConfigDlg.h"
#include "ui/dialogs/CNetworkStatusDlg.h"
#include "ui/main/CDIDoruviDlg.h"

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
