// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/EveryAmplifier.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/AttachedAmplifiers.h"
#include "cli/LinePrefix.h"
#include "cli/StopSignals.h"

namespace zell::cli {
namespace {

struct Unsuccessful {
    std::string name;
    int code = 0;
};

void PrintUnsuccessful(std::ostream& err, const Catalogue& texts, std::string_view verb,
                       const std::vector<Unsuccessful>& unsuccessful, std::size_t total) {
    std::string names;
    for (const Unsuccessful& u : unsuccessful) {
        names += (names.empty() ? "" : ", ") +
                 texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 (exit %2)"), u.name, u.code);
    }
    const char* const line =
        total == 1 ? QT_TRANSLATE_NOOP("zellctl", "%1 did not succeed on %2 of %3 amplifier: %4")
                   : QT_TRANSLATE_NOOP("zellctl", "%1 did not succeed on %2 of %3 amplifiers: %4");
    err << "zellctl: " << texts.Tr(line, verb, unsuccessful.size(), total, names) << '\n';
}

}  // namespace

int RunOnEveryAmplifier(const Verb& verb, VerbArgs args, HidPlatform& platform, std::ostream& out,
                        std::ostream& err, const CliEnvironment& environment, bool& usageWasBad) {
    usageWasBad = false;
    std::vector<HidInterfaceInfo> amplifiers;
    if (!ListAmplifiers(platform, amplifiers)) {
        CliContext context(platform, std::nullopt, out, err, environment);
        return context.Failed("List Amplifiers", "Enumerate");
    }
    if (amplifiers.empty()) {
        err << "zellctl: "
            << environment.catalogue.Tr(QT_TRANSLATE_NOOP("zellctl", "no amplifier is attached"))
            << '\n';
        return EXIT_FAILED;
    }
    std::vector<Unsuccessful> unsuccessful;
    for (const HidInterfaceInfo& amplifier : amplifiers) {
        const std::string name = AmplifierName(amplifier);
        int code = EXIT_OK;
        {
            LinePrefixStream amplifierOut(out, name + ": ");
            LinePrefixStream amplifierErr(err, name + ": ");
            CliContext context(platform, amplifier.path, amplifierOut, amplifierErr, environment);
            context.SendUsageErrorsTo(err);
            code = verb.run(context, args);
            usageWasBad = code == EXIT_USAGE && context.UsageWasBad();
        }
        if (usageWasBad) {
            return EXIT_USAGE;
        }
        if (code != EXIT_OK) {
            unsuccessful.push_back({name, code});
        }
        if (code >= InterruptedExitStatus(0)) {
            break;  // stopped by a signal: the user wants the round to end
        }
    }
    if (unsuccessful.empty()) {
        return EXIT_OK;
    }
    PrintUnsuccessful(err, environment.catalogue, verb.name, unsuccessful, amplifiers.size());
    return std::max_element(
               unsuccessful.begin(), unsuccessful.end(),
               [](const Unsuccessful& a, const Unsuccessful& b) { return a.code < b.code; })
        ->code;
}

}  // namespace zell::cli
