// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/CliContext.h"
#include "cli/Verb.h"

// zellctl --file: a verb acting on a configuration file as on an amplifier.
namespace zell::cli {

struct FileTarget {
    std::string path;
    // --model: the model the file is for (true: with the USB input). A file that does not exist
    // yet is then created; one of the other model is refused.
    std::optional<bool> hasUsbInput;
};

// Opens `file` as an offline amplifier, runs `verb` on it, and when the verb succeeded and
// changed the configuration the file holds, saves it back with the safe save (a new file is
// created only when something was written to it). A failed verb leaves the file as it was;
// `usageWasBad` tells a wrong command line from a verb's own exit status 2.
int RunOnFile(const Verb& verb, VerbArgs args, const FileTarget& file, std::ostream& out,
              std::ostream& err, CliEnvironment environment, bool& usageWasBad);

}  // namespace zell::cli
