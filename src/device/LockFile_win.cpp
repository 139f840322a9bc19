// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/LockFile.h"

// clang-format off
#include <shlobj.h>
// clang-format on

#include <cstdint>
#include <cwchar>

#include "device/ErrorCodes.h"

namespace zell {
namespace {

// Turns a device key into a lock file in the user's local folder and locks that file's first byte.
// The key is hashed into the file name, the folders are created on the way, and the file is opened
// at the first attempt and kept for later ones. Unlocking releases the byte but leaves the file
// open.
bool MakeFolder(const std::wstring& path) {
    return ::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

std::wstring UserLocalFolder(const wchar_t* name) {
    wchar_t* local = nullptr;
    if (FAILED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local))) {
        ::CoTaskMemFree(local);
        SetLastError(ERROR_PATH_NOT_FOUND);
        return {};
    }
    std::wstring folder = std::wstring(local) + L"\\ZellConfig";
    ::CoTaskMemFree(local);
    // CreateDirectoryW makes one level at a time, so the parent comes first. The second call
    // extends the folder variable itself, which is then the path returned.
    if (!MakeFolder(folder) || !MakeFolder(folder += std::wstring(L"\\") + name)) {
        FailWithSystem();
        return {};
    }
    return folder;
}

std::wstring LockFileName(std::string_view key) {
    // FNV-1a over the key with ASCII letters folded: device and pipe paths are case-blind.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        // 'A' (65) enters the hash as 97, the same as 'a'; bytes outside A to Z go in unchanged.
        hash ^= (byte >= 'A' && byte <= 'Z') ? byte + ('a' - 'A') : byte;
        hash *= 0x100000001b3ULL;
    }
    wchar_t name[32];
    ::swprintf(name, 32, L"%016llx.lock", static_cast<unsigned long long>(hash));
    return name;
}

bool LockFile::Open() {
    const std::wstring folder = UserLocalFolder(L"locks");
    if (folder.empty()) {
        return false;
    }
    const std::wstring path = folder + L"\\" + LockFileName(key_);
    // Full sharing lets other programs open the same file, so exclusion comes from the byte lock
    // alone.
    UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.IsValid()) {
        return FailWithSystem();
    }
    file_ = std::move(file);
    return true;
}

LockAttempt LockFile::TryLockExclusive() {
    if (!file_.IsValid() && !Open()) {
        return LockAttempt::Failed;
    }
    // The zeroed offset selects byte 0. Windows allows locking a range past the end of a file, so
    // an empty file works too.
    OVERLAPPED at{};
    if (::LockFileEx(file_.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &at)) {
        locked_ = true;
        return LockAttempt::Taken;
    }
    if (::GetLastError() == ERROR_LOCK_VIOLATION) {
        return LockAttempt::Busy;
    }
    FailWithSystem();
    return LockAttempt::Failed;
}

void LockFile::Unlock() {
    if (locked_) {
        OVERLAPPED at{};
        ::UnlockFileEx(file_.Get(), 0, 1, 0, &at);
        locked_ = false;
    }
}

}  // namespace zell
