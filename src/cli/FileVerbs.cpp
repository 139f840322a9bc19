// SPDX-License-Identifier: GPL-3.0-or-later
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>

#include "cli/Connection.h"
#include "cli/ProgressLine.h"
#include "cli/Verb.h"
#include "config/ConfigurationFile.h"
#include "config/RecordPlan.h"
#include "log/OperationLog.h"
#include "protocol/Channels.h"

namespace zell::cli {
namespace {

// Holds back Ctrl-C and termination while a save runs, so that the file is either put in place
// or cleaned away before they take effect; a save takes about a second.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            sigaddset(&held, signal);
        }
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

struct FileArgs {
    std::string path;
    bool factory = false;
};

// FILE, and --factory where `factoryAllowed`; nothing after printing the reason.
std::optional<FileArgs> ParseFileArgs(CliContext& context, std::string_view verb, VerbArgs args,
                                      bool factoryAllowed) {
    FileArgs parsed;
    bool havePath = false;
    for (const std::string& arg : args) {
        if (factoryAllowed && arg == "--factory") {
            parsed.factory = true;
        } else if (arg.starts_with("-") || havePath) {
            context.BadUsage(std::string(verb) + " does not take " + arg);
            return std::nullopt;
        } else {
            parsed.path = arg;
            havePath = true;
        }
    }
    if (!havePath || parsed.path.empty()) {
        context.BadUsage(std::string(verb) + " needs a FILE");
        return std::nullopt;
    }
    return parsed;
}

// The window's log lines of a load or save: its result line, then the detail line if any.
int Report(CliContext& context, std::string_view label, const FileOutcome& outcome,
           std::string_view successMessage) {
    if (outcome.ok) {
        context.Out() << successMessage << '\n';
        return EXIT_OK;
    }
    context.Err() << FormatFailureLine(label, outcome.stepName, outcome.code) << '\n';
    if (!outcome.detailLine.empty()) {
        context.Err() << outcome.detailLine << '\n';
    }
    return EXIT_FAILED;
}

}  // namespace

int RunSave(CliContext& context, VerbArgs args) {
    const auto file = ParseFileArgs(context, "save", args, true);
    if (!file) {
        return EXIT_USAGE;
    }
    const auto session = context.OpenAmplifier(SAVE_CONFIGURATION);
    if (!session) {
        return EXIT_FAILED;
    }
    const int channels = InputChannelCount(HasUsbInput(*session));
    const int total = static_cast<int>(BuildRecordPlan(file->factory, channels).size());
    FileOutcome outcome;
    {
        ProgressLine progress(context.Progress(), "Saving");
        progress.Show(0, total);
        // The capture pauses after every record it has written: that is where it has got to.
        int done = 0;
        const PauseFunction pause = [&](std::chrono::milliseconds duration) {
            progress.Show(++done, total);
            return context.Pause() ? context.Pause()(duration) : true;
        };
        SignalsHeld held;
        outcome = SaveConfiguration(session.get(), file->path, file->factory, channels, pause);
    }
    return Report(context, SAVE_CONFIGURATION, outcome, SAVE_SUCCESS_MESSAGE);
}

// Unlike the window, which re-reads every setting into its controls after a load, zellctl has
// no controls to refresh: `show` reads them when asked.
int RunLoad(CliContext& context, VerbArgs args) {
    const auto file = ParseFileArgs(context, "load", args, false);
    if (!file) {
        return EXIT_USAGE;
    }
    const auto session = context.OpenAmplifier(LOAD_CONFIGURATION);
    if (!session) {
        return EXIT_FAILED;
    }
    FileOutcome outcome;
    {
        ProgressLine progress(context.Progress(), "Loading");
        outcome = LoadConfiguration(
            session.get(), file->path, [&](int done, int total) { progress.Show(done, total); },
            context.Pause());
    }
    return Report(context, LOAD_CONFIGURATION, outcome, LOAD_SUCCESS_MESSAGE);
}

}  // namespace zell::cli
