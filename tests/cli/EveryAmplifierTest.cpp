// SPDX-License-Identifier: GPL-3.0-or-later
// zellctl --all and --device serial:XYZ on two amplifiers plugged in-process.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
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
    // The order of plugging is the order of the listing and of the --all output, so the expected
    // texts below depend on it. The second amplifier has no serial number, which lets the tests
    // see both forms of the label.
    void SetUp() override {
        platform.Plug(first, "hid-1", "ROOM-1");
        platform.Plug(second, "hid-2");
    }

    // Builds a path in the temporary directory and does not create the file.
    std::string File(const std::string& name) const { return dir.Path() + "/" + name; }

    // Declared before the platform they are plugged into, so they outlive it: members are
    // destroyed in reverse order.
    sim::SimulatedAmplifier first{Model(0x10C2)};
    sim::SimulatedAmplifier second{Model(0x10C2)};
    sim::InProcessHidPlatform platform;
    testproc::TempDir dir;
};

TEST_F(SerialAmplifiers, ListShowsTheSerialNumberWhenThereIsOne) {
    char ids[16];
    // The vendor id comes from the build configuration; the product id is the model number 0x10C2
    // in lower case.
    std::snprintf(ids, sizeof ids, "%04x:10c2", AMP_USB_VENDOR_ID);
    const Outcome o = Zellctl(platform, {"list"});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "hid-1 " + std::string(ids) + " with USB input serial ROOM-1\nhid-2 " + ids +
                         " with USB input\n");
}

// For scripts: a path with a blank stays one shell word, or comes as JSON, one object a line.
TEST_F(SerialAmplifiers, ListQuotesPathsForTheShellOrPrintsJson) {
    // The other model, with a blank and an apostrophe in its path and a blank in its serial
    // number, so both need quoting.
    sim::SimulatedAmplifier third{Model(0x10C1)};
    platform.Plug(third, "room 3/amp's", "ROOM 3");

    const Outcome text = Zellctl(platform, {"list"});
    const Outcome json = Zellctl(platform, {"list", "--json"});

    EXPECT_EQ(text.code, 0);
    // An apostrophe cannot stand inside single quotes, so the quote is closed, an escaped
    // apostrophe is added and the quote is opened again.
    EXPECT_NE(text.out.find("\n'room 3/amp'\\''s' "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" without USB input serial 'ROOM 3'\n"), std::string::npos) << text.out;
    EXPECT_EQ(json.code, 0);
    // The output ends with a line break, which would otherwise give an empty fourth part.
    const QStringList lines = QString::fromStdString(json.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << json.out;
    const QJsonObject last = QJsonDocument::fromJson(lines[2].toUtf8()).object();
    // In JSON the path is the plain one, without the shell quoting of the text listing.
    EXPECT_EQ(last["path"].toString(), "room 3/amp's");
    EXPECT_EQ(last["serial"].toString(), "ROOM 3");
    EXPECT_EQ(last["model"].toString(), "without USB input");
    EXPECT_EQ(Zellctl(platform, {"list", "-0"}).code, 2);
}

TEST_F(SerialAmplifiers, AllPrefixesEveryLineWithTheAmplifier) {
    first.State().masterVolume = -48;

    const Outcome o = Zellctl(platform, {"--all", "get", "32", "1"});

    EXPECT_EQ(o.code, 0);
    // The bytes are signed half decibels in hexadecimal: -48 is 208, or d0, and the second
    // amplifier's factory -24 is 232, or e8. The serial number appears in the label just where
    // there is one.
    EXPECT_EQ(o.out, "hid-1 (serial ROOM-1): d0\nhid-2: e8\n");
    EXPECT_EQ(o.err, "");
}

// A failure on one amplifier does not stop the others; the last line names it.
TEST_F(SerialAmplifiers, AllGoesOnAfterAFailureAndNamesIt) {
    // Fails the first report on this amplifier with system error 31, the number shown in the
    // message.
    first.FailAt(1, ERROR_GEN_FAILURE);

    const Outcome o = Zellctl(platform, {"--all", "set", "32", "d0"});

    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err,
              "hid-1 (serial ROOM-1): Set Report: GenericSetReport failed: A device attached to "
              "the system is not functioning. (31)\n"
              "zellctl: set on 1 of 2 amplifiers: hid-1 (serial ROOM-1) failed (exit 1)\n");
    // Shows that the second amplifier was still written to: d0 is -48.
    EXPECT_EQ(second.State().masterVolume, -48);
}

// The commissioning check: load one file everywhere, then diff says every amplifier holds it;
// an amplifier that changes since is named with diff's own exit status.
TEST_F(SerialAmplifiers, AllLoadThenAllDiffIsTheCommissioningCheck) {
    // A value unlike the factory's, so that the first amplifier can hold it later only through the
    // load.
    second.State().masterVolume = -30;
    ASSERT_EQ(Zellctl(platform, {"--device", "hid-2", "save", File("site.ampcfg")}).code, 0);

    const Outcome load = Zellctl(platform, {"--all", "load", File("site.ampcfg")});
    const Outcome diff = Zellctl(platform, {"--all", "diff", File("site.ampcfg")});
    // Kept now because the next line overwrites it. The commands run first and their results are
    // checked together below.
    const std::int8_t loaded = first.State().masterVolume;
    first.State().masterVolume = 0;
    const Outcome after = Zellctl(platform, {"--all", "diff", File("site.ampcfg")});

    EXPECT_EQ(load.code, 0) << load.err;
    EXPECT_EQ(load.out,
              "hid-1 (serial ROOM-1): Configuration was successfully loaded.\n"
              "hid-2: Configuration was successfully loaded.\n");
    EXPECT_EQ(loaded, -30);
    EXPECT_EQ(diff.code, 0) << diff.out << diff.err;
    // No difference means no output at all, so a script can rely on the status or on the empty
    // text.
    EXPECT_EQ(diff.out, "");
    EXPECT_EQ(after.code, 1);
    // The file's value stands left of the arrow and the amplifier's right of it: -30 is -15.0 dB
    // and 0 is +0.0 dB.
    EXPECT_EQ(after.out, "hid-1 (serial ROOM-1): master-volume: -15.0 dB \u2192 +0.0 dB\n");
    // The summary says "differs" for status 1 and keeps "failed" for an amplifier that could not
    // be compared.
    EXPECT_EQ(after.err, "zellctl: diff on 1 of 2 amplifiers: hid-1 (serial ROOM-1) differs\n");
}

// diff's "not compared" (2) outranks "different" (1) in the exit status.
TEST_F(SerialAmplifiers, AllExitsWithTheHighestStatus) {
    ASSERT_EQ(Zellctl(platform, {"--device", "hid-2", "save", File("site.ampcfg")}).code, 0);
    // Changed after the save, so the second amplifier gives status 1, while the first one's
    // failure gives 2. The total is 2 although the later amplifier returned less.
    second.State().masterVolume = 0;
    first.FailAt(1, ERROR_GEN_FAILURE);

    const Outcome o = Zellctl(platform, {"--all", "diff", File("site.ampcfg")});

    EXPECT_EQ(o.code, 2);
    // Looks for the summary inside the text, because the first amplifier's own error comes in
    // standard error as well.
    EXPECT_NE(o.err.find("zellctl: diff on 2 of 2 amplifiers: hid-1 (serial ROOM-1) failed (exit "
                         "2), hid-2 differs\n"),
              std::string::npos)
        << o.err;
}

TEST_F(SerialAmplifiers, AllWithAWrongCommandLineStopsAtTheFirstAmplifier) {
    // `get` lacks its length here. That would be wrong for any amplifier, so the message comes
    // once and without an amplifier's label.
    const Outcome o = Zellctl(platform, {"--all", "get", "32"});
    EXPECT_EQ(o.code, 2);
    EXPECT_EQ(o.err.rfind("zellctl: get ", 0), 0U) << o.err;
    EXPECT_NE(o.err.find("Usage: zellctl"), std::string::npos);
    EXPECT_TRUE(first.Trace().empty());
    EXPECT_TRUE(second.Trace().empty());
}

// Without an amplifier, diff compared nothing (2), not "different"; other verbs failed (1).
TEST(AllAmplifiers, NoneAttachedIsAFailureAndForDiffNotCompared) {
    sim::InProcessHidPlatform empty;
    // The file named for diff is not created: with nothing attached, the missing amplifier is what
    // gets reported.
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"--all", "show"}, 1},
        {{"--all", "show", "--json"}, 1},
        {{"--all", "diff", "site.ampcfg"}, 2},
        {{"--all", "diff", "site.ampcfg", "--json"}, 2},
    };
    for (const auto& c : cases) {
        // The verb and the last argument together tell the plain cases from those with --json.
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const Outcome o = Zellctl(empty, c.args);
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "zellctl: no amplifier is attached\n");
    }
}

// Every line of `--all VERB --json` is one JSON object: the amplifier, its exit status, and the
// verb's own document as data.
TEST_F(SerialAmplifiers, AllWithJsonPrintsOneJsonObjectPerAmplifierPerLine) {
    ASSERT_EQ(Zellctl(platform, {"--device", "hid-2", "save", File("site.ampcfg")}).code, 0);
    // Makes the first amplifier differ from the saved file, so diff gives 1 for it and 0 for the
    // second; show and eq-response are not affected.
    first.State().masterVolume = 0;
    const struct {
        std::vector<std::string> args;
        const char* resultKey;  // a key of the verb's own document
        int firstExit;
    } cases[] = {
        {{"--all", "show", "--json"}, "settings", 0},
        {{"--all", "diff", File("site.ampcfg"), "--json"}, "settings", 1},
        {{"--all", "eq-response", "--json"}, "points", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const Outcome o = Zellctl(platform, c.args);
        // The second amplifier exits with 0 in these cases, so the highest status is that of the
        // first.
        EXPECT_EQ(o.code, c.firstExit) << o.err;
        const QStringList lines = QString::fromStdString(o.out).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << o.out;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QJsonParseError error{};
            const QJsonDocument line = QJsonDocument::fromJson(lines[i].toUtf8(), &error);
            ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[i].toStdString();
            const QJsonObject amplifier = line.object();
            EXPECT_EQ(amplifier["path"].toString(), i == 0 ? "hid-1" : "hid-2");
            // A missing serial number must be written as null. Leaving the key out would give an
            // undefined value, which does not equal the null QJsonValue.
            EXPECT_EQ(amplifier["serial"], i == 0 ? QJsonValue("ROOM-1") : QJsonValue());
            EXPECT_EQ(amplifier["exit"].toInt(), i == 0 ? c.firstExit : 0);
            EXPECT_TRUE(amplifier["result"].toObject().contains(c.resultKey)) << o.out;
            EXPECT_EQ(amplifier["errors"].toArray().size(), 0);
        }
    }
}

// An amplifier that fails has no result; its error lines are in its object, and on standard
// error for the person watching.
TEST_F(SerialAmplifiers, AllWithJsonGivesTheFailureOfAnAmplifierAsData) {
    ASSERT_EQ(Zellctl(platform, {"--device", "hid-2", "save", File("site.ampcfg")}).code, 0);
    first.FailAt(1, ERROR_GEN_FAILURE);

    const Outcome o = Zellctl(platform, {"--all", "diff", File("site.ampcfg"), "--json"});

    EXPECT_EQ(o.code, 2);
    const QStringList lines = QString::fromStdString(o.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << o.out;
    const QJsonObject failed = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(failed["exit"].toInt(), 2);
    // The key has to be present with the value null; for an absent key `isNull` is false.
    EXPECT_TRUE(failed["result"].isNull());
    ASSERT_EQ(failed["errors"].toArray().size(), 1);
    // The entry starts with the operation and has no amplifier label, since its object already
    // names the amplifier. On standard error the same text does carry the label.
    EXPECT_TRUE(failed["errors"][0].toString().startsWith("Compare Configuration: ")) << o.out;
    EXPECT_NE(o.err.find("hid-1 (serial ROOM-1): Compare Configuration: "), std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("zellctl: diff on 1 of 2 amplifiers: hid-1 (serial ROOM-1) failed (exit "
                         "2)\n"),
              std::string::npos)
        << o.err;
    // The failure stays with the first amplifier: the second still matches the file and reports 0.
    EXPECT_EQ(QJsonDocument::fromJson(lines[1].toUtf8()).object()["exit"].toInt(), 0);
}

// A room with both models: the file of one model is loaded where it fits and refused, before
// anything is sent, where it does not.
TEST(MixedModels, AllLoadRefusesTheFileOfTheOtherModelBeforeSendingAnything) {
    sim::SimulatedAmplifier withUsb{Model(0x10C2)};
    sim::SimulatedAmplifier withoutUsb{Model(0x10C1)};
    sim::InProcessHidPlatform platform;
    platform.Plug(withUsb, "hid-1", "ROOM-1");
    platform.Plug(withoutUsb, "hid-2", "ROOM-2");
    testproc::TempDir dir;
    const std::string file = dir.Path() + "/usb.ampcfg";
    ASSERT_EQ(Zellctl(platform, {"--device", "hid-1", "save", file}).code, 0);
    // Empties the trace, so it shows what the load exchanged and nothing from the setup.
    withoutUsb.ClearTrace();

    const Outcome load = Zellctl(platform, {"--all", "load", file});
    // Copied before the diff below, which reads from the same amplifier and would add to the
    // trace.
    const std::vector<sim::TraceEntry> refused = withoutUsb.Trace();
    const Outcome diff = Zellctl(platform, {"--device", "hid-2", "diff", file});

    EXPECT_EQ(load.code, 1);
    EXPECT_EQ(load.out, "hid-1 (serial ROOM-1): Configuration was successfully loaded.\n");
    EXPECT_EQ(load.err, "hid-2 (serial ROOM-2): zellctl: " + file +
                            " holds a configuration of the model with the USB input; this "
                            "amplifier is the model without the USB input, so nothing was sent\n"
                            "zellctl: load on 1 of 2 amplifiers: hid-2 (serial ROOM-2) failed "
                            "(exit 1)\n");
    // Reads are permitted, because the refusal may need to look at the amplifier first; a single
    // write would fail the test. The cast prints the report id as a number instead of a character.
    for (const sim::TraceEntry& entry : refused) {
        EXPECT_FALSE(entry.set) << "report " << int(entry.reportId);
    }
    // Different models are a difference, status 1, and not a failed comparison, status 2. The
    // model comes first in the output.
    EXPECT_EQ(diff.code, 1);
    EXPECT_EQ(diff.out.substr(0, diff.out.find('\n')),
              "model: with USB input \u2192 without USB input");
}

TEST_F(SerialAmplifiers, DeviceSerialChoosesTheAmplifier) {
    const Outcome set = Zellctl(platform, {"--device", "serial:ROOM-1", "set", "32", "d0"});
    const Outcome unknown = Zellctl(platform, {"--device", "serial:ROOM-9", "get", "32", "1"});

    EXPECT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(first.State().masterVolume, -48);
    // Not even a read may reach the amplifier that was not chosen.
    EXPECT_TRUE(second.Trace().empty());
    // An unknown serial number is a failure at run time, status 1, because the command line itself
    // is well formed.
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.err,
              "Get Report: FindHidDevice failed: The system cannot find the device specified. "
              "(20)\nzellctl: no amplifier has the serial number ROOM-9\n");
}

TEST_F(SerialAmplifiers, DeviceSerialRefusesASerialNumberTwoAmplifiersClaim) {
    // Same model and same serial number as the first amplifier, so the path is all that tells them
    // apart.
    sim::SimulatedAmplifier twin{Model(0x10C2)};
    platform.Plug(twin, "hid-3", "ROOM-1");

    const Outcome o = Zellctl(platform, {"--device", "serial:ROOM-1", "set", "32", "d0"});

    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err,
              "zellctl: 2 amplifiers have the serial number ROOM-1: hid-1 hid-3; choose one by "
              "its path\n");
    // Neither claimant is touched, so the write of d0 cannot land on the wrong amplifier. The
    // message lists both paths to choose from.
    EXPECT_TRUE(first.Trace().empty());
    EXPECT_TRUE(twin.Trace().empty());
}

// The reason is the whole first line of standard error after the "zellctl: " prefix, so it has to
// match to the last character.
struct ConflictCase {
    const char* name;
    std::vector<std::string> args;
    const char* reason;
};

// Lets GoogleTest print the case by name when it fails.
void PrintTo(const ConflictCase& c, std::ostream* os) {
    *os << c.name;
}

class ConflictingOptions : public SerialAmplifiers,
                           public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictingOptions, AreAUsageErrorThatTouchesNothing) {
    const Outcome o = Zellctl(platform, GetParam().args);
    EXPECT_EQ(o.code, 2);
    // Compares the first line alone, as more text may follow the reason.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), std::string("zellctl: ") + GetParam().reason);
    EXPECT_TRUE(first.Trace().empty());
    EXPECT_TRUE(second.Trace().empty());
}

// The file a.ampcfg is not created, so these cases also show that the options are judged before
// the file is looked for. The last case ends right after --file, where its value should stand.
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
