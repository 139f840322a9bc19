// SPDX-License-Identifier: GPL-3.0-or-later
// Simulated amplifiers on Windows: the current user's simulator pipes, found through their
// markers (SimPipeNames.h).
#include <string_view>

#include "device/ErrorCodes.h"
#include "device/SimPipeClient.h"
#include "device/SimPipeNames.h"
#include "device/SimSocketPlatform.h"
#include "device/SystemHidPlatform.h"

namespace zell {
namespace {

class SimPipePlatform final : public HidPlatform {
public:
    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        const LastErrorGuard keep;  // asking each simulator must not disturb the caller's error
        out.clear();
        const std::string prefix = SimulatorPipePrefix();
        if (prefix.empty()) {
            return true;
        }
        std::vector<std::string> pipes;
        for (const std::string& name : MarkedSimulatorNames()) {
            pipes.push_back(prefix + name);
        }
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
