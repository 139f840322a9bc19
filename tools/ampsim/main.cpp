// SPDX-License-Identifier: GPL-3.0-or-later
// zell-ampsim: one simulated amplifier, served where the configuration tool looks for devices.
#include <sys/signalfd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ampmodel/AmpIdentity.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "ampsim/SimDirectory.h"
#include "ampsim/SimOptions.h"
#include "ampsim/SimServer.h"
#include "ampsim/UhidMode.h"
#include "device/SimWire.h"
#include "device/SystemHidPlatform.h"
#include "device/UniqueFd.h"

namespace {

using namespace zell;
using namespace zell::sim;

// Reads the options, arms the requested faults on one simulated amplifier and serves it through
// uhid or on a socket in the simulator directory, with SIGTERM and SIGINT turned into a readable
// descriptor that tells the server to stop. Exchanges reach an optional trace file through a
// callback on the amplifier. The exit code is 2 for options that do not parse and 1 for a failed
// setup or a uhid failure.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// SIGTERM and SIGINT arrive as a readable descriptor in the poll loop instead of interrupting it.
UniqueFd StopSignals() {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    // signalfd only delivers signals that are blocked; unblocked, they would take their default
    // action and kill the process.
    if (sigprocmask(SIG_BLOCK, &stop, nullptr) != 0) {
        return {};
    }
    return UniqueFd(signalfd(-1, &stop, SFD_CLOEXEC | SFD_NONBLOCK));
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "zell-ampsim: %s\n", message.c_str());
    return 1;
}

void ArmFaults(SimulatedAmplifier& amplifier, const SimOptions& options) {
    // The two switches differ at 0: a `failAt` of 0 arms nothing, while a `vanishAfter` of 0 is a
    // real setting and only a negative value turns it off.
    if (options.failAt > 0) {
        amplifier.FailAt(options.failAt, options.failCode);
    }
    if (options.vanishAfter >= 0) {
        amplifier.VanishAfter(options.vanishAfter);
    }
    amplifier.SetLatency(std::chrono::milliseconds(options.latencyMs));
    amplifier.AnswerAsReport(options.answerAsReport);
}

}  // namespace

int main(int argc, char** argv) {
    // Taken first, so a signal that arrives during setup stays pending and ends the server as soon
    // as it polls.
    const UniqueFd stopFd = StopSignals();
    // Whoever started us may stop reading after the first line; that must not end the simulator.
    std::signal(SIGPIPE, SIG_IGN);
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "zell-ampsim: %s\n%s", error.c_str(), SIM_USAGE);
        return 2;
    }
    if (options.help) {
        std::fputs(SIM_USAGE, stdout);
        return 0;
    }
    // Checked only now, so that help and option errors are still reported when the descriptor
    // could not be made.
    if (!stopFd.IsValid()) {
        return Fail("cannot watch for SIGTERM");
    }
    const std::string directory = SimulatorDirectory();
    // The directory holds the socket, which uhid mode does not use.
    if (!options.uhid && !PrepareSimulatorDirectory(directory, error)) {
        return Fail(error);
    }
    UniqueFile trace;
    if (!options.tracePath.empty()) {
        // Mode "a" keeps the entries of earlier runs; "e" closes the file on exec.
        trace.reset(std::fopen(options.tracePath.c_str(), "ae"));
        if (!trace) {
            return Fail("cannot open trace file " + options.tracePath);
        }
    }
    SimulatedAmplifier amplifier(options.variant);
    ArmFaults(amplifier, options);
    // The callback holds `trace` by reference, which works because `trace` is declared before the
    // amplifier and so is destroyed after it.
    amplifier.onExchange = [&trace](const TraceEntry& entry) {
        if (trace) {
            std::fprintf(trace.get(), "%s\n", entry.ToString().c_str());
            // Flushed per entry, so the trace can be followed live and is complete up to the last
            // exchange if the process is killed.
            std::fflush(trace.get());
        }
    };
    if (options.uhid) {
        return ServeOnUhid(amplifier, options, stopFd.Get());
    }
    SimServer server(amplifier, IdentityOf(options.variant, SerialNumberOf(options)),
                     directory + "/" + options.name + ".sock");
    if (!server.Listen(error)) {
        return Fail(error);
    }
    // Printed only once Listen has succeeded, so whoever reads the path can connect at once.
    std::printf("%s%s\n", SIM_PATH_PREFIX, server.SocketPath().c_str());
    std::fflush(stdout);
    server.Run(stopFd.Get());
    return 0;
}
