// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs writing paired settings to one simulated amplifier at the same time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ServedAmplifier.h"

namespace zell {
namespace {

using namespace std::chrono_literals;
using namespace testproc;

constexpr int WRITES = 1000;

// Program A writes Input 1/2's mute (48 <- 0, 49; 48 <- 1, 49), program B the analog pair's
// (48 <- 2, 49; 48 <- 3, 49), 1000 times each, starting together. Without turns, A's mute
// lands on a channel B has just selected.
TEST_F(ServedAmplifier, TwoProgramsWritingPairsAtOnceNeverCross) {
    const std::string trace = dir.Path() + "/trace.log";
    Start({"--trace", trace});
    const auto start = std::chrono::duration_cast<std::chrono::milliseconds>(
                           (std::chrono::system_clock::now() + 1s).time_since_epoch())
                           .count();
    const std::vector<std::string> environment{"ZELL_SIM_DIR=" + dir.Path(),
                                               "ZELL_DEVICE_BACKEND=sim"};
    const auto run = [&](const char* pair, const char* last, ProgramResult& result) {
        result = RunProgram(
            ZELL_PAIRED_WRITER_PATH,
            {"sim:" + SocketPath(), pair, std::to_string(WRITES), std::to_string(start), last},
            environment, 60s);
    };
    ProgramResult a;
    ProgramResult b;
    std::thread first(run, "input12", "on", std::ref(a));
    std::thread second(run, "analog", "off", std::ref(b));
    first.join();
    second.join();
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(b.exitCode, 0) << b.err;

    const std::vector<std::string> lines = Lines(trace);
    const auto count = [&](const std::string& needle) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(needle) != std::string::npos;
        });
    };
    EXPECT_EQ(count("set "), 2 * WRITES * 4);
    EXPECT_EQ(count(" crossed"), 0);

    // What each program wrote last, on both channels of its pair; nothing on the others.
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    std::vector<Bytes> mutes;
    for (std::uint8_t channel = 0; channel < 5; ++channel) {
        ASSERT_TRUE(Set(session.get(), 48, {channel}));
        mutes.push_back(Get(session.get(), 49, 1));
    }
    EXPECT_EQ(mutes, (std::vector<Bytes>{{1}, {1}, {0}, {0}, {0}}));
}

}  // namespace
}  // namespace zell
