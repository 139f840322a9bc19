// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AmplifierFixture.h"

namespace zell::sim {
namespace {

// Checks the text that a trace entry gives for one report exchange, whole and as a shortened
// summary, and the trace that a simulated amplifier builds from such entries. The table pairs
// hand-made entries with both expected texts, and one parameterised test formats them. Two further
// tests drive an amplifier and compare its trace with expected summaries.
struct TraceCase {
    const char* name;
    // The sixth value is the number of payload bytes the summary shows: {0x04, 0x00, 0x00} with 1
    // gives 04. A count above the payload size, such as 12 for two bytes, shows the payload whole,
    // and 0 drops trailing zero bytes but keeps at least one.
    TraceEntry entry;
    std::string line;
    std::string summary;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const TraceCase& c, std::ostream* os) {
    *os << c.name;
}

class TraceLine : public testing::TestWithParam<TraceCase> {};

TEST_P(TraceLine, FormatsWholeAndSummary) {
    const TraceCase& c = GetParam();
    EXPECT_EQ(c.entry.ToString(), c.line);
    EXPECT_EQ(c.entry.Summary(), c.summary);
}

// The last argument turns the case names into test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, TraceLine,
                         testing::Values(TraceCase{"SelectorSet",
                                                   {true, 48, {0x04, 0x00, 0x00}, true, 0, 1},
                                                   "set 48 040000 ok",
                                                   "set 48 04"},
                                         TraceCase{"SubOffsetGet",
                                                   {false, 90, {0x0C, 0x00, 0x00}, true, 0, 2},
                                                   "get 90 0c0000 ok",
                                                   "get 90 0c00"},
                                         TraceCase{"UpperCaseNeverUsed",
                                                   {false, 130, {0xAB, 0xCD}, true, 0, 12},
                                                   "get 130 abcd ok",
                                                   "get 130 abcd"},
                                         TraceCase{"FailedGetHasNoPayload",
                                                   {false, 50, {}, false, 31, 2},
                                                   "get 50 error 31",
                                                   "get 50 error 31"},
                                         TraceCase{"FailedSetKeepsWhatWasSent",
                                                   {true, 32, {0xFF, 0x00}, false, 1117, 1},
                                                   "set 32 ff00 error 1117",
                                                   "set 32 ff error 1117"},
                                         TraceCase{
                                             "UnknownReportTrimsPadding",
                                             {true, 77, {0x01, 0x02, 0x00, 0x00}, false, 31, 0},
                                             "set 77 01020000 error 31",
                                             "set 77 0102 error 31"},
                                         TraceCase{"CrossedWrite",
                                                   {true, 49, {0x01, 0x00}, true, 0, 1, true},
                                                   "set 49 0100 ok crossed",
                                                   "set 49 01 crossed"},
                                         TraceCase{"UnknownReportOfZerosKeepsOneByte",
                                                   {true, 77, {0, 0, 0}, false, 31, 0},
                                                   "set 77 000000 error 31",
                                                   "set 77 00 error 31"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Trace, MixLevelsSummaryHasOneBytePerChannelOfTheModel) {
    for (const AmpVariant& variant : {AmpVariant{}, WithoutUsbInput()}) {
        Amplifier a(variant);
        a.Select({{64, 0}});
        // Selecting the bus is an exchange too; clearing the trace here leaves the mix write as
        // its only entry.
        a.amp.ClearTrace();
        a.Set(65, Bytes(64, 0x80));
        std::string silent;
        for (int ch = 0; ch < variant.ChannelCount(); ++ch) {
            silent += "80";
        }
        EXPECT_EQ(a.amp.TraceSummary(), std::vector<std::string>{"set 65 " + silent});
        // Only the summary is shortened; the entry keeps the full 64 bytes sent.
        EXPECT_EQ(a.amp.Trace().front().payload.size(), 64U);
    }
}

TEST(Trace, ReportsEveryExchangeToItsListenerInOrder) {
    Amplifier a;
    std::vector<std::string> heard;
    a.amp.onExchange = [&](const TraceEntry& e) { heard.push_back(e.Summary()); };
    a.Set(80, {2});
    a.Get(90);
    a.Get(15);
    // The failed read of report 15 is heard as well, in its place after the two that succeeded.
    EXPECT_EQ(heard, (std::vector<std::string>{"set 80 02", "get 90 0000", "get 15 error 31"}));
    EXPECT_EQ(heard, a.amp.TraceSummary());
}

}  // namespace
}  // namespace zell::sim
