// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "config/FileHandle.h"
#include "config/FileSteps.h"

namespace zell {

// Reads an open descriptor to its end, up to a size limit; ReadConfigurationFile below opens the
// path and passes its descriptor here. The type is checked on the descriptor, not the path, so the
// file checked is the file read. On failure `content` may hold a partly filled buffer, so callers
// must use it only when true comes back.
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
        // A signal arrived before any byte was read; nothing is lost by asking again.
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
    // The buffer has one byte to spare, so a file of exactly the limit passes and a longer one
    // shows itself.
    if (length > LOAD_SIZE_LIMIT) {
        error = {FileErrorKind::TooLarge, ERROR_FILE_TOO_LARGE, shownPath};
        return false;
    }
    content.resize(length);
    return true;
}

bool ReadConfigurationFile(const std::string& path, const std::string& shownPath,
                           std::vector<std::uint8_t>& content, std::string_view& failedStep,
                           FileError& error) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path names a FIFO, which the
    // type check then refuses.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        failedStep = STEP_OPEN;
        error = FileErrorFromErrno(errno, shownPath);
        return false;
    }
    failedStep = STEP_READ;
    return ReadWholeFile(file.Get(), shownPath, content, error);
}

}  // namespace zell
