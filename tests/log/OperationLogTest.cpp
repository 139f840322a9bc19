// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/ErrorCodes.h"
#include "log/OperationLog.h"

namespace zell {
namespace {

// Records what the window would show.
struct RecordingPresenter : LogPresenter {
    bool enabled = false;
    std::string shown;
    // Starts at a value no test expects, so a scroll of 0 proves that ShowLogText was called.
    int scroll = -1;
    std::vector<std::string> warnings;

    void ShowLogText(const std::string& text, int scrollLines) override {
        shown = text;
        scroll = scrollLines;
    }
    bool IsLogEnabled() const override { return enabled; }
    // Collects the warnings instead of keeping the last, so a repeated one would fail the
    // comparison.
    void ShowWarning(const std::string& line) override { warnings.push_back(line); }
};

// Builds the expected log text: the numbers joined by CR LF with none at the end, so Lines(2, 4)
// is "2\r\n3\r\n4".
std::string Lines(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) {
        text += (i == first ? "" : "\r\n") + std::to_string(i);
    }
    return text;
}

// The step name is passed in but appears only in failure lines.
TEST(OperationLog, SuccessLineRaisesNoWarning) {
    RecordingPresenter presenter;
    OperationLog log(&presenter);
    log.LogResult(true, "Set Master Volume", "GenericSetReport");
    EXPECT_EQ(log.Text(), "Set Master Volume successful");
    EXPECT_EQ(presenter.shown, log.Text());
    EXPECT_EQ(presenter.scroll, 0);
    EXPECT_TRUE(presenter.warnings.empty());
}

struct FailureCase {
    ErrorCode code;
    bool logShown;
    std::string expectedLine;
};

// The line is the same whether the log is shown or not; only the warning depends on it. With the
// log hidden the user would not see the line, so it must be raised exactly once.
class OperationLogFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(OperationLogFailure, LineAndWarning) {
    const FailureCase& c = GetParam();
    RecordingPresenter presenter;
    presenter.enabled = c.logShown;
    OperationLog log(&presenter);
    // LogResult is not given the code but takes it from the last error, so this must come directly
    // before the call.
    SetLastError(c.code);
    log.LogResult(false, "Set Master Volume", "GenericSetReport");
    EXPECT_EQ(log.Text(), c.expectedLine);
    if (c.logShown) {
        EXPECT_TRUE(presenter.warnings.empty());
    } else {
        EXPECT_EQ(presenter.warnings, std::vector<std::string>{c.expectedLine});
    }
}

// Codes are printed as signed 32-bit numbers: 0x80070005 is 2147942405, less 4294967296 gives
// -2147024891.
INSTANTIATE_TEST_SUITE_P(
    Codes, OperationLogFailure,
    testing::Values(
        FailureCase{1784, false,
                    "Set Master Volume: GenericSetReport failed: The supplied user buffer is not "
                    "valid for the requested operation. (1784)"},
        FailureCase{1784, true,
                    "Set Master Volume: GenericSetReport failed: The supplied user buffer is not "
                    "valid for the requested operation. (1784)"},
        // A result code wrapping system error 5 is looked up as 5 and printed as it came.
        FailureCase{0x80070005U, false,
                    "Set Master Volume: GenericSetReport failed: Access is denied. (-2147024891)"},
        // A short file write has no system code: the line stays readable.
        FailureCase{ERROR_CODE_NONE, true,
                    "Set Master Volume: GenericSetReport failed: Unknown error (-1)"}));

TEST(OperationLog, KeepsTheNewestHundredLines) {
    RecordingPresenter presenter;
    OperationLog log(&presenter);
    for (int i = 1; i <= 101; ++i) {
        log.AppendLogText(std::to_string(i));
    }
    EXPECT_EQ(log.Text(), Lines(2, 101));
    for (int i = 102; i <= 150; ++i) {
        log.AppendLogText(std::to_string(i));
    }
    EXPECT_EQ(log.Text(), Lines(51, 150));
    EXPECT_EQ(log.LineCount(), 100);
    EXPECT_EQ(presenter.scroll, 99);
}

// The limit counts lines, not entries: 100 plus 3 makes 103, so the oldest three go. Breaks inside
// an entry stay "\n", while entries are joined by "\r\n". The log also works here without a
// presenter.
TEST(OperationLog, MultiLineEntryCountsEachLine) {
    OperationLog log;
    for (int i = 1; i <= 100; ++i) {
        log.AppendLogText(std::to_string(i));
    }
    log.AppendLogText("a\nb\nc");
    EXPECT_EQ(log.LineCount(), 100);
    EXPECT_EQ(log.Text(), Lines(4, 100) + "\r\na\nb\nc");
}

}  // namespace
}  // namespace zell
