// SPDX-License-Identifier: GPL-3.0-or-later
// The update lock that makes two programs changing one configuration file take turns.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "FileFixture.h"
#include "config/FileUpdateLock.h"

namespace zell {
namespace {

using std::chrono::milliseconds;

// Another program's hold on a file's lock.
class OtherProgramsLock {
public:
    explicit OtherProgramsLock(const std::string& path) : file_(::open(path.c_str(), O_RDONLY)) {
        EXPECT_EQ(::flock(file_.Get(), LOCK_EX | LOCK_NB), 0);
    }
    void Release() { file_.Close(); }

private:
    FileHandle file_;
};

bool LockedByAnother(const std::string& path) {
    const FileHandle probe(::open(path.c_str(), O_RDONLY));
    return ::flock(probe.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

class FileUpdateLockTest : public ::testing::Test {
protected:
    FileUpdateLockTest() { std::ofstream(path) << "old"; }

    TempDirectory dir;
    std::string path = dir.File("site.ampcfg");
    ErrorCode failure = ERROR_GEN_FAILURE;
};

TEST_F(FileUpdateLockTest, AFreeFileIsLockedUntilTheLockEnds) {
    {
        const FileUpdateLock lock =
            FileUpdateLock::Acquire(path, milliseconds(0), nullptr, failure);
        EXPECT_EQ(failure, ERROR_SUCCESS);
        EXPECT_TRUE(lock.Held());
        EXPECT_TRUE(LockedByAnother(path));
    }
    EXPECT_FALSE(LockedByAnother(path));
}

TEST_F(FileUpdateLockTest, AMissingFileNeedsNoLock) {
    const FileUpdateLock lock =
        FileUpdateLock::Acquire(dir.File("new.ampcfg"), milliseconds(0), nullptr, failure);
    EXPECT_EQ(failure, ERROR_SUCCESS);
    EXPECT_FALSE(lock.Held());
}

TEST_F(FileUpdateLockTest, WaitsForTheOtherProgramThenFailsBusy) {
    OtherProgramsLock other(path);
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
    OtherProgramsLock other(path);
    const FileUpdateLock lock = FileUpdateLock::Acquire(
        path, milliseconds(10'000), [](milliseconds) { return false; }, failure);
    EXPECT_EQ(failure, ERROR_CANCELLED);
    EXPECT_FALSE(lock.Held());
}

TEST_F(FileUpdateLockTest, TakesTheLockOnceTheOtherProgramLetsGo) {
    OtherProgramsLock other(path);
    const FileUpdateLock lock = FileUpdateLock::Acquire(
        path, milliseconds(10'000),
        [&other](milliseconds) {
            other.Release();
            return true;
        },
        failure);
    EXPECT_EQ(failure, ERROR_SUCCESS);
    EXPECT_TRUE(lock.Held());
}

// The other program saved: its new file replaced the one we waited on, whose lock now guards
// nothing. The lock must be the new file's.
TEST_F(FileUpdateLockTest, AFileReplacedDuringTheWaitIsLockedAnew) {
    OtherProgramsLock other(path);
    const FileUpdateLock lock = FileUpdateLock::Acquire(
        path, milliseconds(10'000),
        [&](milliseconds) {
            const std::string saved = dir.File("saved.tmp");
            std::ofstream(saved) << "new";
            EXPECT_EQ(std::rename(saved.c_str(), path.c_str()), 0);
            other.Release();
            return true;
        },
        failure);
    EXPECT_EQ(failure, ERROR_SUCCESS);
    ASSERT_TRUE(lock.Held());
    EXPECT_TRUE(LockedByAnother(path));
}

}  // namespace
}  // namespace zell
