// SPDX-License-Identifier: GPL-3.0-or-later
// The zellctl program against a zell-ampsim process, as a person at a shell uses them.
#include <gtest/gtest.h>

#include <cstdio>

#include "SimProcess.h"
#include "zell/BuildConfig.h"

namespace zell {
namespace {

using testproc::ProgramResult;
using testproc::SimProcess;
using testproc::TempDir;

class ZellctlWithSimulator : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& args) {
        sim = std::make_unique<SimProcess>(dir.Path(), args);
        ASSERT_EQ(sim->FirstLine(), "sim:" + dir.Path() + "/amp.sock");
    }

    ProgramResult Zellctl(const std::vector<std::string>& args) {
        return testproc::RunProgram(ZELLCTL_PATH, args,
                                    {"ZELL_SIM_DIR=" + dir.Path(), "ZELL_DEVICE_BACKEND=sim"});
    }

    TempDir dir;
    std::unique_ptr<SimProcess> sim;
};

TEST_F(ZellctlWithSimulator, ListPrintsPathIdsAndModel) {
    Start({});
    char ids[16];
    std::snprintf(ids, sizeof ids, "%04x:10c2", AMP_USB_VENDOR_ID);
    const ProgramResult r = Zellctl({"list"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, sim->FirstLine() + " " + ids + " with USB input\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(ZellctlWithSimulator, SetThenGetRoundTrips) {
    Start({});
    const ProgramResult set = Zellctl({"set", "130", "5a454c4c"});
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_EQ(set.out + set.err, "");
    const ProgramResult get = Zellctl({"--device", sim->FirstLine(), "get", "130", "6"});
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.out, "5a454c4c0000\n");
    EXPECT_EQ(get.err, "");
}

TEST_F(ZellctlWithSimulator, DeviceFailurePrintsTheFailureLineAndExitsWith1) {
    Start({"--fail-at", "1"});
    const ProgramResult r = Zellctl({"get", "32", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "Get Report: GenericGetReport failed: The request could not be performed because "
              "of an I/O device error. (1117)\n");
}

TEST_F(ZellctlWithSimulator, WithoutSimulatorListIsEmptyAndGetFails) {
    const ProgramResult list = Zellctl({"list"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "");
    const ProgramResult get = Zellctl({"get", "32", "1"});
    EXPECT_EQ(get.exitCode, 1);
    EXPECT_EQ(get.err.rfind("Get Report: FindHidDevice failed: ", 0), 0u) << get.err;
}

TEST_F(ZellctlWithSimulator, BadArgumentsExitWith2) {
    const ProgramResult r = Zellctl({"get", "32"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Usage: zellctl"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace zell
