// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileIdentity.h"
#include "config/FileSteps.h"
#include "device/WideText.h"

namespace zell {
namespace {

// Reads up to one byte more than a configuration file may hold; what counts is what is actually
// read, the size may change under us.
bool ReadWhole(HANDLE file, const std::string& shownPath, std::vector<std::uint8_t>& content,
               FileError& error) {
    // Reads a configuration file into memory, refusing anything that is not a disk file.
    // ReadConfigurationFile converts the path, opens it and hands the handle to ReadWhole, moving
    // `failedStep` along so that on failure the caller knows which step `error` belongs to. On
    // success `failedStep` has no meaning.
    content.resize(LOAD_SIZE_LIMIT + 1);
    std::size_t length = 0;
    while (length < content.size()) {
        DWORD got = 0;
        if (!::ReadFile(file, content.data() + length, static_cast<DWORD>(content.size() - length),
                        &got, nullptr)) {
            error = FileErrorFromSystem(SystemLastError(), shownPath);
            return false;
        }
        // A successful read of no bytes is the end of the file; a shorter read than asked for just
        // goes round again.
        if (got == 0) {
            break;
        }
        length += got;
    }
    // A file of exactly LOAD_SIZE_LIMIT bytes passes; one more byte fills the buffer and is
    // refused without reading the rest.
    if (length > LOAD_SIZE_LIMIT) {
        error = {FileErrorKind::TooLarge, ERROR_FILE_TOO_LARGE, shownPath};
        return false;
    }
    // Cuts off the unused part of the buffer; an empty file succeeds with empty content.
    content.resize(length);
    return true;
}

}  // namespace

bool ReadConfigurationFile(const std::string& path, const std::string& shownPath,
                           std::vector<std::uint8_t>& content, std::string_view& failedStep,
                           FileError& error) {
    failedStep = STEP_OPEN;
    const auto wide = WideFromUtf8(path);
    if (!wide) {
        error = {FileErrorKind::BadPath, ERROR_BAD_PATHNAME, shownPath};
        return false;
    }
    if (NamesDevice(*wide)) {
        failedStep = STEP_READ;  // as on Linux, where a device opens but is not read
        error = {FileErrorKind::NotRegularFile, ERROR_OPEN_FAILED, shownPath};
        return false;
    }
    // Sharing everything lets other programs write, rename or delete the file while it is being
    // read.
    const UniqueHandle file(::CreateFileW(wide->c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        error = FileErrorFromSystem(SystemLastError(), shownPath);
        return false;
    }
    failedStep = STEP_READ;
    // Checks the opened object itself, so a pipe that the name check let through is still refused
    // before any read.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        error = {FileErrorKind::NotRegularFile, ERROR_OPEN_FAILED, shownPath};
        return false;
    }
    return ReadWhole(file.Get(), shownPath, content, error);
}

}  // namespace zell
