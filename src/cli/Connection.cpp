// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Connection.h"

#include "device/FindHidDevice.h"
#include "protocol/Exchange.h"

namespace zell::cli {

bool HasUsbInput(const CAudioControllerHid& session) {
    return session.Attributes().productId == PRODUCT_ID_WITH_USB_INPUT;
}

std::optional<Connection> Connect(CliContext& context, std::string_view label) {
    Connection connection;
    connection.session = context.OpenAmplifier(label, &connection.path);
    if (!connection.session) {
        return std::nullopt;
    }
    connection.hasUsbInput = HasUsbInput(*connection.session);
    // Under the amplifier's lock like every other exchange: another program's selector write
    // and the report it selects for never have these reads between them.
    const ActionLock action(connection.session.get());
    if (!action.Held()) {
        context.Failed(label, STEP_GENERIC_GET_REPORT);
        return std::nullopt;
    }
    connection.firmware = ReadFirmwareVersion(connection.session.get());
    connection.networkOption = ReadNetworkOptionInstalled(connection.session.get());
    return connection;
}

}  // namespace zell::cli
