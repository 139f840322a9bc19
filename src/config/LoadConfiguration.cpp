// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "ConfigurationFile.h"
#include "Exchange.h"
#include "FileHandle.h"
#include "FileSteps.h"

namespace zell {
namespace {

// Reads the whole file; only regular files of a sensible size are read at all, so that a FIFO
// or a device named by mistake neither blocks the tool nor reaches the amplifier.
bool ReadWholeFile(int fd, const std::string& shownPath, std::vector<std::uint8_t>& content,
                   FileError& error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = FileErrorFromErrno(errno, shownPath);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = {FileErrorKind::NotRegularFile, ERROR_OPEN_FAILED, shownPath};
        return false;
    }
    // The size may change under us; what counts is what is actually read.
    content.resize(LOAD_SIZE_LIMIT + 1);
    std::size_t length = 0;
    while (length < content.size()) {
        const ssize_t got = ::read(fd, content.data() + length, content.size() - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = FileErrorFromErrno(errno, shownPath);
            return false;
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    if (length > LOAD_SIZE_LIMIT) {
        error = {FileErrorKind::TooLarge, ERROR_FILE_TOO_LARGE, shownPath};
        return false;
    }
    content.resize(length);
    return true;
}

FileOutcome Load(CAudioControllerHid* session, const std::string& path,
                 const ReplayProgress& progress, const PauseFunction& pause) {
    FileOutcome outcome{false, std::string(STEP_GENERIC_SET_REPORT), {}, ERROR_SUCCESS};
    const std::string shownPath = ShownPath(path);
    if (HasEmbeddedZero(path)) {
        FailFileStep(outcome, STEP_OPEN, LOAD_OPEN_MESSAGE,
                     {FileErrorKind::BadPath, ERROR_BAD_PATHNAME, shownPath});
        return outcome;
    }
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        FailFileStep(outcome, STEP_OPEN, LOAD_OPEN_MESSAGE, FileErrorFromErrno(errno, shownPath));
        return outcome;
    }
    std::vector<std::uint8_t> content;
    FileError error;
    if (!ReadWholeFile(file.Get(), shownPath, content, error)) {
        FailFileStep(outcome, STEP_READ, LOAD_READ_MESSAGE, error);
        return outcome;  // closing a file that was only read cannot change the outcome
    }
    outcome.ok = ReplayConfiguration(session, content, progress, pause);
    outcome.code = outcome.ok ? ERROR_SUCCESS : GetLastError();
    const int closeError = file.Close();
    if (closeError != 0 && outcome.ok) {
        FailFileStep(outcome, STEP_CLOSE, CLOSE_MESSAGE, FileErrorFromErrno(closeError, shownPath));
    }
    return outcome;
}

}  // namespace

FileOutcome LoadConfiguration(CAudioControllerHid* session, const std::string& path,
                              const ReplayProgress& progress, const PauseFunction& pause) {
    FileOutcome outcome = Load(session, path, progress, pause);
    SetLastError(outcome.code);
    return outcome;
}

}  // namespace zell
