// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SimPipeNames.h"

#include "device/UserIdentity.h"

namespace zell {
namespace {

constexpr std::string_view PIPE_FOLDER = R"(\\.\pipe\)";

}  // namespace

std::string SimulatorPipePrefix() {
    const std::string sid = CurrentUserSid();
    if (sid.empty()) {
        return {};
    }
    return std::string(PIPE_FOLDER) + "zell-ampsim." + sid + ".";
}

std::string SimulatorPipePath(std::string_view name) {
    const std::string prefix = SimulatorPipePrefix();
    if (prefix.empty() || name.empty() || name.find('\\') != std::string_view::npos) {
        return {};
    }
    return prefix + std::string(name);
}

bool IsUserSimulatorPipe(std::string_view listedName, std::string_view prefix) {
    if (!prefix.starts_with(PIPE_FOLDER)) {
        return false;
    }
    prefix.remove_prefix(PIPE_FOLDER.size());
    // Pipe names are case-blind; the SID's letters are upper case in both.
    return listedName.size() > prefix.size() && listedName.starts_with(prefix) &&
           listedName.find('\\', prefix.size()) == std::string_view::npos;
}

}  // namespace zell
