// SPDX-License-Identifier: GPL-3.0-or-later
// zellctl on Windows: the arguments from the UTF-16 command line, the console's events in place
// of signals, results written as UTF-8.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Catalogue.h"
#include "cli/StopSignals.h"
#include "cli/Zellctl.h"
#include "device/CommandLine.h"
#include "device/SystemHidPlatform.h"
#include "device/Win32.h"
#include "i18n/LanguageChoice.h"

namespace {

// Progress lines only go to a console, never into a file or a pipe.
bool ErrorsGoToAConsole() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace

int main() {
    zell::cli::EndOnConsoleEvents();
    // What zellctl prints is UTF-8, as on Linux; a console shows it as such.
    ::SetConsoleOutputCP(CP_UTF8);
    const std::vector<std::string> args = zell::Utf8Arguments();
    const auto platform = zell::CreateSystemHidPlatform(
        [](const std::string& sentence) { std::cerr << "zellctl: " << sentence << '\n'; });
    zell::cli::CliEnvironment environment;
    environment.progress = ErrorsGoToAConsole() ? &std::cerr : nullptr;
    environment.stopOnSignals = true;
    environment.catalogue = zell::cli::Catalogue::ForLanguages(
        zell::i18n::PreferredLanguages(zell::i18n::LocaleEnvironment::FromProcess()));
    const int code = zell::cli::RunZellctl(args, *platform, std::cout, std::cerr, environment);
    // A result that could not be written (a full disk behind stdout) is no success.
    std::cout.flush();
    if (!std::cout && code == zell::cli::EXIT_OK) {
        std::cerr << "zellctl: "
                  << environment.catalogue.Tr(
                         QT_TRANSLATE_NOOP("zellctl", "the output could not be written"))
                  << '\n';
        return zell::cli::EXIT_FAILED;
    }
    return code;
}
