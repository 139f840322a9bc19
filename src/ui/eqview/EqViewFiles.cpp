// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqViewFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "config/FileHandle.h"

namespace zell {
namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("zell::EqResponseWindow", text);
}

QString Shown(const QString& path) {
    return QFileInfo(path).fileName();
}

QString CannotRead(const QString& path, int error) {
    return Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1 cannot be read: %2."))
        .arg(Shown(path), QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace

std::optional<QByteArray> ReadSmallTextFile(const QString& path, QString& reason) {
    const QByteArray native = QFile::encodeName(path);
    const FileHandle file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0) {
        reason = CannotRead(path, errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode) || status.st_size > EQ_VIEW_FILE_LIMIT) {
        reason =
            Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1 is no text file of at most 16 MB."))
                .arg(Shown(path));
        return std::nullopt;
    }
    QByteArray content(EQ_VIEW_FILE_LIMIT + 1, Qt::Uninitialized);
    qint64 length = 0;
    while (length < content.size()) {
        const ssize_t got = ::read(file.Get(), content.data() + length,
                                   static_cast<std::size_t>(content.size() - length));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            reason = CannotRead(path, errno);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        length += got;
    }
    if (length > EQ_VIEW_FILE_LIMIT) {  // it grew while being read
        reason =
            Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1 is no text file of at most 16 MB."))
                .arg(Shown(path));
        return std::nullopt;
    }
    content.truncate(length);
    return content;
}

bool WriteTextFile(const QString& path, const QByteArray& content, QString& reason) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.commit()) {
        reason = Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1 cannot be written: %2."))
                     .arg(Shown(path), file.errorString());
        return false;
    }
    return true;
}

}  // namespace zell
