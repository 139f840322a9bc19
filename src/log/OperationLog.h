// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The operation log: one line for every action that talked to the amplifier, at most
// LOG_MAX_LINES lines, oldest dropped first. The window shows it through a LogPresenter.
namespace zell {

inline constexpr int LOG_MAX_LINES = 100;

// Where the log appears. The window implements it with its log control and warning box; the
// command-line tool with its standard error.
class LogPresenter {
public:
    virtual ~LogPresenter() = default;

    // The whole log text has changed; `scrollLines` is how far to scroll down so that the newest
    // line is at the top of the view.
    virtual void ShowLogText(const std::string& text, int scrollLines) = 0;

    // Whether the log control is enabled (the user has chosen to see the log).
    virtual bool IsLogEnabled() const = 0;

    // A modal warning with the failure line; returns when the user has closed it.
    virtual void ShowWarning(const std::string& line) = 0;
};

class OperationLog {
public:
    explicit OperationLog(LogPresenter* presenter = nullptr) : presenter_(presenter) {}

    void SetPresenter(LogPresenter* presenter) { presenter_ = presenter; }

    // Appends one entry, which may hold line breaks; each line counts towards the limit.
    void AppendLogText(std::string_view text);

    // Reports the outcome of one action. Reads the thread's last error first, so it must follow
    // the exchange it reports directly. On failure with the log hidden it raises the warning,
    // which may run a nested event loop: callers must not rely on the session afterwards.
    void LogResult(bool ok, std::string_view label, std::string_view stepName);

    const std::string& Text() const { return logText_; }
    int LineCount() const { return logLineCount_; }

private:
    LogPresenter* presenter_;
    std::string logText_;  // lines separated by CR LF, none after the last
    int logLineCount_ = 0;
};

// The failure line of LogResult for `code`: "<label>: <step> failed: <text> (<code>)", the code
// shown as a signed number. A code without text shows "Unknown error".
std::string FormatFailureLine(std::string_view label, std::string_view stepName,
                              std::uint32_t code);

}  // namespace zell
