// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <string>

#include "config/CaptureConfiguration.h"
#include "config/ConfigurationFile.h"
#include "config/FileHandle.h"
#include "config/FileSteps.h"
#include "protocol/Exchange.h"

namespace zell {
namespace {

constexpr int TEMP_NAME_ATTEMPTS = 16;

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

// The new file, removed again unless it was put in place.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        handle.Close();
        if (!path.empty() && !kept) {
            ::unlink(path.c_str());
        }
    }

    std::string path;
    FileHandle handle;
    bool kept = false;
};

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Saving through a symbolic link writes the file it points to, as writing into the link would;
// the link itself stays.
std::string ResolveTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;  // a dangling link is replaced by the new file
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// Creates the new file beside the target, like a file of its own (0666 less the umask), or with
// the owner and mode of the file it will replace.
int CreateTempFile(const std::string& target, TempFile& temp) {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string directory = DirectoryOf(target);
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS; ++attempt) {
        temp.path = directory + "/.zellconfig-" + std::to_string(random() % 100000000) + ".tmp";
        temp.handle = FileHandle(
            ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        if (temp.handle.IsOpen()) {
            break;
        }
        if (errno != EEXIST) {
            temp.path.clear();
            return errno;
        }
    }
    if (!temp.handle.IsOpen()) {
        temp.path.clear();
        return EEXIST;
    }
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        (void)::fchown(temp.handle.Get(), existing.st_uid, existing.st_gid);
        (void)::fchmod(temp.handle.Get(), existing.st_mode & 07777);
    }
    return 0;
}

// A file that exists at the target must be a regular file: the new file replaces it, and
// replacing a device or a FIFO (or writing a configuration into one) is never meant.
bool TargetIsReplaceable(const std::string& target, FileError& error, const std::string& shown) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return true;
    }
    error = {S_ISDIR(info.st_mode) ? FileErrorKind::AccessDenied : FileErrorKind::NotRegularFile,
             S_ISDIR(info.st_mode) ? ERROR_ACCESS_DENIED : ERROR_OPEN_FAILED, shown};
    return false;
}

// Flushes, closes and puts the new file in place; 0 or the errno of the step that failed.
int Commit(TempFile& temp, const std::string& target) {
    if (::fsync(temp.handle.Get()) != 0) {
        return errno;
    }
    if (const int closeError = temp.handle.Close(); closeError != 0) {
        return closeError;
    }
    if (::rename(temp.path.c_str(), target.c_str()) != 0) {
        return errno;
    }
    temp.kept = true;
    // Make the new name durable too; failing here loses nothing that was not on disk before.
    FileHandle directory(::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen()) {
        (void)::fsync(directory.Get());
    }
    return 0;
}

FileOutcome Save(CAudioControllerHid* session, const std::string& path, bool factoryFile,
                 int channelCount, const PauseFunction& pause) {
    FileOutcome outcome{false, std::string(STEP_GENERIC_GET_REPORT), {}, ERROR_SUCCESS};
    const std::string shownPath = ShownPath(path);
    if (path.empty() || HasEmbeddedZero(path)) {
        const FileErrorKind kind =
            path.empty() ? FileErrorKind::FileNotFound : FileErrorKind::BadPath;
        const ErrorCode code = path.empty() ? ERROR_PATH_NOT_FOUND : ERROR_BAD_PATHNAME;
        FailFileStep(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE, {kind, code, shownPath});
        return outcome;
    }
    const std::string target = ResolveTarget(path);
    FileError error;
    if (!TargetIsReplaceable(target, error, shownPath)) {
        FailFileStep(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE, error);
        return outcome;
    }
    TempFile temp;
    if (const int createError = CreateTempFile(target, temp); createError != 0) {
        FailFileStep(outcome, STEP_OPEN, SAVE_CREATE_MESSAGE,
                     FileErrorFromErrno(createError, shownPath));
        return outcome;
    }
    FileRecordWriter writer(temp.handle.Get(), shownPath);
    const CaptureResult capture =
        CaptureConfiguration(session, factoryFile, channelCount, writer, pause);
    if (capture.fileError) {
        FailFileStep(outcome, STEP_WRITE, SAVE_WRITE_MESSAGE, *capture.fileError);
        return outcome;
    }
    if (!capture.ok) {
        outcome.code = GetLastError();
        return outcome;
    }
    if (const int commitError = Commit(temp, target); commitError != 0) {
        FailFileStep(outcome, STEP_CLOSE, CLOSE_MESSAGE,
                     FileErrorFromErrno(commitError, shownPath));
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

}  // namespace

FileOutcome SaveConfiguration(CAudioControllerHid* session, const std::string& path,
                              bool factoryFile, int channelCount, const PauseFunction& pause) {
    FileOutcome outcome = Save(session, path, factoryFile, channelCount, pause);
    SetLastError(outcome.code);
    return outcome;
}

}  // namespace zell
