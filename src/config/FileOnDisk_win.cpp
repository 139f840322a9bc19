// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/FileOnDisk.h"

#include "config/FileIdentity.h"
#include "device/WideText.h"

namespace zell {

// Builds the snapshot from a handle opened without access to the content; a path that cannot be
// converted, opened or identified gives the default snapshot, the same as a missing file.
FileOnDisk FileOnDisk::Of(const std::string& path) {
    const auto wide = WideFromUtf8(path);
    if (!wide || wide->empty()) {
        return {};
    }
    const UniqueHandle file = OpenToLookAt(*wide);
    FileIdentity identity;
    if (!file.IsValid() || !IdentifyFile(file.Get(), identity)) {
        return {};
    }
    return {true,          identity.volume,          identity.index,
            identity.size, identity.modifiedSeconds, identity.modifiedNanoseconds};
}

}  // namespace zell
