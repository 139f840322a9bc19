// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/SecondaryDialog.h"

namespace zell {

// Network Status (dialog 133): the addresses the amplifier's network control interface and its
// Dante audio interface are using, read once when it opens. Nothing can be changed here.
class CNetworkStatusDlg final : public SecondaryDialog {
    Q_OBJECT
public:
    explicit CNetworkStatusDlg(DialogHost& owner);

    // Reads and shows the status ("Get Network Status"). Any failed read ends the dialog as
    // cancelled before it is shown, with none of the values displayed.
    void OnInitDialog() override;
};

}  // namespace zell
