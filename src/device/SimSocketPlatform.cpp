// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SimSocketPlatform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

#include "device/ErrorCodes.h"
#include "device/PrivateFolder.h"
#include "device/SimSocketClient.h"
#include "device/SimulatorPaths.h"
#include "device/SystemHidPlatform.h"

namespace zell {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

struct FolderSocket {
    std::string name;
    ino_t inode = 0;
};

// The folder's simulator sockets that belong to the user, sorted by name so that enumeration
// is the same every time.
std::vector<FolderSocket> SimulatorSockets(const std::string& directory) {
    std::vector<FolderSocket> sockets;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
    if (!dir) {
        return sockets;  // no folder, no simulators
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        struct stat info {};
        if (IsSimulatorSocketName(name) &&
            ::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            IsOwnSocket(info)) {
            sockets.push_back({std::string(name), info.st_ino});
        }
    }
    std::sort(sockets.begin(), sockets.end(),
              [](const FolderSocket& a, const FolderSocket& b) { return a.name < b.name; });
    return sockets;
}

std::string SocketPath(const std::string& devicePath) {
    return devicePath.substr(std::string_view(SIM_PATH_PREFIX).size());
}

std::string FolderOf(const std::string& socketPath) {
    const std::size_t slash = socketPath.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : socketPath.substr(0, slash);
}

// A socket the session may trust: the user's own, in a private folder of the user's.
bool CheckSocket(const std::string& socketPath) {
    const FolderCheck folder = CheckPrivateFolder(FolderOf(socketPath));
    if (folder.trust == FolderTrust::Missing) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    struct stat info {};
    if (folder.trust == FolderTrust::Refused ||
        (::lstat(socketPath.c_str(), &info) == 0 && !IsOwnSocket(info))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;  // a missing socket fails in the connect, as it always has
}

class SimSocketPlatform final : public HidPlatform {
public:
    SimSocketPlatform(std::string directory, NoticeFunction notice)
        : directory_(std::move(directory)), notice_(std::move(notice)) {}

    bool Enumerate(std::vector<HidInterfaceInfo>& out) override {
        // Asking each simulator who it is must not disturb the caller's last error.
        const LastErrorGuard keep;
        out.clear();
        if (!FolderIsPrivate()) {
            return true;
        }
        const std::vector<FolderSocket> sockets = SimulatorSockets(directory_);
        std::vector<std::string> paths;
        std::vector<SimulatorProbe> probes;
        {
            const std::lock_guard lock(silentMutex_);
            ForgetAllBut(sockets);
            for (const FolderSocket& socket : sockets) {
                paths.push_back(SimulatorDevicePath(directory_, socket.name));
                probes.push_back({SocketPath(paths.back()), silent_.contains(Key(socket))
                                                                ? SIM_SILENT_PROBE_TIMEOUT
                                                                : SIM_PROBE_TIMEOUT});
            }
        }
        // All at once: simulators that do not answer cost the search one probe time in all.
        const auto connections = ConnectSimulators(probes, SIM_PROBE_TIMEOUT);
        const std::lock_guard lock(silentMutex_);
        for (std::size_t i = 0; i < connections.size(); ++i) {
            HidAttributes attributes;
            std::string serialNumber;
            if (connections[i] && connections[i]->ReadAttributes(attributes)) {
                connections[i]->ReadString(HidStringKind::SerialNumber, serialNumber);
                out.push_back({paths[i], attributes.vendorId, attributes.productId, serialNumber});
                silent_.erase(Key(sockets[i]));
            } else {
                silent_.insert(Key(sockets[i]));
            }
        }
        return true;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        if (!std::string_view(path).starts_with(SIM_PATH_PREFIX)) {
            SetLastError(ERROR_BAD_PATHNAME);
            return nullptr;
        }
        const std::string socketPath = SocketPath(path);
        if (!CheckSocket(socketPath)) {
            return nullptr;
        }
        return ConnectSimulator(socketPath);
    }

private:
    // A folder that is there but not private is ignored, and the user told why, once.
    bool FolderIsPrivate() {
        const FolderCheck check = CheckPrivateFolder(directory_);
        const std::lock_guard lock(noticedMutex_);
        if (check.trust != FolderTrust::Refused) {
            noticed_.clear();
            return check.trust == FolderTrust::Private;
        }
        if (notice_ && check.reason != noticed_) {
            notice_("ignoring simulated amplifiers in " + directory_ + ": " + check.reason);
        }
        noticed_ = check.reason;
        return false;
    }

    // A simulator started anew under the same name has another inode: it is a stranger again.
    using SocketKey = std::pair<std::string, ino_t>;
    static SocketKey Key(const FolderSocket& socket) { return {socket.name, socket.inode}; }

    // Keeps the memory to the sockets there now. Under silentMutex_.
    void ForgetAllBut(const std::vector<FolderSocket>& sockets) {
        std::set<SocketKey> present;
        for (const FolderSocket& socket : sockets) {
            present.insert(Key(socket));
        }
        std::erase_if(silent_, [&](const SocketKey& key) { return !present.contains(key); });
    }

    std::string directory_;
    NoticeFunction notice_;
    std::mutex silentMutex_;      // searches may run on two threads at once
    std::set<SocketKey> silent_;  // the sockets that did not answer when last asked
    std::mutex noticedMutex_;     // searches may run on two threads at once
    std::string noticed_;         // the reason last told, while the folder stays refused
};

}  // namespace

std::unique_ptr<HidPlatform> CreateSimSocketPlatform(const std::string& directory,
                                                     NoticeFunction notice) {
    return std::make_unique<SimSocketPlatform>(directory, std::move(notice));
}

}  // namespace zell
