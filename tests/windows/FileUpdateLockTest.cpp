// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileUpdateLock.h"

#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "config/ConfigurationFile.h"
#include "config/FileClaim.h"

namespace zell {
namespace {

using std::chrono::milliseconds;

// Checks that a lock on a file shuts out a second holder, belongs to the file rather than to one
// of its names, and ends when its owner gives it up. Each test starts with one small file that
// SetUp writes into a fresh folder, then takes locks through the Lock helper or
// FileUpdateLock::Acquire. The tests look at both the error code and Held(), since a missing file
// gives success without a lock. The last test turns to FileClaim, which has to take its lock again
// once a save has replaced the file.
const std::vector<std::uint8_t> CONTENT{1, 2, 3};

// Returns at once, so waiting costs no time here; true lets the wait go on, while a nap that
// returns false ends it with ERROR_CANCELLED.
bool NoNap(milliseconds /*nap*/) {
    return true;
}

FileUpdateLock Lock(const std::string& path, ErrorCode& failure,
                    milliseconds wait = milliseconds(0)) {
    return FileUpdateLock::Acquire(path, wait, NoNap, failure);
}

class FileUpdateLockTest : public ::testing::Test {
protected:
    void SetUp() override { ScratchFolder::Write(folder.Path(L"edited.ampcfg"), CONTENT); }

    std::string File(const wchar_t* name = L"edited.ampcfg") const {
        return ScratchFolder::Utf8(folder.Path(name));
    }

    ScratchFolder folder;
};

TEST_F(FileUpdateLockTest, TwoProgramsChangingOneFileTakeTurns) {
    // Starts as an error, so that ERROR_SUCCESS below proves that Acquire has written the code.
    ErrorCode failure = ERROR_GEN_FAILURE;
    FileUpdateLock first = Lock(File(), failure);
    ASSERT_EQ(failure, ERROR_SUCCESS);
    ASSERT_TRUE(first.Held());
    EXPECT_TRUE(first.Guards(File()));

    // first is not released during this wait, and NoNap does not cut it short, so it has to run
    // out with ERROR_BUSY.
    const FileUpdateLock second = Lock(File(), failure, milliseconds(60));
    EXPECT_EQ(failure, ERROR_BUSY);
    EXPECT_FALSE(second.Held());

    // Assigning an empty lock over first releases the old one; without this the third attempt
    // would be busy too.
    first = FileUpdateLock();
    const FileUpdateLock third = Lock(File(), failure);
    EXPECT_EQ(failure, ERROR_SUCCESS);
    EXPECT_TRUE(third.Held());
}

TEST_F(FileUpdateLockTest, EveryNameOfOneFileSharesItsLock) {
    // A hard link is a second name for the same file, so a lock keyed to the text of the path
    // would wrongly let both attempts through.
    ASSERT_TRUE(::CreateHardLinkW(folder.Path(L"Other Name.ampcfg").c_str(),
                                  folder.Path(L"edited.ampcfg").c_str(), nullptr));
    ErrorCode failure = ERROR_GEN_FAILURE;
    const FileUpdateLock held = Lock(File(), failure);
    ASSERT_TRUE(held.Held());
    const FileUpdateLock other = Lock(File(L"Other Name.ampcfg"), failure);
    EXPECT_EQ(failure, ERROR_BUSY);
    EXPECT_FALSE(other.Held());
}

TEST_F(FileUpdateLockTest, OtherFilesHaveLocksOfTheirOwn) {
    ScratchFolder::Write(folder.Path(L"\u00e4nderung.ampcfg"), CONTENT);
    ErrorCode failure = ERROR_GEN_FAILURE;
    const FileUpdateLock one = Lock(File(), failure);
    const FileUpdateLock other = Lock(File(L"\u00e4nderung.ampcfg"), failure);
    EXPECT_EQ(failure, ERROR_SUCCESS);
    EXPECT_TRUE(one.Held());
    EXPECT_TRUE(other.Held());
}

TEST_F(FileUpdateLockTest, NoFileYetNeedsNoLock) {
    ErrorCode failure = ERROR_GEN_FAILURE;
    // ERROR_SUCCESS alone does not mean that a lock is held; Held() tells the two cases apart.
    const FileUpdateLock lock = Lock(File(L"new.ampcfg"), failure);
    EXPECT_EQ(failure, ERROR_SUCCESS);
    EXPECT_FALSE(lock.Held());
}

TEST_F(FileUpdateLockTest, AWaitCutShortByItsNapIsCancelled) {
    ErrorCode failure = ERROR_GEN_FAILURE;
    const FileUpdateLock held = Lock(File(), failure);
    // The lock must be held by someone else for the nap to be reached; its first false then ends
    // the wait long before the 5000 ms are over.
    const FileUpdateLock waiting = FileUpdateLock::Acquire(
        File(), milliseconds(5000), [](milliseconds) { return false; }, failure);
    EXPECT_EQ(failure, ERROR_CANCELLED);
    EXPECT_FALSE(waiting.Held());
}

// The window holds a claim while it edits a file offline; a save by anything else replaces the
// file, which the claim notices before it writes over it.
TEST_F(FileUpdateLockTest, AClaimNoticesAChangeAndFollowsItsOwnSave) {
    ErrorCode failure = ERROR_GEN_FAILURE;
    FileClaim claim = FileClaim::Take(File(), milliseconds(0), failure);
    ASSERT_EQ(failure, ERROR_SUCCESS);
    EXPECT_TRUE(claim.Guards(File()));
    EXPECT_FALSE(claim.ChangedOnDisk(File()));

    ASSERT_TRUE(SaveFileContent(File(), std::vector<std::uint8_t>{9, 9, 9, 9}).ok);
    EXPECT_TRUE(claim.ChangedOnDisk(File()));
    EXPECT_FALSE(claim.Guards(File()));  // the lock was the replaced file's

    // Both calls are needed before the claim guards the new file and takes its present content as
    // known; the busy attempt below shows that the lock is really held again.
    EXPECT_EQ(claim.Reclaim(File()), ERROR_SUCCESS);
    claim.Follow(File());
    EXPECT_TRUE(claim.Guards(File()));
    EXPECT_FALSE(claim.ChangedOnDisk(File()));
    const FileUpdateLock other = Lock(File(), failure);
    EXPECT_EQ(failure, ERROR_BUSY);
}

}  // namespace
}  // namespace zell
