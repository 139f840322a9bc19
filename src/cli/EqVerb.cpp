// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtGlobal>
#include <array>
#include <string_view>

#include "cli/EqVerbs.h"
#include "device/CAudioControllerHid.h"
#include "protocol/Exchanges.h"

namespace zell::cli {
namespace {

// Picks the `eq` action named by the first argument and holds the band write that import and fit
// share. RunEq looks the name up in a table and passes on the arguments after it. WriteBands opens
// the amplifier, takes the action lock and sends one exchange per band.
struct EqAction {
    std::string_view name;
    int (*run)(CliContext& context, VerbArgs args);
};

// The usage text in RunEq spells these names out, so a new action has to be added there too.
constexpr std::array<EqAction, 3> EQ_ACTIONS{{
    {"fit", RunEqFit},
    {"import", RunEqImport},
    {"export", RunEqExport},
}};

}  // namespace

int RunEq(CliContext& context, VerbArgs args) {
    for (const EqAction& action : EQ_ACTIONS) {
        if (!args.empty() && args.front() == action.name) {
            return action.run(context, args.subspan(1));
        }
    }
    return context.BadUsage(
        context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "eq takes fit, import or export, not %1"),
                           args.empty() ? std::string() : args.front()));
}

int WriteBands(CliContext& context, bool mic, const std::array<EqBandRecord, 5>& bands) {
    const auto exchangeFor = [mic](int band, const EqBandRecord& record) {
        return mic ? exchange::SetMicEq(band, record) : exchange::SetEq(band, record);
    };
    // Built before the session exists, so that a failure to open or to lock can be reported under
    // the first band's label.
    const Exchange first = exchangeFor(1, bands[0]);
    const auto session = context.OpenAmplifier(first.label);
    if (!session) {
        return EXIT_FAILED;
    }
    // Held until the function returns, across all bands. Declared after the session, it is
    // released before the session goes.
    const ActionLock action(session.get());
    if (!action.Held()) {
        return context.Failed(first.label, first.stepName);
    }
    // Exchanges count bands from 1, the array from 0: band 3 is bands[2]. If it fails, bands 1 and
    // 2 have already been sent.
    for (int band = 1; band <= static_cast<int>(bands.size()); ++band) {
        const Exchange write = exchangeFor(band, bands.at(static_cast<std::size_t>(band - 1)));
        if (!RunTransfers(session.get(), write)) {
            return context.Failed(write.label, write.stepName);
        }
    }
    return EXIT_OK;
}

}  // namespace zell::cli
