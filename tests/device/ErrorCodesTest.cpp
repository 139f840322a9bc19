// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "device/ErrorCodes.h"

namespace zell {
namespace {

// Checks how errno values become error codes, which codes have a text, and how the last error is
// kept. The mapping runs as a table of cases, each needing the right code and a one-line text for
// it. The remaining tests cover codes that are given directly, and the per-thread last error with
// the guard that puts it back.
struct ErrnoCase {
    int errnoValue;
    ErrorCode code;
};

class ErrnoMapping : public testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, MapsToCodeWithText) {
    const ErrorCode code = ErrorFromErrno(GetParam().errnoValue);
    EXPECT_EQ(code, GetParam().code);
    // An ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(SystemErrorText(code).has_value());
    EXPECT_EQ(SystemErrorText(code)->find_first_of("\r\n"), std::string_view::npos);
}

// Several errno values may share a code: ENODEV, ENXIO and ECONNRESET all mean the device is not
// connected. EPIPE does not join them; it gives the same general failure as an unforeseen value.
INSTANTIATE_TEST_SUITE_P(
    Errno, ErrnoMapping,
    testing::Values(
        ErrnoCase{ENODEV, ERROR_DEVICE_NOT_CONNECTED}, ErrnoCase{ENXIO, ERROR_DEVICE_NOT_CONNECTED},
        ErrnoCase{ECONNRESET, ERROR_DEVICE_NOT_CONNECTED}, ErrnoCase{EPIPE, ERROR_GEN_FAILURE},
        ErrnoCase{EACCES, ERROR_ACCESS_DENIED}, ErrnoCase{EPERM, ERROR_ACCESS_DENIED},
        ErrnoCase{ENOENT, ERROR_FILE_NOT_FOUND}, ErrnoCase{ENOSPC, ERROR_DISK_FULL},
        ErrnoCase{EIO, ERROR_IO_DEVICE}, ErrnoCase{ETIMEDOUT, ERROR_SEM_TIMEOUT},
        ErrnoCase{ENOMEM, ERROR_NOT_ENOUGH_MEMORY}, ErrnoCase{EBADF, ERROR_INVALID_HANDLE},
        ErrnoCase{EINVAL, ERROR_INVALID_PARAMETER}, ErrnoCase{EROFS, ERROR_WRITE_PROTECT},
        // Anything unforeseen still gives a code with a text.
        ErrnoCase{EXDEV, ERROR_GEN_FAILURE}));

TEST(ErrorCodes, CodesTheLogicProducesHaveTexts) {
    for (ErrorCode code : {ERROR_INVALID_HANDLE, ERROR_NOT_ENOUGH_MEMORY, ERROR_BAD_UNIT,
                           ERROR_BAD_PATHNAME, ERROR_NO_MORE_ITEMS, ERROR_BAD_CONFIGURATION,
                           ERROR_INVALID_USER_BUFFER, ERROR_FILE_TOO_LARGE, ERROR_OPEN_FAILED}) {
        EXPECT_TRUE(SystemErrorText(code).has_value()) << code;
    }
}

TEST(ErrorCodes, WrappedSystemErrorLooksUpItsLowHalf) {
    // The upper half 0x8007 marks a wrapped system error, and the low half 0x0005 is access
    // denied. The next value has the same low half under 0x8004, so it must find no text.
    EXPECT_EQ(SystemErrorText(0x80070005U), SystemErrorText(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(SystemErrorText(0x80040005U).has_value());
    EXPECT_FALSE(SystemErrorText(ERROR_CODE_NONE).has_value());
}

TEST(ErrorCodes, LastErrorBelongsToItsThread) {
    SetLastError(ERROR_BAD_UNIT);
    // The new thread must start with no error, whatever this one has set. It is joined before the
    // last check, so its own code has certainly been set by then and must not show here.
    std::thread([] {
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
        SetLastError(ERROR_INVALID_HANDLE);
    }).join();
    EXPECT_EQ(GetLastError(), ERROR_BAD_UNIT);
}

TEST(ErrorCodes, GuardRestoresTheCode) {
    SetLastError(ERROR_BAD_CONFIGURATION);
    {
        // The guard takes the code in force when it is made and puts it back at the end of the
        // block, over the success set in between.
        LastErrorGuard guard;
        SetLastError(ERROR_SUCCESS);
    }
    EXPECT_EQ(GetLastError(), ERROR_BAD_CONFIGURATION);
}

}  // namespace
}  // namespace zell
