// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "config/FileHandle.h"
#include "config/FileSteps.h"
#include "config/SaveRecords.h"
#include "config/SaveTarget.h"
#include "protocol/Exchange.h"

namespace zell {
namespace {

// Appends records to the new file. A write that takes only part of a record means the disk
// is full, even though the system gave no code for it.
class FileRecordWriter final : public RecordWriter {
public:
    FileRecordWriter(int fd, const std::string& shownPath) : fd_(fd), shownPath_(shownPath) {}

    bool WriteRecord(std::span<const std::uint8_t> record, FileError& error) override {
        ssize_t written = -1;
        do {
            written = ::write(fd_, record.data(), record.size());
        } while (written < 0 && errno == EINTR);
        if (written < 0) {
            error = FileErrorFromErrno(errno, shownPath_);
            return false;
        }
        if (static_cast<std::size_t>(written) < record.size()) {
            error = {FileErrorKind::DiskFull, ERROR_CODE_NONE, shownPath_};
            return false;
        }
        return true;
    }

private:
    int fd_;
    const std::string& shownPath_;
};

// The new file beside the target, readable by the user alone until its content is complete;
// removed again unless it was put in place. It is known by the target's folder descriptor and
// its name there, like the target.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        handle.Close();
        if (!name.empty() && !kept) {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }

    int folder = -1;  // the target's, which outlives this
    std::string name;
    FileHandle handle;
    bool kept = false;
};

constexpr int TEMP_NAME_TRIES = 100;

// Six letters for a temporary name, from the kernel's random source.
std::string RandomLetters() {
    static constexpr std::string_view LETTERS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<std::uint8_t, 6> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::random_device device;
        for (auto& byte : bytes) {
            byte = static_cast<std::uint8_t>(device());
        }
    }
    std::string letters;
    for (const std::uint8_t byte : bytes) {
        letters += LETTERS[byte % LETTERS.size()];
    }
    return letters;
}

// Creates the new file (mode 0600) in the target's folder, never through a link and never over
// an existing entry; 0 or the errno.
int CreateTempFile(const SaveTarget& target, TempFile& temp) {
    for (int attempt = 0; attempt < TEMP_NAME_TRIES; ++attempt) {
        std::string name = ".zellconfig-" + RandomLetters() + ".tmp";
        const int fd = ::openat(target.folder.Get(), name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            temp.folder = target.folder.Get();
            temp.name = std::move(name);
            temp.handle = FileHandle(fd);
            return 0;
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

// A folder the user may not write to: the file itself may still be writable.
bool NoRightToCreate(int errnoValue) {
    return errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS;
}

void FailStepWithErrno(FileOutcome& outcome, std::string_view step, std::string_view message,
                       int errnoValue, const std::string& shownPath) {
    FailFileStep(outcome, step, message, FileErrorFromErrno(errnoValue, shownPath));
}

// The new file is complete: flushed, given the final owner and mode, closed, and put in place
// of the target. Until the rename the target is untouched.
void ReplaceTarget(FileOutcome& outcome, TempFile& temp, const SaveTarget& target,
                   const std::string& shownPath) {
    const int fd = temp.handle.Get();
    if (::fsync(fd) != 0) {
        return FailStepWithErrno(outcome, STEP_CLOSE, CLOSE_MESSAGE, errno, shownPath);
    }
    (void)::fchown(fd, target.owner, target.group);  // the group may not be the user's to give
    if (::fchmod(fd, target.mode) != 0) {
        return FailStepWithErrno(outcome, STEP_CLOSE, CLOSE_MESSAGE, errno, shownPath);
    }
    if (const int closeError = temp.handle.Close(); closeError != 0) {
        return FailStepWithErrno(outcome, STEP_CLOSE, CLOSE_MESSAGE, closeError, shownPath);
    }
    if (::renameat(temp.folder, temp.name.c_str(), target.folder.Get(), target.name.c_str()) != 0) {
        return FailStepWithErrno(outcome, STEP_RENAME, SAVE_REPLACE_MESSAGE, errno, shownPath);
    }
    temp.kept = true;
    // Make the new name durable too; failing here loses nothing that was not on disk before.
    FileHandle folder(::openat(target.folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen()) {
        (void)::fsync(folder.Get());
    }
}

void SaveBeside(FileOutcome& outcome, const RecordSource& source, TempFile& temp,
                const SaveTarget& target, const std::string& shownPath) {
    FileRecordWriter writer(temp.handle.Get(), shownPath);
    TakeCaptureResult(outcome, source(writer));
    if (outcome.ok) {
        ReplaceTarget(outcome, temp, target, shownPath);
    }
}

// Overwrites the target with `content` and cuts it to that length.
int WriteInPlace(int fd, std::span<const std::uint8_t> content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written =
            ::pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? errno : ENOSPC;
        }
        done += static_cast<std::size_t>(written);
    }
    return ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 ? 0 : errno;
}

// No new file can take the target's place: everything is read from the amplifier first, and
// only a complete capture is written into the file itself.
void SaveInPlace(FileOutcome& outcome, const RecordSource& source, SaveTarget& target,
                 const std::string& shownPath) {
    MemoryRecordWriter memory;
    TakeCaptureResult(outcome, source(memory));
    if (!outcome.ok) {
        return;
    }
    if (const int writeError = WriteInPlace(target.handle.Get(), memory.content); writeError != 0) {
        return FailStepWithErrno(outcome, STEP_WRITE, SAVE_WRITE_MESSAGE, writeError, shownPath);
    }
    if (::fsync(target.handle.Get()) != 0) {
        return FailStepWithErrno(outcome, STEP_CLOSE, CLOSE_MESSAGE, errno, shownPath);
    }
    if (const int closeError = target.handle.Close(); closeError != 0) {
        FailStepWithErrno(outcome, STEP_CLOSE, CLOSE_MESSAGE, closeError, shownPath);
    }
}

}  // namespace

FileOutcome SaveRecords(const RecordSource& source, const std::string& path,
                        const std::string& shownPath) {
    FileOutcome outcome{false, std::string(STEP_GENERIC_GET_REPORT), {}, ERROR_SUCCESS};
    SaveTarget target;
    FileError error;
    if (!OpenSaveTarget(path, shownPath, target, error)) {
        FailFileStep(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE, error);
        return outcome;
    }
    TempFile temp;
    const int createError = target.replaceable ? CreateTempFile(target, temp) : EACCES;
    if (createError != 0 && (!NoRightToCreate(createError) || !target.writableInPlace)) {
        FailStepWithErrno(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE, createError, shownPath);
    } else if (temp.handle.IsOpen()) {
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
