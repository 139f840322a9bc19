// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <optional>
#include <string>

#include "cli/Connection.h"
#include "cli/FileModel.h"
#include "cli/FileRecords.h"
#include "cli/ProgressLine.h"
#include "cli/StopSignals.h"
#include "cli/Verb.h"
#include "config/ConfigurationFile.h"
#include "config/FileSteps.h"
#include "config/RecordPlan.h"
#include "log/OperationLog.h"
#include "protocol/Channels.h"
#include "protocol/Exchange.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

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
            context.BadUsage(
                context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "%1 does not take %2"), verb, arg));
            return std::nullopt;
        } else {
            parsed.path = arg;
            havePath = true;
        }
    }
    if (!havePath || parsed.path.empty()) {
        context.BadUsage(context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "%1 needs a FILE"), verb));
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
        context.Err() << WithoutControls(outcome.detailLine) << '\n';
    }
    return EXIT_FAILED;
}

// The one line of an action that a signal stopped, and the exit status for that signal. The
// label stays the operation log's.
int Interrupted(CliContext& context, std::string_view label, const StopSignals& stop,
                std::string_view whatHappened) {
    context.Err() << context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "%1 interrupted: %2"), label,
                                        whatHappened)
                  << '\n';
    return InterruptedExitStatus(stop.Signal());
}

// The pause between two records: with signals watched, a wait that a signal cuts short.
PauseFunction PauseWithin(CliContext& context, std::optional<StopSignals>& stop) {
    return [&context, &stop](std::chrono::milliseconds duration) {
        if (!context.PausesBetweenRecords()) {
            return !stop || !stop->Received();
        }
        if (stop) {
            return stop->Wait(duration);
        }
        return context.Pause() ? context.Pause()(duration) : true;
    };
}

// An amplifier another program is busy with is waited for; a signal ends that wait too.
void WaitForTheAmplifierWithin(CAudioControllerHid& session, std::optional<StopSignals>& stop) {
    if (stop) {
        session.SetLockNap([&stop](std::chrono::milliseconds nap) { return stop->Wait(nap); });
    }
}

std::string RecordsSent(const Catalogue& texts, int done, int total) {
    if (done == 0) {
        return texts.Tr(QT_TRANSLATE_NOOP("zellctl", "nothing was sent"));
    }
    return texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 of %2 records were sent"), done, total);
}

// The window's success messages, marked for zellctl's catalogue as well.
constexpr std::string_view SAVED =
    QT_TRANSLATE_NOOP("zellctl", "Configuration was successfully saved.");
constexpr std::string_view LOADED =
    QT_TRANSLATE_NOOP("zellctl", "Configuration was successfully loaded.");
static_assert(SAVED == SAVE_SUCCESS_MESSAGE && LOADED == LOAD_SUCCESS_MESSAGE);

// The file a load sends, read whole before anything is sent; false with the outcome of the
// failed step.
bool ReadFileToLoad(const std::string& path, std::vector<std::uint8_t>& content,
                    FileOutcome& outcome) {
    outcome = {false, std::string(STEP_GENERIC_SET_REPORT), {}, ERROR_SUCCESS};
    if (HasEmbeddedZero(path)) {
        FailFileStep(outcome, STEP_OPEN, LOAD_OPEN_MESSAGE,
                     {FileErrorKind::BadPath, ERROR_BAD_PATHNAME, ShownPath(path)});
        return false;
    }
    return ReadConfigurationFile(path, content, outcome);
}

std::string NothingSaved(const Catalogue& texts) {
    return texts.Tr(QT_TRANSLATE_NOOP("zellctl", "nothing was saved"));
}

}  // namespace

int RunSave(CliContext& context, VerbArgs args) {
    const auto file = ParseFileArgs(context, "save", args, true);
    if (!file) {
        return EXIT_USAGE;
    }
    std::optional<StopSignals> stop;
    if (context.StopsOnSignals()) {
        stop.emplace();
    }
    const auto session = context.OpenAmplifier(SAVE_CONFIGURATION);
    if (!session) {
        return EXIT_FAILED;
    }
    if (stop && stop->Received()) {
        return Interrupted(context, SAVE_CONFIGURATION, *stop, NothingSaved(context.Texts()));
    }
    WaitForTheAmplifierWithin(*session, stop);
    const int channels = InputChannelCount(HasUsbInput(*session));
    const int total = static_cast<int>(BuildRecordPlan(file->factory, channels).size());
    FileOutcome outcome;
    {
        ProgressLine progress(context.Progress(), context.Texts().Tr(QT_TRANSLATE_NOOP(
                                                      "zellctl", "Saving: %1/%2 records")));
        progress.Show(0, total);
        // The capture pauses after every record it has written: that is where it has got to.
        int done = 0;
        const PauseFunction wait = PauseWithin(context, stop);
        const PauseFunction pause = [&](std::chrono::milliseconds duration) {
            progress.Show(++done, total);
            return wait(duration);
        };
        outcome = SaveConfiguration(session.get(), file->path, file->factory, channels, pause);
    }
    if (stop && outcome.code == ERROR_CANCELLED) {
        return Interrupted(context, SAVE_CONFIGURATION, *stop, NothingSaved(context.Texts()));
    }
    return Report(context, SAVE_CONFIGURATION, outcome, context.Texts().Tr(SAVED));
}

// Unlike the window, which re-reads every setting into its controls after a load, zellctl has
// no controls to refresh: `show` reads them when asked.
int RunLoad(CliContext& context, VerbArgs args) {
    const auto file = ParseFileArgs(context, "load", args, false);
    if (!file) {
        return EXIT_USAGE;
    }
    std::optional<StopSignals> stop;
    if (context.StopsOnSignals()) {
        stop.emplace();
    }
    const auto session = context.OpenAmplifier(LOAD_CONFIGURATION);
    if (!session) {
        return EXIT_FAILED;
    }
    if (stop && stop->Received()) {
        return Interrupted(context, LOAD_CONFIGURATION, *stop, RecordsSent(context.Texts(), 0, 0));
    }
    // The file is read and checked before the first record goes out, and what was checked is
    // what is sent.
    FileOutcome outcome;
    std::vector<std::uint8_t> content;
    if (!ReadFileToLoad(file->path, content, outcome)) {
        return Report(context, LOAD_CONFIGURATION, outcome, {});
    }
    if (const auto mismatch =
            ModelMismatch(context.Texts(), file->path, content, HasUsbInput(*session))) {
        context.Err() << "zellctl: " << *mismatch << '\n';
        return EXIT_FAILED;
    }
    WaitForTheAmplifierWithin(*session, stop);
    int sent = 0;
    int total = 0;
    {
        ProgressLine progress(context.Progress(), context.Texts().Tr(QT_TRANSLATE_NOOP(
                                                      "zellctl", "Loading: %1/%2 records")));
        outcome.ok = ReplayConfiguration(
            session.get(), content,
            [&](int done, int records) {
                sent = done;
                total = records;
                progress.Show(done, records);
            },
            PauseWithin(context, stop));
        outcome.code = outcome.ok ? ERROR_SUCCESS : GetLastError();
    }
    if (stop && outcome.code == ERROR_CANCELLED) {
        return Interrupted(context, LOAD_CONFIGURATION, *stop,
                           RecordsSent(context.Texts(), sent, total));
    }
    return Report(context, LOAD_CONFIGURATION, outcome, context.Texts().Tr(LOADED));
}

}  // namespace zell::cli
