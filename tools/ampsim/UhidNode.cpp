// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/UhidNode.h"

#include <filesystem>
#include <fstream>

namespace zell::sim {
namespace {

namespace fs = std::filesystem;

// The first entry of `folder` that `pick` accepts; devices come and go while we look, so a
// folder that vanishes midway simply ends the search.
template <class Pick>
std::optional<std::string> FirstEntry(const fs::path& folder, Pick pick) {
    std::error_code ec;
    // The error_code overloads report trouble through `ec` instead of throwing, so a missing
    // folder gives no entries and a failed increment ends the loop.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (std::optional<std::string> found = pick(it->path())) {
            return found;
        }
    }
    return std::nullopt;
}

// Compares the whole line, so a search for "zell-ampsim/12" does not match the device of
// "zell-ampsim/123". A uevent file that cannot be opened yields no lines and counts as no match.
bool HasPhys(const fs::path& hidDevice, const std::string& phys) {
    std::ifstream uevent(hidDevice / "uevent");
    const std::string wanted = "HID_PHYS=" + phys;
    for (std::string line; std::getline(uevent, line);) {
        if (line == wanted) {
            return true;
        }
    }
    return false;
}

// Builds the path from the sysfs name alone, "hidraw3" giving "/dev/hidraw3", without checking
// that the node exists in /dev.
std::optional<std::string> HidrawOf(const fs::path& hidDevice) {
    return FirstEntry(hidDevice / "hidraw", [](const fs::path& node) -> std::optional<std::string> {
        const std::string name = node.filename().string();
        if (!name.starts_with("hidraw")) {
            return std::nullopt;
        }
        return "/dev/" + name;
    });
}

}  // namespace

std::optional<std::string> FindHidrawNode(const std::string& sysRoot, const std::string& phys) {
    return FirstEntry(fs::path(sysRoot) / "bus/hid/devices",
                      [&](const fs::path& device) -> std::optional<std::string> {
                          if (!HasPhys(device, phys)) {
                              return std::nullopt;
                          }
                          // A matching device without a hidraw entry yet also gives nothing, so
                          // the caller has to ask again later.
                          return HidrawOf(device);
                      });
}

}  // namespace zell::sim
