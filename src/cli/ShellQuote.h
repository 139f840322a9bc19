// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zell::cli {

// `text` as one word of a POSIX shell, the way `ls --quoting-style=shell-escape` writes names:
// as it is when it holds only characters no shell treats specially; otherwise in single
// quotes, a quote as '\'' and a control character as $'\n' or $'\NNN' outside them. A path with
// a blank then stays one field for `read` and `eval`, and nothing in it can recolour a terminal.
std::string ShellQuoted(std::string_view text);

}  // namespace zell::cli
