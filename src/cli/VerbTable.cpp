// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "cli/Verb.h"

namespace zell::cli {
namespace {

// clang-format off
constexpr std::array VERBS{
    Verb{"list", "", "one line per amplifier: path, vendor:product, model, serial number",
         RunList},
    Verb{"show", "[--json] [--mic] [--network]",
         "read every setting as the window does and print it", RunShow},
    Verb{"get", "ID LENGTH", "read feature report ID and print LENGTH payload bytes in hex",
         RunGet},
    Verb{"set", "SETTING VALUE", "change a setting as the window does (see Settings)", RunSet},
    Verb{"set", "ID HEXBYTES", "write feature report ID with the payload HEXBYTES (e.g. 0c00)",
         RunSet},
    Verb{"save", "FILE [--factory]", "save the amplifier's configuration to FILE", RunSave},
    Verb{"load", "FILE", "load the configuration file FILE into the amplifier", RunLoad},
    Verb{"reset", "--yes [--factory]", "reset the amplifier to factory default settings",
         RunReset},
    Verb{"dump", "FILE", "decode the configuration file FILE, one line per record", RunDump},
    Verb{"diff", "A B [--json]", "compare two configuration files setting by setting", RunDiff},
    Verb{"diff", "FILE [--json]",
         "compare FILE with the amplifier's configuration, read as a save reads it", RunDiff},
    Verb{"eq-response", "[--mic] [--json]",
         "print the equaliser's response curve, as the window's EQ Response view draws it",
         RunEqResponse},
    Verb{"monitor", "", "print device arrivals and removals until interrupted", RunMonitor},
};
// clang-format on

}  // namespace

std::span<const Verb> Verbs() {
    return VERBS;
}

}  // namespace zell::cli
