// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "ConfigurationFile.h"
#include "FileError.h"

// Shared by load and save: how a path is named in descriptions, and how a failed file step
// sets the outcome.
namespace zell {

// The full path of a file as descriptions name it; empty stays empty ("an unnamed file").
std::string ShownPath(const std::string& path);

// Marks `outcome` failed in a file step, with the detail line built from `message`.
void FailFileStep(FileOutcome& outcome, std::string_view step, std::string_view message,
                  const FileError& error);

// Paths holding a zero byte cannot be handed to the system without naming another file.
bool HasEmbeddedZero(const std::string& path);

}  // namespace zell
