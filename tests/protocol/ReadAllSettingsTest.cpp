// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectedAmplifier.h"
#include "device/ErrorCodes.h"
#include "protocol/AmplifierSettings.h"
#include "protocol/ReadAllSettings.h"

namespace zell {
namespace {

using Lines = std::vector<std::string>;

// Band k of the speaker equaliser: type (k-1)%4, gain -k, Q 5k, 1000k Hz.
sim::EqBand SpeakerBand(int k) {
    // Band 2 is type 1, gain -2, Q 10, 2000 Hz, which report 84 carries as 01fe0a07d0. The type
    // returns to 0 at band 5.
    return {static_cast<std::uint8_t>((k - 1) % 4), static_cast<std::int8_t>(-k),
            static_cast<std::uint8_t>(5 * k), static_cast<std::uint16_t>(1000 * k)};
}

// An amplifier whose every setting differs from the next, so a misplaced value shows.
class SettingsAmplifier : public ConnectedAmplifier {
public:
    // The values are put straight into the simulated state, after the base class has cleared the
    // trace, so the trace starts with the first transfer of the read under test.
    explicit SettingsAmplifier(std::uint16_t productId = MODEL_WITH_USB)
        : ConnectedAmplifier(productId) {
        sim::AmpState& s = amp.State();
        s.masterVolume = -24;
        s.masterMute = 1;
        for (int k = 1; k <= 5; ++k) {
            s.outputs[0].speakerEq[k - 1] = SpeakerBand(k);
            // The two factory equalisers differ in every field, and their bands differ in gain for
            // outputs[0] but in frequency for outputs[2]. A read from the wrong speaker or of the
            // wrong band therefore cannot match.
            s.outputs[0].factoryEq[k - 1] = {1, static_cast<std::int8_t>(k), 7, 20000};
            s.outputs[2].factoryEq[k - 1] = {3, 0, 100, static_cast<std::uint16_t>(20 + k)};
        }
        // The two channels of a pair differ by one (-10 and -11), so taking the level from the
        // second channel would show. Index 4 belongs to the microphone, which the bulk read does
        // not deliver.
        s.mixLevels[0] = {-10, -11, -20, -21, -128, -30, -31, -40, -41, -50, -51};
        // Only channels 0, 5 and 9 are muted, each the first of its pair. Reading the second
        // channel instead would report them as not muted.
        s.inputMute = {1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
        s.outputs[0].delay = 4250;
        s.speakerConfig = 1;
        // Only the first byte, -6, is delivered as the subwoofer level; the second shows up in the
        // trace alone.
        s.subOffset = {0xFA, 0x33};
        // The same record as {80, 1, 120, 100, 20000, true}, with 16-bit values high byte first:
        // 0x4E20 is 20000.
        s.crossover = {0x00, 0x50, 0x01, 0x00, 0x78, 0x00, 0x64, 0x4E, 0x20, 0x01};
        s.factoryMute = {1, 0};
        // The rest of the twelve bytes stays zero and must not appear in the delivered name, which
        // is "AB".
        s.modelName = {'A', 'B'};
        s.outputs[0].limiter = -20;
        s.outputs[2].limiter = -128;
    }
};

// The expected order of all 38 transfers. The writes are selectors: 80 picks the output, 64 the
// mix and 48 the input that the following reads refer to. Output 0 is selected again before the
// delay, the factory bands and the front limiter, so these reads do not lean on an earlier
// selection. Entry n here is also entry n of STEPS_WITH_USB, so a change to one list needs the
// same change in the other.
const Lines FULL_READ_WITH_USB{
    "get 32 e8",          "get 33 01",
    "set 80 00",          "get 83 00ff0503e8",
    "get 84 01fe0a07d0",  "get 85 02fd0f0bb8",
    "get 86 03fc140fa0",  "get 87 00fb191388",
    "set 64 00",          "get 65 f6f5eceb80e2e1d8d7cecd",
    "set 48 00",          "get 49 01",
    "set 48 02",          "get 49 00",
    "set 48 05",          "get 49 01",
    "set 48 07",          "get 49 00",
    "set 48 09",          "get 49 01",
    "set 80 00",          "get 88 109a",
    "get 128 01",         "set 80 02",
    "get 90 fa33",        "set 80 00",
    "get 112 0101074e20", "get 113 0102074e20",
    "get 114 0103074e20", "get 115 0104074e20",
    "get 116 0105074e20", "get 129 005001007800644e2001",
    "get 35 0100",        "get 130 414200000000000000000000",
    "set 80 00",          "get 91 ec",
    "set 80 02",          "get 91 80",
};

// The step under way at each transfer of FULL_READ_WITH_USB.
const std::vector<std::string_view> STEPS_WITH_USB{
    STEP_MASTER_VOLUME, STEP_MASTER_MUTE, STEP_OUTPUT,         STEP_SPEAKER_EQ, STEP_SPEAKER_EQ,
    STEP_SPEAKER_EQ,    STEP_SPEAKER_EQ,  STEP_SPEAKER_EQ,     STEP_MIX,        STEP_INPUT_VOLUMES,
    STEP_INPUT,         STEP_INPUT_MUTE,  STEP_INPUT,          STEP_INPUT_MUTE, STEP_INPUT,
    STEP_INPUT_MUTE,    STEP_INPUT,       STEP_INPUT_MUTE,     STEP_INPUT,      STEP_INPUT_MUTE,
    STEP_OUTPUT,        STEP_DELAY,       STEP_SPEAKER_CONFIG, STEP_OUTPUT,     STEP_SUB_OFFSET,
    STEP_FACTORY_EQ,    STEP_FACTORY_EQ,  STEP_FACTORY_EQ,     STEP_FACTORY_EQ, STEP_FACTORY_EQ,
    STEP_FACTORY_EQ,    STEP_CROSSOVER,   STEP_FACTORY_MUTE,   STEP_MODEL_NAME, STEP_OUTPUT,
    STEP_FRONT_LIMITER, STEP_OUTPUT,      STEP_SUB_LIMITER,
};

using Deliveries = std::vector<std::pair<std::string, std::size_t>>;

// Each value with the number of transfers made when it is delivered: right after its own read.
const Deliveries DELIVERIES_WITH_USB{
    {"master volume", 1}, {"master mute", 2},     {"speaker eq 1", 4},  {"speaker eq 2", 5},
    {"speaker eq 3", 6},  {"speaker eq 4", 7},    {"speaker eq 5", 8},  {"input 0", 12},
    {"input 1", 14},      {"input 2", 16},        {"input 3", 18},      {"input 4", 20},
    {"delay", 22},        {"speaker config", 23}, {"sub level", 25},    {"factory eq 1", 27},
    {"factory eq 2", 28}, {"factory eq 3", 29},   {"factory eq 4", 30}, {"factory eq 5", 31},
    {"crossover", 32},    {"factory mute", 33},   {"model name", 34},   {"front limiter", 36},
    {"sub limiter", 38},
};

// The model without the USB input reads 9 mix levels and skips the USB pair (transfers 19, 20).
template <typename T>
std::vector<T> WithoutUsb(std::vector<T> lines) {
    // Indexes 18 and 19 count from zero. This fits lists with one entry per transfer, such as the
    // trace and the steps; the argument is a copy, so the shared constants keep their entries.
    lines.erase(lines.begin() + 18, lines.begin() + 20);
    return lines;
}

// There are fewer deliveries than transfers, so they cannot be cut by index. The USB pair is
// dropped by name, and whatever came after transfer 20 moves up by two: the delay goes from 22 to
// 20, while "input 3" stays at 18.
Deliveries DeliveriesWithoutUsb() {
    Deliveries deliveries;
    for (const auto& [name, transfers] : DELIVERIES_WITH_USB) {
        if (name != "input 4") {
            deliveries.emplace_back(name, transfers > 20 ? transfers - 2 : transfers);
        }
    }
    return deliveries;
}

Lines FullReadWithoutUsb() {
    Lines lines = WithoutUsb(FULL_READ_WITH_USB);
    // Index 9 lies before the removed pair and so still holds the mix read. Its payload loses the
    // last two bytes, ce and cd, the levels of the USB channels.
    lines[9] = "get 65 f6f5eceb80e2e1d8d7";
    return lines;
}

// Every delivery with the number of transfers made when it arrived.
class RecordingSink final : public SettingsSink {
public:
    explicit RecordingSink(const sim::SimulatedAmplifier& amp) : amp_(amp) {}

    // The events prove when and in which order values arrive, the collector proves what they are.
    // Each callback feeds both.
    Deliveries events;
    AmplifierSettingsCollector collected;

    void OnMasterVolume(std::int8_t v) override {
        Note("master volume", &SettingsSink::OnMasterVolume, v);
    }
    void OnMasterMute(bool v) override { Note("master mute", &SettingsSink::OnMasterMute, v); }
    void OnSpeakerEqBand(int band, const EqBandRecord& r) override {
        Record("speaker eq " + std::to_string(band));
        collected.OnSpeakerEqBand(band, r);
    }
    void OnInput(InputPair pair, std::int8_t level, bool muted) override {
        // The pair is named by its number in the enumeration, which ties "input 4" in the expected
        // deliveries to the USB pair.
        Record("input " + std::to_string(static_cast<int>(pair)));
        collected.OnInput(pair, level, muted);
    }
    void OnDelay(std::uint16_t v) override { Note("delay", &SettingsSink::OnDelay, v); }
    void OnSpeakerConfig(bool v) override {
        Note("speaker config", &SettingsSink::OnSpeakerConfig, v);
    }
    void OnSubwooferLevel(std::int8_t v) override {
        Note("sub level", &SettingsSink::OnSubwooferLevel, v);
    }
    void OnFactoryEqBand(int band, const EqBandRecord& r) override {
        Record("factory eq " + std::to_string(band));
        collected.OnFactoryEqBand(band, r);
    }
    void OnCrossover(const CrossoverRecord& r) override {
        Record("crossover");
        collected.OnCrossover(r);
    }
    void OnFactoryMute(bool lr, bool sub) override {
        Record("factory mute");
        collected.OnFactoryMute(lr, sub);
    }
    void OnModelName(const std::string& name) override {
        Record("model name");
        collected.OnModelName(name);
    }
    void OnFrontLimiter(std::int8_t v) override {
        Note("front limiter", &SettingsSink::OnFrontLimiter, v);
    }
    void OnSubwooferLimiter(std::int8_t v) override {
        Note("sub limiter", &SettingsSink::OnSubwooferLimiter, v);
    }

private:
    // The length of the trace is the number of transfers made so far, so a value held back until
    // after a later transfer would be recorded with too high a count.
    void Record(std::string name) { events.emplace_back(std::move(name), amp_.Trace().size()); }
    // Serves callbacks with one argument passed by value. A callback that takes a const reference
    // would make the two uses of Value deduce different types, and one with two arguments does not
    // fit the pointer, so those call Record and the collector themselves.
    template <typename Value>
    void Note(std::string name, void (SettingsSink::*deliver)(Value), Value value) {
        // The pointer names a SettingsSink method, but the call is virtual and reaches the
        // collector's own version.
        Record(std::move(name));
        (collected.*deliver)(value);
    }

    // Held by reference, so the amplifier must outlive the sink.
    const sim::SimulatedAmplifier& amp_;
};

// What the state set up by SettingsAmplifier must look like once decoded. The two are written
// separately and have to be changed together.
AmplifierSettings ExpectedSettings(bool hasUsbInput) {
    AmplifierSettings s;
    s.masterVolume = -24;
    s.masterMute = true;
    for (int k = 1; k <= 5; ++k) {
        const sim::EqBand b = SpeakerBand(k);
        s.speakerEq[k - 1] = {b.type, b.gain, b.q, b.frequency};
        s.factoryEq[k - 1] = {1, static_cast<std::int8_t>(k), 7, 20000};
    }
    // Level and mute come from the first channel of each pair: channels 0, 2, 5, 7 and 9. Without
    // the USB input the last entry stays empty, which is not the same as a level of 0.
    s.inputs = {InputSetting{-10, true}, InputSetting{-20, false}, InputSetting{-30, true},
                InputSetting{-40, false}, std::nullopt};
    if (hasUsbInput) {
        s.inputs[4] = InputSetting{-50, true};
    }
    s.delay = 4250;
    s.twoPointOne = true;
    s.subwooferLevel = -6;
    s.crossover = {80, 1, 120, 100, 20000, true};
    s.leftRightMuted = true;
    s.subwooferMuted = false;
    s.modelName = "AB";
    s.frontLimiter = -20;
    s.subwooferLimiter = -128;
    return s;
}

// The trace and the steps have one entry per transfer; the deliveries have one per value and carry
// the transfer count themselves.
struct ModelCase {
    std::uint16_t productId;
    Lines trace;
    std::vector<std::string_view> steps;
    Deliveries deliveries;
};

void PrintTo(const ModelCase& c, std::ostream* os) {
    *os << std::hex << c.productId;
}

class ReadAll : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ReadAll, ReadsEverySettingInOrder) {
    const ModelCase& c = GetParam();
    SettingsAmplifier connected(c.productId);
    RecordingSink sink(connected.amp);

    const ReadResult result = ReadAllSettings(connected.session.get(), connected.HasUsbInput(),
                                              FactorySpeaker::LeftRight, sink);

    EXPECT_TRUE(result.ok);
    EXPECT_EQ(connected.Trace(), c.trace);
    // The difference is the selector and the mute read of the USB pair; its level comes with the
    // mix read, which both models make.
    EXPECT_EQ(connected.Trace().size(), connected.HasUsbInput() ? 38U : 36U);
    EXPECT_EQ(sink.events, c.deliveries);
    EXPECT_EQ(sink.collected.settings, ExpectedSettings(connected.HasUsbInput()));
    EXPECT_TRUE(connected.log.Text().empty()) << "the caller logs the bulk read";
}

// A failure at any transfer names the step under way, makes no further transfer and leaves
// every value that would have come after it undelivered.
TEST_P(ReadAll, StopsAtEachFailingTransfer) {
    const ModelCase& c = GetParam();
    std::vector<std::pair<std::string, std::size_t>> fullRun;
    {
        SettingsAmplifier connected(c.productId);
        RecordingSink sink(connected.amp);
        ReadAllSettings(connected.session.get(), connected.HasUsbInput(), FactorySpeaker::LeftRight,
                        sink);
        fullRun = sink.events;
    }
    // The amplifier and sink are built anew each time, so no earlier trace or delivery is counted.
    for (std::size_t failing = 1; failing <= c.trace.size(); ++failing) {
        SettingsAmplifier connected(c.productId);
        connected.amp.FailAt(static_cast<int>(failing), ERROR_DEVICE_NOT_CONNECTED);
        RecordingSink sink(connected.amp);

        const ReadResult result = ReadAllSettings(connected.session.get(), connected.HasUsbInput(),
                                                  FactorySpeaker::LeftRight, sink);

        EXPECT_FALSE(result.ok);
        // The steps list counts from zero, the transfers from one. The selector ahead of the
        // factory bands is expected as STEP_FACTORY_EQ, unlike the other output selectors, which
        // are STEP_OUTPUT.
        EXPECT_EQ(result.stepName, c.steps[failing - 1]) << "failing transfer " << failing;
        // The result names the step; the error code is taken from GetLastError.
        EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
        // The failing transfer is itself part of the trace.
        EXPECT_EQ(connected.Trace().size(), failing);
        Deliveries before;
        for (const auto& event : c.deliveries) {
            // Strictly less, because a value whose own read fails is not delivered. With transfer
            // 25 failing, the speaker configuration (23) has arrived and the subwoofer level (25)
            // has not.
            if (event.second < failing) {
                before.push_back(event);
            }
        }
        EXPECT_EQ(sink.events, before) << "failing transfer " << failing;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ReadAll,
                         ::testing::Values(ModelCase{MODEL_WITH_USB, FULL_READ_WITH_USB,
                                                     STEPS_WITH_USB, DELIVERIES_WITH_USB},
                                           ModelCase{MODEL_WITHOUT_USB, FullReadWithoutUsb(),
                                                     WithoutUsb(STEPS_WITH_USB),
                                                     DeliveriesWithoutUsb()}));

TEST(ReadAllSettings, ReadsTheSubwooferFactoryBandsWhenSelected) {
    SettingsAmplifier connected;
    AmplifierSettingsCollector sink;

    ReadAllSettings(connected.session.get(), true, FactorySpeaker::Subwoofer, sink);

    const Lines trace = connected.Trace();
    // Indexes 25 and 26 are transfers 26 and 27, where the factory bands begin. The selector is
    // now 02, and the first band shows outputs[2] with 21 Hz (0015).
    EXPECT_EQ(Lines(trace.begin() + 25, trace.begin() + 27),
              (Lines{"set 80 02", "get 112 0300640015"}));
    // Band 5 of outputs[2] has the frequency 20 + 5.
    EXPECT_EQ(sink.settings.factoryEq[4], (EqBandRecord{3, 0, 100, 25}));
}

// A null session fails like a first transfer that does not go through: the step is named, the
// error is set, and the sink keeps its default settings.
TEST(ReadAllSettings, WithoutSessionFailsAtTheFirstStep) {
    AmplifierSettingsCollector sink;
    const ReadResult result = ReadAllSettings(nullptr, true, FactorySpeaker::LeftRight, sink);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.stepName, STEP_MASTER_VOLUME);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(sink.settings, AmplifierSettings{});
}

struct FactoryEqCase {
    FactorySpeaker speaker;
    Lines trace;
};

void PrintTo(const FactoryEqCase& c, std::ostream* os) {
    *os << c.trace.front();
}

class GetFactoryEqExchange : public ::testing::TestWithParam<FactoryEqCase> {};

// Unlike the bulk read, this exchange takes the log and writes its own line.
TEST_P(GetFactoryEqExchange, ReadsTheSelectedSpeakersBandsAndLogs) {
    SettingsAmplifier connected;
    AmplifierSettingsCollector sink;

    EXPECT_TRUE(GetFactoryEq(connected.session.get(), connected.log, GetParam().speaker, sink));

    EXPECT_EQ(connected.Trace(), GetParam().trace);
    EXPECT_EQ(connected.log.Text(), "Get Factory EQ successful");
}

TEST_P(GetFactoryEqExchange, KeepsTheBandsReadBeforeAFailure) {
    SettingsAmplifier connected;
    // Transfer 1 is the selector and 2 reads band 1, so 3 is the read of band 2. Band 1 has been
    // delivered by then and stays in the sink, and the caller must expect a partly filled set
    // after a false result.
    connected.amp.FailAt(3);
    AmplifierSettingsCollector sink;

    EXPECT_FALSE(GetFactoryEq(connected.session.get(), connected.log, GetParam().speaker, sink));

    EXPECT_EQ(connected.Trace().size(), 3U);
    EXPECT_NE(sink.settings.factoryEq[0], EqBandRecord{});
    EXPECT_EQ(sink.settings.factoryEq[1], EqBandRecord{});
    EXPECT_EQ(connected.log.Text(),
              FormatFailureLine("Get Factory EQ", "GenericGetReport", ERROR_IO_DEVICE));
}

INSTANTIATE_TEST_SUITE_P(
    Speakers, GetFactoryEqExchange,
    ::testing::Values(
        FactoryEqCase{FactorySpeaker::LeftRight,
                      {"set 80 00", "get 112 0101074e20", "get 113 0102074e20",
                       "get 114 0103074e20", "get 115 0104074e20", "get 116 0105074e20"}},
        FactoryEqCase{FactorySpeaker::Subwoofer,
                      {"set 80 02", "get 112 0300640015", "get 113 0300640016",
                       "get 114 0300640017", "get 115 0300640018", "get 116 0300640019"}}));

}  // namespace
}  // namespace zell
