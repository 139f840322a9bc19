// SPDX-License-Identifier: GPL-3.0-or-later
// Every action takes the amplifier's lock, which another program (here: another session) may
// hold: the action waits for it, and fails with ERROR_BUSY at its first step, having sent
// nothing, when the other keeps it for the whole wait.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

#include "ConfigTestSupport.h"
#include "config/CaptureConfiguration.h"
#include "config/ReplayConfiguration.h"
#include "device/ErrorCodes.h"
#include "protocol/AmplifierSettings.h"
#include "protocol/Exchange.h"
#include "protocol/Exchanges.h"
#include "protocol/MicSettings.h"
#include "protocol/NetworkSettings.h"
#include "protocol/ReadAllSettings.h"

namespace zell {
namespace {

using namespace std::chrono_literals;

// Serves as both the file of a capture and the sink of a microphone read. It keeps nothing but the
// byte count, which lets the Capture case tell a full file from a partial one.
class Discarded final : public RecordWriter, public MicSettingsSink {
public:
    bool WriteRecord(std::span<const std::uint8_t> record, FileError& /*error*/) override {
        bytes += record.size();
        return true;
    }
    void OnMicEqBand(int /*band*/, const EqBandRecord& /*record*/) override {}
    void OnMicGain(std::uint8_t /*index*/) override {}
    void OnMicMute(bool /*muted*/) override {}
    void OnMicMinHpf(std::uint16_t /*frequency*/) override {}
    void OnMicHpf(std::uint16_t /*frequency*/) override {}

    std::size_t bytes = 0;
};

// What an action returned: success, and the step it names when it reports one.
struct ActionResult {
    bool ok;
    // A view that owns nothing, so the name must outlive the action. It stays empty for actions
    // that report only success or failure.
    std::string_view step;
};

struct BusyCase {
    const char* name;
    // Called twice per test, once with the amplifier held and once with it free, so an action must
    // not carry state over from one call to the next.
    std::function<ActionResult(CAudioControllerHid* session)> action;
};

void PrintTo(const BusyCase& c, std::ostream* os) {
    *os << c.name;
}

// Each action creates its own sink or result inside the lambda, so the second call starts afresh.
// Capture also demands 246 bytes, the full size of the nine-channel file, and Replay sends two
// short records. FirstStep looks cases up by the names given here.
const BusyCase BUSY_CASES[] = {
    {"PairedWrite",
     [](CAudioControllerHid* s) {
         return ActionResult{RunTransfers(s, exchange::SetInputMute(InputPair::Analog, true)), {}};
     }},
    {"ReadOfEverySetting",
     [](CAudioControllerHid* s) {
         AmplifierSettingsCollector sink;
         const ReadResult read = ReadAllSettings(s, false, FactorySpeaker::LeftRight, sink);
         return ActionResult{read.ok, read.stepName};
     }},
    {"FactoryEqRead",
     [](CAudioControllerHid* s) {
         AmplifierSettingsCollector sink;
         return ActionResult{ReadFactoryEq(s, FactorySpeaker::Subwoofer, sink), {}};
     }},
    {"MicrophoneRead",
     [](CAudioControllerHid* s) {
         Discarded sink;
         const ReadResult read = ReadMicSettings(s, sink);
         return ActionResult{read.ok, read.stepName};
     }},
    {"NetworkConfigurationRead",
     [](CAudioControllerHid* s) {
         NetworkConfiguration configuration;
         return ActionResult{ReadNetworkConfiguration(s, configuration), {}};
     }},
    {"NetworkStatusRead",
     [](CAudioControllerHid* s) {
         NetworkStatus status;
         return ActionResult{ReadNetworkStatus(s, status), {}};
     }},
    {"Capture",
     [](CAudioControllerHid* s) {
         Discarded file;
         const bool ok = CaptureConfiguration(s, false, 9, file, {}).ok;
         return ActionResult{ok && file.bytes == 246, {}};
     }},
    {"Replay",
     [](CAudioControllerHid* s) {
         return ActionResult{ReplayConfiguration(s, FromHex("30 01 02 31 01 01"), {}, {}), {}};
     }},
};

// The first step's name, for the actions that name their steps.
std::string_view FirstStep(const BusyCase& c) {
    // Held as a string_view so that == compares the text; comparing two char pointers would
    // compare addresses. A case renamed in the table must be renamed here too, or its expected
    // step becomes empty.
    const std::string_view name = c.name;
    if (name == "ReadOfEverySetting") {
        return STEP_MASTER_VOLUME;
    }
    return name == "MicrophoneRead" ? STEP_MIC_INPUT : std::string_view{};
}

class BusyAmplifier : public ConfiguredAmplifier, public testing::TestWithParam<BusyCase> {
protected:
    BusyAmplifier() {
        // Short enough to keep the tests quick, yet long enough to measure: the test checks that
        // at least this much time went by.
        session->SetActionLockWait(60ms);
        // Records both edges of a wait: true when it begins, false when it ends.
        session->SetBusyWaitHook([this](bool waiting) { waits.push_back(waiting); });
    }

    // A second session on the same platform, whose lock the fixture's session has to wait for.
    CAudioControllerHid otherProgram{platform, "sim:test"};
    std::vector<bool> waits;
};

TEST_P(BusyAmplifier, WaitsThenFailsAtItsFirstStepHavingSentNothing) {
    // Optional, so that the lock can be released in the middle of the test by reset().
    std::optional<ActionLock> held(&otherProgram);
    ASSERT_TRUE(held->Held());
    // The steady clock is used because a change of the system time cannot move it.
    const auto start = std::chrono::steady_clock::now();
    const ActionResult busy = GetParam().action(session.get());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
    EXPECT_FALSE(busy.ok);
    EXPECT_EQ(GetLastError(), ERROR_BUSY);
    EXPECT_EQ(busy.step, FirstStep(GetParam()));
    EXPECT_TRUE(Trace().empty());
    // One wait, begun and ended: the end is reported even though the lock was never obtained.
    EXPECT_EQ(waits, (std::vector<bool>{true, false}));

    // The same action now runs with the lock free. Its success shows that the lock alone caused
    // the failure, and the empty list shows that the hook stays silent when there is nothing to
    // wait for.
    held.reset();
    waits.clear();
    EXPECT_TRUE(GetParam().action(session.get()).ok);
    EXPECT_FALSE(Trace().empty());
    EXPECT_TRUE(waits.empty());
    // The action let go when it ended: the other program gets the amplifier at once.
    otherProgram.SetActionLockWait(0ms);
    EXPECT_TRUE(ActionLock(&otherProgram).Held());
}

INSTANTIATE_TEST_SUITE_P(Actions, BusyAmplifier, testing::ValuesIn(BUSY_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ActionLock, ANapThatSaysStopEndsTheWaitWithCancelled) {
    ConnectedAmplifier amplifier;
    CAudioControllerHid otherProgram(amplifier.platform, "sim:test");
    const ActionLock held(&otherProgram);
    int naps = 0;
    // Takes the place of the sleep between attempts. It returns true on the first two calls and
    // false on the third, so the wait ends after exactly three naps, with ERROR_CANCELLED and not
    // ERROR_BUSY.
    amplifier.session->SetLockNap([&naps](std::chrono::milliseconds) { return ++naps < 3; });
    EXPECT_FALSE(RunTransfers(amplifier.session.get(), exchange::SetMasterOutputMute(true)));
    EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
    EXPECT_EQ(naps, 3);
    EXPECT_TRUE(amplifier.Trace().empty());
}

TEST(ActionLock, NullSessionIsLeftToItsExchangesToRefuse) {
    // A lock on no session reports that it is held, so the caller goes on to its exchange. The
    // exchange then refuses with ERROR_INVALID_HANDLE, which says more than a busy error would.
    const ActionLock none(nullptr);
    EXPECT_TRUE(none.Held());
    EXPECT_FALSE(RunTransfers(nullptr, exchange::SetMasterOutputMute(true)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace zell
