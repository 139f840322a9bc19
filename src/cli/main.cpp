// SPDX-License-Identifier: GPL-3.0-or-later
// zellctl: the amplifier from the command line, over the same device link as the window.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Catalogue.h"
#include "cli/Zellctl.h"
#include "device/SystemHidPlatform.h"
#include "i18n/LanguageChoice.h"

int main(int argc, char** argv) {
    // A file size limit must fail a save with its error, not end the process.
    ::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto platform = zell::CreateSystemHidPlatform(
        [](const std::string& sentence) { std::cerr << "zellctl: " << sentence << '\n'; });
    zell::cli::CliEnvironment environment;
    environment.progress = ::isatty(STDERR_FILENO) == 1 ? &std::cerr : nullptr;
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
