// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectedAmplifier.h"
#include "device/ErrorCodes.h"
#include "protocol/ConnectionReads.h"
#include "protocol/MicSettings.h"
#include "protocol/NetworkSettings.h"

namespace zell {
namespace {

using Lines = std::vector<std::string>;
using Deliveries = std::vector<std::pair<std::string, std::size_t>>;

// Preloads the simulated microphone with a different gain and frequency for each EQ band, so a
// swapped band or field shows up both in the transfer trace and in what the sink receives.
class MicAmplifier : public ConnectedAmplifier {
public:
    MicAmplifier() {
        sim::AmpState& s = amp.State();
        for (int k = 1; k <= 5; ++k) {
            // For k = 4 this stores 0, 4, 7 and 400, which the trace shows as 0004070190: one byte
            // for each of the first three fields, then 400 = 0x0190 with the high byte first. The
            // remainder keeps the first field within 0 to 3.
            s.micEq[k - 1] = {static_cast<std::uint8_t>(k % 4), static_cast<std::int8_t>(k), 7,
                              static_cast<std::uint16_t>(100 * k)};
        }
        s.micGain = 3;
        s.inputMute[MIC_INPUT_CHANNEL] = 1;
        s.micMinHpf = 80;
        s.micHpf = 0;
    }
};

// Expected transfers in order: one set that selects the input, then nine gets. MIC_STEPS runs
// parallel to this list and is indexed by the same position, so adding or moving a transfer means
// changing both.
const Lines MIC_READ{"set 48 04",         "get 51 0101070064", "get 52 02020700c8",
                     "get 53 030307012c", "get 54 0004070190", "get 55 01050701f4",
                     "get 34 03",         "get 49 01",         "get 56 0050",
                     "get 50 0000"};

const std::vector<std::string_view> MIC_STEPS{
    "GenericSetReport (input)",    "GenericGetReport (mic eq)",   "GenericGetReport (mic eq)",
    "GenericGetReport (mic eq)",   "GenericGetReport (mic eq)",   "GenericGetReport (mic eq)",
    "GenericGetReport (mic gain)", "GenericGetReport (mic mute)", "GenericGetReport (mic min HPF)",
    "GenericGetReport (mic HPF)"};

// Each sink call is paired with the number of transfers made by the time it arrives. The set is
// transfer 1, so band 1 arrives at 2; the steady rise by one proves that each value is delivered
// before the next read starts.
const Deliveries MIC_DELIVERIES{{"eq 1", 2},   {"eq 2", 3},       {"eq 3", 4},
                                {"eq 4", 5},   {"eq 5", 6},       {"gain 3", 7},
                                {"mute 1", 8}, {"min hpf 80", 9}, {"hpf 0", 10}};

// Turns the sink callbacks into a list that can be compared with MIC_DELIVERIES. It keeps a
// reference to the amplifier, so it must not outlive it; the tests declare it after the amplifier
// for that reason.
class MicRecorder final : public MicSettingsSink {
public:
    explicit MicRecorder(const sim::SimulatedAmplifier& amp) : amp_(amp) {}
    Deliveries events;
    // Holds only the latest band, because the event names carry the band number but not its
    // contents.
    EqBandRecord lastBand;

    void OnMicEqBand(int band, const EqBandRecord& r) override {
        Record("eq " + std::to_string(band));
        lastBand = r;
    }
    void OnMicGain(std::uint8_t index) override { Record("gain " + std::to_string(index)); }
    void OnMicMute(bool muted) override { Record("mute " + std::to_string(muted ? 1 : 0)); }
    void OnMicMinHpf(std::uint16_t f) override { Record("min hpf " + std::to_string(f)); }
    void OnMicHpf(std::uint16_t f) override { Record("hpf " + std::to_string(f)); }

private:
    // The trace length is sampled inside the callback; taken after the whole read it would be 10
    // for every event and say nothing about the order.
    void Record(std::string name) { events.emplace_back(std::move(name), amp_.Trace().size()); }
    const sim::SimulatedAmplifier& amp_;
};

TEST(GetMicSettings, SelectsTheMicrophoneAndReadsEachSetting) {
    MicAmplifier connected;
    MicRecorder sink(connected.amp);

    EXPECT_TRUE(GetMicSettings(connected.session.get(), connected.log, sink));

    EXPECT_EQ(connected.Trace(), MIC_READ);
    EXPECT_EQ(sink.events, MIC_DELIVERIES);
    // The last band delivered is k = 5, whose first field is 5 % 4 = 1 and whose frequency is 100
    // * 5 = 500.
    EXPECT_EQ(sink.lastBand, (EqBandRecord{1, 5, 7, 500}));
    EXPECT_EQ(connected.log.Text(), "Get Mic Settings successful");
}

TEST(GetMicSettings, NamesTheFailingStepAndLeavesLaterControlsAlone) {
    // Fails each transfer in turn on a fresh amplifier, so that neither trace nor log carries over
    // from the previous round.
    for (std::size_t failing = 1; failing <= MIC_READ.size(); ++failing) {
        MicAmplifier connected;
        connected.amp.FailAt(static_cast<int>(failing), ERROR_GEN_FAILURE);
        MicRecorder sink(connected.amp);

        EXPECT_FALSE(GetMicSettings(connected.session.get(), connected.log, sink));

        // The failing transfer is itself traced, so a length equal to its number means that
        // nothing was sent after it.
        EXPECT_EQ(connected.Trace().size(), failing);
        Deliveries before;
        for (const auto& event : MIC_DELIVERIES) {
            // A value delivered at transfer n needs transfer n to succeed, hence the strict
            // comparison. With failing = 3 only "eq 1" (at 2) remains; with failing = 1 or 2 the
            // list is empty.
            if (event.second < failing) {
                before.push_back(event);
            }
        }
        EXPECT_EQ(sink.events, before) << "failing transfer " << failing;
        // Transfers count from 1 and the step names from 0. Failing transfer 7 therefore expects
        // entry 6, the mic gain step.
        EXPECT_EQ(connected.log.Text(),
                  FormatFailureLine("Get Mic Settings", MIC_STEPS[failing - 1], ERROR_GEN_FAILURE));
    }
}

// Supplies distinct static settings and per-interface status values, so that reading a report into
// the wrong field makes the comparisons fail.
class NetworkAmplifier : public ConnectedAmplifier {
public:
    NetworkAmplifier() {
        sim::AmpState& s = amp.State();
        s.telnetPort = 10023;
        s.staticIpEnable = 7;  // any non-zero byte means on
        s.staticIpAddress = {192, 168, 1, 20};
        s.staticIpPrefix = 23;
        s.staticGateway = {192, 168, 1, 1};
        // Both interfaces are filled in the order address, mask, gateway, MAC, the same order in
        // which the status reads appear in the trace.
        s.control = {{10, 0, 0, 5}, {255, 255, 255, 0}, {10, 0, 0, 1}, {0, 29, 193, 10, 255, 1}};
        s.dante = {{169, 254, 1, 2}, {255, 255, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0, 0, 9}};
    }
};

TEST(GetNetworkConfiguration, ReadsTheFiveReportsInOrder) {
    NetworkAmplifier connected;
    NetworkConfiguration configuration;

    EXPECT_TRUE(GetNetworkConfiguration(connected.session.get(), connected.log, configuration));

    EXPECT_EQ(connected.Trace(), (Lines{"get 101 2727", "get 96 07", "get 97 c0a80114", "get 98 17",
                                        "get 99 c0a80101"}));
    EXPECT_EQ(configuration,
              (NetworkConfiguration{10023, true, {192, 168, 1, 20}, 23, {192, 168, 1, 1}}));
    EXPECT_EQ(connected.log.Text(), "Get Network Configuration successful");
}

TEST(GetNetworkConfiguration, FailedReadChangesNothing) {
    for (int failing = 1; failing <= 5; ++failing) {
        NetworkAmplifier connected;
        connected.amp.FailAt(failing);
        // Every field differs from what the amplifier holds, so even a single value stored before
        // the failure would break the equality below.
        const NetworkConfiguration untouched{4242, false, {1, 2, 3, 4}, 8, {5, 6, 7, 8}};
        NetworkConfiguration configuration = untouched;

        EXPECT_FALSE(
            GetNetworkConfiguration(connected.session.get(), connected.log, configuration));

        EXPECT_EQ(configuration, untouched) << "failing read " << failing;
        EXPECT_EQ(connected.Trace().size(), static_cast<std::size_t>(failing));
        // Unlike the microphone steps, these reads share one step name, so the log line is the
        // same whichever of the five fails. The code is the one FailAt uses when none is given.
        EXPECT_EQ(connected.log.Text(), FormatFailureLine("Get Network Configuration",
                                                          "GenericGetReport", ERROR_IO_DEVICE));
    }
}

TEST(GetNetworkStatus, ReadsBothInterfacesInOrder) {
    NetworkAmplifier connected;
    NetworkStatus status;

    EXPECT_TRUE(GetNetworkStatus(connected.session.get(), connected.log, status));

    EXPECT_EQ(connected.Trace(),
              (Lines{"get 102 0a000005", "get 103 ffffff00", "get 104 0a000001",
                     "get 106 001dc10aff01", "get 107 a9fe0102", "get 108 ffff0000",
                     "get 109 00000000", "get 110 020000000009"}));
    EXPECT_EQ(FormatMacAddress(status.control.mac), "00:1D:C1:0A:FF:01");
    EXPECT_EQ(FormatIpv4Address(status.dante.address), "169.254.1.2");
    EXPECT_EQ(connected.log.Text(), "Get Network Status successful");
}

TEST(GetNetworkStatus, FailureOnTheLastReadShowsNothing) {
    NetworkAmplifier connected;
    // Eight reads make up the status, so seven have already succeeded here; the result must still
    // equal a default NetworkStatus.
    connected.amp.FailAt(8);
    NetworkStatus status;

    EXPECT_FALSE(GetNetworkStatus(connected.session.get(), connected.log, status));

    EXPECT_EQ(status, NetworkStatus{});
    EXPECT_EQ(connected.log.Text(),
              FormatFailureLine("Get Network Status", "GenericGetReport", ERROR_IO_DEVICE));
}

TEST(ConnectionReads, FirmwareVersionAndNetworkOptionAreReadUnlogged) {
    ConnectedAmplifier connected;

    const auto version = ReadFirmwareVersion(connected.session.get());
    ASSERT_TRUE(version.has_value());
    // The two bytes 01 05 are shown as major 1 and a minor padded to two digits.
    EXPECT_EQ(FormatFirmwareVersion(*version), "1.05");
    EXPECT_TRUE(ReadNetworkOptionInstalled(connected.session.get()));

    EXPECT_EQ(connected.Trace(), (Lines{"get 1 0105", "get 21 0100"}));
    EXPECT_TRUE(connected.log.Text().empty());
}

TEST(ConnectionReads, WithoutTheOptionBitThereIsNoNetworkOption) {
    ConnectedAmplifier connected(sim::AmpVariant{.networkOption = false});
    EXPECT_FALSE(ReadNetworkOptionInstalled(connected.session.get()));
}

TEST(ConnectionReads, FailedReadsMeanNoVersionAndNoNetworkOption) {
    ConnectedAmplifier connected;
    connected.amp.FailAt(1);
    EXPECT_FALSE(ReadFirmwareVersion(connected.session.get()).has_value());
    // The count starts anew with each FailAt call: 1 means the next transfer, although one has
    // already been made. Without this second call the option would be read as installed, as it is
    // on the default amplifier.
    connected.amp.FailAt(1);
    EXPECT_FALSE(ReadNetworkOptionInstalled(connected.session.get()));
    // A null session is accepted and counts as no network option.
    EXPECT_FALSE(ReadNetworkOptionInstalled(nullptr));
}

}  // namespace
}  // namespace zell
