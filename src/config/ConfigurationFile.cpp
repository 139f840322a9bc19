// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ConfigurationFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "config/FileSteps.h"
#include "log/OperationLog.h"

namespace zell {

std::string ShownPath(const std::string& path) {
    if (path.empty() || HasEmbeddedZero(path)) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

void FailFileStep(FileOutcome& outcome, std::string_view step, std::string_view message,
                  const FileError& error) {
    outcome.ok = false;
    outcome.stepName = step;
    outcome.detailLine = FormatDetailLine(message, error);
    outcome.code = error.code;
}

bool HasEmbeddedZero(const std::string& path) {
    return path.find('\0') != std::string::npos;
}

void LogFileOutcome(OperationLog& log, std::string_view label, const FileOutcome& outcome) {
    SetLastError(outcome.code);
    log.LogResult(outcome.ok, label, outcome.stepName);
    if (!outcome.detailLine.empty()) {
        log.AppendLogText(outcome.detailLine);
    }
}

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

}  // namespace zell
