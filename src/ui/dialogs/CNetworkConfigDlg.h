// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "ui/dialogs/SecondaryDialog.h"

namespace zell {

struct NetworkConfiguration;

// The Telnet ports offered, in list order.
inline constexpr std::array<std::uint16_t, 21> TELNET_PORTS{
    23,    10023, 11023, 12023, 13023, 14023, 15023, 16023, 17023, 18023, 19023,
    20000, 20001, 20002, 20003, 20004, 20005, 20006, 20007, 20008, 20009,
};

// Network Setup (dialog 132): the amplifier's network control interface, Telnet port and
// static addressing. Unlike the other windows it edits a copy: it reads the configuration when
// it opens and writes all of it on OK.
class CNetworkConfigDlg final : public SecondaryDialog {
    Q_OBJECT
public:
    explicit CNetworkConfigDlg(DialogHost& owner);

    // Fills the port list and reads the configuration ("Get Network Configuration"). A failed
    // read ends the dialog as cancelled before it is shown.
    void OnInitDialog() override;
    // Writes the configuration ("Set Network Configuration") and closes, whether or not the
    // writes succeeded; an invalid subnet mask is refused first and the dialog stays open.
    void OnOK();
    void accept() override { OnOK(); }

    // Checks the subnet mask field: a valid mask becomes the last valid one; an invalid one is
    // reported in a message box and replaced by the last valid one. True when it was valid.
    bool ValidateSubnetMask();
    std::uint32_t LastValidMask() const { return lastValidMask; }

private:
    void ShowConfiguration(const NetworkConfiguration& configuration);
    void SelectTelnetPort(std::uint16_t port);
    void EnableAddressFields(bool enable);

    std::uint32_t lastValidMask = 0;
    bool validatingMask_ = false;
};

}  // namespace zell
