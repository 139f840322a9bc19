// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Zellctl.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cli/CliContext.h"
#include "cli/EveryAmplifier.h"
#include "cli/FileTarget.h"
#include "cli/Verb.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

// Takes a zellctl command line from its arguments to an exit code. ParseGlobalOptions fills a
// CommandLine from the options before the verb, RunZellctl finds the verb's row, and
// ConflictingOptions then checks the options against each other and the verb. What follows the
// verb is passed on unread, to RunOnFile, to RunOnEveryAmplifier or to the verb's own function
// with a CliContext. Wrong command lines found here end in UsageError, after their reason has been
// printed.
struct CommandLine {
    std::optional<std::string> device;
    std::optional<std::string> file;
    std::optional<std::string> model;
    bool all = false;
    bool help = false;
    bool version = false;
    // Equal to the number of arguments when no verb was given.
    std::size_t verbAt = 0;  // index of the verb in the arguments
};

// The value of option `name` at `args[i]`, given as "--name VALUE" or "--name=VALUE"; moves `i`
// past it. Nothing when `args[i]` is another option.
std::optional<std::string> OptionValue(std::span<const std::string> args, std::size_t& i,
                                       std::string_view name, bool& missing) {
    const std::string_view arg = args[i];
    missing = false;
    if (arg == name) {
        if (i + 1 < args.size() && !args[i + 1].empty()) {
            // Leaves `i` on the value, so that the caller's own increment then moves past it.
            return args[++i];
        }
        missing = true;
        return std::nullopt;
    }
    // For "--file=a.bin" the '=' is at index 6 and the value starts at 7. Comparing the character
    // after the name keeps a longer option that merely begins with it from matching. "--file="
    // with nothing behind it does not match either, and `missing` stays false.
    if (arg.starts_with(name) && arg.size() > name.size() + 1 && arg[name.size()] == '=') {
        return std::string(arg.substr(name.size() + 1));
    }
    return std::nullopt;
}

// The options before the verb; false with the reason when they are wrong.
bool ParseGlobalOptions(std::span<const std::string> args, const Catalogue& texts,
                        CommandLine& line, std::string& reason) {
    struct ValueOption {
        std::string_view name;
        std::string_view missingValue;  // %1 is the option's name
        // Says which CommandLine member receives the value, so a new option with a value needs
        // only a row below and a field.
        std::optional<std::string> CommandLine::*field;
    };
    static constexpr std::array VALUE_OPTIONS{
        ValueOption{"--device", QT_TRANSLATE_NOOP("zellctl", "%1 needs a PATH"),
                    &CommandLine::device},
        ValueOption{"--file", QT_TRANSLATE_NOOP("zellctl", "%1 needs a FILE"), &CommandLine::file},
        ValueOption{"--model", QT_TRANSLATE_NOOP("zellctl", "%1 needs usb or no-usb"),
                    &CommandLine::model},
    };
    std::size_t i = 0;
    // Stops at the first argument without a leading dash, which is the verb; options after it
    // belong to the verb. An empty argument stops the loop too.
    for (; i < args.size() && std::string_view(args[i]).starts_with("-"); ++i) {
        const std::string_view arg = args[i];
        bool taken = false;
        for (const ValueOption& option : VALUE_OPTIONS) {
            bool missing = false;
            if (auto value = OptionValue(args, i, option.name, missing)) {
                // An option given twice keeps its last value.
                line.*option.field = std::move(value);
                taken = true;
            } else if (missing) {
                reason = texts.Tr(option.missingValue, option.name);
                return false;
            }
        }
        if (taken) {
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--all") {
            line.all = true;
        } else {
            reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "unknown option %1"), args[i]);
            return false;
        }
    }
    // For "--file a.bin show --json" this is 2, and the verb later receives only "--json".
    line.verbAt = i;
    return true;
}

// Verbs that act on no one amplifier, and so take neither --file nor --all.
constexpr std::array<std::string_view, 3> VERBS_WITHOUT_AN_AMPLIFIER{"list", "monitor", "dump"};

// Why the options do not go together, or nothing when they do.
std::optional<std::string> ConflictingOptions(const CommandLine& line, std::string_view verb,
                                              const Catalogue& texts) {
    // The option that picks the target in place of a connected amplifier's path, kept by name for
    // the messages below. Once the next check has passed, at most one of the two is set.
    const char* const chooser = line.file ? "--file" : line.all ? "--all" : nullptr;
    if (line.file && line.all) {
        return texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 and %2 cannot be used together"), "--file",
                        "--all");
    }
    if (chooser != nullptr && line.device) {
        return texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 and %2 cannot be used together"), chooser,
                        "--device");
    }
    if (line.model && !line.file) {
        return texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 is for %2"), "--model", "--file");
    }
    // RunZellctl later compares the model with "usb" alone and takes anything else as no-usb, so
    // other words have to be turned away here.
    if (line.model && *line.model != "usb" && *line.model != "no-usb") {
        return texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 takes usb or no-usb, not %2"), "--model",
                        *line.model);
    }
    if (chooser != nullptr &&
        std::find(VERBS_WITHOUT_AN_AMPLIFIER.begin(), VERBS_WITHOUT_AN_AMPLIFIER.end(), verb) !=
            VERBS_WITHOUT_AN_AMPLIFIER.end()) {
        return texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 cannot be used with %2"), verb, chooser);
    }
    return std::nullopt;
}

// Adds the usage text below a reason that is already on `err`; the caller prints that reason
// first.
int UsageError(std::ostream& err, const Catalogue& texts) {
    err << ZellctlUsage(texts);
    return EXIT_USAGE;
}

}  // namespace

int RunZellctl(std::span<const std::string> args, HidPlatform& platform, std::ostream& out,
               std::ostream& err, const CliEnvironment& environment) {
    const Catalogue& texts = environment.catalogue;
    CommandLine line;
    std::string reason;
    if (!ParseGlobalOptions(args, texts, line, reason)) {
        // The reason can repeat an argument as it was typed, so it is cleaned of control
        // characters before it reaches the terminal.
        err << "zellctl: " << WithoutControls(reason) << '\n';
        return UsageError(err, texts);
    }
    // Answered before a verb is looked for, so that --help and --version work without one; --help
    // wins when both are given.
    if (line.help) {
        out << ZellctlHelp(texts);
        return EXIT_OK;
    }
    if (line.version) {
        out << ZellctlVersion() << '\n';
        return EXIT_OK;
    }
    if (line.verbAt >= args.size()) {
        err << "zellctl: " << texts.Tr(QT_TRANSLATE_NOOP("zellctl", "no verb given")) << '\n';
        return UsageError(err, texts);
    }
    const std::string& name = args[line.verbAt];
    const auto verbs = Verbs();
    // A verb with two forms has two rows; the first is enough, as both hold the same function.
    const auto verb =
        std::find_if(verbs.begin(), verbs.end(), [&](const Verb& v) { return v.name == name; });
    if (verb == verbs.end()) {
        err << "zellctl: "
            << texts.Tr(QT_TRANSLATE_NOOP("zellctl", "unknown verb %1"), WithoutControls(name))
            << '\n';
        return UsageError(err, texts);
    }
    if (const auto conflict = ConflictingOptions(line, name, texts)) {
        err << "zellctl: " << WithoutControls(*conflict) << '\n';
        return UsageError(err, texts);
    }
    const VerbArgs verbArgs = args.subspan(line.verbAt + 1);
    if (line.file) {
        // Three states: true for usb, false for no-usb, and empty when --model was not given.
        std::optional<bool> hasUsbInput;
        if (line.model) {
            hasUsbInput = *line.model == "usb";
        }
        // Set by the run when the verb's arguments were wrong; only then does the usage text
        // follow, and otherwise the code is returned unchanged.
        bool usageWasBad = false;
        const int code = RunOnFile(*verb, verbArgs, {*line.file, hasUsbInput}, out, err,
                                   environment, usageWasBad);
        return usageWasBad ? UsageError(err, texts) : code;
    }
    if (line.all) {
        bool usageWasBad = false;
        const int code =
            RunOnEveryAmplifier(*verb, verbArgs, platform, out, err, environment, usageWasBad);
        return usageWasBad ? UsageError(err, texts) : code;
    }
    CliContext context(platform, line.device, out, err, environment);
    const int code = verb->run(context, verbArgs);
    // EXIT_USAGE alone does not bring the usage text; the context must also have recorded bad
    // usage. A verb can thus return that code without the text being added.
    return code == EXIT_USAGE && context.UsageWasBad() ? UsageError(err, texts) : code;
}

}  // namespace zell::cli
