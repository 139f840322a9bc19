// SPDX-License-Identifier: GPL-3.0-or-later
// zellctl --all and --device serial:XYZ on two amplifiers plugged in-process.
#include <gtest/gtest.h>

#include <cstdio>

#include "CliTestSupport.h"
#include "SimProcess.h"
#include "device/ErrorCodes.h"
#include "zell/BuildConfig.h"

namespace zell::cli {
namespace {

// Two amplifiers of one model, the first with the serial number ROOM-1, the second with none.
class SerialAmplifiers : public ::testing::Test {
protected:
    void SetUp() override {
        platform.Plug(first, "hid-1", "ROOM-1");
        platform.Plug(second, "hid-2");
    }

    std::string File(const std::string& name) const { return dir.Path() + "/" + name; }

    sim::SimulatedAmplifier first{Model(0x10C2)};
    sim::SimulatedAmplifier second{Model(0x10C2)};
    sim::InProcessHidPlatform platform;
    testproc::TempDir dir;
};

TEST_F(SerialAmplifiers, ListShowsTheSerialNumberWhenThereIsOne) {
    char ids[16];
    std::snprintf(ids, sizeof ids, "%04x:10c2", AMP_USB_VENDOR_ID);
    const Outcome o = Zellctl(platform, {"list"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "hid-1 " + std::string(ids) + " with USB input serial ROOM-1\nhid-2 " + ids +
                         " with USB input\n");
}

TEST_F(SerialAmplifiers, AllPrefixesEveryLineWithTheAmplifier) {
    first.State().masterVolume = -48;

    const Outcome o = Zellctl(platform, {"--all", "get", "32", "1"});

    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "hid-1 (serial ROOM-1): d0\nhid-2: e8\n");
    EXPECT_EQ(o.err, "");
}

// A failure on one amplifier does not stop the others; the last line names it.
TEST_F(SerialAmplifiers, AllGoesOnAfterAFailureAndNamesIt) {
    first.FailAt(1, ERROR_GEN_FAILURE);

    const Outcome o = Zellctl(platform, {"--all", "set", "32", "d0"});

    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(
        o.err,
        "hid-1 (serial ROOM-1): Set Report: GenericSetReport failed: A device attached to "
        "the system is not functioning. (31)\n"
        "zellctl: set did not succeed on 1 of 2 amplifiers: hid-1 (serial ROOM-1) (exit 1)\n");
    EXPECT_EQ(second.State().masterVolume, -48);
}

// The commissioning check: load one file everywhere, then diff says every amplifier holds it;
// an amplifier that changes since is named with diff's own exit status.
TEST_F(SerialAmplifiers, AllLoadThenAllDiffIsTheCommissioningCheck) {
    second.State().masterVolume = -30;
    ASSERT_EQ(Zellctl(platform, {"--device", "hid-2", "save", File("site.ampcfg")}).code, 0);

    const Outcome load = Zellctl(platform, {"--all", "load", File("site.ampcfg")});
    const Outcome diff = Zellctl(platform, {"--all", "diff", File("site.ampcfg")});
    const std::int8_t loaded = first.State().masterVolume;
    first.State().masterVolume = 0;
    const Outcome after = Zellctl(platform, {"--all", "diff", File("site.ampcfg")});

    EXPECT_EQ(load.code, 0) << load.err;
    EXPECT_EQ(load.out,
              "hid-1 (serial ROOM-1): Configuration was successfully loaded.\n"
              "hid-2: Configuration was successfully loaded.\n");
    EXPECT_EQ(loaded, -30);
    EXPECT_EQ(diff.code, 0) << diff.out << diff.err;
    EXPECT_EQ(diff.out, "");
    EXPECT_EQ(after.code, 1);
    EXPECT_EQ(after.out, "hid-1 (serial ROOM-1): master-volume: -15.0 dB \u2192 +0.0 dB\n");
    EXPECT_EQ(after.err,
              "zellctl: diff did not succeed on 1 of 2 amplifiers: hid-1 (serial ROOM-1) (exit "
              "1)\n");
}

// diff's "not compared" (2) outranks "different" (1) in the exit status.
TEST_F(SerialAmplifiers, AllExitsWithTheHighestStatus) {
    ASSERT_EQ(Zellctl(platform, {"--device", "hid-2", "save", File("site.ampcfg")}).code, 0);
    second.State().masterVolume = 0;
    first.FailAt(1, ERROR_GEN_FAILURE);

    const Outcome o = Zellctl(platform, {"--all", "diff", File("site.ampcfg")});

    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("zellctl: diff did not succeed on 2 of 2 amplifiers: hid-1 (serial "
                         "ROOM-1) (exit 2), hid-2 (exit 1)\n"),
              std::string::npos)
        << o.err;
}

TEST_F(SerialAmplifiers, AllWithAWrongCommandLineStopsAtTheFirstAmplifier) {
    const Outcome o = Zellctl(platform, {"--all", "get", "32"});
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.err.rfind("zellctl: get ", 0), 0U) << o.err;
    EXPECT_NE(o.err.find("Usage: zellctl"), std::string::npos);
    EXPECT_TRUE(first.Trace().empty());
    EXPECT_TRUE(second.Trace().empty());
}

TEST(AllAmplifiers, NoneAttachedIsAFailure) {
    sim::InProcessHidPlatform empty;
    const Outcome o = Zellctl(empty, {"--all", "show"});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, "zellctl: no amplifier is attached\n");
}

TEST_F(SerialAmplifiers, DeviceSerialChoosesTheAmplifier) {
    const Outcome set = Zellctl(platform, {"--device", "serial:ROOM-1", "set", "32", "d0"});
    const Outcome unknown = Zellctl(platform, {"--device", "serial:ROOM-9", "get", "32", "1"});

    EXPECT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(first.State().masterVolume, -48);
    EXPECT_TRUE(second.Trace().empty());
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(
        unknown.err,
        "Get Report: FindHidDevice failed: The system cannot find the device specified. (20)\n");
}

TEST_F(SerialAmplifiers, DeviceSerialRefusesASerialNumberTwoAmplifiersClaim) {
    sim::SimulatedAmplifier twin{Model(0x10C2)};
    platform.Plug(twin, "hid-3", "ROOM-1");

    const Outcome o = Zellctl(platform, {"--device", "serial:ROOM-1", "set", "32", "d0"});

    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err,
              "zellctl: 2 amplifiers have the serial number ROOM-1: hid-1 hid-3; choose one by "
              "its path\n");
    EXPECT_TRUE(first.Trace().empty());
    EXPECT_TRUE(twin.Trace().empty());
}

struct ConflictCase {
    const char* name;
    std::vector<std::string> args;
    const char* reason;
};

void PrintTo(const ConflictCase& c, std::ostream* os) {
    *os << c.name;
}

class ConflictingOptions : public SerialAmplifiers,
                           public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictingOptions, AreAUsageErrorThatTouchesNothing) {
    const Outcome o = Zellctl(platform, GetParam().args);
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), std::string("zellctl: ") + GetParam().reason);
    EXPECT_TRUE(first.Trace().empty());
    EXPECT_TRUE(second.Trace().empty());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ConflictingOptions,
    ::testing::Values(
        ConflictCase{"AllAndDevice",
                     {"--all", "--device", "hid-1", "show"},
                     "--all and --device cannot be used together"},
        ConflictCase{"FileAndAll",
                     {"--file", "a.ampcfg", "--all", "show"},
                     "--file and --all cannot be used together"},
        ConflictCase{"AllList", {"--all", "list"}, "list cannot be used with --all"},
        ConflictCase{
            "FileMonitor", {"--file", "a.ampcfg", "monitor"}, "monitor cannot be used with --file"},
        ConflictCase{"ModelWithoutFile", {"--model", "usb", "show"}, "--model is for --file"},
        ConflictCase{"UnknownModel",
                     {"--file", "a.ampcfg", "--model", "big", "show"},
                     "--model takes usb or no-usb, not big"},
        ConflictCase{"FileWithoutItsValue", {"--file"}, "--file needs a FILE"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zell::cli
