// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zell {

// Measurement and filter set files are small text files; anything larger is no such file.
inline constexpr qint64 EQ_VIEW_FILE_LIMIT = qint64{16} * 1024 * 1024;

// The whole of a regular file of at most EQ_VIEW_FILE_LIMIT bytes. A FIFO or a device chosen by
// mistake (or planted under a familiar name) is refused without being waited on. Nothing, with
// `reason` set, when it cannot be read.
std::optional<QByteArray> ReadSmallTextFile(const QString& path, QString& reason);

// Writes `content` as the whole of `path`, all or nothing; false with `reason` set.
bool WriteTextFile(const QString& path, const QByteArray& content, QString& reason);

}  // namespace zell
