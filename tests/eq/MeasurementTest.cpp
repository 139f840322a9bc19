// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a measured response: the forms measurement programs export, and what is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eq/Measurement.h"

namespace zell::eq {
namespace {

// Feeds text to ReadMeasurement and checks both outcomes: points of frequency and level, or a
// problem with its line and no points. Each of the two tables drives a parameterised suite, so a
// new form or fault needs only a new row. The tests at the end cover what does not fit in a row: a
// text built up to the point limit, and the measurement files on disk.
struct Readable {
    const char* name;
    std::string text;
    std::vector<MeasuredPoint> points;
};

void PrintTo(const Readable& row, std::ostream* out) {
    *out << row.name;
}

class ReadsMeasurement : public testing::TestWithParam<Readable> {};

TEST_P(ReadsMeasurement, AsTheProgramMeantIt) {
    const MeasurementRead read = ReadMeasurement(GetParam().text);
    ASSERT_EQ(read.problem, MeasurementProblem::None) << "line " << read.line;
    // Stops here on a wrong count, since the loop indexes the expected points by the size of the
    // read ones.
    ASSERT_EQ(read.points.size(), GetParam().points.size());
    for (std::size_t i = 0; i < read.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(read.points[i].frequency, GetParam().points[i].frequency);
        EXPECT_DOUBLE_EQ(read.points[i].levelDb, GetParam().points[i].levelDb);
    }
}

// The first column is the frequency and the second the level; a third, such as phase, is accepted
// and dropped. A first line of words passes as a heading without a comment sign. The semicolon row
// opens with a UTF-8 byte order mark, which must not hide the # behind it.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadsMeasurement,
    testing::Values(
        Readable{"RewExportWithPhase",
                 "* Measurement data\n* Freq(Hz) SPL(dB) Phase(degrees)\n20.000 78.5 -12.25\n"
                 "20.5 79.0 -13.0\n",
                 {{20.0, 78.5}, {20.5, 79.0}}},
        Readable{"CsvWithHeadingAndCrLf",
                 "Frequency,SPL\r\n100,80.5\r\n200,-3e-1\r\n",
                 {{100.0, 80.5}, {200.0, -0.3}}},
        Readable{"SemicolonsTabsBlankLinesAndSigns",
                 "\xEF\xBB\xBF# from an analyser\n\n  1e2 ;\t+4.5\n\n150\t -4.5  \n",
                 {{100.0, 4.5}, {150.0, -4.5}}},
        Readable{"NoNewlineAtTheEnd", "31.5 1\n63 2", {{31.5, 1.0}, {63.0, 2.0}}}),
    [](const auto& row) { return std::string(row.param.name); });

struct Refused {
    const char* name;
    std::string text;
    MeasurementProblem problem;
    // Counted from 1, comment lines included; 0 when the text as a whole has too few points.
    std::size_t line;
};

void PrintTo(const Refused& row, std::ostream* out) {
    *out << row.name;
}

class RefusesMeasurement : public testing::TestWithParam<Refused> {};

// Points read before the fault are dropped too: "100 1" followed by "200 loud" gives none.
TEST_P(RefusesMeasurement, NamingTheLine) {
    const MeasurementRead read = ReadMeasurement(GetParam().text);
    EXPECT_EQ(read.problem, GetParam().problem);
    EXPECT_EQ(read.line, GetParam().line);
    EXPECT_TRUE(read.points.empty());
}

// Only one heading line is allowed, so a second is reported as not a number. 1e6 is a number but
// too high a level, while 1e999 does not fit a double and so is not a number. Frequencies must
// rise strictly; an equal one is refused like a falling one. The long line would be a valid point
// but for its spaces, so only its length can be at fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusesMeasurement,
    testing::Values(
        Refused{"Empty", "", MeasurementProblem::TooFewPoints, 0},
        Refused{"OnlyComments", "* nothing\n* here\n", MeasurementProblem::TooFewPoints, 0},
        Refused{"OnePoint", "100 1\n", MeasurementProblem::TooFewPoints, 0},
        Refused{"SecondHeading", "Freq,SPL\nHz,dB\n100,1\n", MeasurementProblem::NotANumber, 2},
        Refused{"WordAfterNumbers", "100 1\n200 loud\n", MeasurementProblem::NotANumber, 2},
        Refused{"NumberAndJunk", "100 1\n200 2dB\n", MeasurementProblem::NotANumber, 2},
        Refused{"Infinity", "100 1\n200 inf\n", MeasurementProblem::NotANumber, 2},
        Refused{"NotANumber", "100 nan\n", MeasurementProblem::NotANumber, 1},
        Refused{"Hexadecimal", "0x10 1\n", MeasurementProblem::NotANumber, 1},
        Refused{"OneColumn", "100 1\n200\n", MeasurementProblem::TooFewColumns, 2},
        Refused{"FourColumns", "* x\n100 1 2 3\n", MeasurementProblem::TooManyColumns, 2},
        Refused{"ZeroHertz", "0 1\n100 1\n", MeasurementProblem::FrequencyNotAbove0, 1},
        Refused{"Falling", "100 1\n200 1\n150 1\n", MeasurementProblem::FrequencyNotRising, 3},
        Refused{"Repeated", "100 1\n100 2\n", MeasurementProblem::FrequencyNotRising, 2},
        Refused{"AbsurdLevel", "100 1\n200 1e6\n", MeasurementProblem::LevelOutOfRange, 2},
        Refused{"HugeExponent", "100 1\n200 1e999\n", MeasurementProblem::NotANumber, 2},
        Refused{"LongLine", "100 1\n" + std::string(5000, ' ') + "200 1\n",
                MeasurementProblem::LineTooLong, 2}),
    [](const auto& row) { return std::string(row.param.name); });

// Runs under the plain suite name, while the table's rows run as Forms/ReadsMeasurement; a test
// filter has to allow for both.
TEST(ReadsMeasurement, StopsAtItsLimitOfPoints) {
    std::string text;
    // The index serves as both frequency and line number. It starts at 1 because 0 Hz is refused,
    // and it rises with each line, so the count is the only fault.
    for (std::size_t i = 1; i <= MEASUREMENT_MAX_POINTS + 1; ++i) {
        text += std::to_string(i) + " 0\n";
    }
    const MeasurementRead read = ReadMeasurement(text);
    EXPECT_EQ(read.problem, MeasurementProblem::TooManyPoints);
    // The limit itself is still allowed; the first point beyond it is the one reported.
    EXPECT_EQ(read.line, MEASUREMENT_MAX_POINTS + 1);
}

TEST(ReadsMeasurement, TheProjectsTestMeasurements) {
    for (const char* name :
         {"room-mode.txt", "treble-rolloff.txt", "reflections.csv", "bass-shelf.txt"}) {
        // Binary mode hands the line endings to the reader as they are in the file, on Windows
        // too.
        std::ifstream file(std::string(ZELL_MEASUREMENT_DIR) + "/" + name, std::ios::binary);
        // A file that cannot be opened fails here by name, and not later as a text with too few
        // points.
        ASSERT_TRUE(file) << name;
        std::ostringstream text;
        text << file.rdbuf();
        const MeasurementRead read = ReadMeasurement(text.str());
        EXPECT_EQ(read.problem, MeasurementProblem::None) << name << " line " << read.line;
        // Must hold before front() and back() are used, which need at least one point.
        ASSERT_GT(read.points.size(), 200U) << name;
        EXPECT_NEAR(read.points.front().frequency, 15.0, 1e-9) << name;
        EXPECT_GT(read.points.back().frequency, 20000.0) << name;
    }
}

}  // namespace
}  // namespace zell::eq
