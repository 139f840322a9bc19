// SPDX-License-Identifier: GPL-3.0-or-later
// `zellctl dump`: configuration files decoded without an amplifier.
#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "SimProcess.h"

namespace zell::cli {
namespace {

using testproc::TempDir;

// Writes byte strings to a temporary file, runs `dump` on it with no amplifier plugged in and
// compares exit status, standard output and standard error with exact text. A record is a report
// id, a payload length and the payload, and its output line starts with its byte offset.
// Well-formed records share one table that is joined into a single file, malformed ones follow a
// good record as parameterised cases, and the last test dumps a file that `save` wrote from a
// simulated amplifier.
class DumpedFile : public ::testing::Test {
protected:
    Outcome Dump(const Bytes& content) {
        WriteBytes(Path(), content);
        return Zellctl(nobody, {"dump", Path()});
    }
    std::string Path() const { return dir.Path() + "/settings.ampcfg"; }

    TempDir dir;
    sim::InProcessHidPlatform nobody;  // dump needs no amplifier
};

// The line carries the offset of the record in the joined file, so inserting, removing or resizing
// an entry in RECORDS shifts the number in the lines after it. The first entry is 3 bytes long, so
// the second line starts with 3.
struct Record {
    Bytes bytes;
    std::string line;
};

// clang-format off
const std::vector<Record> RECORDS{
    {{32, 1, 232}, "0 MasterVolume: -12.0 dB"},
    {{49, 1, 1}, "3 InputMute (no input selected): on"},
    {{48, 1, 4}, "6 InputSelect: input 4"},
    {{50, 2, 0, 0}, "9 MicHpf (input 4): Off"},
    {{51, 5, 2, 250, 7, 31, 64}, "13 MicEqBand1 (input 4): High Shelf, 8000 Hz, Q 0.7, -3.0 dB"},
    {{64, 1, 1}, "20 MixSelect: bus 1"},
    {{65, 9, 128, 0, 128, 244, 128, 128, 0, 128, 0},
     "23 MixInputLevels (bus 1): -INF dB, +0.0 dB, -INF dB, -6.0 dB, -INF dB, -INF dB, +0.0 dB, "
     "-INF dB, +0.0 dB"},
    {{80, 1, 2}, "34 OutputSelect: output 2"},
    {{90, 2, 250, 17}, "37 SubOffset (output 2): -3.0 dB, second byte 11"},
    {{88, 2, 16, 154}, "41 OutputDelay (output 2): 42.50 ms"},
    {{129, 10, 0, 20, 1, 0, 150, 0, 120, 0, 40, 1},
     "45 CrossoverParameters: Linkwitz/Riley, stereo HPF 20 Hz, L/R HPF 150 Hz, sub LPF 120 Hz, "
     "2.1 HPF 40 Hz, sub phase inverted"},
    {{130, 12, 'A', 'm', 'p', 7, 0, 0, 0, 0, 0, 0, 0, 0}, "57 ModelName: Amp\\x07"},
    {{98, 1, 23}, "71 StaticIpPrefix: 23 (255.255.254.0)"},
    {{102, 4, 192, 168, 1, 9}, "74 ControlIpAddress: 192.168.1.9 (read-only report)"},
    {{40, 2, 1, 2}, "80 report 40: 0102 (not a report of the amplifier)"},
    {{32, 2, 1, 2}, "84 MasterVolume: 0102 (2 bytes, expected 1)"},
    {{33, 0}, "88 MasterMute: (no payload)"},
};
// clang-format on

TEST_F(DumpedFile, OneLinePerRecordWithTheSelectionInForce) {
    // Order matters beyond the offsets: InputMute comes before InputSelect and so reads "no input
    // selected", while MicHpf comes after it and reads "input 4". Levels are signed half decibels:
    // 232 is -24, hence -12.0 dB, and 128 stands for -INF. Two-byte numbers have the high byte
    // first: 16, 154 is 4250, shown as 42.50 ms.
    Bytes content;
    std::string expected;
    for (const Record& record : RECORDS) {
        content.insert(content.end(), record.bytes.begin(), record.bytes.end());
        expected += record.line + '\n';
    }
    const Outcome o = Dump(content);
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, expected);
    EXPECT_EQ(o.err, "");
}

TEST_F(DumpedFile, EmptyFileHasNoRecords) {
    const Outcome o = Dump({});
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out + o.err, "");
}

struct MalformedCase {
    const char* name;
    Bytes content;
    std::string lastLine;  // on standard output
    int offset;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class Malformed : public DumpedFile, public ::testing::WithParamInterface<MalformedCase> {};

// The good record ahead of the fault must still be listed, and the same offset has to appear in
// the listing and in the error.
TEST_P(Malformed, EndsTheListingAtItsOffset) {
    const Outcome o = Dump(GetParam().content);
    EXPECT_EQ(o.code, 1);
    const std::string offset = std::to_string(GetParam().offset);
    EXPECT_EQ(o.out, "0 MasterVolume: +0.0 dB\n" + offset +
                         " malformed record: " + GetParam().lastLine + "\n");
    EXPECT_EQ(o.err, "Dump Configuration: Record at offset " + offset +
                         " failed: The configuration data is corrupt. (1610)\n");
}

// Puts a valid 3-byte MasterVolume record in front, so the fault lies at offset 3 and the listing
// has one line before it.
Bytes After(Bytes tail) {
    Bytes content{32, 1, 0};
    content.insert(content.end(), tail.begin(), tail.end());
    return content;
}

// Ids 31 and 131 sit just outside the accepted range, so a bound moved by one at either end fails
// here.
INSTANTIATE_TEST_SUITE_P(
    Records, Malformed,
    ::testing::Values(
        MalformedCase{"StrayByte", After({33}), "the record runs past the end of the file", 3},
        MalformedCase{"OneByteShort", After({33, 2, 1}), "the record runs past the end of the file",
                      3},
        MalformedCase{"ReportBelow32", After({31, 1, 0}), "report id 31 is outside 32..130", 3},
        MalformedCase{"ReportAbove130", After({131, 1, 0}), "report id 131 is outside 32..130", 3},
        MalformedCase{"PayloadAbove64", After([] {
                          Bytes b{33, 65};
                          // Supplies the 65 announced bytes in full, so the length limit is what
                          // refuses the record and not the end of the file.
                          b.resize(2 + 65);
                          return b;
                      }()),
                      "payload length 65 is above 64", 3}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DumpedFile, MissingFileGivesTheOpenFailureAndItsDetail) {
    const Outcome o = Zellctl(nobody, {"dump", dir.Path() + "/none.ampcfg"});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err,
              "Dump Configuration: Open failed: The system cannot find the file specified. "
              "(2)\n  Unable to open file: " +
                  dir.Path() + "/none.ampcfg was not found.\n");
}

TEST_F(DumpedFile, ASavedFileListsThePlanInOrder) {
    sim::SimulatedAmplifier amp;
    sim::InProcessHidPlatform platform;
    platform.Plug(amp, "hid-1");
    ASSERT_EQ(Zellctl(platform, {"save", Path()}).code, 0);
    const Outcome o = Zellctl(nobody, {"dump", Path()});
    ASSERT_EQ(o.code, 0);
    std::vector<std::string> lines;
    std::istringstream in(o.out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Stops here on a wrong count, because the fixed indices below would otherwise read past the
    // vector.
    ASSERT_EQ(lines.size(), 57U);
    EXPECT_EQ(lines[0], "0 MasterVolume: -12.0 dB");
    EXPECT_EQ(lines[19], "64 MicHpf (input 4): Off");
    EXPECT_EQ(lines[37], "139 MixSelect: bus 0");
    EXPECT_EQ(lines[44], "188 SpeakerEqBand3 (output 0): Peak/Dip, 894 Hz, Q 1.0, +0.0 dB");
    EXPECT_EQ(lines[56], "258 SubOffset (output 2): +0.0 dB, second byte 00");
}

}  // namespace
}  // namespace zell::cli
