// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <vector>

#include "cli/AttachedAmplifiers.h"
#include "cli/Verb.h"
#include "device/FindHidDevice.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {

// One line per amplifier: path, vendor:product, model, and the serial number when the amplifier
// reports one, so that scripts can address it by `--device serial:XYZ`.
int RunList(CliContext& context, VerbArgs args) {
    if (!args.empty()) {
        return context.BadUsage(
            context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "%1 takes no arguments"), "list"));
    }
    std::vector<HidInterfaceInfo> amplifiers;
    if (!ListAmplifiers(context.Platform(), amplifiers)) {
        return context.Failed("List Amplifiers", "Enumerate");
    }
    for (const HidInterfaceInfo& found : amplifiers) {
        const bool withUsb = found.productId == PRODUCT_ID_WITH_USB_INPUT;
        char ids[16];
        std::snprintf(ids, sizeof ids, "%04x:%04x", found.vendorId, found.productId);
        context.Out() << WithoutControls(found.path) << ' ' << ids << ' '
                      << (withUsb ? "with USB input" : "without USB input");
        if (!found.serialNumber.empty()) {
            context.Out() << " serial " << WithoutControls(found.serialNumber);
        }
        context.Out() << '\n';
    }
    return EXIT_OK;
}

}  // namespace zell::cli
