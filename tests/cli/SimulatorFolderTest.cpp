// SPDX-License-Identifier: GPL-3.0-or-later
// Which simulator folders zellctl and zell-ampsim trust: both decide with the same check, and
// each says in one line why it refuses a folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

#include "SimProcess.h"

namespace zell {
namespace {

using testproc::ProgramResult;
using testproc::SimProcess;
using testproc::TempDir;

// Uses lstat so that a link counts by itself, even if its target is gone. A path below something
// that is not a folder makes the call fail and counts as absent.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Both programs get this same environment, so they judge the same folder.
std::vector<std::string> SimOnly(const std::string& folder) {
    return {"ZELL_SIM_DIR=" + folder, "ZELL_DEVICE_BACKEND=sim"};
}

// A folder made untrustworthy, as another user or a mistake could leave it; where the case
// allows, a simulator already serves in it (or behind it).
struct Refused {
    // The path the programs are given, which may be a link and not the folder the simulator was
    // started with.
    std::string folder;
    // Null where no simulator can serve. Otherwise it keeps the process alive for as long as the
    // test holds the Refused.
    std::unique_ptr<SimProcess> serving;
};

// `make` is a function because the scratch folder does not exist yet when the cases are listed;
// the test calls it with the path.
struct FolderCase {
    const char* name;
    std::function<Refused(const std::string& scratch)> make;
    const char* reason;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedFolder : public testing::TestWithParam<FolderCase> {
protected:
    // Outlives the Refused in the test body, so the simulator's handle is gone before the
    // folder's.
    TempDir scratch;
};

// The same `reason` is expected from both programs, but the outcome differs: `list` warns and
// succeeds with no output, while the simulator exits with 1.
TEST_P(RefusedFolder, IsIgnoredByTheToolAndRefusedByTheSimulatorForOneReason) {
    const Refused refused = GetParam().make(scratch.Path());
    const std::string reason = GetParam().reason;

    const ProgramResult list =
        testproc::RunProgram(ZELLCTL_PATH, {"list"}, SimOnly(refused.folder));
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err,
              "zellctl: ignoring simulated amplifiers in " + refused.folder + ": " + reason + "\n");

    // The name gives this simulator a socket of its own, second.sock. The amp.sock of one already
    // serving can then not be mistaken for it in the check below.
    const ProgramResult simulator = testproc::RunProgram(
        testproc::AmpsimProgram(), {"--name", "second"}, SimOnly(refused.folder));
    EXPECT_EQ(simulator.exitCode, 1);
    EXPECT_EQ(simulator.err,
              "zell-ampsim: refusing to use " + refused.folder + ": " + reason + "\n");
    EXPECT_FALSE(Exists(refused.folder + "/second.sock"));

    if (refused.serving) {
        // Named by hand, the amplifier in there is not opened either.
        const ProgramResult get = testproc::RunProgram(
            ZELLCTL_PATH, {"--device", "sim:" + refused.folder + "/amp.sock", "get", "32", "1"},
            SimOnly(refused.folder));
        EXPECT_EQ(get.exitCode, 1);
        EXPECT_EQ(get.err, "Get Report: Open failed: Access is denied. (5)\n");
    }
}

// The order matters: the simulator refuses a folder with mode 0755, so it has to be serving before
// the mode is changed.
Refused OpenToOthers(const std::string& scratch) {
    Refused refused{scratch + "/sims", nullptr};
    refused.serving = std::make_unique<SimProcess>(refused.folder, std::vector<std::string>{});
    EXPECT_EQ(::chmod(refused.folder.c_str(), 0755), 0);
    return refused;
}

// The folder behind the link is acceptable and the simulator runs in it under its real path. What
// gets refused is reaching it through the link.
Refused LinkToAPrivateFolder(const std::string& scratch) {
    Refused refused{scratch + "/link", nullptr};
    refused.serving = std::make_unique<SimProcess>(scratch + "/real", std::vector<std::string>{});
    EXPECT_EQ(::symlink((scratch + "/real").c_str(), refused.folder.c_str()), 0);
    return refused;
}

Refused File(const std::string& scratch) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the programs look at it.
    std::ofstream(scratch + "/sims") << "not a folder";
    return {scratch + "/sims", nullptr};
}

// The mode in the first reason is the one OpenToOthers sets; change them together.
INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedFolder,
    testing::Values(FolderCase{"OpenToOthers", OpenToOthers,
                               "it is accessible to other users (mode 0755, needs 0700)"},
                    FolderCase{"LinkToAPrivateFolder", LinkToAPrivateFolder,
                               "it is a symbolic link"},
                    FolderCase{"File", File, "it is not a folder"}),
    [](const testing::TestParamInfo<FolderCase>& row) { return std::string(row.param.name); });

// The folder passes the check here and one socket in it does not. That socket is skipped silently:
// no row, no warning and exit code 0, unlike a refused folder, which is reported.
TEST(SimulatorFolder, ASocketOfAnotherUserIsNoAmplifier) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a socket to another user needs root";
    }
    const TempDir folder;
    const SimProcess sim(folder.Path(), {});
    // Changes the socket's owner and leaves the folder's alone, so the folder's own check cannot
    // be what hides the amplifier.
    ASSERT_EQ(::lchown((folder.Path() + "/amp.sock").c_str(), 4242, 4242), 0);
    const ProgramResult list = testproc::RunProgram(ZELLCTL_PATH, {"list"}, SimOnly(folder.Path()));
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err, "");
}

// Without a runtime folder both programs use the user's home, never a fixed name under /tmp
// that another user could create first.
TEST(SimulatorFolder, WithoutARuntimeFolderBothUseOneInTheHome) {
    // Stands in for the home, so the test does not touch the real one.
    const TempDir home;
    const std::vector<std::string> environment{
        "ZELL_SIM_DIR=", "XDG_RUNTIME_DIR=", "HOME=" + home.Path(), "ZELL_DEVICE_BACKEND=sim"};
    const std::string folder = home.Path() + "/.cache/zell-ampsim";
    const SimProcess sim("", {}, environment);
    ASSERT_EQ(sim.FirstLine(), "sim:" + folder + "/amp.sock");
    // The home starts empty, so `.cache` has to be created as well, and it must be as private as
    // the folder inside it.
    for (const std::string& made : {home.Path() + "/.cache", folder}) {
        struct stat info {};
        ASSERT_EQ(::lstat(made.c_str(), &info), 0);
        // The mask drops the file type bits and leaves the permissions.
        EXPECT_EQ(info.st_mode & 0777, 0700U) << made;
    }
    // Run with the same environment, `list` has to arrive at the same folder unaided to find the
    // simulator.
    const ProgramResult list = testproc::RunProgram(ZELLCTL_PATH, {"list"}, environment);
    EXPECT_EQ(list.out.rfind(sim.FirstLine() + " ", 0), 0U) << list.out;
}

}  // namespace
}  // namespace zell
