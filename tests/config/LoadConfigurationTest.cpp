// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FileFixture.h"
#include "device/ErrorCodes.h"
#include "log/OperationLog.h"

namespace zell {
namespace {

using Lines = std::vector<std::string>;

using LoadConfigurationFile = FileFixture;

// Saves, wipes the amplifier and loads, so the file alone has to bring the settings back.
TEST_F(LoadConfigurationFile, RestoresASavedConfiguration) {
    ASSERT_TRUE(Save(target, true).ok);
    const sim::AmpState saved = connected.amp.State();
    // Without this reset the state comparison below would hold even if Load sent nothing.
    connected.amp.State() = sim::FactoryDefaults(connected.amp.Variant());
    // The save left its own exchanges in the trace. They have to go, so that the 74 counted below
    // are the load's: one per record of a factory file for 9 channels.
    connected.amp.ClearTrace();

    const FileOutcome outcome = Load(target);

    EXPECT_EQ(Describe(outcome), "ok step=GenericSetReport detail=[] code=0");
    EXPECT_EQ(connected.amp.State(), saved);
    EXPECT_EQ(connected.Trace().size(), 74U);
}

// No records means the replay ends at once, and the outcome still names the replay step.
TEST_F(LoadConfigurationFile, EmptyFileIsASuccessWithNothingSent) {
    WriteFile(target, {});
    EXPECT_EQ(Describe(Load(target)), "ok step=GenericSetReport detail=[] code=0");
    EXPECT_TRUE(connected.Trace().empty());
}

// The name selects the branch in Prepare and also becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct LoadCase {
    std::string name;
    std::string step;
    std::string detail;  // %P: the path's full form
    ErrorCode code;
    // The exchanges expected up to the failure, in order; a failure before the replay leaves this
    // empty.
    Lines trace;
};

// GoogleTest finds this through the namespace of LoadCase and prints the name instead of the raw
// bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadFailure : public FileFixture, public ::testing::WithParamInterface<LoadCase> {
protected:
    // Puts what the case needs at a path and returns it.
    std::string Prepare(const std::string& name) {
        // Nothing is created here. A name that matches no branch ends the same way, through the
        // last return, so a misspelt case runs as a missing file.
        if (name == "Missing") {
            return target;
        }
        if (name == "PercentSequencesInPath") {
            // The percent signs must come out unchanged in the message; a path used as a format
            // string would garble it or crash.
            return folder.File("%s%n.ampcfg");
        }
        if (name == "RelativePath") {
            // This path is resolved against the working directory, not the test's folder; the
            // process id keeps it from meeting an existing file.
            return "zellconfig-missing-" + std::to_string(::getpid()) + ".ampcfg";
        }
        // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
        if (name == "Fifo") {
            ::mkfifo(target.c_str(), 0600);
        } else if (name == "Directory") {
            fs::create_directory(target);
        } else if (name == "OneByteTooLarge") {
            // One byte past the limit is refused by size; the content is never replayed.
            WriteFile(target, Bytes(LOAD_SIZE_LIMIT + 1, 0x20));
        } else if (name == "LargestAccepted") {
            WriteFile(target, Bytes(LOAD_SIZE_LIMIT, 0));
        } else if (name == "BadRecordInTheMiddle") {
            // Records are an id, a length and the payload. 20 01 05 and 21 01 01 are sent as "set
            // 32 05" and "set 33 01"; 1f is refused, and the good record after it is not sent.
            WriteFile(target, FromHex("20 01 05 21 01 01 1f 01 00 22 01 01"));
        } else if (name == "EmptyRecord") {
            // The second record has length 0, which stops the replay after "set 32 05".
            WriteFile(target, FromHex("20 01 05 21 00 22 01 01"));
        }
        return target;
    }
};

TEST_P(LoadFailure, ReportsTheStepAndSendsNothingAfterIt) {
    const LoadCase& c = GetParam();
    const std::string path = Prepare(c.name);

    const FileOutcome outcome = Load(path);

    // Messages show the full path: in /work, a relative x.ampcfg is reported as /work/x.ampcfg.
    const std::string shown =
        c.name == "RelativePath" ? (fs::current_path() / path).string() : path;
    EXPECT_EQ(Describe(outcome), "failed step=" + c.step + " detail=[" + WithPath(c.detail, shown) +
                                     "] code=" + std::to_string(c.code));
    // The last error must equal the outcome's code, so nothing called since Load may change it.
    EXPECT_EQ(GetLastError(), c.code);
    EXPECT_EQ(connected.Trace(), c.trace);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadFailure,
    ::testing::Values(
        LoadCase{"Missing",
                 "Open",
                 "  Unable to open file: %P was not found.",
                 ERROR_FILE_NOT_FOUND,
                 {}},
        LoadCase{"PercentSequencesInPath",
                 "Open",
                 "  Unable to open file: %P was not found.",
                 ERROR_FILE_NOT_FOUND,
                 {}},
        LoadCase{"RelativePath",
                 "Open",
                 "  Unable to open file: %P was not found.",
                 ERROR_FILE_NOT_FOUND,
                 {}},
        LoadCase{"Fifo",
                 "Read",
                 "  Unable to read configuration: %P is not a regular file.",
                 ERROR_OPEN_FAILED,
                 {}},
        LoadCase{"Directory",
                 "Read",
                 "  Unable to read configuration: %P is not a regular file.",
                 ERROR_OPEN_FAILED,
                 {}},
        LoadCase{"OneByteTooLarge",
                 "Read",
                 "  Unable to read configuration: %P is too large to be a configuration file.",
                 ERROR_FILE_TOO_LARGE,
                 {}},
        LoadCase{"LargestAccepted", "GenericSetReport", "", ERROR_BAD_CONFIGURATION, {}},
        LoadCase{"BadRecordInTheMiddle",
                 "GenericSetReport",
                 "",
                 ERROR_BAD_CONFIGURATION,
                 {"set 32 05", "set 33 01"}},
        LoadCase{"EmptyRecord", "GenericSetReport", "", ERROR_INVALID_USER_BUFFER, {"set 32 05"}}),
    [](const auto& row) { return row.param.name; });

// The failing second exchange is in the trace with its error; the third record, 22 01 02, is not.
TEST_F(LoadConfigurationFile, FailedExchangeStopsTheReplay) {
    WriteFile(target, FromHex("20 01 05 21 01 01 22 01 02"));
    connected.amp.FailAt(2, ERROR_GEN_FAILURE);

    EXPECT_EQ(Describe(Load(target)), "failed step=GenericSetReport detail=[] code=31");
    EXPECT_EQ(connected.Trace(), (Lines{"set 32 05", "set 33 01 error 31"}));
}

// The null session is reported as a failed replay with code 6, not as a failure to open or read
// the file.
TEST_F(LoadConfigurationFile, WithTheAmplifierGoneTheFirstRecordFails) {
    WriteFile(target, FromHex("20 01 05"));
    EXPECT_EQ(Describe(LoadConfiguration(nullptr, target, {}, {})),
              "failed step=GenericSetReport detail=[] code=6");
}

TEST(LogFileOutcome, WritesTheResultLineThenTheDetailLine) {
    OperationLog log;
    LogFileOutcome(
        log, LOAD_CONFIGURATION,
        {false, "Open", "  Unable to open file: /x was not found.", ERROR_FILE_NOT_FOUND});
    // An empty detail adds no line, and line breaks stand only between lines, so the text ends
    // without one.
    LogFileOutcome(log, SAVE_CONFIGURATION, {true, "GenericGetReport", "", ERROR_SUCCESS});

    EXPECT_EQ(log.Text(),
              "Load Configuration: Open failed: The system cannot find the file specified. (2)\r\n"
              "  Unable to open file: /x was not found.\r\n"
              "Save Configuration successful");
}

}  // namespace
}  // namespace zell
