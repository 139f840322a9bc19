// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tool's string resources, by number.
namespace zell::res {

inline constexpr const char* IDS_ABOUTBOX = "&About ZellConfig...";  // 101
inline constexpr const char* IDS_DEBUG_MODE = "&Debug mode";         // 102
// 103: the caption with the tool's version; 104: the same with the firmware placeholders, whose
// doubled percent signs survive the first formatting.
inline constexpr const char* IDS_CAPTION = "Velmora Audio Configuration %u.%02u.%04u";
inline constexpr const char* IDS_FIRMWARE_CAPTION =
    "Velmora Audio Configuration %u.%02u.%04u (Firmware %%u.%%02u)";

}  // namespace zell::res
