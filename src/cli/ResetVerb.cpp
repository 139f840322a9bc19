// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Verb.h"
#include "protocol/Exchanges.h"

namespace zell::cli {

// The window asks before it resets; a script cannot answer a question, so zellctl asks for
// --yes on the command line instead and sends nothing without it.
int RunReset(CliContext& context, VerbArgs args) {
    bool yes = false;
    bool factory = false;
    for (const std::string& arg : args) {
        if (arg == "--yes") {
            yes = true;
        } else if (arg == "--factory") {
            factory = true;
        } else {
            return context.BadUsage(context.Texts().Tr(
                QT_TRANSLATE_NOOP("zellctl", "%1 does not take %2"), "reset", arg));
        }
    }
    if (!yes) {
        return context.BadUsage(context.Texts().Tr(
            QT_TRANSLATE_NOOP("zellctl",
                              "%1 needs %2 to reset the amplifier to factory default settings"),
            "reset", "--yes"));
    }
    const Exchange reset = exchange::FactoryReset(factory);
    const auto session = context.OpenAmplifier(reset.label);
    if (!session) {
        return EXIT_FAILED;
    }
    if (!RunTransfers(session.get(), reset)) {
        return context.Failed(reset.label, reset.stepName);
    }
    return EXIT_OK;
}

}  // namespace zell::cli
