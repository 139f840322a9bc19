// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/WindowCaption.h"

#include <QCoreApplication>

#include "res/StringTable.h"
#include "zell/BuildConfig.h"

namespace zell {
namespace {

// A text of the string table in the user's language.
QString StringResource(const char* source) {
    return QCoreApplication::translate(res::STRING_TABLE_CONTEXT, source);
}

}  // namespace

QString ToolCaption() {
    // The translated format keeps the English one's conversions (the catalogue's test checks it).
    return QString::asprintf(StringResource(res::IDS_CAPTION).toUtf8().constData(), VERSION_MAJOR,
                             VERSION_MINOR, VERSION_BUILD);
}

QString FirmwareCaption(const QString& firmwareVersion) {
    return ToolCaption() + StringResource(res::IDS_FIRMWARE_CAPTION).arg(firmwareVersion);
}

}  // namespace zell
