// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The tool's string resources, by number, marked for the translation catalogue.
namespace zell::res {

inline constexpr const char* STRING_TABLE_CONTEXT = "StringTable";

inline constexpr const char* IDS_ABOUTBOX =
    QT_TRANSLATE_NOOP("StringTable", "&About ZellConfig...");  // 101
inline constexpr const char* IDS_DEBUG_MODE =
    QT_TRANSLATE_NOOP("StringTable", "&Debug mode");  // 102
// 103: the caption with the tool's version; 104: that caption (%1) followed by the firmware's
// version (%2) once an amplifier has told it.
inline constexpr const char* IDS_CAPTION =
    QT_TRANSLATE_NOOP("StringTable", "Velmora Audio Configuration %u.%02u.%04u");
inline constexpr const char* IDS_FIRMWARE_CAPTION =
    QT_TRANSLATE_NOOP("StringTable", "%1 (Firmware %2)");

}  // namespace zell::res
