// SPDX-License-Identifier: GPL-3.0-or-later
// Simulated amplifiers on Windows: the current user's simulator pipes (SimPipeNames.h).
#include <algorithm>
#include <string_view>

#include "device/SimPipeClient.h"
#include "device/SimPipeNames.h"
#include "device/SimSocketPlatform.h"
#include "device/SystemHidPlatform.h"
#include "device/UniqueHandle.h"
#include "device/WideText.h"

namespace zell {
namespace {

// The full paths of the user's simulator pipes, sorted so that enumeration is the same every
// time. The pipe folder lists every pipe of the machine; only names with the user's prefix count,
// and a connection later checks that the pipe is the user's indeed.
std::vector<std::string> SimulatorPipes(const std::string& prefix) {
    std::vector<std::string> paths;
    WIN32_FIND_DATAW entry{};
    const HANDLE found = ::FindFirstFileW(LR"(\\.\pipe\*)", &entry);
    if (found == INVALID_HANDLE_VALUE) {
        return paths;
    }
    const std::string folder = prefix.substr(0, prefix.find("zell-ampsim."));
    do {
        const std::string name = Utf8FromWide(entry.cFileName);
        if (IsUserSimulatorPipe(name, prefix)) {
            paths.push_back(folder + name);
        }
    } while (::FindNextFileW(found, &entry));
    ::FindClose(found);
    std::sort(paths.begin(), paths.end());
    return paths;
}

class SimPipePlatform final : public HidPlatform {
public:
    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        const LastErrorGuard keep;  // asking each simulator must not disturb the caller's error
        out.clear();
        const std::string prefix = SimulatorPipePrefix();
        if (prefix.empty()) {
            return true;
        }
        const std::vector<std::string> pipes = SimulatorPipes(prefix);
        // All at once: simulators that do not answer cost the search one probe time in all.
        const auto probes = ConnectSimulatorPipes(pipes, SIM_PIPE_PROBE_TIMEOUT);
        for (std::size_t i = 0; i < probes.size(); ++i) {
            HidAttributes attributes;
            std::string serialNumber;
            if (probes[i] && probes[i]->ReadAttributes(attributes)) {
                probes[i]->ReadString(HidStringKind::SerialNumber, serialNumber);
                out.push_back({SIM_PATH_PREFIX + pipes[i], attributes.vendorId,
                               attributes.productId, serialNumber});
            }
        }
        return true;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        if (!std::string_view(path).starts_with(SIM_PATH_PREFIX)) {
            SetLastError(ERROR_BAD_PATHNAME);
            return nullptr;
        }
        const std::string pipePath = path.substr(std::string_view(SIM_PATH_PREFIX).size());
        // A path outside the user's simulator names is nobody's simulator.
        const std::string prefix = SimulatorPipePrefix();
        if (prefix.empty() || !pipePath.starts_with(prefix)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        return ConnectSimulatorPipe(pipePath);
    }
};

}  // namespace

std::unique_ptr<HidPlatform> CreateSimSocketPlatform(const std::string& /*directory*/,
                                                     NoticeFunction /*notice*/) {
    return std::make_unique<SimPipePlatform>();
}

}  // namespace zell
