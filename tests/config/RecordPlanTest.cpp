// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "RecordPlan.h"

namespace zell {
namespace {

// Expected totals of one plan; bytes is the size of the file that the plan's records fill.
struct VariantCase {
    bool factoryFile;
    int channels;
    std::size_t records;
    std::size_t bytes;
};

void PrintTo(const VariantCase& c, std::ostream* os) {
    *os << (c.factoryFile ? "factory " : "amplifier ") << c.channels << " channels";
}

class PlanSize : public ::testing::TestWithParam<VariantCase> {};

TEST_P(PlanSize, CountsRecordsAndBytes) {
    const VariantCase& c = GetParam();
    const std::vector<PlanStep> plan = BuildRecordPlan(c.factoryFile, c.channels);
    // Each record takes 2 bytes, id and length, plus its payload. For a selector, value is the one
    // byte written, so it adds 1; for other steps, value is itself the payload length.
    const std::size_t bytes = std::accumulate(
        plan.begin(), plan.end(), std::size_t{0},
        [](std::size_t sum, auto s) { return sum + 2 + (s.selector ? 1 : s.value); });
    EXPECT_EQ(plan.size(), c.records);
    EXPECT_EQ(bytes, c.bytes);
}

// Two more channels add 4 records and 16 bytes to either kind of plan, and a factory file adds 21
// records and 144 bytes at both channel counts. A changed plan should keep these rows consistent.
INSTANTIATE_TEST_SUITE_P(Variants, PlanSize,
                         ::testing::Values(VariantCase{false, 9, 53, 246},
                                           VariantCase{false, 11, 57, 262},
                                           VariantCase{true, 9, 74, 390},
                                           VariantCase{true, 11, 78, 406}));

TEST(RecordPlan, SelectorsRunOverEveryChannelBusAndOutput) {
    std::vector<PlanStep> selectors;
    for (const PlanStep& step : BuildRecordPlan(false, 11)) {
        if (step.selector) {
            selectors.push_back(step);
        }
    }
    // The comparison covers order as well: 11 selectors with id 48, then 2 with id 64, then 3 with
    // id 80, 16 in all, each group counting from 0.
    std::vector<PlanStep> expected;
    for (int i = 0; i < 11; ++i) {
        expected.push_back({true, 48, static_cast<std::uint8_t>(i)});
    }
    expected.push_back({true, 64, 0});
    expected.push_back({true, 64, 1});
    for (int o = 0; o < 3; ++o) {
        expected.push_back({true, 80, static_cast<std::uint8_t>(o)});
    }
    EXPECT_EQ(selectors, expected);
}

}  // namespace
}  // namespace zell
