// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/CNetworkStatusDlg.h"

#include <QAbstractButton>
#include <string>

#include "device/ErrorCodes.h"
#include "log/OperationLog.h"
#include "protocol/Exchange.h"
#include "protocol/NetworkSettings.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/controls/ValueEdit.h"

namespace zell {
namespace {

// The read-only fields, in the order they are filled, and what each shows.
struct StatusField {
    int id;
    std::string (*text)(const NetworkStatus& status);
};
constexpr StatusField STATUS_FIELDS[] = {
    {ctl::ControlIpAddressText,
     [](const NetworkStatus& s) { return FormatIpv4Address(s.control.address); }},
    {ctl::ControlSubnetMaskText,
     [](const NetworkStatus& s) { return FormatIpv4Address(s.control.subnetMask); }},
    {ctl::ControlGatewayText,
     [](const NetworkStatus& s) { return FormatIpv4Address(s.control.gateway); }},
    {ctl::ControlMacAddressText,
     [](const NetworkStatus& s) { return FormatMacAddress(s.control.mac); }},
    {ctl::DanteIpAddressText,
     [](const NetworkStatus& s) { return FormatIpv4Address(s.dante.address); }},
    {ctl::DanteSubnetMaskText,
     [](const NetworkStatus& s) { return FormatIpv4Address(s.dante.subnetMask); }},
    {ctl::DanteGatewayText,
     [](const NetworkStatus& s) { return FormatIpv4Address(s.dante.gateway); }},
    {ctl::DanteMacAddressText,
     [](const NetworkStatus& s) { return FormatMacAddress(s.dante.mac); }},
};

}  // namespace

CNetworkStatusDlg::CNetworkStatusDlg(DialogHost& owner)
    : SecondaryDialog(res::NetworkStatusDialogTemplate(), owner) {
    QWidget* ok = Button(res::IDOK);
    for (const StatusField& field : STATUS_FIELDS) {
        // The fields are for reading only: no caret ever shows in them.
        connect(Edit(field.id), &ValueEdit::focusGained, ok, [ok] { ok->setFocus(); });
    }
    connect(Button(res::IDOK), &QAbstractButton::clicked, this, &QDialog::accept);
}

void CNetworkStatusDlg::OnInitDialog() {
    NetworkStatus status;
    if (!ReadNetworkStatus(Session(), status)) {
        {
            const LastErrorGuard keepReadError;
            done(QDialog::Rejected);
        }
        Log().LogResult(false, GET_NETWORK_STATUS, STEP_GENERIC_GET_REPORT);
        return;
    }
    QStringList readOut;
    for (const StatusField& field : STATUS_FIELDS) {
        ValueEdit* edit = Edit(field.id);
        edit->setText(QString::fromStdString(field.text(status)));
        readOut << QStringLiteral("%1: %2").arg(edit->accessibleName(), edit->text());
    }
    // The focus stays on OK, and the fields are no Tab stops: the window's description, which a
    // screen reader speaks as the window opens, reads the addresses out.
    setAccessibleDescription(readOut.join(QStringLiteral(", ")));
    Button(res::IDOK)->setFocus();
    Log().LogResult(true, GET_NETWORK_STATUS, STEP_GENERIC_GET_REPORT);
}

}  // namespace zell
