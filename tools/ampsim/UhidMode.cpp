// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/UhidMode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ampsim/UhidServer.h"

namespace zell::sim {
namespace {

// Opens the kernel's uhid device, hands the descriptor to a UhidServer and runs it until the stop
// descriptor becomes readable. Create has to succeed before Run starts, and a failure of either
// ends in exit code 1 with its sentence on stderr. Stdout carries nothing but the hidraw path,
// printed from the server's callback.
constexpr const char* UHID_PATH = "/dev/uhid";

int Fail(const std::string& message) {
    std::fprintf(stderr, "zell-ampsim: %s\n", message.c_str());
    return 1;
}

}  // namespace

int ServeOnUhid(SimulatedAmplifier& amplifier, const SimOptions& options, int stopFd) {
    UniqueFd uhid(::open(UHID_PATH, O_RDWR | O_CLOEXEC));
    if (!uhid.IsValid()) {
        return Fail(std::string("cannot open ") + UHID_PATH + ": " + std::strerror(errno) +
                    " (it needs the uhid module and write access)");
    }
    // The process id keeps two simulators' devices apart in sysfs.
    const std::string phys = "zell-ampsim/" + std::to_string(::getpid());
    UhidServer server(amplifier, IdentityOf(options.variant, SerialNumberOf(options)), phys,
                      std::move(uhid));
    server.onNodeReady = [](const std::string& node) {
        std::printf("%s\n", node.c_str());
        // On a pipe stdout is fully buffered, so without the flush a reader would wait for the
        // path while the server keeps running.
        std::fflush(stdout);
    };
    std::string error;
    if (!server.Create(error) || !server.Run(stopFd, error)) {
        return Fail(error);
    }
    return 0;
}

}  // namespace zell::sim
