// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Texts that come from the amplifier or a file (a model name) are bytes, shown as Latin-1 like
// the window shows them. Names from outside (paths, socket names, arguments) are already in the
// terminal's encoding. On a terminal, in JSON or in the window none of them may carry control
// characters: a name must not recolour the terminal or retitle it, nor split a caption or a
// question into lines of its own.
namespace zell {

// UTF-8 for a terminal; control characters appear as \xNN.
std::string DisplayText(std::string_view latin1);

// The text as it is, but with control characters (C0, DEL, and C1 written in UTF-8) as \xNN,
// and a backslash as \x5C so that an escape seen is always one of these.
std::string WithoutControls(std::string_view text);

// A JSON string literal, quotes included, of bytes taken as Latin-1.
std::string JsonString(std::string_view latin1);

// A JSON string literal, quotes included, of text that is already UTF-8 (as zellctl prints it):
// its characters stay as they are, control characters are escaped. Bytes that are not UTF-8 (a
// path in another encoding) are taken as Latin-1.
std::string JsonText(std::string_view utf8);

}  // namespace zell
