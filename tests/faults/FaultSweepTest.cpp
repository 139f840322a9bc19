// SPDX-License-Identifier: GPL-3.0-or-later
// The fault campaign: every action of the tool that talks to the amplifier, with its k-th
// transfer failing and, separately, with the amplifier vanishing at its k-th transfer, for
// every k. Each time the tool must log exactly one failure line naming the action and the
// failing step, send nothing after the failing transfer, keep no descriptor, and read every
// setting correctly once the amplifier is plugged in again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "AmplifierLink.h"
#include "ProcessUsage.h"
#include "SeededState.h"
#include "SimProcess.h"
#include "SweepCases.h"
#include "device/ErrorCodes.h"
#include "log/OperationLog.h"
#include "protocol/AmplifierSettings.h"
#include "protocol/ReadAllSettings.h"

namespace zell::faults {
namespace {

enum class Fault { FailAt, Vanish };

constexpr ErrorCode INJECTED_CODE = ERROR_IO_DEVICE;

struct SweepParam {
    LinkKind link;
    std::uint16_t productId;
};

void PrintTo(const SweepParam& param, std::ostream* out) {
    *out << LinkName(param.link) << ", product 0x" << std::hex << param.productId << std::dec;
}

std::string ParamName(const ::testing::TestParamInfo<SweepParam>& info) {
    return std::string(info.param.link == LinkKind::InProcess ? "InProcess" : "Socket") +
           (info.param.productId == 0x10C2 ? "WithUsbInput" : "WithoutUsbInput");
}

std::vector<std::string> LogLines(const OperationLog& log) {
    std::vector<std::string> lines;
    const std::string& text = log.Text();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

std::string FailureLine(const std::string& label, const std::string& step, ErrorCode code) {
    const auto text = SystemErrorText(code);
    return label + ": " + step + " failed: " + std::string(text.value_or("?")) + " (" +
           std::to_string(static_cast<std::int32_t>(code)) + ")";
}

// Removes what a point left in `directory`, keeping the folder: creating and removing a folder
// for every point would cost more than the point itself.
void EmptyFolder(const std::string& directory) {
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        std::filesystem::remove_all(entry.path());
    }
}

class FaultSweep : public ::testing::TestWithParam<SweepParam> {
protected:
    void SetUp() override {
        // Simulated amplifiers count only in a folder that is the user's alone.
        ASSERT_EQ(::mkdir(socketFolder_.c_str(), 0700), 0);
        std::filesystem::create_directory(fileFolder_);
    }

    sim::AmpVariant Variant() const { return {.productId = GetParam().productId}; }
    bool HasUsbInput() const { return Variant().ChannelCount() == 11; }

    // Runs `row` with its k-th transfer (1-based) made to fail by `fault`, or with no fault
    // when k is 0, and checks everything the tool did about it.
    void RunPoint(const SweepCase& row, Fault fault, std::size_t k);

    void CheckLog(const SweepCase& row, const OperationLog& log, Fault fault, std::size_t k);
    void CheckTransfers(const SweepCase& row, AmplifierLink& link, std::size_t k);
    void CheckReconnection(AmplifierLink& link);

    const testproc::TempDir scratch_;
    const std::string socketFolder_ = scratch_.Path() + "/sockets";
    const std::string fileFolder_ = scratch_.Path() + "/files";
};

void FaultSweep::RunPoint(const SweepCase& row, Fault fault, std::size_t k) {
    SCOPED_TRACE(row.name + (k == 0 ? std::string(", no fault")
                                    : (fault == Fault::FailAt ? ", failing" : ", vanishing") +
                                          std::string(" at transfer ") + std::to_string(k)));
    const int descriptorsBefore = OpenDescriptorCount();
    {
        AmplifierLink link(GetParam().link, Variant(), socketFolder_);
        SeedState(link.Amp().State(), 1);
        if (k > 0 && fault == Fault::FailAt) {
            link.Amp().FailAt(static_cast<int>(k), INJECTED_CODE);
        } else if (k > 0) {
            link.Amp().VanishAfter(static_cast<int>(k) - 1);
        }
        link.Serve();
        OperationLog log;
        std::unique_ptr<CAudioControllerHid> session = link.Connect();
        ASSERT_NE(session, nullptr);
        SweepScene scene{session.get(), &log, fileFolder_};
        row.run(scene);

        CheckLog(row, log, fault, k);
        CheckTransfers(row, link, k);
        session.reset();
        link.Halt();
        EXPECT_EQ(link.AmplifierExchanges(), static_cast<int>(k == 0 ? row.transfers.size() : k));
        CheckReconnection(link);
        if (row.checkFiles) {
            row.checkFiles(scene, k == 0);
        }
        EmptyFolder(fileFolder_);
    }
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore) << "descriptors left open";
}

void FaultSweep::CheckLog(const SweepCase& row, const OperationLog& log, Fault fault,
                          std::size_t k) {
    const std::string expected =
        k == 0 ? row.label + " successful"
               : FailureLine(row.label, row.transfers.at(k - 1).step,
                             fault == Fault::FailAt ? INJECTED_CODE : ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(LogLines(log), std::vector<std::string>{expected});
}

// The tool made the transfers of the action in order up to the failing one and none after it.
void FaultSweep::CheckTransfers(const SweepCase& row, AmplifierLink& link, std::size_t k) {
    const std::vector<ToolTransfer>& made = link.Platform().Transfers();
    const std::size_t due = k == 0 ? row.transfers.size() : k;
    ASSERT_EQ(made.size(), due) << "transfers made";
    for (std::size_t i = 0; i < due; ++i) {
        EXPECT_EQ(made[i].Name(), row.transfers[i].transfer) << "transfer " << i + 1;
        EXPECT_EQ(made[i].ok, i + 1 != k) << "transfer " << i + 1;
    }
}

// After a removal and an arrival the tool opens the amplifier again and reads every setting it
// holds, whatever the failed action left behind.
void FaultSweep::CheckReconnection(AmplifierLink& link) {
    const sim::AmpState held = link.Amp().State();
    link.Replug();
    link.Platform().ClearTransfers();
    const std::unique_ptr<CAudioControllerHid> session = link.Connect();
    ASSERT_NE(session, nullptr);
    AmplifierSettingsCollector sink;
    const ReadResult read =
        ReadAllSettings(session.get(), HasUsbInput(), FactorySpeaker::LeftRight, sink);
    EXPECT_TRUE(read.ok) << read.stepName;
    EXPECT_EQ(link.Platform().Transfers().size(), BulkReadTransfers(HasUsbInput()).size());
    EXPECT_TRUE(sink.settings == SettingsOf(held, HasUsbInput())) << "settings read after replug";
}

TEST_P(FaultSweep, EveryActionFailsCleanlyAtEveryTransfer) {
    const std::vector<SweepCase> cases = SweepCases(Variant());
    std::size_t failurePoints = 0;
    std::size_t vanishPoints = 0;
    for (const SweepCase& row : cases) {
        RunPoint(row, Fault::FailAt, 0);
        for (std::size_t k = 1; k <= row.transfers.size() && !HasFailure(); ++k) {
            RunPoint(row, Fault::FailAt, k);
            RunPoint(row, Fault::Vanish, k);
            ++failurePoints;
            ++vanishPoints;
        }
        if (HasFailure()) {
            break;  // one broken action is enough to read; the rest would repeat it
        }
    }
    std::printf("sweep (%s, 0x%04X): %zu exchanges, %zu failure points, %zu vanish points\n",
                LinkName(GetParam().link), GetParam().productId, cases.size(), failurePoints,
                vanishPoints);
    std::fflush(stdout);
}

INSTANTIATE_TEST_SUITE_P(AllLinks, FaultSweep,
                         ::testing::Values(SweepParam{LinkKind::InProcess, 0x10C2},
                                           SweepParam{LinkKind::InProcess, 0x10C1},
                                           SweepParam{LinkKind::Socket, 0x10C2},
                                           SweepParam{LinkKind::Socket, 0x10C1}),
                         ParamName);

// The expectations the sweep derives from captured files match the sizes of the record plan,
// and the bulk read keeps its transfer count per model.
TEST(SweepTable, DerivedSequencesHaveTheirKnownLengths) {
    for (const int channels : {9, 11}) {
        const bool usb = channels == 11;
        EXPECT_EQ(BulkReadTransfers(usb).size(), usb ? 38U : 36U);
        for (const SweepCase& row :
             SweepCases({.productId = std::uint16_t(usb ? 0x10C2 : 0x10C1)})) {
            const bool load = row.label == "Load Configuration";
            if (!load && row.label != "Save Configuration") {
                continue;
            }
            const bool factory = row.name.find("factory") != std::string::npos;
            EXPECT_EQ(row.transfers.size(), FileSizeOf(factory, channels).records) << row.name;
        }
    }
}

}  // namespace
}  // namespace zell::faults
