// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <initializer_list>
#include <string_view>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "device/ErrorCodes.h"
#include "log/OperationLog.h"
#include "ui/controls/Prompter.h"

// Real files for the window's load and save: a fresh folder, and the ways the system refuses a
// file to an ordinary user.
namespace zell::test {

// A fresh folder, removed with everything in it.
class TestFolder {
public:
    QString File(const QString& name) const { return dir_.filePath(name); }
    QString Path() const { return dir_.path(); }
    // Every entry, hidden ones included (a left-over temporary file would show here).
    QStringList Names() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    ~TestFolder() { ::chmod(QFile::encodeName(dir_.path()).constData(), 0700); }

private:
    QTemporaryDir dir_;
};

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

inline void SetMode(const QString& path, mode_t mode) {
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// The process acts as an ordinary user while this lives: root passes every permission check,
// a user does not.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_) {
            (void)::setegid(NOBODY);
            (void)::seteuid(NOBODY);
        }
    }
    ~AsOrdinaryUser() {
        if (wasRoot_) {
            (void)::seteuid(0);
            (void)::setegid(0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    static constexpr uid_t NOBODY = 65534;
    bool wasRoot_;
};

// Files may not grow beyond `bytes` while this lives: the system then refuses writes as a full
// disk would (a write cut at the limit is short; the next one fails).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
};

// A file dialog's filters as description, pattern, description, pattern, ...
inline QStringList FilterStrings(const FileDialogOptions& options) {
    QStringList strings;
    for (const auto& [description, pattern] : options.filters) {
        strings << description << pattern;
    }
    return strings;
}

// The log's failure line of a file action.
inline QString FailureLine(std::string_view label, std::string_view step, ErrorCode code) {
    return QString::fromStdString(FormatFailureLine(label, step, code));
}

// The records a capture makes of the exchanges in a trace ("set 48 04", "get 32 e8"): report id,
// payload length, payload.
inline QByteArray RecordsOf(const QStringList& trace) {
    QByteArray records;
    for (const QString& exchange : trace) {
        const QStringList parts = exchange.split(QLatin1Char(' '));
        const QByteArray payload = QByteArray::fromHex(parts.value(2).toLatin1());
        records.append(static_cast<char>(parts.value(1).toInt()));
        records.append(static_cast<char>(payload.size()));
        records.append(payload);
    }
    return records;
}

}  // namespace zell::test
