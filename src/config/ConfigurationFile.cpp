// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigurationFile.h"

#include <filesystem>
#include <system_error>

#include "config/FileSteps.h"
#include "log/OperationLog.h"

namespace zell {

// Prepares the outcome of a file step for the user and the log. A failing step names its file
// through ShownPath and hands the error to FailFileStep, which fills in the outcome;
// LogFileOutcome later writes that outcome out. ShownPath falls back to the path as given when it
// cannot be made absolute, so a description still names the file.
std::string ShownPath(const std::string& path) {
    if (path.empty() || HasEmbeddedZero(path)) {
        return path;
    }
    std::error_code error;
#ifdef _WIN32
    // A narrow path is in the system's code page on Windows; the tool's paths are UTF-8.
    const std::u8string utf8(path.begin(), path.end());
    const std::u8string absolute = std::filesystem::absolute(utf8, error).u8string();
    return error ? path : std::string(absolute.begin(), absolute.end());
#else
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
#endif
}

void FailFileStep(FileOutcome& outcome, std::string_view step, std::string_view message,
                  const FileError& error) {
    outcome.ok = false;
    outcome.stepName = step;
    outcome.detailLine = FormatDetailLine(message, error);
    outcome.code = error.code;
}

bool HasEmbeddedZero(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

void LogFileOutcome(OperationLog& log, std::string_view label, const FileOutcome& outcome) {
    // LogResult is not handed the code, so the last error is set from the outcome first; calls
    // made since the step ended may have changed it.
    SetLastError(outcome.code);
    log.LogResult(outcome.ok, label, outcome.stepName);
    if (!outcome.detailLine.empty()) {
        log.AppendLogText(outcome.detailLine);
    }
}

}  // namespace zell
