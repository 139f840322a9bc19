// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <vector>

#include "cli/AttachedAmplifiers.h"
#include "cli/ShellQuote.h"
#include "cli/Verb.h"
#include "device/FindHidDevice.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {

// One line per amplifier: path, vendor:product, model, and the serial number when the amplifier
// reports one, so that scripts can address it by `--device serial:XYZ`. Path and serial number
// are shell words: a blank in a path does not split it. With --json, one JSON object per line.
int RunList(CliContext& context, VerbArgs args) {
    const bool json = args.size() == 1 && args[0] == "--json";
    if (!args.empty() && !json) {
        return context.BadUsage(context.Texts().Tr(
            QT_TRANSLATE_NOOP("zellctl", "%1 does not take %2"), "list", args[0]));
    }
    std::vector<HidInterfaceInfo> amplifiers;
    if (!ListAmplifiers(context.Platform(), amplifiers)) {
        return context.Failed("List Amplifiers", "Enumerate");
    }
    for (const HidInterfaceInfo& found : amplifiers) {
        const bool withUsb = found.productId == PRODUCT_ID_WITH_USB_INPUT;
        char ids[16];
        std::snprintf(ids, sizeof ids, "%04x:%04x", found.vendorId, found.productId);
        const std::string_view model = withUsb ? "with USB input" : "without USB input";
        if (json) {
            // One object per line, as --all --json prints them.
            context.Out() << R"({"path": )" << JsonText(found.path) << R"(, "ids": )"
                          << JsonText(ids) << R"(, "model": )" << JsonText(model)
                          << R"(, "serial": )"
                          << (found.serialNumber.empty() ? "null" : JsonText(found.serialNumber))
                          << "}\n";
            continue;
        }
        context.Out() << ShellQuoted(found.path) << ' ' << ids << ' ' << model;
        if (!found.serialNumber.empty()) {
            context.Out() << " serial " << ShellQuoted(found.serialNumber);
        }
        context.Out() << '\n';
    }
    return EXIT_OK;
}

}  // namespace zell::cli
