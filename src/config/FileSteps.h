// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigurationFile.h"
#include "config/FileError.h"

// Shared by load and save: how a path is named in descriptions, and how a failed file step
// sets the outcome.
namespace zell {

// The full path of a file as descriptions name it; empty stays empty ("an unnamed file").
std::string ShownPath(const std::string& path);

// Marks `outcome` failed in a file step, with the detail line built from `message`.
void FailFileStep(FileOutcome& outcome, std::string_view step, std::string_view message,
                  const FileError& error);

#ifndef _WIN32
// Reads the whole of an open file as a load does: only a regular file of at most
// LOAD_SIZE_LIMIT bytes is read at all, so that a FIFO or a device named by mistake neither
// blocks the tool nor reaches the amplifier.
bool ReadWholeFile(int fd, const std::string& shownPath, std::vector<std::uint8_t>& content,
                   FileError& error);
#endif

// Opens the file at `path` for reading and reads it whole as a load does (a regular file of at
// most LOAD_SIZE_LIMIT bytes, nothing else read at all); false with the step that failed
// (STEP_OPEN or STEP_READ) and its error.
bool ReadConfigurationFile(const std::string& path, const std::string& shownPath,
                           std::vector<std::uint8_t>& content, std::string_view& failedStep,
                           FileError& error);

// Paths holding a zero byte cannot be handed to the system without naming another file.
bool HasEmbeddedZero(const std::string& path);

}  // namespace zell
