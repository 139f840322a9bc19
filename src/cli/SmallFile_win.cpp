// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtGlobal>
#include <string>

#include "cli/MeasurementInput.h"
#include "config/FileIdentity.h"
#include "device/WideText.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

// The system's text for a code, as the tool knows it; the number alone otherwise.
std::string ErrorText(ErrorCode code) {
    const auto text = SystemErrorText(code);
    return text ? std::string(*text) : "error " + std::to_string(code);
}

// The failure line for a path the system would not open or read. The code is passed in rather than
// fetched here, so the caller has to take it right after the call that failed, before another
// system call can replace it.
std::string CannotRead(const Catalogue& texts, const std::string& path, ErrorCode code) {
    return texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1: cannot be read: %2"), WithoutControls(path),
                    ErrorText(code));
}

// One message for the three refusals that carry no system error code: a name that is no plain file
// name, an open handle that is not a disk file, and a file over the limit.
std::string NotAMeasurementFile(const Catalogue& texts, const std::string& path) {
    return texts.Tr(QT_TRANSLATE_NOOP("zellctl",
                                      "%1: not a measurement file (a regular "
                                      "file of at most 16 MB)"),
                    WithoutControls(path));
}

}  // namespace

// The whole of a file on disk; a device or a pipe named by mistake is refused, not waited on.
bool ReadSmallFile(const Catalogue& texts, const std::string& path, std::string& content,
                   std::string& reason) {
    const auto wide = WideFromUtf8(path);
    // The name is checked before anything is opened, because opening a device or a pipe can
    // already wait or act on it. A path that is not valid UTF-8 or is empty stops here too.
    if (!wide || wide->empty() || NamesDevice(*wide)) {
        reason = NotAMeasurementFile(texts, path);
        return false;
    }
    // Sharing read, write and delete lets a program that still holds the file open keep it so, and
    // does not block others while it is read. A directory fails to open with these flags and is
    // reported as unreadable.
    const UniqueHandle file(::CreateFileW(wide->c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        reason = CannotRead(texts, path, SystemLastError());
        return false;
    }
    // Catches what the name did not give away. A type that cannot be determined is also not
    // FILE_TYPE_DISK, so it is refused as well.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        reason = NotAMeasurementFile(texts, path);
        return false;
    }
    // One byte more than the limit, so that a file of exactly the limit can be told from a longer
    // one without asking for its size: only the longer one fills the buffer.
    content.resize(MEASUREMENT_FILE_LIMIT + 1);
    std::size_t length = 0;
    // ReadFile may return fewer bytes than asked for, so reading goes on until the buffer is full
    // or the file ends; a successful read of 0 bytes is the end.
    while (length < content.size()) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), content.data() + length,
                        static_cast<DWORD>(content.size() - length), &got, nullptr)) {
            reason = CannotRead(texts, path, SystemLastError());
            return false;
        }
        if (got == 0) {
            break;
        }
        length += got;
    }
    if (length > MEASUREMENT_FILE_LIMIT) {
        reason = NotAMeasurementFile(texts, path);
        return false;
    }
    // Cuts the buffer back to the bytes read; an empty file gives an empty content and still
    // succeeds.
    content.resize(length);
    return true;
}

}  // namespace zell::cli
