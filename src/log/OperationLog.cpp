// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/OperationLog.h"

#include <algorithm>
#include <cstdint>

#include "device/ErrorCodes.h"

namespace zell {

// Keeps the log as one string with a line count beside it, makes room by cutting lines off the
// front, and hands the presenter the full text after each entry. The outcome of an action becomes
// such an entry, a failure being worded from the thread's last error.
std::string FormatFailureLine(std::string_view label, std::string_view stepName,
                              std::uint32_t code) {
    // A code the tool has no text for (a short file write carries -1) still gives a readable line.
    const std::string_view text = SystemErrorText(code).value_or("Unknown error");
    std::string line;
    line.append(label).append(": ").append(stepName).append(" failed: ").append(text);
    line.append(" (").append(std::to_string(static_cast<std::int32_t>(code))).append(")");
    return line;
}

void OperationLog::AppendLogText(std::string_view text) {
    const int lineFeeds = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // With 100 lines held, an entry with two line feeds gives a limit of 98; lines go until 97 are
    // left, and its three lines make 100 again.
    const int limit = LOG_MAX_LINES - lineFeeds;
    while (logLineCount_ > 0 && logLineCount_ >= limit) {
        const std::size_t firstLineFeed = logText_.find('\n');
        if (firstLineFeed != std::string::npos) {
            logText_.erase(0, firstLineFeed + 1);
        }
        --logLineCount_;
    }
    if (logLineCount_ > 0) {
        logText_.append("\r\n");
    }
    logText_.append(text);
    logLineCount_ += lineFeeds + 1;
    if (presenter_ != nullptr) {
        presenter_->ShowLogText(logText_, logLineCount_ - 1);
    }
}

void OperationLog::LogResult(bool ok, std::string_view label, std::string_view stepName) {
    if (ok) {
        AppendLogText(std::string(label) + " successful");
        return;
    }
    // Read before the line is built and shown, since either could change the thread's last error.
    const ErrorCode code = GetLastError();
    const std::string line = FormatFailureLine(label, stepName, code);
    AppendLogText(line);
    if (presenter_ != nullptr && !presenter_->IsLogEnabled()) {
        presenter_->ShowWarning(line);
    }
}

}  // namespace zell
