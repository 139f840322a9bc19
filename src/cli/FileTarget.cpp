// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileTarget.h"

#include <thread>
#include <vector>

#include "config/ConfigurationFile.h"
#include "config/FileClaim.h"
#include "config/FileUpdateLock.h"
#include "log/OperationLog.h"
#include "offline/OfflineAmplifier.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {

int RunOnFile(const Verb& verb, VerbArgs args, const FileTarget& file, std::ostream& out,
              std::ostream& err, CliEnvironment environment, bool& usageWasBad) {
    usageWasBad = false;
    // Held until the changed file is saved, so that two runs on one file take turns.
    ErrorCode lockFailure = ERROR_SUCCESS;
    const FileUpdateLock lock = FileUpdateLock::Acquire(
        file.path, environment.fileLockWait,
        [](std::chrono::milliseconds nap) {
            std::this_thread::sleep_for(nap);
            return true;
        },
        lockFailure);
    // The offline open's sentences come from the libraries the window shares.
    const auto translate = [&environment](const char* source) {
        return environment.catalogue.TranslateIn("OfflineOpen", source);
    };
    if (lockFailure != ERROR_SUCCESS) {
        OfflineOpenFailure failure;
        failure.reason = LockFailureReason(lockFailure);
        err << "zellctl: " << failure.Lines(WithoutControls(file.path), translate).front() << '\n';
        return EXIT_FAILED;
    }
    OfflineOptions options;
    options.hasUsbInput = file.hasUsbInput;
    OfflineOpenFailure failure;
    const auto offline = OfflineAmplifier::Open(file.path, options, failure);
    if (!offline) {
        const auto lines = failure.Lines(WithoutControls(file.path), translate);
        err << "zellctl: " << lines.front() << '\n';
        for (std::size_t i = 1; i < lines.size(); ++i) {
            err << WithoutControls(lines[i]) << '\n';
        }
        return EXIT_FAILED;
    }
    environment.pauseBetweenRecords = false;
    CliContext context(offline->Platform(), offline->DevicePath(), out, err, environment);
    const int code = verb.run(context, args);
    usageWasBad = code == EXIT_USAGE && context.UsageWasBad();
    if (code != EXIT_OK) {
        return code;
    }
    if (offline->ChangedBeyondTheFile()) {
        // Saying nothing would let a script believe the file now holds the setting.
        err << "zellctl: "
            << environment.catalogue.Tr(
                   QT_TRANSLATE_NOOP("zellctl",
                                     "%1 is an amplifier configuration file, which holds no "
                                     "factory settings; it was left as it was"),
                   WithoutControls(file.path))
            << '\n';
        return EXIT_FAILED;
    }
    // Writing a setting to the value it holds changes nothing: the file keeps its date.
    const bool created = offline->IsNewFile() && offline->SettingsWritten();
    if (!created && !offline->Changed()) {
        return code;
    }
    // What the file held that a save does not write is gone once it is saved: said, so that
    // nobody finds out later.
    const std::vector<std::uint8_t> dropped =
        offline->SettingsWritten() ? offline->ReportsASaveDrops() : std::vector<std::uint8_t>{};
    const FileOutcome saved = offline->Save();
    if (!saved.ok) {
        err << FormatFailureLine(SAVE_CONFIGURATION, saved.stepName, saved.code) << '\n';
        if (!saved.detailLine.empty()) {
            err << WithoutControls(saved.detailLine) << '\n';
        }
        return EXIT_FAILED;
    }
    if (!dropped.empty()) {
        err << "zellctl: "
            << environment.catalogue.Tr(
                   QT_TRANSLATE_NOOP("zellctl",
                                     "%1 was saved without these settings of the file, which a "
                                     "save does not keep: %2"),
                   WithoutControls(file.path), ReportListText(dropped))
            << '\n';
    }
    return code;
}

}  // namespace zell::cli
