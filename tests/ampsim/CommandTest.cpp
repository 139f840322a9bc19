// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AmplifierFixture.h"
#include "ampmodel/AmpState.h"

namespace zell::sim {
namespace {

// These tests write four-letter commands to report 15 of an in-process amplifier model and compare
// its state afterwards with a snapshot and with the factory defaults. The fixture first moves
// settings of both kinds away from their defaults, so that a reset that clears too much or too
// little shows up. The reboot test follows the device off the bus and back, and the last test pins
// the default values that the reset tests rely on.
const Bytes ICNU{'I', 'C', 'N', 'U'};
const Bytes ICNF{'I', 'C', 'N', 'F'};
const Bytes BOOT{'B', 'O', 'O', 'T'};

// An amplifier whose user and factory settings both differ from what it left the factory with.
class ConfiguredAmplifier : public testing::Test {
protected:
    // The order matters for the per-channel reports: each Select decides which channel or output
    // the following writes change. A failed ASSERT here makes GoogleTest skip the test body, so no
    // test runs on a half-configured amplifier.
    void SetUp() override {
        // user settings
        ASSERT_EQ(a.Set(32, {0xD0}), ERROR_SUCCESS);
        ASSERT_EQ(a.Set(97, {10, 1, 2, 3}), ERROR_SUCCESS);
        ASSERT_EQ(a.Set(128, {1}), ERROR_SUCCESS);
        // Selects output 1, so the write to report 85 changes outputs[1].
        a.Select({{80, 1}});
        ASSERT_EQ(a.Set(85, {1, 6, 20, 0x03, 0xE8}), ERROR_SUCCESS);
        // factory settings
        ASSERT_EQ(a.Set(35, {1, 1}), ERROR_SUCCESS);
        ASSERT_EQ(a.Set(129, {0, 40, 1, 0, 100, 0, 100, 0, 40, 1}), ERROR_SUCCESS);
        ASSERT_EQ(a.Set(130, {'S', 'H', 'O', 'P'}), ERROR_SUCCESS);
        a.Select({{48, 4}});
        ASSERT_EQ(a.Set(56, {0, 80}), ERROR_SUCCESS);
        // Moves the selection to output 2, so the next two writes change outputs[2] and leave
        // output 1 alone.
        a.Select({{80, 2}});
        ASSERT_EQ(a.Set(91, {0xE8}), ERROR_SUCCESS);
        ASSERT_EQ(a.Set(112, {0, 4, 7, 0, 60}), ERROR_SUCCESS);
        configured = a.amp.State();
    }

    Amplifier a;
    // A copy taken after the last write in SetUp; later changes to the amplifier do not reach it.
    AmpState configured;
};

TEST_F(ConfiguredAmplifier, UserResetKeepsTheFactorySettings) {
    ASSERT_EQ(a.Set(15, ICNU), ERROR_SUCCESS);
    const AmpState& s = a.amp.State();
    // Built for the same variant as the amplifier under test, since the defaults are a function of
    // the variant.
    const AmpState defaults = FactoryDefaults(a.amp.Variant());

    EXPECT_EQ(s.masterVolume, defaults.masterVolume);
    EXPECT_EQ(s.staticIpAddress, defaults.staticIpAddress);
    EXPECT_EQ(s.speakerConfig, defaults.speakerConfig);
    EXPECT_EQ(s.outputs[1].speakerEq, defaults.outputs[1].speakerEq);

    EXPECT_EQ(s.factoryMute, configured.factoryMute);
    EXPECT_EQ(s.crossover, configured.crossover);
    EXPECT_EQ(s.modelName, configured.modelName);
    EXPECT_EQ(s.micMinHpf, configured.micMinHpf);
    EXPECT_EQ(s.outputs[2].limiter, configured.outputs[2].limiter);
    EXPECT_EQ(s.outputs[2].factoryEq, configured.outputs[2].factoryEq);
    EXPECT_TRUE(a.amp.Present());
}

TEST_F(ConfiguredAmplifier, FactoryResetRestoresEverything) {
    ASSERT_EQ(a.Set(15, ICNF), ERROR_SUCCESS);
    // Comparing the whole state catches leftovers in fields that the user reset test does not
    // name.
    EXPECT_EQ(a.amp.State(), FactoryDefaults(a.amp.Variant()));
    EXPECT_TRUE(a.amp.Present());
}

TEST_F(ConfiguredAmplifier, RebootLeavesTheBusUntilItReappears) {
    int reboots = 0;
    // Must be installed before the command is sent, because the count is checked as soon as the
    // write returns.
    a.amp.onReboot = [&] { ++reboots; };
    // Drops the writes made by SetUp, so the trace below holds this test's exchanges alone.
    a.amp.ClearTrace();

    ASSERT_EQ(a.Set(15, BOOT), ERROR_SUCCESS);
    EXPECT_EQ(reboots, 1);
    EXPECT_FALSE(a.amp.Present());
    ErrorCode error = ERROR_SUCCESS;
    // The read finds no device: it returns nothing, reports the error through the pointer and
    // leaves no trace entry.
    EXPECT_TRUE(a.Get(32, &error).empty());
    EXPECT_EQ(error, ERROR_DEVICE_NOT_CONNECTED);
    // The payload is the command in hex: 42, 4f, 4f, 54 are the letters B, O, O, T.
    EXPECT_EQ(a.amp.TraceSummary(), std::vector<std::string>{"set 15 424f4f54"});

    a.amp.Reappear();
    EXPECT_TRUE(a.amp.Present());
    EXPECT_EQ(a.Get(32), Padded({0xD0}));  // settings survive a restart
    EXPECT_EQ(a.Get(80), Padded({0}));     // selections do not
}

TEST(FactoryDefaults, AreTheDocumentedStartingPoint) {
    const AmpState s = FactoryDefaults(AmpVariant{});
    EXPECT_EQ(s.masterVolume, -24);
    EXPECT_EQ(s.micEq[0], (EqBand{0, 0, 7, 100}));
    EXPECT_EQ(s.micEq[2], (EqBand{1, 0, 10, 894}));
    EXPECT_EQ(s.micEq[4], (EqBand{2, 0, 7, 8000}));
    EXPECT_EQ(s.crossover, (std::array<std::uint8_t, 10>{0, 20, 0, 0, 150, 0, 150, 0, 20, 0}));
    EXPECT_EQ(s.telnetPort, 23);
    EXPECT_EQ(s.staticIpPrefix, 24);
    EXPECT_EQ(s.micHpf, 0);
    EXPECT_EQ(s.micMinHpf, 20);
    // Every input pair at 0 dB, its first channel on bus 0, its second on bus 1.
    EXPECT_EQ(s.mixLevels[0][0], 0);
    EXPECT_EQ(s.mixLevels[0][1], -128);
    EXPECT_EQ(s.mixLevels[1][1], 0);
    EXPECT_EQ(s.mixLevels[1][4], -128);
}

}  // namespace
}  // namespace zell::sim
