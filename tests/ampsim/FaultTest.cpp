// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>

#include "AmplifierFixture.h"

namespace zell::sim {
namespace {

// These tests arm faults directly on the in-process amplifier model, run a short series of
// exchanges and check the error codes, the state and the trace. The counting starts when a fault
// is armed, and a failing exchange must be traced without changing a setting. A vanished device
// goes on refusing until Reappear, and the latency test times two exchanges against a minimum.
struct FailAtCase {
    const char* name;
    int n;
    // Empty selects the one-argument FailAt, whose default code the row then gives as expected.
    std::optional<ErrorCode> code;
    ErrorCode expected;
};

void PrintTo(const FailAtCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingAt : public testing::TestWithParam<FailAtCase> {};

TEST_P(FailingAt, OnlyTheNthExchangeFailsAndChangesNothing) {
    const FailAtCase& c = GetParam();
    Amplifier a;
    a.Get(32);  // exchanges before the fault was armed do not count
    if (c.code) {
        a.amp.FailAt(c.n, *c.code);
    } else {
        a.amp.FailAt(c.n);
    }
    // Each write carries a different volume, so a failed write that took effect anyway would show.
    // Going on to the fourth exchange proves that the fault at 1 or 3 is not repeated.
    for (int i = 1; i <= 4; ++i) {
        const std::int8_t before = a.amp.State().masterVolume;
        const ErrorCode error = a.Set(32, {static_cast<std::uint8_t>(i)});
        EXPECT_EQ(error, i == c.n ? c.expected : ERROR_SUCCESS) << "exchange " << i;
        EXPECT_EQ(a.amp.State().masterVolume, i == c.n ? before : i) << "exchange " << i;
    }
    // Entry 0 is the read made before arming, so exchange n sits at index n. For n = 3 the line is
    // "set 32 03 error 31".
    EXPECT_EQ(a.amp.Trace()[c.n].Summary(),
              "set 32 0" + std::to_string(c.n) + " error " + std::to_string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingAt,
                         testing::Values(FailAtCase{"FirstDefaultCode", 1, {}, ERROR_IO_DEVICE},
                                         FailAtCase{"ThirdWithStall", 3, ERROR_GEN_FAILURE,
                                                    ERROR_GEN_FAILURE}),
                         [](const auto& row) { return std::string(row.param.name); });

class VanishingAfter : public testing::TestWithParam<int> {};

TEST_P(VanishingAfter, TheNextExchangeFailsAndTheDeviceStaysAway) {
    const int k = GetParam();
    Amplifier a;
    // The count is of exchanges that still succeed; with 0 the very next one fails.
    a.amp.VanishAfter(k);
    for (int i = 0; i < k; ++i) {
        EXPECT_EQ(a.Set(33, {1}), ERROR_SUCCESS);
    }
    // Read while the device is still present, because vanishing changes it.
    const std::uint64_t incarnation = a.amp.Incarnation();
    EXPECT_EQ(a.Set(33, {0}), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_FALSE(a.amp.Present());
    EXPECT_NE(a.amp.Incarnation(), incarnation);
    // Refused like the one before, but not traced. For k = 2 the trace therefore holds two
    // successes and one failure, three entries.
    EXPECT_EQ(a.Set(33, {0}), ERROR_DEVICE_NOT_CONNECTED);
    // The failing exchange is the last the device saw.
    ASSERT_EQ(a.amp.Trace().size(), static_cast<std::size_t>(k + 1));
    EXPECT_EQ(a.amp.Trace().back().code, ERROR_DEVICE_NOT_CONNECTED);

    a.amp.Reappear();
    EXPECT_EQ(a.Set(33, {0}), ERROR_SUCCESS);
    EXPECT_EQ(a.Set(33, {0}), ERROR_SUCCESS);  // re-plugged, the countdown is spent
}

INSTANTIATE_TEST_SUITE_P(Faults, VanishingAfter, testing::Values(0, 2));

TEST(Latency, DelaysEveryAnswer) {
    using namespace std::chrono;
    Amplifier a;
    a.amp.SetLatency(milliseconds(5));
    const auto start = steady_clock::now();
    a.Get(32);
    a.Set(32, {0});
    // Two exchanges at 5 ms each must take at least 10 ms.
    EXPECT_GE(steady_clock::now() - start, milliseconds(10));
}

}  // namespace
}  // namespace zell::sim
