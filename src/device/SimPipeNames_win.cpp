// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/SimPipeNames.h"

#include <algorithm>

#include "device/LockFile.h"
#include "device/UserIdentity.h"
#include "device/WideText.h"

namespace zell {
namespace {

// Builds the current user's pipe names and reads simulator names back from marker files. A
// marker's name without its suffix, put behind the prefix, gives the pipe path, so both sides must
// keep to the same spelling. An empty result means there is no usable name.
constexpr std::string_view PIPE_FOLDER = R"(\\.\pipe\)";

}  // namespace

std::string SimulatorPipePrefix() {
    const std::string sid = CurrentUserSid();
    if (sid.empty()) {
        return {};
    }
    // The closing dot matters to prefix comparisons: without it, a SID ending in 100 would also
    // match one ending in 1001.
    return std::string(PIPE_FOLDER) + "zell-ampsim." + sid + ".";
}

std::string SimulatorPipePath(std::string_view name) {
    const std::string prefix = SimulatorPipePrefix();
    // The name is also a file's, the marker's: none of the letters a file name may not hold.
    if (prefix.empty() || name.empty() ||
        name.find_first_of(R"(\/:*?"<>|)") != std::string_view::npos) {
        return {};
    }
    return prefix + std::string(name);
}

std::wstring SimulatorMarkerFolder() {
    return UserLocalFolder(L"simulators");
}

std::string SimulatorNameOfMarker(std::string_view fileName) {
    constexpr std::string_view suffix = ".pipe";
    // "lead.pipe" gives "lead"; a bare ".pipe" gives nothing. The comparison is case-sensitive,
    // unlike the file search.
    if (fileName.size() <= suffix.size() || !fileName.ends_with(suffix)) {
        return {};
    }
    fileName.remove_suffix(suffix.size());
    return std::string(fileName);
}

std::vector<std::string> MarkedSimulatorNames() {
    std::vector<std::string> names;
    const std::wstring folder = SimulatorMarkerFolder();
    if (folder.empty()) {
        return names;
    }
    WIN32_FIND_DATAW entry{};
    const HANDLE found = ::FindFirstFileW((folder + L"\\*.pipe").c_str(), &entry);
    // A missing folder ends here too and counts as no simulators.
    if (found == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        std::string name = SimulatorNameOfMarker(Utf8FromWide(entry.cFileName));
        if (!name.empty() && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(std::move(name));
        }
    } while (::FindNextFileW(found, &entry));
    ::FindClose(found);
    // The file search promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zell
