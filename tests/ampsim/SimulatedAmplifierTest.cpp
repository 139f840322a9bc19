// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "AmplifierFixture.h"
#include "ampmodel/AmpState.h"
#include "ampmodel/ReportCatalogue.h"
#include "ampmodel/SimulatedAmplifier.h"

namespace zell::sim {
namespace {

// ---- every readable and writable report keeps exactly what was written ----

struct RoundTripCase {
    const char* name;
    // Pairs of selector report and value, sent before the report under test. {48, 4} makes channel
    // 4 current, and reports that exist per channel then act on that channel.
    std::vector<Selection> selections;
    std::uint8_t id;
    Bytes payload;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportRoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The comparison covers the padding as well as the payload: after writing {0x80} to report 32, the
// read must give 0x80 followed by zeros, so stale bytes behind a short payload would fail.
TEST_P(ReportRoundTrip, ReadsBackWhatWasWrittenThenZeros) {
    const RoundTripCase& c = GetParam();
    Amplifier a;
    a.Select(c.selections);
    ASSERT_EQ(a.Set(c.id, c.payload), ERROR_SUCCESS);
    EXPECT_EQ(a.Get(c.id), Padded(c.payload));
}

// The gain is a signed byte in half decibels: 0xF4 is -12, hence -6 dB. Q is in tenths, and the
// frequency has its high byte first: 0x4E20 is 20000.
const Bytes BAND{3, 0xF4, 100, 0x4E, 0x20};  // notch, -6 dB, Q 10.0, 20000 Hz

// Several values are odd on purpose. A mute flag of 7 must come back as 7 and not as 1, and the
// second byte of report 90 must survive as 0xA5, because the model stores what was written without
// normalising it. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    EveryWritableReport, ReportRoundTrip,
    testing::Values(
        RoundTripCase{"MasterVolumeSilent", {}, 32, {0x80}},
        RoundTripCase{"MasterMuteNonOneFlag", {}, 33, {7}}, RoundTripCase{"MicGain", {}, 34, {5}},
        RoundTripCase{"FactoryMute", {}, 35, {1, 0}},
        RoundTripCase{"InputMuteChannel3", {{48, 3}}, 49, {1}},
        RoundTripCase{"MicHpf", {{48, 4}}, 50, {0x00, 0x50}},
        RoundTripCase{"MicEqBand1", {{48, 4}}, 51, BAND},
        RoundTripCase{"MicEqBand3", {{48, 4}}, 53, BAND},
        RoundTripCase{"MicEqBand5", {{48, 4}}, 55, BAND},
        RoundTripCase{"MicMinHpf", {{48, 4}}, 56, {0x00, 0x50}},
        RoundTripCase{"MixLevelsBus1", {{64, 1}}, 65, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x80}},
        RoundTripCase{"SpeakerEqBand1Output1", {{80, 1}}, 83, BAND},
        RoundTripCase{"SpeakerEqBand5Output0", {{80, 0}}, 87, BAND},
        RoundTripCase{"OutputDelayMaximum", {{80, 1}}, 88, {0x10, 0x9A}},
        RoundTripCase{"SubOffsetSecondByteAsWritten", {{80, 2}}, 90, {0x0C, 0xA5}},
        RoundTripCase{"SubLimiter", {{80, 2}}, 91, {0xF0}},
        RoundTripCase{"StaticIpEnable", {}, 96, {1}},
        RoundTripCase{"StaticIpAddress", {}, 97, {10, 0, 0, 5}},
        RoundTripCase{"StaticIpPrefix", {}, 98, {16}},
        RoundTripCase{"StaticGateway", {}, 99, {10, 0, 0, 1}},
        RoundTripCase{"TelnetPort", {}, 101, {0x1F, 0x90}},
        RoundTripCase{"FactoryEqBand2Sub", {{80, 2}}, 113, BAND},
        RoundTripCase{"FactoryEqBand5Front", {{80, 0}}, 116, BAND},
        RoundTripCase{"SpeakerConfig", {}, 128, {1}},
        RoundTripCase{"Crossover", {}, 129, {0x00, 0x50, 2, 0x00, 0x78, 0x00, 0x64, 0x00, 0x28, 1}},
        RoundTripCase{"ModelNameTwelveCharacters", {}, 130, Bytes(12, 'Z')}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- the state after a capture of every report replays into another amplifier exactly ----

// Every readable and writable report of the catalogue under every selection it applies to,
// in the order a configuration capture walks them.
struct Step {
    // Must be applied to the amplifier before report id is read or written, as the same id
    // addresses a different setting under another selection.
    std::vector<Selection> selections;
    std::uint8_t id;
};

// Expands each catalogue row into one step per place its setting exists. A per-output report, for
// example, yields three steps, with {80, 0}, {80, 1} and {80, 2} selected in turn.
std::vector<Step> EverySetting(const AmpVariant& variant) {
    std::vector<Step> steps;
    for (const ReportRow& row : ReportCatalogue()) {
        // The selectors are writable too, but they hold the current selection and not a setting.
        // Writing test bytes to them would be refused or would redirect the writes that follow, so
        // they appear only in a step's selections.
        const bool selector = row.id == 48 || row.id == 64 || row.id == 80;
        if (row.access != Access::ReadWrite || selector) {
            continue;
        }
        switch (row.context) {
            case Context::None:
                steps.push_back({{}, row.id});
                break;
            case Context::Input:
                // The number of channels depends on the model, and selecting a channel it does not
                // have is refused, so the loop takes its bound from the variant.
                for (int ch = 0; ch < variant.ChannelCount(); ++ch) {
                    steps.push_back({{{48, static_cast<std::uint8_t>(ch)}}, row.id});
                }
                break;
            case Context::MicInput:
                // Microphone reports exist on channel 4 alone; the refusal cases below show them
                // stalling on channels 0, 3 and 5.
                steps.push_back({{{48, 4}}, row.id});
                break;
            case Context::MixBus:
                steps.push_back({{{64, 0}}, row.id});
                steps.push_back({{{64, 1}}, row.id});
                break;
            case Context::Output:
                for (std::uint8_t o = 0; o < 3; ++o) {
                    steps.push_back({{{80, o}}, row.id});
                }
                break;
            case Context::SubOutput:
                // These reports apply to output 2 and are refused under outputs 0 and 1, so there
                // is a single step.
                steps.push_back({{{80, 2}}, row.id});
                break;
        }
    }
    return steps;
}

class CaptureReplay : public testing::TestWithParam<std::uint16_t> {};

// Fills one amplifier with distinctive values, then copies it report by report into a fresh one of
// the same model. Comparing the whole states at the end also catches a setting that was written
// but cannot be read back through its report.
TEST_P(CaptureReplay, RestoresEverySettingExactly) {
    AmpVariant variant;
    variant.productId = GetParam();
    Amplifier source(variant);
    Amplifier target(variant);
    // Filling and copying walk the same list, so whatever was set on the source is also captured.
    const std::vector<Step> steps = EverySetting(variant);
    // Give every setting of the source a value of its own, including odd flag bytes.
    std::uint8_t seed = 1;
    for (const Step& step : steps) {
        source.Select(step.selections);
        // The length depends on the variant as well as the report, because the mix levels have one
        // byte per channel.
        Bytes payload(PayloadLength(step.id, variant));
        for (std::uint8_t& b : payload) {
            b = seed;
            // The cast keeps the low eight bits, giving 1, 48, 251, 82 and so on. With this
            // multiplier and increment the sequence passes through all 256 byte values before
            // repeating, so neighbouring settings get different bytes.
            seed = static_cast<std::uint8_t>(seed * 37 + 11);
        }
        ASSERT_EQ(source.Set(step.id, payload), ERROR_SUCCESS) << int(step.id);
    }
    // Guards the final comparison: had the writes left no trace in the state, the two amplifiers
    // would be equal from the start and the copy would prove nothing.
    ASSERT_NE(source.amp.State(), target.amp.State());
    for (const Step& step : steps) {
        // Both amplifiers need the selection, since the read on one and the write on the other
        // each act on whatever is current there.
        source.Select(step.selections);
        target.Select(step.selections);
        // What is read includes the zero padding, so the write below hands over more than the
        // report's own payload and the surplus must be ignored.
        const Bytes captured = source.Get(step.id);
        ASSERT_EQ(target.Set(step.id, captured), ERROR_SUCCESS) << int(step.id);
    }
    EXPECT_EQ(source.amp.State(), target.amp.State());
}

INSTANTIATE_TEST_SUITE_P(BothModels, CaptureReplay, testing::Values(0x10C2, 0x10C1));

// ---- refusals: what a real amplifier stalls ----

struct RefusalCase {
    const char* name;
    AmpVariant variant;
    std::vector<Selection> selections;
    // True writes the payload; false reads the report, and the payload is then unused.
    bool set;
    std::uint8_t id;
    Bytes payload;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class Refusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, StallsAndChangesNothing) {
    const RefusalCase& c = GetParam();
    Amplifier a(c.variant);
    a.Select(c.selections);
    // Copied after the selections are made, so that their effect does not count as a change caused
    // by the refused request.
    const AmpState before = a.amp.State();
    // Starts as success so that a refusal which forgets to report its code fails the check below.
    ErrorCode error = ERROR_SUCCESS;
    if (c.set) {
        error = a.Set(c.id, c.payload);
    } else {
        EXPECT_TRUE(a.Get(c.id, &error).empty());
    }
    EXPECT_EQ(error, ERROR_GEN_FAILURE);
    EXPECT_EQ(a.amp.State(), before);
    // A stalled request is an error of that one exchange; the amplifier must still be there for
    // the next.
    EXPECT_TRUE(a.amp.Present());
}

// Limits are probed just past the last valid value: with eleven channels numbered from 0, channel
// 11 is the first refused, and likewise bus 2 and output 3. Fixed reports refuse being set, and
// report 15 takes known command letters in upper case but cannot be read.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Refusal,
    testing::Values(RefusalCase{"GetUnknownReport", {}, {}, false, 2, {}},
                    RefusalCase{"SetUnknownReport", {}, {}, true, 131, {1}},
                    RefusalCase{"SetReportZero", {}, {}, true, 0, {1}},
                    RefusalCase{"SetFirmwareVersion", {}, {}, true, 1, {9, 9}},
                    RefusalCase{"SetInstalledOptions", {}, {}, true, 21, {0}},
                    RefusalCase{"SetControlIpAddress", {}, {}, true, 102, {1, 2, 3, 4}},
                    RefusalCase{"SetControlMacAddress", {}, {}, true, 106, {1, 2, 3, 4, 5, 6}},
                    RefusalCase{"SetDanteGateway", {}, {}, true, 109, {1, 2, 3, 4}},
                    RefusalCase{"SetDanteMacAddress", {}, {}, true, 110, {1, 2, 3, 4, 5, 6}},
                    RefusalCase{"GetCommand", {}, {}, false, 15, {}},
                    RefusalCase{"UnknownCommand", {}, {}, true, 15, {'I', 'C', 'N', 'X'}},
                    RefusalCase{"CommandInLowerCase", {}, {}, true, 15, {'b', 'o', 'o', 't'}},
                    RefusalCase{"InputChannel11", {}, {}, true, 48, {11}},
                    RefusalCase{
                        "InputChannel9WithoutUsbInput", WithoutUsbInput(), {}, true, 48, {9}},
                    RefusalCase{"MixBus2", {}, {}, true, 64, {2}},
                    RefusalCase{"Output3", {}, {}, true, 80, {3}},
                    RefusalCase{"MicHpfOnChannel0", {}, {{48, 0}}, false, 50, {}},
                    RefusalCase{"MicEqBandOnChannel5", {}, {{48, 5}}, true, 53, {1, 0, 10, 3, 232}},
                    RefusalCase{"MicMinHpfOnChannel3", {}, {{48, 3}}, true, 56, {0, 50}},
                    RefusalCase{"SubOffsetOnOutput0", {}, {{80, 0}}, false, 90, {}},
                    RefusalCase{"SetSubOffsetOnOutput1", {}, {{80, 1}}, true, 90, {0x0C, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Selectors, ReadBackTheCurrentSelection) {
    Amplifier a;
    // All three are set before any is read, so a selector that overwrote another would show.
    a.Select({{48, 7}, {64, 1}, {80, 2}});
    EXPECT_EQ(a.Get(48), Padded({7}));
    EXPECT_EQ(a.Get(64), Padded({1}));
    EXPECT_EQ(a.Get(80), Padded({2}));
}

TEST(Selectors, EachChannelBusAndOutputKeepsItsOwnSetting) {
    Amplifier a;
    a.Select({{48, 3}});
    ASSERT_EQ(a.Set(49, {1}), ERROR_SUCCESS);
    a.Select({{80, 1}});
    ASSERT_EQ(a.Set(88, {0x01, 0xF4}), ERROR_SUCCESS);
    a.Select({{64, 1}});
    ASSERT_EQ(a.Set(65, Bytes(11, 0x10)), ERROR_SUCCESS);

    // Moves all three selectors away from what was written. The neighbours must still have their
    // old values, which shows that each write went to the selected channel, output or bus alone.
    a.Select({{48, 2}, {80, 0}, {64, 0}});
    EXPECT_EQ(a.Get(49), Padded({0}));
    EXPECT_EQ(a.Get(88), Padded({0, 0}));
    // Tested for being different because the mix levels do not start as zeros that could be spelt
    // out here, unlike the mute and the delay.
    EXPECT_NE(a.Get(65), Padded(Bytes(11, 0x10)));
    a.Select({{48, 3}, {80, 1}, {64, 1}});
    EXPECT_EQ(a.Get(49), Padded({1}));
    EXPECT_EQ(a.Get(88), Padded({0x01, 0xF4}));
    EXPECT_EQ(a.Get(65), Padded(Bytes(11, 0x10)));
}

// ---- the mix levels are as long as the model has channels ----

class MixLevels : public testing::TestWithParam<std::uint16_t> {};

TEST_P(MixLevels, StoreAndAnswerOneByteperChannel) {
    AmpVariant variant;
    variant.productId = GetParam();
    const auto channels = static_cast<std::size_t>(variant.ChannelCount());
    Amplifier a(variant);
    // A copy, not a reference, because the write below changes the array it comes from.
    const auto untouched = a.amp.State().mixLevels[1];
    Bytes everyByte(64);
    for (std::size_t i = 0; i < everyByte.size(); ++i) {
        // Runs from 1 to 64, so no byte equals the zero padding and each has its own value; a
        // level shifted by one place or taken from beyond the channels would be noticed.
        everyByte[i] = static_cast<std::uint8_t>(i + 1);
    }
    a.Select({{64, 1}});
    ASSERT_EQ(a.Set(65, everyByte), ERROR_SUCCESS);

    EXPECT_EQ(a.Get(65), Padded(Bytes(everyByte.begin(), everyByte.begin() + channels)));
    const auto& stored = a.amp.State().mixLevels[1];
    // Slots beyond the model's channels must keep their earlier values even though the write
    // supplied bytes for them. On a model that uses the whole array the loop has nothing to check.
    for (std::size_t ch = channels; ch < stored.size(); ++ch) {
        EXPECT_EQ(stored[ch], untouched[ch]) << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, MixLevels, testing::Values(0x10C2, 0x10C1));

// ---- fixed values from the model ----

TEST(FixedReports, FirmwareAndOptionsComeFromTheVariant) {
    AmpVariant variant;
    variant.firmwareMajor = 2;
    variant.firmwareMinor = 10;
    variant.networkOption = false;
    Amplifier a(variant);
    // The version travels as two plain bytes, so minor version 10 is the byte 10 and not two
    // digits.
    EXPECT_EQ(a.Get(1), Padded({2, 10}));
    EXPECT_EQ(a.Get(21), Padded({0, 0}));
    EXPECT_EQ(a.Get(102), Padded({0, 0, 0, 0}));  // served, but no address without the option
    EXPECT_EQ(Amplifier().Get(21), Padded({1, 0}));
}

TEST(FixedReports, ModelNameComesFromTheVariantZeroPadded) {
    AmpVariant variant;
    variant.modelName = "A2";
    EXPECT_EQ(Amplifier(variant).Get(130), Padded({'A', '2'}));
}

// ---- frames that are not the device's report length ----

class WrongFrameLength : public testing::TestWithParam<std::size_t> {};

TEST_P(WrongFrameLength, IsRefusedAsBadBuffer) {
    SimulatedAmplifier amp;
    // The length must be at least 1, since the report number is written to the first byte.
    Bytes frame(GetParam(), 0);
    // Report 32 is readable and writable, so the length is the one reason left for a refusal.
    frame[0] = 32;
    ErrorCode error = ERROR_SUCCESS;
    EXPECT_FALSE(amp.SetFeature(frame.data(), frame.size(), error));
    EXPECT_EQ(error, ERROR_INVALID_USER_BUFFER);
    EXPECT_FALSE(amp.GetFeature(frame.data(), frame.size(), error));
    EXPECT_EQ(error, ERROR_INVALID_USER_BUFFER);
    EXPECT_EQ(amp.State(), FactoryDefaults(amp.Variant()));
    // Refused calls are recorded in the trace as well, one entry for the set and one for the get.
    // Checking the count first keeps the loop from passing on an empty trace.
    ASSERT_EQ(amp.Trace().size(), 2U);
    for (const TraceEntry& entry : amp.Trace()) {
        EXPECT_FALSE(entry.ok);
        EXPECT_EQ(entry.code, ERROR_INVALID_USER_BUFFER);
    }
}

// 64 and 66 lie on either side of the default length of 65, so being off by one byte is refused in
// both directions.
INSTANTIATE_TEST_SUITE_P(ShortAndLong, WrongFrameLength, testing::Values(1, 64, 66));

TEST(ReportLength, ShorterFramesServeTheirReports) {
    AmpVariant variant;
    // One byte goes to the report number and twelve to the name, which makes 13.
    variant.reportLength = 13;  // the longest report, the model name, just fits
    Amplifier a(variant);
    ASSERT_EQ(a.Set(130, Bytes(12, 'Q')), ERROR_SUCCESS);
    // Compared without padding, as a name of twelve characters leaves no room in this frame for
    // any zeros.
    EXPECT_EQ(a.Get(130), Bytes(12, 'Q'));
}

}  // namespace
}  // namespace zell::sim
