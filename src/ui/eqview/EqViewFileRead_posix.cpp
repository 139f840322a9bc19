// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqViewFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "config/FileHandle.h"

namespace zell {
namespace {

// Reads a whole regular file through a single descriptor: it is opened, checked with fstat, then
// read until its end or until the buffer is full. The check asks the open descriptor and not the
// path, so the file checked is the file read. Failing calls leave through this helper, except an
// interrupted read, which is retried.
BoundedFileRead Failed(int error) {
    return {BoundedFileRead::Outcome::CannotRead, {}, QString::fromLocal8Bit(std::strerror(error))};
}

}  // namespace

BoundedFileRead ReadBoundedRegularFile(const QString& path, qint64 limit) {
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so that the check for a
    // regular file is reached.
    const FileHandle file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0) {
        return Failed(errno);
    }
    if (!S_ISREG(status.st_mode) || status.st_size > limit) {
        return {BoundedFileRead::Outcome::NotSmallFile, {}, {}};
    }
    // One byte above the limit shows growth: with a limit of 10, a file grown to 12 fills 11 bytes
    // and is refused.
    QByteArray content(limit + 1, Qt::Uninitialized);
    qint64 length = 0;
    while (length < content.size()) {
        const ssize_t got = ::read(file.Get(), content.data() + length,
                                   static_cast<std::size_t>(content.size() - length));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failed(errno);
        }
        if (got == 0) {
            break;
        }
        length += got;
    }
    if (length > limit) {  // it grew while being read
        return {BoundedFileRead::Outcome::NotSmallFile, {}, {}};
    }
    content.truncate(length);
    return {BoundedFileRead::Outcome::Read, content, {}};
}

}  // namespace zell
