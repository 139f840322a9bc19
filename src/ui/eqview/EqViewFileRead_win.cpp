// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqViewFileRead.h"

#include <QDir>
#include <algorithm>

#include "device/UniqueHandle.h"
#include "device/Win32.h"

namespace zell {
namespace {

// The system's own words for `error`, without the full stop and line break it ends with.
QString SystemText(DWORD error) {
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores the address of a buffer of its own here,
    // hence the cast of a pointer to the pointer. The text is copied into a QString before
    // LocalFree releases that buffer.
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A code without a system text still gives something to show, such as "error 1234".
    if (length == 0 || text == nullptr) {
        return QStringLiteral("error %1").arg(error);
    }
    QString shown = QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
    ::LocalFree(text);
    // Trimming came first, since the line break stands after the full stop and would hide it from
    // this test.
    while (shown.endsWith(QLatin1Char('.'))) {
        shown.chop(1);
    }
    return shown;
}

BoundedFileRead Failed(DWORD error) {
    return {BoundedFileRead::Outcome::CannotRead, {}, SystemText(error)};
}

}  // namespace

BoundedFileRead ReadBoundedRegularFile(const QString& path, qint64 limit) {
    const QString native = QDir::toNativeSeparators(path);
    // Others may go on writing the file (a measurement program still open): it is read as it is.
    const UniqueHandle file(::CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()),
                                          GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        return Failed(::GetLastError());
    }
    LARGE_INTEGER size{};
    // A pipe or a console is not FILE_TYPE_DISK and stops here before any read. A size that cannot
    // be had ends the same way, without a system text.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file.Get(), &size) ||
        size.QuadPart > limit) {
        return {BoundedFileRead::Outcome::NotSmallFile, {}, {}};
    }
    QByteArray content(limit + 1, Qt::Uninitialized);
    qint64 length = 0;
    while (length < content.size()) {
        // ReadFile counts in a DWORD, so pieces of at most 1 MiB keep the cast below from cutting
        // the number. A buffer of 2 MiB and one byte takes at least three calls.
        const qint64 wanted = std::min<qint64>(content.size() - length, qint64{1} << 20);
        DWORD got = 0;
        if (!::ReadFile(file.Get(), content.data() + length, static_cast<DWORD>(wanted), &got,
                        nullptr)) {
            return Failed(::GetLastError());
        }
        // A read that succeeds with no bytes marks the end of the file.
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
