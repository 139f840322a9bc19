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
// 103: the caption with the tool's version; 104: what follows it once an amplifier has told its
// firmware version (%1).
inline constexpr const char* IDS_CAPTION =
    QT_TRANSLATE_NOOP("StringTable", "Velmora Audio Configuration %u.%02u.%04u");
inline constexpr const char* IDS_FIRMWARE_CAPTION =
    QT_TRANSLATE_NOOP("StringTable", " (Firmware %1)");

}  // namespace zell::res
