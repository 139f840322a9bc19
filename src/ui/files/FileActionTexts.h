// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The questions and notes of the file and reset actions of the main window.
namespace zell {

inline constexpr std::string_view EXIT_SAVE_QUESTION =
    "Do you want to save the amplifier settings\nto a file on your computer before exiting?";
inline constexpr std::string_view FACTORY_RESET_QUESTION =
    "Are you sure you want to reset the amplifier to factory default settings?";
inline constexpr std::string_view LOAD_PROGRESS_TEXT =
    "Loading the configuration into the amplifier.\n"
    "Cancel stops after the current record; what was sent stays in the amplifier.";
// The load's progress while another program is busy with the amplifier.
inline constexpr std::string_view LOAD_WAITS_FOR_AMPLIFIER_TEXT =
    "Waiting: the amplifier is in use by another program";

// Offline editing of a configuration file; %1 is the file's name.
inline constexpr std::string_view OPEN_OFFLINE_MENU_ITEM = "&Open Offline\u2026";
inline constexpr std::string_view OPEN_OFFLINE_DIALOG_TITLE = "Open Configuration File Offline";
inline constexpr std::string_view OFFLINE_CAPTION_SUFFIX = " (Offline: %1)";
inline constexpr std::string_view OFFLINE_INDICATOR_NAME = "Offline";
inline constexpr std::string_view OFFLINE_EXIT_QUESTION =
    "Do you want to save the changes to %1\nbefore exiting?";
inline constexpr std::string_view OFFLINE_SWITCH_QUESTION =
    "Do you want to save the changes to %1\nbefore opening another file?";

}  // namespace zell
