// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "FileFixture.h"
#include "device/ErrorCodes.h"

namespace zell {
namespace {

using Lines = std::vector<std::string>;

using SaveConfigurationFile = FileFixture;

TEST_F(SaveConfigurationFile, WritesTheCaptureAndReplacesAnExistingFile) {
    WriteFile(target, OLD_CONTENT);

    const FileOutcome outcome = Save(target);

    EXPECT_EQ(Describe(outcome), "ok step=GenericGetReport detail=[] code=0");
    EXPECT_EQ(ReadFile(target), FromHexRecords(CONFIGURED_FILE_RECORDS));
    EXPECT_EQ(folder.Names(), Lines{"amp.ampcfg"});
}

TEST_F(SaveConfigurationFile, FactoryFileHoldsTheFactoryRecords) {
    EXPECT_TRUE(Save(target, true).ok);
    EXPECT_EQ(ReadFile(target).size(), 390u);
}

TEST_F(SaveConfigurationFile, NewFileGetsTheUsualModeAndAnExistingOneKeepsItsOwn) {
    const mode_t previous = ::umask(022);
    EXPECT_TRUE(Save(target).ok);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    ::chmod(target.c_str(), 0600);
    EXPECT_TRUE(Save(target).ok);
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ::umask(previous);
}

TEST_F(SaveConfigurationFile, ThroughASymbolicLinkWritesTheFileItPointsTo) {
    const std::string real = folder.File("real.ampcfg");
    WriteFile(real, OLD_CONTENT);
    fs::create_symlink(real, target);

    EXPECT_TRUE(Save(target).ok);

    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(ReadFile(real), FromHexRecords(CONFIGURED_FILE_RECORDS));
}

class SaveFailingExchange : public FileFixture, public ::testing::WithParamInterface<int> {};

// Record 10 is a selector write: it is reported as GenericGetReport as well.
TEST_P(SaveFailingExchange, LeavesTheExistingFileAndNoLeftovers) {
    WriteFile(target, OLD_CONTENT);
    connected.amp.FailAt(GetParam(), ERROR_DEVICE_NOT_CONNECTED);

    const FileOutcome outcome = Save(target);

    EXPECT_EQ(Describe(outcome), "failed step=GenericGetReport detail=[] code=1167");
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(ReadFile(target), OLD_CONTENT);
    EXPECT_EQ(folder.Names(), Lines{"amp.ampcfg"});
}

INSTANTIATE_TEST_SUITE_P(Exchanges, SaveFailingExchange, ::testing::Values(1, 10, 53));

TEST_F(SaveConfigurationFile, FailedFirstExchangeLeavesNoFileBehind) {
    connected.amp.FailAt(1);
    EXPECT_FALSE(Save(target).ok);
    EXPECT_TRUE(folder.Names().empty());
}

struct RefusedTargetCase {
    std::string name;
    std::string detail;  // %P: the target's path
    ErrorCode code;
};

void PrintTo(const RefusedTargetCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveRefusedTarget : public FileFixture,
                          public ::testing::WithParamInterface<RefusedTargetCase> {};

// Nothing is created, and what stands at the target stays what it is.
TEST_P(SaveRefusedTarget, FailsAtOpenAndChangesNothing) {
    const RefusedTargetCase& c = GetParam();
    std::string path = target;
    if (c.name == "MissingFolder") {
        path = folder.File("missing/amp.ampcfg");
    } else if (c.name == "Fifo") {
        ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    } else if (c.name == "Directory") {
        fs::create_directory(target);
    } else if (c.name == "EmptyPath") {
        path = "";
    }
    const Lines before = folder.Names();

    const FileOutcome outcome = Save(path);

    EXPECT_EQ(Describe(outcome), "failed step=Open detail=[" + WithPath(c.detail, path) +
                                     "] code=" + std::to_string(c.code));
    EXPECT_EQ(folder.Names(), before);
    EXPECT_TRUE(connected.Trace().empty());
    if (c.name == "Fifo") {
        EXPECT_TRUE(fs::is_fifo(target));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveRefusedTarget,
    ::testing::Values(
        RefusedTargetCase{"MissingFolder", "  Unable to create file: %P was not found.",
                          ERROR_FILE_NOT_FOUND},
        RefusedTargetCase{"Fifo", "  Unable to create file: %P is not a regular file.",
                          ERROR_OPEN_FAILED},
        RefusedTargetCase{"Directory", "  Unable to create file: Access to %P was denied.",
                          ERROR_ACCESS_DENIED},
        RefusedTargetCase{"EmptyPath", "  Unable to create file: an unnamed file was not found.",
                          ERROR_PATH_NOT_FOUND}),
    [](const auto& info) { return info.param.name; });

// The checks run in a forked child (the process limits and identities below must not reach
// the other tests); the child exits 0 when the outcome is the expected one.
void ExpectOutcomeInChild(const FileOutcome& outcome, const std::string& expected) {
    const std::string got = Describe(outcome);
    if (got != expected) {
        std::cerr << "got      " << got << "\nexpected " << expected << std::endl;
        std::_Exit(1);
    }
    std::_Exit(0);
}

using SaveConfigurationFileDeathTest = FileFixture;

// A folder the user may not write to: as root, permissions do not apply, so the child gives
// up root first.
TEST_F(SaveConfigurationFileDeathTest, FolderWithoutWriteAccessFailsAtOpen) {
    WriteFile(target, OLD_CONTENT);
    ::chmod(folder.Path().c_str(), 0755);
    const std::string expected = "failed step=Open detail=[  Unable to create file: Access to " +
                                 target + " was denied.] code=5";
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(2);
            }
            ::chmod(folder.Path().c_str(), 0555);
            ExpectOutcomeInChild(Save(target), expected);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(target), OLD_CONTENT);
    EXPECT_EQ(folder.Names(), Lines{"amp.ampcfg"});
}

void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

struct FullDiskCase {
    std::string name;
    rlim_t limit;  // bytes the child may write to a file
    std::string detail;
    ErrorCode code;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFullDiskDeathTest : public FileFixture,
                              public ::testing::WithParamInterface<FullDiskCase> {};

// A file size limit makes the kernel refuse writes for real: a record cut by the limit is a
// short write (disk full, no system code); a record that starts at the limit fails with EFBIG.
TEST_P(SaveFullDiskDeathTest, FailsAtWriteAndLeavesTheExistingFile) {
    const FullDiskCase& c = GetParam();
    WriteFile(target, OLD_CONTENT);
    const std::string expected = "failed step=Write detail=[" + WithPath(c.detail, target) +
                                 "] code=" + std::to_string(c.code);
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            LimitFileSize(c.limit);
            ExpectOutcomeInChild(Save(target), expected);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(target), OLD_CONTENT);
    EXPECT_EQ(folder.Names(), Lines{"amp.ampcfg"});
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SaveFullDiskDeathTest,
    ::testing::Values(
        // The first records are 3 bytes each: 10 bytes cut the fourth one.
        FullDiskCase{"ShortWrite", 10,
                     "  Unable to save configuration: Disk full while accessing %P.",
                     ERROR_CODE_NONE},
        FullDiskCase{"FileSizeLimit", 9,
                     "  Unable to save configuration: An unknown error occurred while "
                     "accessing %P.",
                     ERROR_FILE_TOO_LARGE}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zell
