// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "Verb.h"

namespace zell::cli {
namespace {

constexpr std::array VERBS{
    Verb{"list", "", "one line per amplifier found: path, vendor:product, with/without USB input",
         RunList},
    Verb{"get", "ID LENGTH", "read feature report ID and print LENGTH payload bytes in hex",
         RunGet},
    Verb{"set", "ID HEXBYTES", "write feature report ID with the payload HEXBYTES (e.g. 0c00)",
         RunSet},
};

}  // namespace

std::span<const Verb> Verbs() {
    return VERBS;
}

}  // namespace zell::cli
