// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <string_view>

// The questions and notes of the file and reset actions of the main window, in English; the
// window shows them through FileActionText, in the user's language.
namespace zell {

inline constexpr const char* FILE_ACTIONS_CONTEXT = "FileActions";

inline constexpr std::string_view EXIT_SAVE_QUESTION = QT_TRANSLATE_NOOP(
    "FileActions",
    "Do you want to save the amplifier settings\nto a file on your computer before exiting?");
inline constexpr std::string_view FACTORY_RESET_QUESTION = QT_TRANSLATE_NOOP(
    "FileActions", "Are you sure you want to reset the amplifier to factory default settings?");
inline constexpr std::string_view LOAD_PROGRESS_TEXT = QT_TRANSLATE_NOOP(
    "FileActions",
    "Loading the configuration into the amplifier.\n"
    "Cancel stops after the current record; what was sent stays in the amplifier.");
// The load's progress while another program is busy with the amplifier.
inline constexpr std::string_view LOAD_WAITS_FOR_AMPLIFIER_TEXT =
    QT_TRANSLATE_NOOP("FileActions", "Waiting: the amplifier is in use by another program");

// Offline editing of a configuration file; %1 is the file's name.
inline constexpr std::string_view OPEN_OFFLINE_MENU_ITEM =
    QT_TRANSLATE_NOOP("FileActions", "&Open Offline\u2026");
inline constexpr std::string_view OPEN_OFFLINE_DIALOG_TITLE =
    QT_TRANSLATE_NOOP("FileActions", "Open Configuration File Offline");
inline constexpr std::string_view OFFLINE_CAPTION_SUFFIX =
    QT_TRANSLATE_NOOP("FileActions", " (Offline: %1)");
inline constexpr std::string_view OFFLINE_INDICATOR_NAME =
    QT_TRANSLATE_NOOP("FileActions", "Offline");
inline constexpr std::string_view OFFLINE_EXIT_QUESTION =
    QT_TRANSLATE_NOOP("FileActions", "Do you want to save the changes to %1\nbefore exiting?");
inline constexpr std::string_view OFFLINE_SWITCH_QUESTION = QT_TRANSLATE_NOOP(
    "FileActions", "Do you want to save the changes to %1\nbefore opening another file?");
inline constexpr std::string_view OFFLINE_CHANGED_ON_DISK_QUESTION = QT_TRANSLATE_NOOP(
    "FileActions", "%1 has changed on disk since it was opened.\nDo you want to overwrite it?");
// %2: why its lock cannot be had ("another program is changing it").
inline constexpr std::string_view OFFLINE_SAVE_REFUSED_MESSAGE =
    QT_TRANSLATE_NOOP("FileActions", "%1 cannot be saved now: %2.");
// Save to File on a changed file that holds settings a save does not write.
inline constexpr std::string_view OFFLINE_SAVE_QUESTION =
    QT_TRANSLATE_NOOP("FileActions", "Do you want to save the changes to %1?");
// Under a question to save a changed file; %1 lists the settings by report.
inline constexpr std::string_view OFFLINE_DROPPED_NOTE =
    QT_TRANSLATE_NOOP("FileActions", "A save does not keep these settings of the file:\n%1");

// `text` (one of the above, or a note of the configuration files such as
// LOAD_SUCCESS_MESSAGE) in the user's language.
QString FileActionText(std::string_view text);

}  // namespace zell
