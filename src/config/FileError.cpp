// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileError.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace zell {
namespace {

// Turns errno values and Windows codes into one set of error kinds, and kinds into a line of text
// for the user. The two lookup tables give the kind, while the numeric code travels beside it in
// FileError for the log. DescribeFileError then picks the kind's text, puts in the path and cuts
// the result to this many bytes. FormatDetailLine places that description in a step's message, so
// the limit covers the description and not the whole detail line.
constexpr std::size_t DESCRIPTION_MAX_LENGTH = 255;

struct KindText {
    FileErrorKind kind;
    std::string_view text;  // %1 stands for the path
};

// The Generic row must stay second: DescribeFileError falls back to index 1 for a kind that has no
// row here. A new kind needs its own row, or it is described as an unknown error.
constexpr std::array KIND_TEXTS{
    KindText{FileErrorKind::None, "No error occurred."},
    KindText{FileErrorKind::Generic, "An unknown error occurred while accessing %1."},
    KindText{FileErrorKind::FileNotFound, "%1 was not found."},
    KindText{FileErrorKind::BadPath, "%1 contains an incorrect path."},
    KindText{FileErrorKind::TooManyOpenFiles,
             "Could not open %1 because there are too many open files."},
    KindText{FileErrorKind::AccessDenied, "Access to %1 was denied."},
    KindText{FileErrorKind::InvalidFile, "An incorrect file handle was associated with %1."},
    KindText{FileErrorKind::RemoveCurrentDir,
             "Could not remove %1 because it is the current directory."},
    KindText{FileErrorKind::DirectoryFull, "Could not create %1 because the directory is full."},
    KindText{FileErrorKind::BadSeek, "Seek failed on %1"},
    KindText{FileErrorKind::HardIO, "Encountered a hardware I/O error while accessing %1."},
    KindText{FileErrorKind::SharingViolation,
             "Encountered a sharing violation while accessing %1."},
    KindText{FileErrorKind::LockViolation, "Encountered a locking violation while accessing %1."},
    KindText{FileErrorKind::DiskFull, "Disk full while accessing %1."},
    KindText{FileErrorKind::EndOfFile, "Attempted to access %1 past its end."},
    KindText{FileErrorKind::NotRegularFile, "%1 is not a regular file."},
    KindText{FileErrorKind::TooLarge, "%1 is too large to be a configuration file."},
};

// Several errno values may share a kind, but each value should have one row, because the search
// stops at the first match.
struct ErrnoKind {
    int errnoValue;
    FileErrorKind kind;
};

// NotRegularFile and TooLarge appear in neither code table: they are not derived from a system
// code, so whoever detects them has to set the kind directly.
constexpr std::array ERRNO_KINDS{
    ErrnoKind{ENOENT, FileErrorKind::FileNotFound},
    ErrnoKind{EACCES, FileErrorKind::AccessDenied},
    ErrnoKind{EPERM, FileErrorKind::AccessDenied},
    ErrnoKind{EROFS, FileErrorKind::AccessDenied},
    ErrnoKind{EISDIR, FileErrorKind::AccessDenied},
    ErrnoKind{ENOSPC, FileErrorKind::DiskFull},
#ifdef EDQUOT  // not in Windows' C library
    ErrnoKind{EDQUOT, FileErrorKind::DiskFull},
#endif
    ErrnoKind{EMFILE, FileErrorKind::TooManyOpenFiles},
    ErrnoKind{ENFILE, FileErrorKind::TooManyOpenFiles},
    ErrnoKind{ENAMETOOLONG, FileErrorKind::BadPath},
    ErrnoKind{ENOTDIR, FileErrorKind::BadPath},
    ErrnoKind{EIO, FileErrorKind::HardIO},
};

struct SystemCodeKind {
    ErrorCode code;
    FileErrorKind kind;
};

// Windows' file error codes, for the file steps of the Windows build, which report the system's
// own code.
constexpr std::array SYSTEM_CODE_KINDS{
    SystemCodeKind{ERROR_FILE_NOT_FOUND, FileErrorKind::FileNotFound},
    SystemCodeKind{ERROR_PATH_NOT_FOUND, FileErrorKind::FileNotFound},
    SystemCodeKind{ERROR_TOO_MANY_OPEN_FILES, FileErrorKind::TooManyOpenFiles},
    SystemCodeKind{ERROR_ACCESS_DENIED, FileErrorKind::AccessDenied},
    SystemCodeKind{ERROR_WRITE_PROTECT, FileErrorKind::AccessDenied},
    SystemCodeKind{ERROR_INVALID_HANDLE, FileErrorKind::InvalidFile},
    SystemCodeKind{16, FileErrorKind::RemoveCurrentDir},  // ERROR_CURRENT_DIRECTORY
    SystemCodeKind{25, FileErrorKind::BadSeek},           // ERROR_SEEK
    SystemCodeKind{ERROR_SHARING_VIOLATION, FileErrorKind::SharingViolation},
    SystemCodeKind{ERROR_LOCK_VIOLATION, FileErrorKind::LockViolation},
    SystemCodeKind{ERROR_HANDLE_EOF, FileErrorKind::EndOfFile},
    SystemCodeKind{39, FileErrorKind::DiskFull},       // ERROR_HANDLE_DISK_FULL
    SystemCodeKind{82, FileErrorKind::DirectoryFull},  // ERROR_CANNOT_MAKE
    SystemCodeKind{ERROR_DISK_FULL, FileErrorKind::DiskFull},
    SystemCodeKind{123, FileErrorKind::BadPath},  // ERROR_INVALID_NAME
    SystemCodeKind{ERROR_BAD_PATHNAME, FileErrorKind::BadPath},
    SystemCodeKind{ERROR_FILENAME_EXCED_RANGE, FileErrorKind::BadPath},
    SystemCodeKind{267, FileErrorKind::BadPath},  // ERROR_DIRECTORY
    SystemCodeKind{ERROR_IO_DEVICE, FileErrorKind::HardIO},
};

// A path as it can stand inside a one-line description.
std::string PathForDescription(const std::string& path) {
    if (path.empty()) {
        return "an unnamed file";
    }
    std::string shown = path;
    // A line break in a file name would split the one-line description. Each character is replaced
    // by one blank, so "\r\n" becomes two.
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    std::replace(shown.begin(), shown.end(), '\r', ' ');
    return shown;
}

// Cuts to at most `limit` bytes without splitting a UTF-8 sequence.
void CutToLength(std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return;
    }
    // `text` is longer than `limit` here, so text[end] exists. It is the first byte to be dropped;
    // if it is a continuation byte (10xxxxxx), the cut would fall inside a character and moves
    // back to its lead byte. With a limit of 255 and a two-byte character at 254 and 255, `end`
    // becomes 254 and the whole character goes.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
}

// The inserted value is not searched again, so a path that itself contains "%1" or "%s" comes out
// unchanged. Text without the placeholder is returned as it is, which is what happens to the None
// text.
std::string ReplaceFirst(std::string_view text, std::string_view placeholder,
                         std::string_view value) {
    const std::size_t at = text.find(placeholder);
    if (at == std::string_view::npos) {
        return std::string(text);
    }
    std::string result(text.substr(0, at));
    result.append(value).append(text.substr(at + placeholder.size()));
    return result;
}

}  // namespace

FileErrorKind FileErrorKindFromErrno(int errnoValue) {
    const auto* found =
        std::find_if(ERRNO_KINDS.begin(), ERRNO_KINDS.end(),
                     [&](const ErrnoKind& e) { return e.errnoValue == errnoValue; });
    // An unlisted value such as EINVAL becomes Generic, so callers always get a kind that has a
    // text.
    return found != ERRNO_KINDS.end() ? found->kind : FileErrorKind::Generic;
}

FileError FileErrorFromErrno(int errnoValue, std::string path) {
    // Kind and code are derived separately from the same errno: the kind chooses the wording, the
    // code is what the log reports.
    return {FileErrorKindFromErrno(errnoValue), ErrorFromErrno(errnoValue), std::move(path)};
}

FileErrorKind FileErrorKindFromSystem(ErrorCode code) {
    const auto* found = std::find_if(SYSTEM_CODE_KINDS.begin(), SYSTEM_CODE_KINDS.end(),
                                     [&](const SystemCodeKind& s) { return s.code == code; });
    return found != SYSTEM_CODE_KINDS.end() ? found->kind : FileErrorKind::Generic;
}

FileError FileErrorFromSystem(ErrorCode code, std::string path) {
    // The code is kept even when its kind is only Generic, so the log can still tell apart
    // failures that share a text.
    return {FileErrorKindFromSystem(code), code, std::move(path)};
}

std::string DescribeFileError(const FileError& error) {
    const auto* found = std::find_if(KIND_TEXTS.begin(), KIND_TEXTS.end(),
                                     [&](const KindText& k) { return k.kind == error.kind; });
    const std::string_view text = found != KIND_TEXTS.end() ? found->text : KIND_TEXTS[1].text;
    std::string description = ReplaceFirst(text, "%1", PathForDescription(error.path));
    // Cut after the path is in place, since a long path is what makes a description exceed the
    // limit; the end of the sentence is then lost first.
    CutToLength(description, DESCRIPTION_MAX_LENGTH);
    return description;
}

std::string FormatDetailLine(std::string_view message, const FileError& error) {
    // For a missing /a.cfg and the message "  Unable to open file: %s" this gives "  Unable to
    // open file: /a.cfg was not found."
    return ReplaceFirst(message, "%s", DescribeFileError(error));
}

}  // namespace zell
