// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/CNetworkConfigDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QScopedValueRollback>

#include "device/ErrorCodes.h"
#include "log/OperationLog.h"
#include "protocol/Exchanges.h"
#include "protocol/NetworkSettings.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/controls/Ipv4AddressField.h"
#include "ui/controls/Prompter.h"

namespace zell {
namespace {

constexpr std::uint16_t DEFAULT_TELNET_PORT = 23;
constexpr int ADDRESS_FIELDS[] = {ctl::StaticIpAddressField, ctl::SubnetMaskField,
                                  ctl::GatewayField};

QString PortText(std::uint16_t port) {
    return QString::number(port);
}

}  // namespace

// QAbstractButton::clicked fires for the user's clicks but not for setChecked, so filling in the
// check box from code does not run EnableAddressFields; ShowConfiguration has to call it itself.
CNetworkConfigDlg::CNetworkConfigDlg(DialogHost& owner)
    : SecondaryDialog(res::NetworkSetupDialogTemplate(), owner) {
    connect(Button(ctl::UseStaticIpCheck), &QAbstractButton::clicked, this,
            [this](bool checked) { EnableAddressFields(checked); });
    // Closing the dialog can also take the focus from the field, so an ended dialog skips the
    // check and raises no message box.
    connect(AddressField(ctl::SubnetMaskField), &Ipv4AddressField::focusLost, this, [this] {
        if (!Ended()) {
            ValidateSubnetMask();
        }
    });
    connect(Button(res::IDOK), &QAbstractButton::clicked, this, &CNetworkConfigDlg::OnOK);
    connect(Button(res::IDCANCEL), &QAbstractButton::clicked, this, &QDialog::reject);
}

void CNetworkConfigDlg::OnInitDialog() {
    QComboBox* ports = DropDown(ctl::TelnetPortList);
    ports->clear();
    for (std::uint16_t port : TELNET_PORTS) {
        // The port travels as item data beside its text: SelectTelnetPort searches by the text,
        // OnOK reads the number back from the data.
        ports->addItem(PortText(port), port);
    }
    NetworkConfiguration configuration;
    if (!ReadNetworkConfiguration(Session(), configuration)) {
        {
            // The guard's scope covers only done(), so that ending the dialog does not disturb the
            // read's error before the failure is logged below.
            const LastErrorGuard keepReadError;
            done(QDialog::Rejected);
        }
        Log().LogResult(false, GET_NETWORK_CONFIGURATION, STEP_GENERIC_GET_REPORT);
        return;
    }
    ShowConfiguration(configuration);
    Log().LogResult(true, GET_NETWORK_CONFIGURATION, STEP_GENERIC_GET_REPORT);
}

void CNetworkConfigDlg::ShowConfiguration(const NetworkConfiguration& configuration) {
    SelectTelnetPort(configuration.telnetPort);
    Button(ctl::UseStaticIpCheck)->setChecked(configuration.staticIp);
    AddressField(ctl::StaticIpAddressField)->SetAddress(AddressToNumber(configuration.address));
    AddressField(ctl::GatewayField)->SetAddress(AddressToNumber(configuration.gateway));
    // The configuration holds a prefix length, the field a mask: 24 becomes 255.255.255.0. Storing
    // it here gives ValidateSubnetMask a value to put back even if the first edit is invalid.
    lastValidMask = PrefixLengthToMask(configuration.prefixLength);
    AddressField(ctl::SubnetMaskField)->SetAddress(lastValidMask);
    if (!configuration.staticIp) {
        EnableAddressFields(false);
    }
}

void CNetworkConfigDlg::SelectTelnetPort(std::uint16_t port) {
    QComboBox* ports = DropDown(ctl::TelnetPortList);
    // With the 21 standard ports, 10023 is found at index 1; 8023 is not found, is appended and
    // gets index 21.
    int index = ports->findText(PortText(port), Qt::MatchExactly);
    if (index < 0) {
        // A port set by other means is kept as it is, so OK does not silently replace it.
        ports->addItem(PortText(port), port);
        index = ports->count() - 1;
    }
    ports->setCurrentIndex(index);
}

void CNetworkConfigDlg::EnableAddressFields(bool enable) {
    for (int id : ADDRESS_FIELDS) {
        Control(id)->setEnabled(enable);
    }
}

bool CNetworkConfigDlg::ValidateSubnetMask() {
    // The message box takes the focus from the field, which would validate it once more.
    if (validatingMask_) {
        // False also stops an OnOK that arrives while the message box is open, so nothing is
        // written until the mask is settled.
        return false;
    }
    Ipv4AddressField* field = AddressField(ctl::SubnetMaskField);
    const std::uint32_t mask = field->Address();
    if (IsValidSubnetMask(mask)) {
        lastValidMask = mask;
        return true;
    }
    {
        const QScopedValueRollback<bool> busy(validatingMask_, true);
        Owner().WindowPrompter().ShowMessage(this, tr("Invalid subnet mask"), MessageIcon::None,
                                             MessageButtons::Ok, MessageResult::Ok);
    }
    // The result stays false although the field now holds a valid mask again: OnOK then writes
    // nothing, and the user sees the restored mask before pressing OK again.
    field->SetAddress(lastValidMask);
    return false;
}

void CNetworkConfigDlg::OnOK() {
    // Enter reaches OK without the mask field losing the focus: check it here as well.
    if (Ended() || !ValidateSubnetMask()) {
        return;
    }
    const QComboBox* ports = DropDown(ctl::TelnetPortList);
    NetworkConfiguration configuration;
    // A combo box without a selection has index -1 and no data to read, hence the fallback port.
    configuration.telnetPort = ports->currentIndex() >= 0
                                   ? static_cast<std::uint16_t>(ports->currentData().toUInt())
                                   : DEFAULT_TELNET_PORT;
    configuration.staticIp = Button(ctl::UseStaticIpCheck)->isChecked();
    // The address fields are read whether or not static addressing is on, so disabled fields are
    // written back with what they show.
    configuration.address = NumberToAddress(AddressField(ctl::StaticIpAddressField)->Address());
    configuration.prefixLength = static_cast<std::uint8_t>(
        MaskToPrefixLength(AddressField(ctl::SubnetMaskField)->Address()));
    configuration.gateway = NumberToAddress(AddressField(ctl::GatewayField)->Address());
    Write(exchange::SetNetworkConfiguration(configuration));
    // The log line's warning box may have seen the amplifier go, which cancelled the dialog.
    if (!Ended()) {
        // The base class is called directly because accept() is overridden to run OnOK, which
        // would write the configuration again.
        SecondaryDialog::done(QDialog::Accepted);
    }
}

}  // namespace zell
