// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Texts that come from the amplifier or a file (a model name) are bytes, shown as Latin-1 like
// the window shows them. On a terminal or in JSON they must never carry control characters.
namespace zell::cli {

// UTF-8 for a terminal; control characters appear as \xNN.
std::string DisplayText(std::string_view latin1);

// The text as it is, but with ASCII control characters as \xNN: for paths and names that are
// already in the terminal's encoding.
std::string WithoutControls(std::string_view text);

// A JSON string literal, quotes included.
std::string JsonString(std::string_view latin1);

}  // namespace zell::cli
