// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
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
    EXPECT_EQ(ReadFile(target).size(), 390U);
}

struct ModeCase {
    std::string name;
    std::optional<mode_t> existing;  // the mode of the file saved over; none: a new file
    mode_t final;                    // with the umask 022
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveModes : public FileFixture, public ::testing::WithParamInterface<ModeCase> {};

// Other users must not read a private configuration while it is being written: the new file is
// the user's alone until it is complete, and only then gets the mode it ends with.
TEST_P(SaveModes, NewFileIsPrivateUntilItIsComplete) {
    const ModeCase& c = GetParam();
    const mode_t previousUmask = ::umask(022);
    if (c.existing) {
        WriteFile(target, OLD_CONTENT);
        ::chmod(target.c_str(), *c.existing);
    }
    std::set<mode_t> seenWhileSaving;
    const PauseFunction lookAtTheFolder = [&](std::chrono::milliseconds) {
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            struct stat info {};
            if (entry.path().filename().string().starts_with(".zellconfig-") &&
                ::stat(entry.path().c_str(), &info) == 0) {
                seenWhileSaving.insert(info.st_mode & 07777);
            }
        }
        return true;
    };

    const FileOutcome outcome =
        SaveConfiguration(connected.session.get(), target, false, 9, lookAtTheFolder);
    ::umask(previousUmask);

    EXPECT_TRUE(outcome.ok) << Describe(outcome);
    EXPECT_EQ(seenWhileSaving, std::set<mode_t>{0600});
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.final);
    EXPECT_EQ(folder.Names(), Lines{"amp.ampcfg"});
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveModes,
                         ::testing::Values(ModeCase{"NewFile", std::nullopt, 0644},
                                           ModeCase{"PrivateFile", 0600, 0600},
                                           ModeCase{"GroupReadableFile", 0640, 0640}),
                         [](const auto& row) { return row.param.name; });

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

// A pause that asks to stop (the user's Cancel, a signal to zellctl) ends the save as a failed
// one: nothing is saved, and a file saved over stays as it was.
TEST_F(SaveConfigurationFile, StoppedSaveSavesNothing) {
    PauseRecorder stopAtFive;
    stopAtFive.stopAt = 5;
    const FileOutcome outcome =
        SaveConfiguration(connected.session.get(), target, false, 9, stopAtFive.Function());
    EXPECT_EQ(Describe(outcome), "failed step=GenericGetReport detail=[] code=1223");
    EXPECT_EQ(connected.Trace().size(), 5U);
    EXPECT_TRUE(folder.Names().empty());

    WriteFile(target, OLD_CONTENT);
    stopAtFive.pauses.clear();
    EXPECT_FALSE(
        SaveConfiguration(connected.session.get(), target, false, 9, stopAtFive.Function()).ok);
    EXPECT_EQ(ReadFile(target), OLD_CONTENT);
    EXPECT_EQ(folder.Names(), Lines{"amp.ampcfg"});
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
    [](const auto& row) { return row.param.name; });

// The checks run in a forked child (the process limits and identities below must not reach
// the other tests); the child exits 0 when the outcome is the expected one and `alsoTrue` holds.
void ExpectOutcomeInChild(const FileOutcome& outcome, const std::string& expected,
                          bool alsoTrue = true) {
    const std::string got = Describe(outcome);
    if (got != expected) {
        std::cerr << "got      " << got << "\nexpected " << expected << std::endl;
        std::_Exit(1);
    }
    std::_Exit(alsoTrue ? 0 : 3);
}

// When the tests run as root, permissions do not apply to them: the child that saves is then
// this user, and the files of someone else belong to the other.
constexpr uid_t NOBODY = 65534;
constexpr uid_t SOMEONE_ELSE = 65533;

uid_t TheUser() {
    return ::geteuid() == 0 ? NOBODY : ::geteuid();
}

bool BecomeTheUser() {
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0);
}

// Files laid out for a user who saves: folders and files with chosen owners and modes.
class SaveAsTheUser : public FileFixture {
protected:
    void SetUp() override { ::chmod(folder.Path().c_str(), 0755); }

    std::string Folder(const std::string& name, uid_t owner, mode_t mode) {
        std::string path = folder.File(name);
        fs::create_directory(path);
        Own(path, owner);
        ::chmod(path.c_str(), mode);
        return path;
    }
    void Place(const std::string& path, uid_t owner, mode_t mode) {
        WriteFile(path, OLD_CONTENT);
        Own(path, owner);
        ::chmod(path.c_str(), mode);
    }
    void PlantLink(const std::string& link, const std::string& to, uid_t owner) {
        fs::create_symlink(to, link);
        EXPECT_EQ(::lchown(link.c_str(), owner, owner), 0);
    }
    // Temporary files a save left anywhere under the test's folder.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with(".zellconfig-")) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

private:
    static void Own(const std::string& path, uid_t owner) {
        EXPECT_EQ(::chown(path.c_str(), owner, owner), 0) << path;
    }
};

struct RefusedCase {
    std::string name;
    bool needsSomeoneElse;  // only root can plant another user's files
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveRefusedByTheSystem : public SaveAsTheUser,
                               public ::testing::WithParamInterface<RefusedCase> {};

// A save succeeds exactly where writing into the file from a shell would: what the user may not
// write is refused at the create step, before the amplifier is read, and stays as it was.
TEST_P(SaveRefusedByTheSystem, FailsAtOpenBeforeReadingTheAmplifier) {
    const RefusedCase& c = GetParam();
    if (c.needsSomeoneElse && ::geteuid() != 0) {
        GTEST_SKIP() << "planting another user's files needs root";
    }
    std::string path;
    std::string victim;  // the file that must stay as it was
    if (c.name == "ReadOnlyFile") {
        path = victim = Folder("own", TheUser(), 0755) + "/amp.ampcfg";
        Place(path, TheUser(), 0444);
    } else if (c.name == "SomeoneElsesFile") {
        path = victim = Folder("own", TheUser(), 0755) + "/amp.ampcfg";
        Place(path, SOMEONE_ELSE, 0644);
    } else if (c.name == "LinkPlantedInSharedFolder") {
        victim = Folder("own", TheUser(), 0755) + "/amp.ampcfg";
        Place(victim, TheUser(), 0644);
        path = Folder("shared", 0, 01777) + "/amp.ampcfg";
        PlantLink(path, victim, SOMEONE_ELSE);
    } else if (c.name == "FilePlantedInSharedFolder") {
        path = victim = Folder("shared", 0, 01777) + "/amp.ampcfg";
        Place(path, SOMEONE_ELSE, 0666);
    } else if (c.name == "SecondNameOfOwnFileInSharedFolder") {
        // Whoever made the second name could have made it for any file of the user's.
        victim = Folder("own", TheUser(), 0755) + "/amp.ampcfg";
        Place(victim, TheUser(), 0644);
        path = Folder("shared", TheUser(), 01777) + "/amp.ampcfg";
        fs::create_hard_link(victim, path);
    }
    const std::string expected = "failed step=Open detail=[  Unable to create file: Access to " +
                                 path + " was denied.] code=5";

    EXPECT_EXIT(
        {
            if (!BecomeTheUser()) {
                std::_Exit(2);
            }
            ExpectOutcomeInChild(Save(path), expected, connected.Trace().empty());
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(victim), OLD_CONTENT);
    EXPECT_TRUE(Leftovers().empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveRefusedByTheSystem,
                         ::testing::Values(RefusedCase{"ReadOnlyFile", false},
                                           RefusedCase{"SomeoneElsesFile", true},
                                           RefusedCase{"LinkPlantedInSharedFolder", true},
                                           RefusedCase{"FilePlantedInSharedFolder", true},
                                           RefusedCase{"SecondNameOfOwnFileInSharedFolder", false}),
                         [](const auto& row) { return row.param.name; });

// A link that names a file not yet there: the file is created, as editors do, and the link stays.
TEST_F(SaveAsTheUser, DanglingLinkGetsItsFileCreated) {
    const std::string own = Folder("own", TheUser(), 0755);
    const std::string link = own + "/amp.ampcfg";
    PlantLink(link, "real.ampcfg", TheUser());

    EXPECT_EXIT(
        {
            if (!BecomeTheUser()) {
                std::_Exit(2);
            }
            ExpectOutcomeInChild(Save(link), "ok step=GenericGetReport detail=[] code=0");
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(own + "/real.ampcfg"), FromHexRecords(CONFIGURED_FILE_RECORDS));
    EXPECT_TRUE(Leftovers().empty());
}

struct InPlaceCase {
    std::string name;
    int failAt;  // the exchange that fails; 0: none
    std::string expected;
};

void PrintTo(const InPlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveInFolderWithoutWriteAccess : public SaveAsTheUser,
                                       public ::testing::WithParamInterface<InPlaceCase> {};

// No new file can be made beside a writable file in a folder the user may not write to: the
// capture is read whole first, then written into the file itself; a failed capture leaves it.
TEST_P(SaveInFolderWithoutWriteAccess, WritesTheFileInPlace) {
    const InPlaceCase& c = GetParam();
    const std::string locked = Folder("locked", 0, 0755);
    const std::string path = locked + "/amp.ampcfg";
    Place(path, TheUser(), 0644);
    ::chmod(locked.c_str(), 0555);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    if (c.failAt > 0) {
        connected.amp.FailAt(c.failAt, ERROR_DEVICE_NOT_CONNECTED);
    }

    EXPECT_EXIT(
        {
            if (!BecomeTheUser()) {
                std::_Exit(2);
            }
            ExpectOutcomeInChild(Save(path), c.expected);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(path), c.failAt > 0 ? OLD_CONTENT : FromHexRecords(CONFIGURED_FILE_RECORDS));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0644U);
    EXPECT_TRUE(Leftovers().empty());
    ::chmod(locked.c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Captures, SaveInFolderWithoutWriteAccess,
    ::testing::Values(InPlaceCase{"Complete", 0, "ok step=GenericGetReport detail=[] code=0"},
                      InPlaceCase{"FailingAtItsLastExchange", 53,
                                  "failed step=GenericGetReport detail=[] code=1167"}),
    [](const auto& row) { return row.param.name; });

// The new file is complete but cannot take the old one's place (here: the folder became
// read-only meanwhile): that is what the log says, with the system's code.
TEST_F(SaveAsTheUser, FailedReplaceIsReportedAsSuchAndKeepsTheFile) {
    const std::string own = Folder("own", TheUser(), 0755);
    const std::string path = own + "/amp.ampcfg";
    Place(path, TheUser(), 0644);
    const std::string expected = "failed step=Rename detail=[  Unable to replace file: Access to " +
                                 path + " was denied.] code=5";

    EXPECT_EXIT(
        {
            if (!BecomeTheUser()) {
                std::_Exit(2);
            }
            int pauses = 0;
            const PauseFunction lockTheFolderMidway = [&](std::chrono::milliseconds) {
                if (++pauses == 5) {
                    ::chmod(own.c_str(), 0555);
                }
                return true;
            };
            ExpectOutcomeInChild(
                SaveConfiguration(connected.session.get(), path, false, 9, lockTheFolderMidway),
                expected);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(path), OLD_CONTENT);
    ::chmod(own.c_str(), 0755);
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
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace zell
