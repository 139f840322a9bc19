// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Zellctl.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/CliContext.h"
#include "cli/TextEscapes.h"
#include "cli/Verb.h"

namespace zell::cli {
namespace {

struct CommandLine {
    std::optional<std::string> device;
    bool help = false;
    bool version = false;
    std::size_t verbAt = 0;  // index of the verb in the arguments
};

// The options before the verb; false with the reason when they are wrong.
bool ParseGlobalOptions(std::span<const std::string> args, CommandLine& line, std::string& reason) {
    std::size_t i = 0;
    for (; i < args.size() && std::string_view(args[i]).starts_with("-"); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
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

int RunZellctl(std::span<const std::string> args, HidPlatform& platform, std::ostream& out,
               std::ostream& err, const CliEnvironment& environment) {
    CommandLine line;
    std::string reason;
    if (!ParseGlobalOptions(args, line, reason)) {
        err << "zellctl: " << WithoutControls(reason) << '\n';
        return UsageError(err);
    }
    if (line.help) {
        out << ZellctlHelp();
        return EXIT_OK;
    }
    if (line.version) {
        out << ZellctlVersion() << '\n';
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
        err << "zellctl: unknown verb " << WithoutControls(name) << '\n';
        return UsageError(err);
    }
    CliContext context(platform, line.device, out, err, environment);
    const int code = verb->run(context, args.subspan(line.verbAt + 1));
    return code == EXIT_USAGE && context.UsageWasBad() ? UsageError(err) : code;
}

}  // namespace zell::cli
