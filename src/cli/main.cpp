// SPDX-License-Identifier: GPL-3.0-or-later
// zellctl: the amplifier from the command line, over the same device link as the window.
#include <iostream>
#include <string>
#include <vector>

#include "SystemHidPlatform.h"
#include "Zellctl.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto platform = zell::CreateSystemHidPlatform();
    return zell::cli::RunZellctl(args, *platform, std::cout, std::cerr);
}
