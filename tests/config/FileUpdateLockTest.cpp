// SPDX-License-Identifier: GPL-3.0-or-later
// The update lock that makes two programs of the user changing one configuration file take
// turns, and that nobody else can take.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "FileFixture.h"
#include "config/FileUpdateLock.h"
#include "config/LockFolder.h"

namespace zell {
namespace {

using std::chrono::milliseconds;
using Lines = std::vector<std::string>;

constexpr uid_t SOMEONE_ELSE = 65533;

// Points the user's runtime and cache folders into a folder of the test's own.
class PrivateFolders {
public:
    PrivateFolders() {
        ::chmod(home.Path().c_str(), 0700);
        fs::create_directory(Runtime());
        ::chmod(Runtime().c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", Runtime().c_str(), 1);
        ::setenv("XDG_CACHE_HOME", Cache().c_str(), 1);
    }
    ~PrivateFolders() {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("XDG_CACHE_HOME");
    }
    std::string Runtime() const { return home.File("runtime"); }
    std::string Cache() const { return home.File("cache"); }

    TempDirectory home;
};

bool LockedByAnother(const std::string& path) {
    ErrorCode failure = ERROR_SUCCESS;
    const FileUpdateLock probe = FileUpdateLock::Acquire(path, milliseconds(0), nullptr, failure);
    return failure == ERROR_BUSY;
}

class FileUpdateLockTest : public ::testing::Test {
protected:
    FileUpdateLockTest() { std::ofstream(path) << "old"; }

    PrivateFolders folders;
    TempDirectory dir;
    std::string path = dir.File("site.ampcfg");
    ErrorCode failure = ERROR_GEN_FAILURE;
};

// Another program of the user holding the lock of `path`.
FileUpdateLock OtherProgramsLock(const std::string& path) {
    ErrorCode failure = ERROR_GEN_FAILURE;
    FileUpdateLock lock = FileUpdateLock::Acquire(path, milliseconds(0), nullptr, failure);
    EXPECT_TRUE(lock.Held());
    return lock;
}

TEST_F(FileUpdateLockTest, AFreeFileIsLockedUntilTheLockEnds) {
    {
        const FileUpdateLock lock =
            FileUpdateLock::Acquire(path, milliseconds(0), nullptr, failure);
        EXPECT_EQ(failure, ERROR_SUCCESS);
        EXPECT_TRUE(lock.Held());
        EXPECT_TRUE(LockedByAnother(path));
        EXPECT_EQ(dir.Names(), Lines{"site.ampcfg"});  // nothing beside the file
    }
    EXPECT_FALSE(LockedByAnother(path));
    // The lock file went with the lock.
    EXPECT_TRUE(fs::is_empty(folders.Runtime() + "/zellconfig-locks"));
}

TEST_F(FileUpdateLockTest, AMissingFileNeedsNoLock) {
    const FileUpdateLock lock =
        FileUpdateLock::Acquire(dir.File("new.ampcfg"), milliseconds(0), nullptr, failure);
    EXPECT_EQ(failure, ERROR_SUCCESS);
    EXPECT_FALSE(lock.Held());
}

// A second name of the file (a hard link, a symbolic link) is the same file: one lock.
TEST_F(FileUpdateLockTest, TwoNamesOfOneFileShareTheLock) {
    fs::create_hard_link(path, dir.File("hard.ampcfg"));
    fs::create_symlink(path, dir.File("soft.ampcfg"));
    const FileUpdateLock other = OtherProgramsLock(path);
    EXPECT_TRUE(LockedByAnother(dir.File("hard.ampcfg")));
    EXPECT_TRUE(LockedByAnother(dir.File("soft.ampcfg")));
}

TEST_F(FileUpdateLockTest, WaitsForTheOtherProgramThenFailsBusy) {
    const FileUpdateLock other = OtherProgramsLock(path);
    int naps = 0;
    const FileUpdateLock lock = FileUpdateLock::Acquire(
        path, milliseconds(100),
        [&naps](milliseconds nap) {
            ++naps;
            ::usleep(static_cast<useconds_t>(nap.count() * 1000));
            return true;
        },
        failure);
    EXPECT_EQ(failure, ERROR_BUSY);
    EXPECT_FALSE(lock.Held());
    EXPECT_GE(naps, 2);
}

TEST_F(FileUpdateLockTest, ANapThatSaysStopCancelsTheWait) {
    const FileUpdateLock other = OtherProgramsLock(path);
    const FileUpdateLock lock = FileUpdateLock::Acquire(
        path, milliseconds(10'000), [](milliseconds) { return false; }, failure);
    EXPECT_EQ(failure, ERROR_CANCELLED);
    EXPECT_FALSE(lock.Held());
}

TEST_F(FileUpdateLockTest, TakesTheLockOnceTheOtherProgramLetsGo) {
    FileUpdateLock other = OtherProgramsLock(path);
    const FileUpdateLock lock = FileUpdateLock::Acquire(
        path, milliseconds(10'000),
        [&other](milliseconds) {
            other = {};
            return true;
        },
        failure);
    EXPECT_EQ(failure, ERROR_SUCCESS);
    EXPECT_TRUE(lock.Held());
}

// The other program saved: its new file replaced the one we waited on, whose lock now guards
// nothing. The lock must be the new file's.
TEST_F(FileUpdateLockTest, AFileReplacedDuringTheWaitIsLockedAnew) {
    FileUpdateLock other = OtherProgramsLock(path);
    const FileUpdateLock lock = FileUpdateLock::Acquire(
        path, milliseconds(10'000),
        [&](milliseconds) {
            const std::string saved = dir.File("saved.tmp");
            std::ofstream(saved) << "new";
            EXPECT_EQ(std::rename(saved.c_str(), path.c_str()), 0);
            other = {};
            return true;
        },
        failure);
    EXPECT_EQ(failure, ERROR_SUCCESS);
    ASSERT_TRUE(lock.Held());
    EXPECT_TRUE(lock.Guards(path));
    EXPECT_TRUE(LockedByAnother(path));
}

// Anyone who may read the file can flock it; that must not keep the user from editing it. As
// root the flock is taken by another user, otherwise by this user outside the update lock.
TEST_F(FileUpdateLockTest, AFlockOnTheFileItselfDoesNotBlock) {
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(path.c_str(), 0644);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(SOMEONE_ELSE) != 0 ||
                                 ::setuid(SOMEONE_ELSE) != 0)) {
            std::_Exit(2);
        }
        const int file = ::open(path.c_str(), O_RDONLY);
        if (file < 0 || ::flock(file, LOCK_EX) != 0 || ::write(ready[1], "x", 1) != 1) {
            std::_Exit(3);
        }
        ::pause();
        std::_Exit(0);
    }
    ::close(ready[1]);
    char signal = 0;
    const bool holding = ::read(ready[0], &signal, 1) == 1;
    ::close(ready[0]);

    const FileUpdateLock lock = FileUpdateLock::Acquire(path, milliseconds(0), nullptr, failure);

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ASSERT_TRUE(holding);
    EXPECT_EQ(failure, ERROR_SUCCESS);
    EXPECT_TRUE(lock.Held());
}

struct LockFolderCase {
    std::string name;
    std::string expected;  // "runtime", "cache" or "none"
};

void PrintTo(const LockFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class LockFolderChoice : public ::testing::TestWithParam<LockFolderCase> {
protected:
    PrivateFolders folders;
};

bool SameFolder(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Lock files go only where nobody else can make, swap or hold them: the runtime folder when it
// is the user's private one, else the cache folder, else nowhere.
TEST_P(LockFolderChoice, TrustsOnlyTheUsersPrivateFolder) {
    const LockFolderCase& c = GetParam();
    const std::string runtime = folders.Runtime();
    const std::string elsewhere = folders.home.File("elsewhere");
    fs::create_directory(elsewhere);
    ::chmod(elsewhere.c_str(), 0700);
    if (c.name == "OpenRuntimeFolder") {
        ::chmod(runtime.c_str(), 0755);
    } else if (c.name == "NoRuntimeFolder") {
        ::unsetenv("XDG_RUNTIME_DIR");
    } else if (c.name == "RuntimeFolderIsALink") {
        fs::rename(runtime, folders.home.File("real-runtime"));
        fs::create_directory_symlink(folders.home.File("real-runtime"), runtime);
    } else if (c.name == "LockFolderIsALink") {
        fs::create_directory_symlink(elsewhere, runtime + "/zellconfig-locks");
    } else if (c.name == "LockFolderOpenToOthers") {
        fs::create_directory(runtime + "/zellconfig-locks");
        ::chmod((runtime + "/zellconfig-locks").c_str(), 0777);
    } else if (c.name == "NoTrustedFolder") {
        ::chmod(runtime.c_str(), 0755);
        fs::create_directory(folders.Cache());
        ::chmod(folders.Cache().c_str(), 0777);
    }

    const FileHandle folder = OpenLockFolder();

    if (c.expected == "none") {
        EXPECT_FALSE(folder.IsOpen());
        return;
    }
    ASSERT_TRUE(folder.IsOpen());
    const std::string parent = c.expected == "runtime" ? runtime : folders.Cache();
    EXPECT_TRUE(SameFolder(folder.Get(), parent + "/zellconfig-locks"));
    struct stat made {};
    ASSERT_EQ(::fstat(folder.Get(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0700U);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

INSTANTIATE_TEST_SUITE_P(Folders, LockFolderChoice,
                         ::testing::Values(LockFolderCase{"PrivateRuntimeFolder", "runtime"},
                                           LockFolderCase{"OpenRuntimeFolder", "cache"},
                                           LockFolderCase{"NoRuntimeFolder", "cache"},
                                           LockFolderCase{"RuntimeFolderIsALink", "cache"},
                                           LockFolderCase{"LockFolderIsALink", "cache"},
                                           LockFolderCase{"LockFolderOpenToOthers", "cache"},
                                           LockFolderCase{"NoTrustedFolder", "none"}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace zell
