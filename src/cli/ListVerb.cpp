// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <vector>

#include "cli/TextEscapes.h"
#include "cli/Verb.h"
#include "device/FindHidDevice.h"
#include "zell/BuildConfig.h"

namespace zell::cli {

int RunList(CliContext& context, VerbArgs args) {
    if (!args.empty()) {
        return context.BadUsage("list takes no arguments");
    }
    std::vector<HidInterfaceInfo> interfaces;
    if (!context.Platform().Enumerate(interfaces)) {
        return context.Failed("List Amplifiers", "Enumerate");
    }
    for (const HidInterfaceInfo& found : interfaces) {
        const bool withUsb = found.productId == PRODUCT_ID_WITH_USB_INPUT;
        if (found.vendorId != AMP_USB_VENDOR_ID ||
            (!withUsb && found.productId != PRODUCT_ID_WITHOUT_USB_INPUT)) {
            continue;
        }
        char ids[16];
        std::snprintf(ids, sizeof ids, "%04x:%04x", found.vendorId, found.productId);
        context.Out() << WithoutControls(found.path) << ' ' << ids << ' '
                      << (withUsb ? "with USB input" : "without USB input") << '\n';
    }
    return EXIT_OK;
}

}  // namespace zell::cli
