// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zell {

// The program's arguments after its name, as UTF-8, read from the UTF-16 command line: argv in
// the console's code page would lose any letter outside it (a file name in Greek on a German
// system).
std::vector<std::string> Utf8Arguments();

}  // namespace zell
