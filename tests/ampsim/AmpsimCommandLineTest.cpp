// SPDX-License-Identifier: GPL-3.0-or-later
// zell-ampsim's command line and the folder it publishes in.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ServedAmplifier.h"

namespace zell {
namespace {

using namespace std::chrono_literals;
using namespace testproc;

// Mode 0755 lets the group and others list and enter the folder. The simulator has to end with 1,
// the code for a failed start as opposed to the 2 for bad arguments, and leave no socket behind.
TEST(SimulatorDirectory, OneOpenToOthersIsRefused) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const ProgramResult result =
        RunProgram(testproc::AmpsimProgram(), {}, {"ZELL_SIM_DIR=" + dir.Path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("accessible to other users"), std::string::npos) << result.err;
    EXPECT_FALSE(Exists(dir.Path() + "/amp.sock"));
}

TEST(SimulatorDirectory, AMissingOneIsCreatedPrivate) {
    TempDir dir;
    const std::string inner = dir.Path() + "/sims";
    SimProcess sim(inner, {});
    // Checked before the folder is looked at: the simulator has named its socket by then, so the
    // folder it had to make exists.
    ASSERT_EQ(sim.FirstLine(), "sim:" + inner + "/amp.sock");
    struct stat info {};
    ASSERT_EQ(::stat(inner.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode, leaving the permissions alone to compare:
    // everything for the owner, nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0700U);
}

// Each parameter is one whole argument list for a run of its own.
class BadArguments : public ::testing::TestWithParam<std::vector<std::string>> {};

// The usage has to go to the error stream, with standard output left empty, so that a script
// reading the socket's name from there gets no stray text. The missing socket shows that the
// arguments are turned down before anything is published.
TEST_P(BadArguments, PrintTheUsageAndExitWith2) {
    TempDir dir;
    const ProgramResult result =
        RunProgram(testproc::AmpsimProgram(), GetParam(), {"ZELL_SIM_DIR=" + dir.Path()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("Usage: zell-ampsim"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(Exists(dir.Path() + "/amp.sock"));
}

// The cases cover an unknown option, an option without its value, a flag given one, and values of
// the wrong form. Others lie outside a range: 256 does not fit a byte, the model name has 13
// characters, and a count of 0 or -1 is too low. The name with "../" would lead out of the folder.
INSTANTIATE_TEST_SUITE_P(Options, BadArguments,
                         ::testing::Values(std::vector<std::string>{"--bogus"},
                                           std::vector<std::string>{"--product", "0x1234"},
                                           std::vector<std::string>{"--product"},
                                           std::vector<std::string>{"--report-length", "1"},
                                           std::vector<std::string>{"--firmware", "1"},
                                           std::vector<std::string>{"--firmware", "1.256"},
                                           std::vector<std::string>{"--model-name",
                                                                    "THIRTEEN-CHAR"},
                                           std::vector<std::string>{"--name", "../escape"},
                                           std::vector<std::string>{"--serial", "has space"},
                                           std::vector<std::string>{"--fail-at", "0"},
                                           std::vector<std::string>{"--fail-at", "2:x"},
                                           std::vector<std::string>{"--fail-at", "2:0x"},
                                           std::vector<std::string>{"--vanish-after", "-1"},
                                           std::vector<std::string>{"--latency-ms", "fast"},
                                           std::vector<std::string>{"--answer-as-report", "256"},
                                           std::vector<std::string>{"--no-network=yes"}));

TEST(Help, PrintsTheUsageAndExitsWith0) {
    const ProgramResult result = RunProgram(testproc::AmpsimProgram(), {"--help"}, {});
    EXPECT_EQ(result.exitCode, 0);
    // rfind() from position 0 can match only at the very start, so nothing may come before the
    // usage. Help that was asked for goes to standard output, unlike the usage printed for bad
    // arguments.
    EXPECT_EQ(result.out.rfind("Usage: zell-ampsim", 0), 0U) << result.out;
}

}  // namespace
}  // namespace zell
