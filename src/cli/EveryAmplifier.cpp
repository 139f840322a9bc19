// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/EveryAmplifier.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/AmplifierJsonLine.h"
#include "cli/AttachedAmplifiers.h"
#include "cli/LinePrefix.h"
#include "cli/StopSignals.h"

namespace zell::cli {
namespace {

// diff answers as diff(1) does: its 1 says that an amplifier differs (it did its work), its 2
// that it could not be compared. Every other verb's 1 is a failure.
constexpr std::string_view COMPARING_VERB = "diff";
constexpr int DIFFERENT = 1;
constexpr int NOT_COMPARED = 2;

struct Unsuccessful {
    std::string name;
    int code = 0;
};

void PrintUnsuccessful(std::ostream& err, const Catalogue& texts, std::string_view verb,
                       const std::vector<Unsuccessful>& unsuccessful, std::size_t total) {
    std::string names;
    for (const Unsuccessful& u : unsuccessful) {
        const bool differs = verb == COMPARING_VERB && u.code == DIFFERENT;
        names += (names.empty() ? "" : ", ") +
                 (differs ? texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 differs"), u.name)
                          : texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 failed (exit %2)"), u.name,
                                     u.code));
    }
    const char* const line = total == 1
                                 ? QT_TRANSLATE_NOOP("zellctl", "%1 on %2 of %3 amplifier: %4")
                                 : QT_TRANSLATE_NOOP("zellctl", "%1 on %2 of %3 amplifiers: %4");
    err << "zellctl: " << texts.Tr(line, verb, unsuccessful.size(), total, names) << '\n';
}

// The status of a round that found no amplifier to run on: nothing was compared.
int NothingToRunOn(const Verb& verb) {
    return verb.name == COMPARING_VERB ? NOT_COMPARED : EXIT_FAILED;
}

// Whether the verb prints a JSON document with these arguments: its usage names --json.
bool PrintsJson(const Verb& verb, VerbArgs args) {
    return verb.arguments.find("--json") != std::string_view::npos &&
           std::find(args.begin(), args.end(), "--json") != args.end();
}

// Runs the verb on one amplifier, its lines prefixed with the amplifier's name.
int RunPrefixed(const Verb& verb, VerbArgs args, HidPlatform& platform,
                const HidInterfaceInfo& amplifier, std::ostream& out, std::ostream& err,
                const CliEnvironment& environment, bool& usageWasBad) {
    const std::string name = AmplifierName(amplifier);
    LinePrefixStream amplifierOut(out, name + ": ");
    LinePrefixStream amplifierErr(err, name + ": ");
    CliContext context(platform, amplifier.path, amplifierOut, amplifierErr, environment);
    context.SendUsageErrorsTo(err);
    const int code = verb.run(context, args);
    usageWasBad = code == EXIT_USAGE && context.UsageWasBad();
    return code;
}

// Runs the verb on one amplifier and prints its JSON document as one line of JSON Lines; its
// error lines also go to `err`, prefixed, for the person watching.
int RunAsJsonLine(const Verb& verb, VerbArgs args, HidPlatform& platform,
                  const HidInterfaceInfo& amplifier, std::ostream& out, std::ostream& err,
                  const CliEnvironment& environment, bool& usageWasBad) {
    std::ostringstream verbOut;
    std::ostringstream verbErr;
    int code = EXIT_OK;
    {
        CliContext context(platform, amplifier.path, verbOut, verbErr, environment);
        context.SendUsageErrorsTo(err);
        code = verb.run(context, args);
        usageWasBad = code == EXIT_USAGE && context.UsageWasBad();
    }
    if (usageWasBad) {
        return code;
    }
    LinePrefixStream(err, AmplifierName(amplifier) + ": ") << verbErr.str();
    out << AmplifierJsonLine(amplifier, code, verbOut.str(), verbErr.str()) << '\n' << std::flush;
    return code;
}

}  // namespace

int RunOnEveryAmplifier(const Verb& verb, VerbArgs args, HidPlatform& platform, std::ostream& out,
                        std::ostream& err, const CliEnvironment& environment, bool& usageWasBad) {
    usageWasBad = false;
    std::vector<HidInterfaceInfo> amplifiers;
    if (!ListAmplifiers(platform, amplifiers)) {
        CliContext context(platform, std::nullopt, out, err, environment);
        context.Failed("List Amplifiers", "Enumerate");
        return NothingToRunOn(verb);
    }
    if (amplifiers.empty()) {
        err << "zellctl: "
            << environment.catalogue.Tr(QT_TRANSLATE_NOOP("zellctl", "no amplifier is attached"))
            << '\n';
        return NothingToRunOn(verb);
    }
    const bool json = PrintsJson(verb, args);
    std::vector<Unsuccessful> unsuccessful;
    for (const HidInterfaceInfo& amplifier : amplifiers) {
        const int code =
            json
                ? RunAsJsonLine(verb, args, platform, amplifier, out, err, environment, usageWasBad)
                : RunPrefixed(verb, args, platform, amplifier, out, err, environment, usageWasBad);
        if (usageWasBad) {
            return EXIT_USAGE;
        }
        if (code != EXIT_OK) {
            unsuccessful.push_back({AmplifierName(amplifier), code});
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
