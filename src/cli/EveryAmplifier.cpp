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

void PrintUnsuccessful(std::ostream& err, std::string_view verb,
                       const std::vector<Unsuccessful>& unsuccessful, std::size_t total) {
    err << "zellctl: " << verb << " did not succeed on " << unsuccessful.size() << " of " << total
        << (total == 1 ? " amplifier: " : " amplifiers: ");
    const char* separator = "";
    for (const Unsuccessful& u : unsuccessful) {
        err << separator << u.name << " (exit " << u.code << ')';
        separator = ", ";
    }
    err << '\n';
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
        err << "zellctl: no amplifier is attached\n";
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
    PrintUnsuccessful(err, verb.name, unsuccessful, amplifiers.size());
    return std::max_element(
               unsuccessful.begin(), unsuccessful.end(),
               [](const Unsuccessful& a, const Unsuccessful& b) { return a.code < b.code; })
        ->code;
}

}  // namespace zell::cli
