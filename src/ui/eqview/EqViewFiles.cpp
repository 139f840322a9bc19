// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqViewFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

#include "ui/eqview/EqViewFileRead.h"

namespace zell {
namespace {

// Carries small files between disk and memory and turns a failure into a translated sentence in
// `reason`, which stays untouched on success. The context here must equal the one in the
// QT_TRANSLATE_NOOP marks, or the lookup finds no translation.
QString Tr(const char* text) {
    return QCoreApplication::translate("zell::EqResponseWindow", text);
}

// Messages name the file without its folders: "/home/room.txt" is shown as "room.txt".
QString Shown(const QString& path) {
    return QFileInfo(path).fileName();
}

QString CannotRead(const QString& path, const QString& systemError) {
    return Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1 cannot be read: %2."))
        .arg(Shown(path), systemError);
}

}  // namespace

std::optional<QByteArray> ReadSmallTextFile(const QString& path, QString& reason) {
    BoundedFileRead read = ReadBoundedRegularFile(path, EQ_VIEW_FILE_LIMIT);
    switch (read.outcome) {
        case BoundedFileRead::Outcome::Read:
            return std::move(read.content);
        case BoundedFileRead::Outcome::CannotRead:
            reason = CannotRead(path, read.systemError);
            return std::nullopt;
        // Leaves the switch for the message below it, the only refusal that has no system text to
        // add.
        case BoundedFileRead::Outcome::NotSmallFile:
            break;
    }
    reason = Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1 is no text file of at most 16 MB."))
                 .arg(Shown(path));
    return std::nullopt;
}

bool WriteTextFile(const QString& path, const QByteArray& content, QString& reason) {
    // QSaveFile writes to a temporary file and replaces `path` only in commit(), so a failure
    // before that leaves the old content in place.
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
