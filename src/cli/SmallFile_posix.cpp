// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtGlobal>
#include <cerrno>
#include <cstring>

#include "cli/MeasurementInput.h"
#include "config/FileHandle.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {

// The whole of a regular file; a FIFO or a device named by mistake is refused, not waited on.
bool ReadSmallFile(const Catalogue& texts, const std::string& path, std::string& content,
                   std::string& reason) {
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer, so the
    // type check below is reached. O_NOCTTY keeps a terminal named by mistake from becoming the
    // controlling one.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0) {
        reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1: cannot be read: %2"),
                          WithoutControls(path), std::strerror(errno));
        return false;
    }
    // The type and size come from the open descriptor, not the path, so they describe the very
    // file that is read below.
    if (!S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > MEASUREMENT_FILE_LIMIT) {
        reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl",
                                            "%1: not a measurement file (a regular "
                                            "file of at most 16 MB)"),
                          WithoutControls(path));
        return false;
    }
    // One byte more than the limit, so that a file which grew past it can be told from one that
    // exactly fills it.
    content.resize(MEASUREMENT_FILE_LIMIT + 1);
    std::size_t length = 0;
    while (length < content.size()) {
        // A read may deliver less than asked for, so each one continues at `length` until the end
        // of the file or a full buffer.
        const ssize_t got = ::read(file.Get(), content.data() + length, content.size() - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1: cannot be read: %2"),
                              WithoutControls(path), std::strerror(errno));
            return false;
        }
        if (got == 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    if (length > MEASUREMENT_FILE_LIMIT) {  // it grew while being read
        reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl",
                                            "%1: not a measurement file (a regular "
                                            "file of at most 16 MB)"),
                          WithoutControls(path));
        return false;
    }
    // Cuts the buffer to the bytes really read; an empty file succeeds with empty content.
    content.resize(length);
    return true;
}

}  // namespace zell::cli
