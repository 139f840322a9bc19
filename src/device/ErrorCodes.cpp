// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/ErrorCodes.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace zell {
namespace {

// Keeps one error code per thread and translates between errno values, the tool's codes and
// English text. A failed system call goes through FailWithErrno, which maps errno and stores the
// result; GetLastError on the same thread reads it back, and SystemErrorText turns a code into
// words. Both tables are constant and searched from the front, so the first matching entry wins.
// The stored code is per thread: a worker's failure has to be read on that worker or handed over
// explicitly.
thread_local ErrorCode lastError = ERROR_SUCCESS;

// Several errno values may share one code, as EPERM, EACCES and EISDIR all become
// ERROR_ACCESS_DENIED, so the mapping cannot be reversed.
struct ErrnoMapping {
    int errnoValue;
    ErrorCode code;
};

// What a Linux failure means in the tool's vocabulary. The device link's sockets count a peer
// that went away as a device that went away.
constexpr std::array errnoMappings{
    ErrnoMapping{EPERM, ERROR_ACCESS_DENIED},
    ErrnoMapping{ENOENT, ERROR_FILE_NOT_FOUND},
    ErrnoMapping{EIO, ERROR_IO_DEVICE},
    ErrnoMapping{ENXIO, ERROR_DEVICE_NOT_CONNECTED},
    ErrnoMapping{EBADF, ERROR_INVALID_HANDLE},
    ErrnoMapping{EAGAIN, ERROR_NOT_READY},
    ErrnoMapping{ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    ErrnoMapping{EACCES, ERROR_ACCESS_DENIED},
    ErrnoMapping{EFAULT, ERROR_INVALID_USER_BUFFER},
    ErrnoMapping{EBUSY, ERROR_BUSY},
    ErrnoMapping{EEXIST, ERROR_FILE_EXISTS},
    ErrnoMapping{ENODEV, ERROR_DEVICE_NOT_CONNECTED},
    ErrnoMapping{ENOTDIR, ERROR_PATH_NOT_FOUND},
    ErrnoMapping{EISDIR, ERROR_ACCESS_DENIED},
    ErrnoMapping{EINVAL, ERROR_INVALID_PARAMETER},
    ErrnoMapping{ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    ErrnoMapping{EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    ErrnoMapping{ENOTTY, ERROR_NOT_SUPPORTED},
    ErrnoMapping{ETXTBSY, ERROR_SHARING_VIOLATION},
    ErrnoMapping{EFBIG, ERROR_FILE_TOO_LARGE},
    ErrnoMapping{ENOSPC, ERROR_DISK_FULL},
    ErrnoMapping{EROFS, ERROR_WRITE_PROTECT},
    ErrnoMapping{EPIPE, ERROR_GEN_FAILURE},
    ErrnoMapping{ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    ErrnoMapping{ENOSYS, ERROR_INVALID_FUNCTION},
    ErrnoMapping{ELOOP, ERROR_BAD_PATHNAME},
    ErrnoMapping{EPROTO, ERROR_GEN_FAILURE},
    ErrnoMapping{EMSGSIZE, ERROR_INVALID_USER_BUFFER},
    ErrnoMapping{EOPNOTSUPP, ERROR_NOT_SUPPORTED},
    ErrnoMapping{ECONNRESET, ERROR_DEVICE_NOT_CONNECTED},
    ErrnoMapping{ENOTCONN, ERROR_DEVICE_NOT_CONNECTED},
#ifdef ESHUTDOWN  // not every C library has the socket and quota errors
    ErrnoMapping{ESHUTDOWN, ERROR_DEVICE_NOT_CONNECTED},
#endif
    ErrnoMapping{ETIMEDOUT, ERROR_SEM_TIMEOUT},
    ErrnoMapping{ECONNREFUSED, ERROR_DEVICE_NOT_CONNECTED},
    ErrnoMapping{ECANCELED, ERROR_OPERATION_ABORTED},
#ifdef EDQUOT
    ErrnoMapping{EDQUOT, ERROR_DISK_FULL},
#endif
};

// The view points at a string literal, which lasts as long as the program, so a lookup can hand it
// out without copying.
struct ErrorText {
    ErrorCode code;
    std::string_view text;
};

// Every code the tool can produce, with the text its log and warning boxes show.
constexpr std::array errorTexts{
    ErrorText{ERROR_SUCCESS, "The operation completed successfully."},
    ErrorText{ERROR_INVALID_FUNCTION, "Incorrect function."},
    ErrorText{ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    ErrorText{ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    ErrorText{ERROR_TOO_MANY_OPEN_FILES, "The system cannot open the file."},
    ErrorText{ERROR_ACCESS_DENIED, "Access is denied."},
    ErrorText{ERROR_INVALID_HANDLE, "The handle is invalid."},
    ErrorText{ERROR_NOT_ENOUGH_MEMORY, "Not enough memory is available to process this command."},
    ErrorText{ERROR_WRITE_PROTECT, "The media is write protected."},
    ErrorText{ERROR_BAD_UNIT, "The system cannot find the device specified."},
    ErrorText{ERROR_NOT_READY, "The device is not ready."},
    ErrorText{ERROR_GEN_FAILURE, "A device attached to the system is not functioning."},
    ErrorText{ERROR_SHARING_VIOLATION,
              "The process cannot access the file because it is being used by another process."},
    ErrorText{ERROR_LOCK_VIOLATION,
              "The process cannot access the file because another process has locked a portion "
              "of the file."},
    ErrorText{ERROR_HANDLE_EOF, "Reached the end of the file."},
    ErrorText{ERROR_NOT_SUPPORTED, "The request is not supported."},
    ErrorText{ERROR_FILE_EXISTS, "The file exists."},
    ErrorText{ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    ErrorText{ERROR_OPEN_FAILED, "The system cannot open the device or file specified."},
    ErrorText{ERROR_DISK_FULL, "There is not enough space on the disk."},
    ErrorText{ERROR_SEM_TIMEOUT, "The operation timed out."},
    ErrorText{ERROR_BAD_PATHNAME, "The specified path is invalid."},
    ErrorText{ERROR_BUSY, "The requested resource is in use."},
    ErrorText{ERROR_FILENAME_EXCED_RANGE, "The filename or extension is too long."},
    ErrorText{ERROR_FILE_TOO_LARGE, "The file size exceeds the limit allowed and cannot be saved."},
    ErrorText{ERROR_NO_MORE_ITEMS, "No more data is available."},
    ErrorText{ERROR_OPERATION_ABORTED, "The I/O operation has been aborted."},
    ErrorText{ERROR_IO_DEVICE,
              "The request could not be performed because of an I/O device error."},
    ErrorText{ERROR_DEVICE_NOT_CONNECTED, "The device is not connected."},
    ErrorText{ERROR_CANCELLED, "The operation was canceled by the user."},
    ErrorText{ERROR_BAD_CONFIGURATION, "The configuration data is corrupt."},
    ErrorText{ERROR_INVALID_USER_BUFFER,
              "The supplied user buffer is not valid for the requested operation."},
};

}  // namespace

// Reading does not reset the code; it stays until the same thread sets another.
ErrorCode GetLastError() {
    return lastError;
}

// Overwrites unconditionally, so cleanup that sets a code hides the earlier failure unless a
// LastErrorGuard surrounds it.
void SetLastError(ErrorCode code) {
    lastError = code;
}

// Zero is not in the table either, so a call without a real failure yields ERROR_GEN_FAILURE, not
// ERROR_SUCCESS.
ErrorCode ErrorFromErrno(int errnoValue) {
    // The pointer declaration relies on std::array iterators being plain pointers, as they are in
    // libstdc++.
    const auto* found =
        std::find_if(errnoMappings.begin(), errnoMappings.end(),
                     [&](const ErrnoMapping& m) { return m.errnoValue == errnoValue; });
    return found != errnoMappings.end() ? found->code : ERROR_GEN_FAILURE;
}

// Call it directly after the failing call: any library call in between may change errno and so the
// reported code.
bool FailWithErrno() {
    SetLastError(ErrorFromErrno(errno));
    return false;
}

std::optional<std::string_view> SystemErrorText(ErrorCode code) {
    // The mask keeps bits 16 to 28 and ignores the top three, so the severity bit does not matter:
    // 0x80070005 leaves 0x00070000 and matches, while a plain 5 leaves 0 and does not.
    const bool wrapsSystemError = (code & 0x1FFF0000U) == 0x00070000U;
    // 0x80070005 is looked up as 5 and gives "Access is denied."; 0x80040005 has another facility,
    // stays whole and finds nothing.
    const ErrorCode lookup = wrapsSystemError ? (code & 0xFFFFU) : code;
    const auto* found = std::find_if(errorTexts.begin(), errorTexts.end(),
                                     [&](const ErrorText& e) { return e.code == lookup; });
    // ERROR_CODE_NONE ends here too, since it has no entry; the caller must be ready to word such
    // a failure itself.
    if (found == errorTexts.end()) {
        return std::nullopt;
    }
    return found->text;
}

}  // namespace zell
