// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The tool's one error vocabulary: system error numbers in the numbering the amplifier tools
// have always logged (6 invalid handle, 1784 invalid user buffer, ...). Every layer leaves such a
// code as the thread's last error; only the window shows it to a person.
namespace zell {

using ErrorCode = std::uint32_t;

inline constexpr ErrorCode ERROR_SUCCESS = 0;
inline constexpr ErrorCode ERROR_INVALID_FUNCTION = 1;
inline constexpr ErrorCode ERROR_FILE_NOT_FOUND = 2;
inline constexpr ErrorCode ERROR_PATH_NOT_FOUND = 3;
inline constexpr ErrorCode ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr ErrorCode ERROR_ACCESS_DENIED = 5;
inline constexpr ErrorCode ERROR_INVALID_HANDLE = 6;
inline constexpr ErrorCode ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr ErrorCode ERROR_WRITE_PROTECT = 19;
inline constexpr ErrorCode ERROR_BAD_UNIT = 20;
inline constexpr ErrorCode ERROR_NOT_READY = 21;
inline constexpr ErrorCode ERROR_GEN_FAILURE = 31;
inline constexpr ErrorCode ERROR_SHARING_VIOLATION = 32;
inline constexpr ErrorCode ERROR_LOCK_VIOLATION = 33;
inline constexpr ErrorCode ERROR_HANDLE_EOF = 38;
inline constexpr ErrorCode ERROR_NOT_SUPPORTED = 50;
inline constexpr ErrorCode ERROR_FILE_EXISTS = 80;
inline constexpr ErrorCode ERROR_INVALID_PARAMETER = 87;
inline constexpr ErrorCode ERROR_OPEN_FAILED = 110;
inline constexpr ErrorCode ERROR_DISK_FULL = 112;
inline constexpr ErrorCode ERROR_SEM_TIMEOUT = 121;
inline constexpr ErrorCode ERROR_BAD_PATHNAME = 161;
inline constexpr ErrorCode ERROR_BUSY = 170;
inline constexpr ErrorCode ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr ErrorCode ERROR_FILE_TOO_LARGE = 223;
inline constexpr ErrorCode ERROR_NO_MORE_ITEMS = 259;
inline constexpr ErrorCode ERROR_OPERATION_ABORTED = 995;
inline constexpr ErrorCode ERROR_IO_DEVICE = 1117;
inline constexpr ErrorCode ERROR_DEVICE_NOT_CONNECTED = 1167;
inline constexpr ErrorCode ERROR_CANCELLED = 1223;
inline constexpr ErrorCode ERROR_BAD_CONFIGURATION = 1610;
inline constexpr ErrorCode ERROR_INVALID_USER_BUFFER = 1784;

// A file step that failed without a system code (a short write) carries this value.
inline constexpr ErrorCode ERROR_CODE_NONE = 0xFFFFFFFFU;

// The calling thread's last error, as every device and file operation leaves it.
ErrorCode GetLastError();
void SetLastError(ErrorCode code);

// The code for an errno value; errno values without a closer match become ERROR_GEN_FAILURE.
ErrorCode ErrorFromErrno(int errnoValue);

// Sets the last error from errno and returns false, for `return FailWithErrno();`.
bool FailWithErrno();

// The one-line English text for a code, or nothing when the tool has none. A code that wraps a
// system error in a result code (facility 7, as 0x80070005) is looked up by its low 16 bits.
std::optional<std::string_view> SystemErrorText(ErrorCode code);

// Keeps the thread's last error unchanged across work that may overwrite it, such as closing
// a file or a dialog after a failed exchange.
class LastErrorGuard {
public:
    LastErrorGuard() : saved_(GetLastError()) {}
    ~LastErrorGuard() { SetLastError(saved_); }
    LastErrorGuard(const LastErrorGuard&) = delete;
    LastErrorGuard& operator=(const LastErrorGuard&) = delete;

private:
    ErrorCode saved_;
};

}  // namespace zell
