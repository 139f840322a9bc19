// SPDX-License-Identifier: GPL-3.0-or-later
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "config/FileIdentity.h"
#include "config/FileSteps.h"
#include "config/SaveRecords.h"
#include "device/WideText.h"
#include "protocol/Exchange.h"

namespace zell {
namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Opens retried because the file came or went between two looks; beyond it the save fails.
constexpr int OPEN_TRIES = 40;
constexpr int TEMP_NAME_TRIES = 100;

// The file a save writes, opened for writing before anything is read from the amplifier, so
// that Windows decides whether the user may write it (a read-only file is refused here).
struct Target {
    UniqueHandle handle;
    std::wstring path;  // the file itself, links resolved
    FileIdentity identity;
    bool created = false;
};

void Fail(FileOutcome& outcome, std::string_view step, std::string_view message, ErrorCode code,
          const std::string& shownPath) {
    FailFileStep(outcome, step, message, FileErrorFromSystem(code, shownPath));
}

// Marks the open file `file` to go when it is closed; false when Windows refuses.
bool DeleteOnClose(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

// A new file where there was none (it goes again when the save fails), else the existing one,
// opened for writing without emptying it. ERROR_SUCCESS or the system's code.
ErrorCode OpenOrCreate(const std::wstring& path, Target& target) {
    for (int attempt = 0; attempt < OPEN_TRIES; ++attempt) {
        target.handle =
            UniqueHandle(::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, SHARE_ALL, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (target.handle.IsValid()) {
            target.created = true;
            return ERROR_SUCCESS;
        }
        if (const ErrorCode code = SystemLastError(); code != ERROR_FILE_EXISTS) {
            return code;
        }
        target.handle = UniqueHandle(::CreateFileW(path.c_str(), GENERIC_WRITE, SHARE_ALL, nullptr,
                                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (target.handle.IsValid()) {
            return ERROR_SUCCESS;
        }
        if (const ErrorCode code = SystemLastError(); code != ERROR_FILE_NOT_FOUND) {
            return code;
        }
    }
    return ERROR_SHARING_VIOLATION;
}

// The path of the opened file itself, so that the new file is made beside it and replaces it,
// not a link that led to it.
std::wstring FinalPath(HANDLE file, const std::wstring& fallback) {
    std::wstring path(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length =
            ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            return fallback;
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length + 1);
    }
    return fallback;
}

// Opens the target; false with `outcome` failed in the "Open" step.
bool OpenTarget(const std::wstring& path, const std::string& shownPath, Target& target,
                FileOutcome& outcome) {
    if (NamesDevice(path)) {
        FailFileStep(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE,
                     {FileErrorKind::NotRegularFile, ERROR_OPEN_FAILED, shownPath});
        return false;
    }
    if (const ErrorCode code = OpenOrCreate(path, target); code != ERROR_SUCCESS) {
        Fail(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE, code, shownPath);
        return false;
    }
    if (::GetFileType(target.handle.Get()) != FILE_TYPE_DISK) {
        FailFileStep(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE,
                     {FileErrorKind::NotRegularFile, ERROR_OPEN_FAILED, shownPath});
        return false;
    }
    if (!IdentifyFile(target.handle.Get(), target.identity)) {
        Fail(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE, SystemLastError(), shownPath);
        return false;
    }
    // Windows refuses such an open itself, but Wine running as root opens it all the same; the
    // attribute is checked here too, so that no rename gets round it.
    if ((target.identity.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        Fail(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE, ERROR_ACCESS_DENIED, shownPath);
        return false;
    }
    target.path = FinalPath(target.handle.Get(), path);
    return true;
}

// A file the save created goes again when the save fails, and only while it is still the file
// the save created.
void RemoveIfCreated(Target& target) {
    if (!target.created) {
        return;
    }
    if (!target.handle.IsValid()) {
        target.handle =
            UniqueHandle(::CreateFileW(target.path.c_str(), DELETE, SHARE_ALL, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        FileIdentity now;
        if (!target.handle.IsValid() || !IdentifyFile(target.handle.Get(), now) ||
            !now.SameFile(target.identity)) {
            return;
        }
    }
    DeleteOnClose(target.handle.Get());
    target.handle.Reset();
}

// The new file beside the target; removed again unless it was put in place.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (path.empty() || kept) {
            return;
        }
        if (handle.IsValid() && DeleteOnClose(handle.Get())) {
            handle.Reset();
        } else {
            handle.Reset();
            ::DeleteFileW(path.c_str());
        }
    }

    std::wstring path;
    UniqueHandle handle;
    bool kept = false;
};

std::wstring RandomLetters() {
    static constexpr std::wstring_view LETTERS =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::wstring letters;
    for (int i = 0; i < 6; ++i) {
        letters += LETTERS[device() % LETTERS.size()];
    }
    return letters;
}

// Creates the new file in the target's folder, never over an existing entry, open to nobody
// else until it is complete; ERROR_SUCCESS or the system's code.
ErrorCode CreateTempFile(const Target& target, TempFile& temp) {
    const std::wstring folder = target.path.substr(0, target.path.find_last_of(L"\\/") + 1);
    for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
        std::wstring path = folder + L".zellconfig-" + RandomLetters() + L".tmp";
        UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.IsValid()) {
            temp.path = std::move(path);
            temp.handle = std::move(file);
            return ERROR_SUCCESS;
        }
        if (const ErrorCode code = SystemLastError(); code != ERROR_FILE_EXISTS) {
            return code;
        }
    }
    return ERROR_FILE_EXISTS;
}

// A folder the user may not write to: the file itself may still be writable.
bool NoRightToCreate(ErrorCode code) {
    return code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT;
}

// Writes all of `content` at the file's position; false with `error`. A write that takes only
// part of it means the disk is full, even though the system gave no code for it.
bool WriteAll(HANDLE file, std::span<const std::uint8_t> content, const std::string& shownPath,
              FileError& error) {
    while (!content.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1U << 20));
        DWORD written = 0;
        if (!::WriteFile(file, content.data(), chunk, &written, nullptr)) {
            error = FileErrorFromSystem(SystemLastError(), shownPath);
            return false;
        }
        if (written == 0) {
            error = {FileErrorKind::DiskFull, ERROR_CODE_NONE, shownPath};
            return false;
        }
        content = content.subspan(written);
    }
    return true;
}

class HandleRecordWriter final : public RecordWriter {
public:
    HandleRecordWriter(HANDLE file, const std::string& shownPath)
        : file_(file), shownPath_(shownPath) {}

    bool WriteRecord(std::span<const std::uint8_t> record, FileError& error) override {
        return WriteAll(file_, record, shownPath_, error);
    }

private:
    HANDLE file_;
    const std::string& shownPath_;
};

// Flushes and closes the handle; ERROR_SUCCESS or the system's code.
ErrorCode FlushAndClose(UniqueHandle& file) {
    if (!::FlushFileBuffers(file.Get())) {
        return SystemLastError();
    }
    HANDLE closing = file.Release();
    return ::CloseHandle(closing) ? ERROR_SUCCESS : SystemLastError();
}

// The new file is complete: flushed, closed, and put in place of the target, which is untouched
// until then. An existing file is replaced with ReplaceFileW, which keeps its attributes and
// access rights; one the save created is overwritten by the move.
void ReplaceTarget(FileOutcome& outcome, TempFile& temp, Target& target,
                   const std::string& shownPath) {
    if (const ErrorCode code = FlushAndClose(temp.handle); code != ERROR_SUCCESS) {
        return Fail(outcome, STEP_CLOSE, CLOSE_MESSAGE, code, shownPath);
    }
    target.handle.Reset();  // Windows replaces no file that is open without sharing its delete
    const bool replaced =
        target.created
            ? ::MoveFileExW(temp.path.c_str(), target.path.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
            : ::ReplaceFileW(target.path.c_str(), temp.path.c_str(), nullptr,
                             REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                             nullptr, nullptr) != 0;
    if (!replaced) {
        return Fail(outcome, STEP_RENAME, SAVE_REPLACE_MESSAGE, SystemLastError(), shownPath);
    }
    temp.kept = true;
    target.created = false;
}

void SaveBeside(FileOutcome& outcome, const RecordSource& source, TempFile& temp, Target& target,
                const std::string& shownPath) {
    HandleRecordWriter writer(temp.handle.Get(), shownPath);
    TakeCaptureResult(outcome, source(writer));
    if (outcome.ok) {
        ReplaceTarget(outcome, temp, target, shownPath);
    }
}

// No new file can take the target's place: everything is read from the amplifier first, and
// only a complete capture is written into the file itself, which is then cut to its length.
void SaveInPlace(FileOutcome& outcome, const RecordSource& source, Target& target,
                 const std::string& shownPath) {
    MemoryRecordWriter memory;
    TakeCaptureResult(outcome, source(memory));
    if (!outcome.ok) {
        return;
    }
    FileError error;
    const LARGE_INTEGER start{};
    if (!::SetFilePointerEx(target.handle.Get(), start, nullptr, FILE_BEGIN)) {
        return Fail(outcome, STEP_WRITE, SAVE_WRITE_MESSAGE, SystemLastError(), shownPath);
    }
    if (!WriteAll(target.handle.Get(), memory.content, shownPath, error)) {
        return FailFileStep(outcome, STEP_WRITE, SAVE_WRITE_MESSAGE, error);
    }
    if (!::SetEndOfFile(target.handle.Get())) {
        return Fail(outcome, STEP_WRITE, SAVE_WRITE_MESSAGE, SystemLastError(), shownPath);
    }
    if (const ErrorCode code = FlushAndClose(target.handle); code != ERROR_SUCCESS) {
        Fail(outcome, STEP_CLOSE, CLOSE_MESSAGE, code, shownPath);
    }
}

}  // namespace

FileOutcome SaveRecords(const RecordSource& source, const std::string& path,
                        const std::string& shownPath) {
    FileOutcome outcome{false, std::string(STEP_GENERIC_GET_REPORT), {}, ERROR_SUCCESS};
    const auto wide = WideFromUtf8(path);
    if (!wide) {
        FailFileStep(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE,
                     {FileErrorKind::BadPath, ERROR_BAD_PATHNAME, shownPath});
        return outcome;
    }
    Target target;
    if (!OpenTarget(*wide, shownPath, target, outcome)) {
        RemoveIfCreated(target);
        return outcome;
    }
    // A file with a second name is written in place, so that every name keeps seeing it.
    TempFile temp;
    const ErrorCode createError =
        target.identity.links == 1 ? CreateTempFile(target, temp) : ERROR_ACCESS_DENIED;
    if (createError != ERROR_SUCCESS && !NoRightToCreate(createError)) {
        Fail(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE, createError, shownPath);
    } else if (temp.handle.IsValid()) {
        SaveBeside(outcome, source, temp, target, shownPath);
    } else {
        SaveInPlace(outcome, source, target, shownPath);
    }
    if (!outcome.ok) {
        RemoveIfCreated(target);
    }
    return outcome;
}

}  // namespace zell
