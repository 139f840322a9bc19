// SPDX-License-Identifier: GPL-3.0-or-later
// zell-ampsim on Windows: one simulated amplifier on the user's named pipe.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ampmodel/AmpIdentity.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "ampsim/SimOptions.h"
#include "ampsim/SimPipeServer.h"
#include "device/CommandLine.h"
#include "device/SystemHidPlatform.h"
#include "device/WideText.h"
#include "device/Win32.h"

namespace {

using namespace zell;
using namespace zell::sim;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Ctrl-C, Ctrl-Break and closing the console stop the server. Windows calls the handler on a
// thread of its own and gives it no context, so the event it signals is the one file-scope
// handle of the program, set once in main before the handler is installed.
HANDLE stopEvent = nullptr;

BOOL WINAPI OnConsoleStop(DWORD /*event*/) {
    ::SetEvent(stopEvent);
    return TRUE;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "zell-ampsim: %s\n", message.c_str());
    return 1;
}

void ArmFaults(SimulatedAmplifier& amplifier, const SimOptions& options) {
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

int main() {
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(Utf8Arguments(), options, error)) {
        std::fprintf(stderr, "zell-ampsim: %s\n%s", error.c_str(), SIM_USAGE);
        return 2;
    }
    if (options.help) {
        std::fputs(SIM_USAGE, stdout);
        return 0;
    }
    if (options.uhid) {
        return Fail("--uhid needs Linux's /dev/uhid");
    }
    const UniqueHandle stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    stopEvent = stop.Get();
    if (!stop.IsValid() || !::SetConsoleCtrlHandler(OnConsoleStop, TRUE)) {
        return Fail("cannot watch for Ctrl-C");
    }
    UniqueFile trace;
    if (!options.tracePath.empty()) {
        const std::optional<std::wstring> path = WideFromUtf8(options.tracePath);
        trace.reset(path ? ::_wfopen(path->c_str(), L"a") : nullptr);
        if (!trace) {
            return Fail("cannot open trace file " + options.tracePath);
        }
    }
    SimulatedAmplifier amplifier(options.variant);
    ArmFaults(amplifier, options);
    amplifier.onExchange = [&trace](const TraceEntry& entry) {
        if (trace) {
            std::fprintf(trace.get(), "%s\n", entry.ToString().c_str());
            std::fflush(trace.get());
        }
    };
    SimPipeServer server(amplifier, IdentityOf(options.variant, SerialNumberOf(options)),
                         options.name);
    if (!server.Listen(error)) {
        return Fail(error);
    }
    std::printf("%s%s\n", SIM_PATH_PREFIX, server.PipePath().c_str());
    std::fflush(stdout);
    server.Run(stop.Get());
    return 0;
}
