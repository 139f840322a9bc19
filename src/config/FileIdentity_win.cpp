// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileIdentity.h"

#include <cwctype>
#include <vector>

namespace zell {
namespace {

// Identifies files on Windows and recognises device names. A path is first checked by NamesDevice,
// which only examines its full form, then opened by OpenToLookAt, and the handle is read by
// IdentifyFile. The constants split a write time into seconds and nanoseconds: 15,000,000 ticks
// become 1 s and 500,000,000 ns.
constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;  // FILETIME counts 100 ns ticks
constexpr std::int64_t NANOSECONDS_PER_TICK = 100;

std::uint64_t Join(DWORD high, DWORD low) {
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

// The full form Windows gives a path; device names come out in the device namespace (\\.\NUL).
std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return path;
    }
    std::vector<wchar_t> full(needed);
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // The first call's size counts the terminating zero, the second call's length does not, so
    // success means length < needed. A larger result means the full path grew between the calls,
    // and the path is used as given.
    return length == 0 || length >= needed ? path : std::wstring(full.data(), length);
}

bool IsDriveLetterPath(std::wstring_view rest) {
    return rest.size() >= 2 && std::iswalpha(rest[0]) != 0 && rest[1] == L':';
}

}  // namespace

bool IdentifyFile(HANDLE file, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) {
        return false;
    }
    const auto ticks = static_cast<std::int64_t>(
        Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
    identity = {info.dwVolumeSerialNumber,
                Join(info.nFileIndexHigh, info.nFileIndexLow),
                info.nNumberOfLinks,
                info.dwFileAttributes,
                static_cast<std::int64_t>(Join(info.nFileSizeHigh, info.nFileSizeLow)),
                ticks / TICKS_PER_SECOND,
                (ticks % TICKS_PER_SECOND) * NANOSECONDS_PER_TICK};
    return true;
}

UniqueHandle OpenToLookAt(const std::wstring& path) {
    // Without FILE_FLAG_BACKUP_SEMANTICS, CreateFileW cannot open a folder.
    return UniqueHandle(::CreateFileW(path.c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

bool NamesDevice(const std::wstring& path) {
    const std::wstring full = FullPath(path);
    const std::wstring_view view(full);
    if (view.starts_with(LR"(\\.\)")) {
        return true;
    }
    // \\?\C:\... and \\?\UNC\... are files; \\?\pipe\..., \\?\GLOBALROOT\... are not.
    if (view.starts_with(LR"(\\?\)")) {
        const std::wstring_view rest = view.substr(4);
        // "\\?\C:\a" leaves "C:\a" and is a file; "\\?\pipe\a" leaves "pipe\a" and counts as a
        // device.
        return !IsDriveLetterPath(rest) && !rest.starts_with(LR"(UNC\)");
    }
    return false;
}

}  // namespace zell
