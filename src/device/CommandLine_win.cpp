// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/CommandLine.h"

// clang-format off
#include "device/Win32.h"
#include <shellapi.h>
// clang-format on

#include "device/WideText.h"

namespace zell {

// Splits the process's UTF-16 command line as the shell does and converts each argument after the
// program name to UTF-8.
std::vector<std::string> Utf8Arguments() {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> args;
    // A failed split gives a null array and so an empty list.
    for (int i = 1; wide != nullptr && i < count; ++i) {
        args.push_back(Utf8FromWide(wide[i]));
    }
    ::LocalFree(wide);
    return args;
}

}  // namespace zell
