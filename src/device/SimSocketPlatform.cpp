// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SimSocketPlatform.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "device/ErrorCodes.h"
#include "device/SimSocketClient.h"
#include "device/SimulatorPaths.h"
#include "device/SystemHidPlatform.h"

namespace zell {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The names of the folder's simulator sockets, sorted so that enumeration is the same every
// time.
std::vector<std::string> SocketNames(const std::string& directory) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
    if (!dir) {
        return names;  // no folder, no simulators
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!IsSimulatorSocketName(name)) {
            continue;
        }
        const std::string path = directory + "/" + std::string(name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            names.emplace_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string SocketPath(const std::string& devicePath) {
    return devicePath.substr(std::string_view(SIM_PATH_PREFIX).size());
}

class SimSocketPlatform final : public HidPlatform {
public:
    explicit SimSocketPlatform(std::string directory) : directory_(std::move(directory)) {}

    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        // Asking each simulator who it is must not disturb the caller's last error.
        const LastErrorGuard keep;
        out.clear();
        for (const std::string& name : SocketNames(directory_)) {
            const std::string path = SimulatorDevicePath(directory_, name);
            const std::unique_ptr<HidConnection> probe = ConnectSimulator(SocketPath(path));
            HidAttributes attributes;
            if (probe && probe->ReadAttributes(attributes)) {
                out.push_back({path, attributes.vendorId, attributes.productId});
            }
        }
        return true;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        if (!std::string_view(path).starts_with(SIM_PATH_PREFIX)) {
            SetLastError(ERROR_BAD_PATHNAME);
            return nullptr;
        }
        return ConnectSimulator(SocketPath(path));
    }

private:
    std::string directory_;
};

}  // namespace

std::unique_ptr<HidPlatform> CreateSimSocketPlatform(const std::string& directory) {
    return std::make_unique<SimSocketPlatform>(directory);
}

}  // namespace zell
