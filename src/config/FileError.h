// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "device/ErrorCodes.h"

// Failures of configuration file steps (open, read, write, close): a kind that picks the text
// shown to the user, the system error code the log line reports, and the file's path.
namespace zell {

enum class FileErrorKind {
    None,
    Generic,
    FileNotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentDir,
    DirectoryFull,
    BadSeek,
    HardIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
    NotRegularFile,  // a FIFO, a device or a directory where a configuration file was expected
    TooLarge,        // far larger than any configuration file
};

struct FileError {
    FileErrorKind kind = FileErrorKind::None;
    ErrorCode code = ERROR_SUCCESS;  // ERROR_CODE_NONE when the step had no system code
    std::string path;
};

// The kind for an errno value.
FileErrorKind FileErrorKindFromErrno(int errnoValue);

// A file error from errno, with the code for it (ErrorFromErrno).
FileError FileErrorFromErrno(int errnoValue, std::string path);

// The kind for a Windows system error code.
FileErrorKind FileErrorKindFromSystem(ErrorCode code);

// A file error from a Windows system error code, which is also the code the log reports.
FileError FileErrorFromSystem(ErrorCode code, std::string path);

// The description of an error: its kind's text with the path in place of %1 ("an unnamed file"
// for an empty path), line breaks in the path shown as blanks, cut to 255 bytes.
std::string DescribeFileError(const FileError& error);

// The detail line under a failure line: `message` with its %s replaced by the description.
// The description goes in literally, so a path holding "%s" or "%n" is shown as it is.
std::string FormatDetailLine(std::string_view message, const FileError& error);

// Detail-line messages of the load and save steps.
inline constexpr std::string_view LOAD_OPEN_MESSAGE = "  Unable to open file: %s";
inline constexpr std::string_view LOAD_READ_MESSAGE = "  Unable to read configuration: %s";
inline constexpr std::string_view CLOSE_MESSAGE = "  Unable to close file: %s";
inline constexpr std::string_view SAVE_CREATE_MESSAGE = "  Unable to create file: %s";
inline constexpr std::string_view SAVE_WRITE_MESSAGE = "  Unable to save configuration: %s";
inline constexpr std::string_view SAVE_REPLACE_MESSAGE = "  Unable to replace file: %s";

}  // namespace zell
