// SPDX-License-Identifier: GPL-3.0-or-later
// The reads: the bulk read with its detailed step names, and the reads of the secondary dialogs
// and the factory column.
#include "SweepCaseRows.h"
#include "log/OperationLog.h"
#include "protocol/AmplifierSettings.h"
#include "protocol/MicSettings.h"
#include "protocol/NetworkSettings.h"
#include "protocol/ReadAllSettings.h"

namespace zell::faults {
namespace {

// Sets out, for each read of the tool, the transfers expected in order and the step name each is
// logged with, next to a closure that performs the real read. The bulk read and the microphone
// read have their own tables because their step names change along the way; the others use one
// name throughout. AddReadCases joins lists and closures into rows through Read. The sinks in the
// closures only give the reads somewhere to deliver: these rows do not examine the values.
constexpr const char* GET = "GenericGetReport";

// One transfer of the bulk read; the USB input's pair is read only on the model that has it.
struct BulkReadRow {
    // The step comes first here but second in ExpectedTransfer, so BulkReadTransfers swaps the two
    // when it copies a row.
    const char* step;
    const char* transfer;
    bool usbOnly = false;
};

// The order is part of the expectation. A selector write goes ahead of the reads that depend on it
// and is repeated before later groups. The two "get 91" rows differ only in their step name and in
// the output selected just before. The "set 80" ahead of the factory equaliser is logged under the
// name of the read, unlike the other selector writes.
constexpr BulkReadRow BULK_READ[] = {
    {"GenericGetReport (master volume)", "get 32"},
    {"GenericGetReport (master mute)", "get 33"},
    {"GenericSetReport (output)", "set 80"},
    {"GenericGetReport (speaker eq)", "get 83"},
    {"GenericGetReport (speaker eq)", "get 84"},
    {"GenericGetReport (speaker eq)", "get 85"},
    {"GenericGetReport (speaker eq)", "get 86"},
    {"GenericGetReport (speaker eq)", "get 87"},
    {"GenericSetReport (mix)", "set 64"},
    {"GenericGetReport (input volumes)", "get 65"},
    {"GenericSetReport (input)", "set 48"},
    {"GenericGetReport (input mute)", "get 49"},
    {"GenericSetReport (input)", "set 48"},
    {"GenericGetReport (input mute)", "get 49"},
    {"GenericSetReport (input)", "set 48"},
    {"GenericGetReport (input mute)", "get 49"},
    {"GenericSetReport (input)", "set 48"},
    {"GenericGetReport (input mute)", "get 49"},
    {"GenericSetReport (input)", "set 48", true},
    {"GenericGetReport (input mute)", "get 49", true},
    {"GenericSetReport (output)", "set 80"},
    {"GenericGetReport (delay)", "get 88"},
    {"GenericGetReport (speaker config)", "get 128"},
    {"GenericSetReport (output)", "set 80"},
    {"GenericGetReport (sub offset)", "get 90"},
    {"GenericGetReport (factory eq)", "set 80"},
    {"GenericGetReport (factory eq)", "get 112"},
    {"GenericGetReport (factory eq)", "get 113"},
    {"GenericGetReport (factory eq)", "get 114"},
    {"GenericGetReport (factory eq)", "get 115"},
    {"GenericGetReport (factory eq)", "get 116"},
    {"GenericGetReport (crossover parameters)", "get 129"},
    {"GenericGetReport (factory mute)", "get 35"},
    {"GenericGetReport (model name)", "get 130"},
    {"GenericSetReport (output)", "set 80"},
    {"GenericGetReport (front limiter)", "get 91"},
    {"GenericSetReport (output)", "set 80"},
    {"GenericGetReport (sub limiter)", "get 91"},
};

// The input is selected once and that choice serves the whole read. The order is not numeric: 34
// and 49 follow the equaliser bands, and 56 comes before 50.
const std::vector<ExpectedTransfer> MIC_READ{
    {"set 48", "GenericSetReport (input)"},       {"get 51", "GenericGetReport (mic eq)"},
    {"get 52", "GenericGetReport (mic eq)"},      {"get 53", "GenericGetReport (mic eq)"},
    {"get 54", "GenericGetReport (mic eq)"},      {"get 55", "GenericGetReport (mic eq)"},
    {"get 34", "GenericGetReport (mic gain)"},    {"get 49", "GenericGetReport (mic mute)"},
    {"get 56", "GenericGetReport (mic min HPF)"}, {"get 50", "GenericGetReport (mic HPF)"},
};

// Drops each value it is given, since the row is about the transfers and the log line.
class IgnoredMicSettings final : public MicSettingsSink {
public:
    void OnMicEqBand(int /*band*/, const EqBandRecord& /*record*/) override {}
    void OnMicGain(std::uint8_t /*index*/) override {}
    void OnMicMute(bool /*muted*/) override {}
    void OnMicMinHpf(std::uint16_t /*frequency*/) override {}
    void OnMicHpf(std::uint16_t /*frequency*/) override {}
};

// Reads leave nothing on disk, so checkFiles stays empty; calling an empty std::function throws,
// so it has to be tested first. The restart flag keeps its default of false.
SweepCase Read(std::string name, std::string label, std::vector<ExpectedTransfer> transfers,
               std::function<void(SweepScene&)> run) {
    return {std::move(name), std::move(label), std::move(transfers), std::move(run), nullptr};
}

}  // namespace

std::vector<ExpectedTransfer> BulkReadTransfers(bool hasUsbInput) {
    std::vector<ExpectedTransfer> transfers;
    for (const BulkReadRow& row : BULK_READ) {
        // The table gives 38 transfers with the USB input and 36 without, as the select and the
        // mute read of that pair drop out together.
        if (!row.usbOnly || hasUsbInput) {
            transfers.push_back({row.transfer, row.step});
        }
    }
    return transfers;
}

void AddReadCases(std::vector<SweepCase>& cases, const sim::AmpVariant& variant) {
    // The model with 11 channels is the one with the USB input.
    const bool usb = variant.ChannelCount() == 11;
    cases.push_back(Read(
        "Get All Settings", "Get All Settings", BulkReadTransfers(usb), [usb](SweepScene& scene) {
            AmplifierSettingsCollector sink;
            const ReadResult result =
                ReadAllSettings(scene.session, usb, FactorySpeaker::LeftRight, sink);
            // The bulk read hands back its result and the closure logs it, with the name of the
            // step reached. The other reads are given the log and do this themselves.
            scene.log->LogResult(result.ok, GET_ALL_SETTINGS, result.stepName);
        }));
    // Both speakers expect the same transfers and share one log label, because a transfer names
    // the report but not the output selected. Only the row name tells them apart, and lookups go
    // by that name.
    for (const FactorySpeaker speaker : {FactorySpeaker::LeftRight, FactorySpeaker::Subwoofer}) {
        const bool sub = speaker == FactorySpeaker::Subwoofer;
        cases.push_back(Read(
            sub ? "Get Factory EQ (subwoofer)" : "Get Factory EQ (left/right)", "Get Factory EQ",
            Uniform(GET, {"set 80", "get 112", "get 113", "get 114", "get 115", "get 116"}),
            [speaker](SweepScene& scene) {
                AmplifierSettingsCollector sink;
                GetFactoryEq(scene.session, *scene.log, speaker, sink);
            }));
    }
    cases.push_back(Read("Get Mic Settings", "Get Mic Settings", MIC_READ, [](SweepScene& scene) {
        IgnoredMicSettings sink;
        GetMicSettings(scene.session, *scene.log, sink);
    }));
    cases.push_back(Read("Get Network Configuration", "Get Network Configuration",
                         Uniform(GET, {"get 101", "get 96", "get 97", "get 98", "get 99"}),
                         [](SweepScene& scene) {
                             NetworkConfiguration configuration;
                             GetNetworkConfiguration(scene.session, *scene.log, configuration);
                         }));
    // Report 105 is not part of this read: the sequence goes from 104 straight to 106.
    cases.push_back(Read("Get Network Status", "Get Network Status",
                         Uniform(GET, {"get 102", "get 103", "get 104", "get 106", "get 107",
                                       "get 108", "get 109", "get 110"}),
                         [](SweepScene& scene) {
                             NetworkStatus status;
                             GetNetworkStatus(scene.session, *scene.log, status);
                         }));
}

}  // namespace zell::faults
