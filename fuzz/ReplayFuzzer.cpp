// SPDX-License-Identifier: GPL-3.0-or-later
// Any byte sequence is a configuration file a user may load. Replaying it into the simulated
// amplifier must send exactly the well-formed records before the first bad one, stop at the
// first failure, and leave an amplifier whose settings can all be read back.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "ampmodel/InProcessHidPlatform.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "config/ReplayConfiguration.h"
#include "device/CAudioControllerHid.h"
#include "device/ErrorCodes.h"
#include "protocol/AmplifierSettings.h"
#include "protocol/ReadAllSettings.h"

using namespace zell;
using fuzz::Require;

namespace {

void CheckSent(const std::vector<sim::TraceEntry>& sent, std::size_t wellFormed, bool ok) {
    Require(sent.size() <= wellFormed, "no record beyond the well-formed ones is sent");
    for (std::size_t i = 0; i + 1 < sent.size(); ++i) {
        Require(sent[i].set && sent[i].ok, "the replay stops at its first failed record");
    }
    if (ok) {
        Require(sent.size() == wellFormed, "a successful replay sends every record");
        Require(sent.empty() || sent.back().ok, "a successful replay had no failed record");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sim::SimulatedAmplifier amp;
    sim::InProcessHidPlatform platform;
    platform.Plug(amp, "sim:fuzz");
    CAudioControllerHid session(platform, "sim:fuzz");

    const std::span<const std::uint8_t> content(data, size);
    const int wellFormed = CountRecords(content);
    int reported = 0;
    const bool ok = ReplayConfiguration(
        &session, content,
        [&](int done, int total) {
            Require(total == wellFormed && done == reported + (done > 0 ? 1 : 0),
                    "progress counts the records one by one");
            reported = done;
        },
        {});
    const ErrorCode code = GetLastError();
    CheckSent(amp.Trace(), static_cast<std::size_t>(wellFormed), ok);
    if (!ok && code == ERROR_BAD_CONFIGURATION) {
        Require(amp.Trace().size() == static_cast<std::size_t>(wellFormed),
                "a malformed record comes after every well-formed one was sent");
    }

    AmplifierSettingsCollector sink;
    Require(ReadAllSettings(&session, true, FactorySpeaker::LeftRight, sink).ok,
            "whatever a file held, every setting can be read afterwards");
    return 0;
}
