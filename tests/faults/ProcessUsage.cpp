// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessUsage.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zell::faults {
namespace {

// Samples what the process holds by reading its entries under /proc/self, with small deleters that
// close the directory or file on each way out.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

int OpenDescriptorCount() {
    const std::unique_ptr<DIR, DirCloser> dir(::opendir("/proc/self/fd"));
    if (!dir) {
        // Tells a failed count from a real one, which is never negative.
        return -1;
    }
    const int own = ::dirfd(dir.get());
    int count = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        // Entries are named by descriptor number, which lets the one opened for this listing be
        // left out.
        if (std::atoi(entry->d_name) != own) {
            ++count;
        }
    }
    return count;
}

std::size_t ResidentBytes() {
    const std::unique_ptr<std::FILE, FileCloser> statm(std::fopen("/proc/self/statm", "re"));
    unsigned long size = 0;
    unsigned long resident = 0;
    if (!statm || std::fscanf(statm.get(), "%lu %lu", &size, &resident) != 2) {
        return 0;
    }
    // The second statm field counts pages: 1000 pages of 4096 bytes give 4096000.
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace zell::faults
