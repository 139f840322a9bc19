// SPDX-License-Identifier: GPL-3.0-or-later
#include "Zellctl.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "CliContext.h"
#include "Verb.h"

namespace zell::cli {
namespace {

struct CommandLine {
    std::optional<std::string> device;
    bool help = false;
    std::size_t verbAt = 0;  // index of the verb in the arguments
};

// The options before the verb; false with the reason when they are wrong.
bool ParseGlobalOptions(std::span<const std::string> args, CommandLine& line, std::string& reason) {
    std::size_t i = 0;
    for (; i < args.size() && std::string_view(args[i]).starts_with("-"); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--device" && i + 1 < args.size() && !args[i + 1].empty()) {
            line.device = args[++i];
        } else if (arg.starts_with("--device=") && arg.size() > 9) {
            line.device = std::string(arg.substr(9));
        } else {
            reason = arg == "--device" ? "--device needs a PATH" : "unknown option " + args[i];
            return false;
        }
    }
    line.verbAt = i;
    return true;
}

int UsageError(std::ostream& err) {
    err << ZellctlUsage();
    return EXIT_USAGE;
}

}  // namespace

std::string ZellctlUsage() {
    std::string usage = "usage: zellctl [--device PATH] VERB [ARGUMENTS]\n";
    for (const Verb& verb : Verbs()) {
        std::string synopsis = std::string(verb.name);
        if (!verb.arguments.empty()) {
            synopsis += ' ';
            synopsis += verb.arguments;
        }
        synopsis.resize(std::max<std::size_t>(synopsis.size() + 2, 20), ' ');
        usage += "  " + synopsis + std::string(verb.summary) + '\n';
    }
    usage +=
        "\nWithout --device, the amplifier the configuration tool would pick is used (the model\n"
        "with the USB input first). ID and LENGTH are decimal or 0x-prefixed hexadecimal.\n"
        "list prints nothing when no amplifier is found, and exits with 0.\n"
        "Exit codes: 0 done, 1 the amplifier or the system failed (the reason is printed as the\n"
        "operation log would show it), 2 bad command line.\n";
    return usage;
}

int RunZellctl(std::span<const std::string> args, HidPlatform& platform, std::ostream& out,
               std::ostream& err) {
    CommandLine line;
    std::string reason;
    if (!ParseGlobalOptions(args, line, reason)) {
        err << "zellctl: " << reason << '\n';
        return UsageError(err);
    }
    if (line.help) {
        out << ZellctlUsage();
        return EXIT_OK;
    }
    if (line.verbAt >= args.size()) {
        err << "zellctl: no verb given\n";
        return UsageError(err);
    }
    const std::string& name = args[line.verbAt];
    const auto verbs = Verbs();
    const auto verb =
        std::find_if(verbs.begin(), verbs.end(), [&](const Verb& v) { return v.name == name; });
    if (verb == verbs.end()) {
        err << "zellctl: unknown verb " << name << '\n';
        return UsageError(err);
    }
    CliContext context(platform, line.device, out, err);
    const int code = verb->run(context, args.subspan(line.verbAt + 1));
    return code == EXIT_USAGE ? UsageError(err) : code;
}

}  // namespace zell::cli
