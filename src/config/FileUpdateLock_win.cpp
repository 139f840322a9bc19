// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileUpdateLock.h"

#include <cwchar>

#include "config/FileIdentity.h"
#include "device/LockFile.h"
#include "device/WideText.h"

namespace zell {
namespace {

// Lock files of configuration files, beside the devices' own in the same folder.
std::wstring FileLockName(const FileIdentity& file) {
    wchar_t name[64];
    ::swprintf(name, 64, L"file-%08llx-%016llx.lock", static_cast<unsigned long long>(file.volume),
               static_cast<unsigned long long>(file.index));
    return name;
}

// The file `path` names now, opened to be read: a file this user cannot read needs no lock.
bool Identify(const std::string& path, FileIdentity& identity, ErrorCode& failure) {
    const auto wide = WideFromUtf8(path);
    if (!wide || wide->empty()) {
        failure = ERROR_SUCCESS;  // no such file: the read that follows says why
        return false;
    }
    const UniqueHandle file(::CreateFileW(wide->c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        const ErrorCode code = SystemLastError();
        const bool nothingToKeep = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
                                   code == ERROR_ACCESS_DENIED || code == 123;  // invalid name
        failure = nothingToKeep ? ERROR_SUCCESS : code;
        return false;
    }
    if (!IdentifyFile(file.Get(), identity)) {
        failure = SystemLastError();
        return false;
    }
    return true;
}

}  // namespace

void FileUpdateLock::CloseHandleOf::operator()(void* handle) const {
    ::CloseHandle(handle);
}

FileUpdateLock::Attempt FileUpdateLock::TryOnce(const std::string& path, ErrorCode& failure) {
    FileIdentity file;
    if (!Identify(path, file, failure)) {
        return failure == ERROR_SUCCESS ? Attempt::NotNeeded : Attempt::Failed;
    }
    const std::wstring folder = UserLocalFolder(L"locks");
    if (folder.empty()) {
        failure = ERROR_ACCESS_DENIED;
        return Attempt::Failed;
    }
    // Lock files stay: one that went while another program had it open would let two programs
    // lock two different files of one name.
    UniqueHandle lock(
        ::CreateFileW((folder + L"\\" + FileLockName(file)).c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!lock.IsValid()) {
        failure = SystemLastError();
        return Attempt::Failed;
    }
    OVERLAPPED at{};
    if (!::LockFileEx(lock.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &at)) {
        const ErrorCode refusal = SystemLastError();
        failure = refusal == ERROR_LOCK_VIOLATION ? ERROR_BUSY : refusal;
        return refusal == ERROR_LOCK_VIOLATION ? Attempt::Busy : Attempt::Failed;
    }
    device_ = file.volume;
    inode_ = file.index;
    lock_.reset(lock.Release());
    if (!Guards(path)) {
        Release();  // replaced while we waited: the new file is the one to lock
        return Attempt::Again;
    }
    return Attempt::Taken;
}

FileUpdateLock::~FileUpdateLock() = default;

FileUpdateLock::FileUpdateLock(FileUpdateLock&& other) noexcept
    : lock_(std::move(other.lock_)), device_(other.device_), inode_(other.inode_) {}

FileUpdateLock& FileUpdateLock::operator=(FileUpdateLock&& other) noexcept {
    if (this != &other) {
        lock_ = std::move(other.lock_);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

bool FileUpdateLock::Held() const {
    return lock_ != nullptr;
}

bool FileUpdateLock::Guards(const std::string& path) const {
    const auto wide = WideFromUtf8(path);
    if (!Held() || !wide || wide->empty()) {
        return false;
    }
    const UniqueHandle file = OpenToLookAt(*wide);
    FileIdentity identity;
    return file.IsValid() && IdentifyFile(file.Get(), identity) && identity.volume == device_ &&
           identity.index == inode_;
}

// Closing the lock file's handle ends the lock.
void FileUpdateLock::Release() {
    lock_.reset();
}

}  // namespace zell
