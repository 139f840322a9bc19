// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/FileActionTexts.h"

#include <QCoreApplication>

namespace zell {
namespace {

// The configuration files' own notes (config/ConfigurationFile.h), which the window shows in
// message boxes: marked here, where the catalogue is read from, since the file layer knows no Qt.
[[maybe_unused]] constexpr const char* CONFIGURATION_FILE_NOTES[] = {
    QT_TRANSLATE_NOOP("FileActions", "Configuration was successfully loaded."),
    QT_TRANSLATE_NOOP("FileActions", "Configuration was successfully saved."),
};

}  // namespace

QString FileActionText(std::string_view text) {
    // Every text given is a literal, so its bytes end in a NUL.
    return QCoreApplication::translate(FILE_ACTIONS_CONTEXT, text.data());
}

}  // namespace zell
