// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/LockFile.h"

#include <gtest/gtest.h>

namespace zell {
namespace {

// Checks the lock that connections to one device share, which goes by the device path without
// regard to upper or lower case. Each test makes its LockFile objects in one process and expects
// TryLockExclusive to answer Taken or Busy at once; the lock ends with Unlock or with the object.
TEST(LockFileTest, TwoConnectionsToOneDeviceExcludeEachOther) {
    LockFile first(R"(\\?\hid#vid_1209&pid_10c2#lock-test)");
    LockFile second(R"(\\?\HID#VID_1209&PID_10C2#LOCK-TEST)");  // the same device, other case
    ASSERT_EQ(first.TryLockExclusive(), LockAttempt::Taken);
    EXPECT_EQ(second.TryLockExclusive(), LockAttempt::Busy);
    first.Unlock();
    EXPECT_EQ(second.TryLockExclusive(), LockAttempt::Taken);
    second.Unlock();
}

TEST(LockFileTest, OtherDevicesHaveLocksOfTheirOwn) {
    LockFile one(R"(\\?\hid#vid_1209&pid_10c2#one)");
    LockFile other(R"(\\?\hid#vid_1209&pid_10c2#other)");
    ASSERT_EQ(one.TryLockExclusive(), LockAttempt::Taken);
    EXPECT_EQ(other.TryLockExclusive(), LockAttempt::Taken);
    one.Unlock();
    other.Unlock();
}

TEST(LockFileTest, ClosingReleasesTheLock) {
    const std::string device = R"(\\?\hid#vid_1209&pid_10c2#closing)";
    {
        LockFile held(device);
        ASSERT_EQ(held.TryLockExclusive(), LockAttempt::Taken);
    }
    // held is gone without a call to Unlock, so its destructor must have freed the lock, or this
    // attempt would be Busy.
    LockFile next(device);
    EXPECT_EQ(next.TryLockExclusive(), LockAttempt::Taken);
    next.Unlock();
}

}  // namespace
}  // namespace zell
