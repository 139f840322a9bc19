// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace zell {

// The system's part of reading a measurement or filter set file: the whole of a regular file of
// at most `limit` bytes, never waiting on a FIFO, a pipe or a device.
struct BoundedFileRead {
    enum class Outcome {
        Read,          // `content` is the whole file
        CannotRead,    // `systemError` says why, in the system's words
        NotSmallFile,  // not a regular file, or larger than `limit`
    };
    Outcome outcome = Outcome::CannotRead;
    QByteArray content;
    QString systemError;
};

BoundedFileRead ReadBoundedRegularFile(const QString& path, qint64 limit);

}  // namespace zell
