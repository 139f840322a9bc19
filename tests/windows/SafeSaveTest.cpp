// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "config/ConfigurationFile.h"
#include "config/FileSteps.h"
#include "config/SaveRecords.h"
#include "protocol/Exchange.h"

namespace zell {
namespace {

// Checks saving and loading of configuration files in a real folder: a save either puts the whole
// new content in place or leaves things as it found them. The plain tests call SaveFileContent,
// then read back the file and the names in the folder, so a forgotten temporary file fails them
// too. Three tables drive the rest: targets that are refused, captures that fail after one record,
// and loads that end well or stop at a given step. The table tests take their folder from
// SafeSaveTest and their names from WhatOf.
const std::vector<std::uint8_t> OLD{'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'};
// Five bytes against the eleven of OLD, so a tail of the old content would show; the zero and the
// 0xFF would expose a save that treats the bytes as text.
const std::vector<std::uint8_t> NEW{0x01, 0x02, 0x00, 0xFF, 0x10};

// The name of a case in a table: its `what`.
template <typename Case>
std::string WhatOf(const ::testing::TestParamInfo<Case>& tested) {
    // The result becomes part of the test's name, so what has to be unique within its table and
    // made of letters and digits.
    return tested.param.what;
}

// Gives each test an empty folder of its own, so that Names() can be compared with the exact set
// of files expected.
class SafeSaveTest : public ::testing::Test {
protected:
    ScratchFolder folder;
};

TEST_F(SafeSaveTest, ANewFileHoldsTheContentAndNothingElseIsLeft) {
    const auto path = folder.Path(L"neu.ampcfg");
    const FileOutcome outcome = SaveFileContent(ScratchFolder::Utf8(path), NEW);
    ASSERT_TRUE(outcome.ok) << outcome.detailLine;
    EXPECT_EQ(outcome.code, ERROR_SUCCESS);
    EXPECT_EQ(ScratchFolder::Read(path), NEW);
    EXPECT_EQ(folder.Names(), std::set<std::wstring>{L"neu.ampcfg"});
}

TEST_F(SafeSaveTest, AnExistingFileIsReplacedWhole) {
    const auto path = folder.Path(L"alt.ampcfg");
    ScratchFolder::Write(path, OLD);
    ASSERT_TRUE(SaveFileContent(ScratchFolder::Utf8(path), NEW).ok);
    EXPECT_EQ(ScratchFolder::Read(path), NEW);  // shorter than before: nothing of it remains
    EXPECT_EQ(folder.Names(), std::set<std::wstring>{L"alt.ampcfg"});
}

TEST_F(SafeSaveTest, NamesWithAnyLettersReachTheSystemAsWritten) {
    // Mixes Latin, Greek and Japanese letters, which no single old code page holds; Names() reads
    // the name back from the system, so a lossy conversion would show.
    const std::wstring name = L"Lautst\u00e4rke \u03a9 \u65e5\u672c.ampcfg";
    ASSERT_TRUE(SaveFileContent(ScratchFolder::Utf8(folder.Path(name)), NEW).ok);
    EXPECT_EQ(folder.Names(), std::set<std::wstring>{name});
    EXPECT_EQ(ScratchFolder::Read(folder.Path(name)), NEW);
}

TEST_F(SafeSaveTest, AFileWithASecondNameIsWrittenInPlaceSoBothNamesSeeIt) {
    const auto path = folder.Path(L"one.ampcfg");
    const auto second = folder.Path(L"two.ampcfg");
    ScratchFolder::Write(path, OLD);
    // Swapping in a new file would leave two.ampcfg with the old content, because a hard link
    // points to the file and not to the other name. The save therefore has to write into the
    // existing file.
    ASSERT_TRUE(::CreateHardLinkW(second.c_str(), path.c_str(), nullptr));
    ASSERT_TRUE(SaveFileContent(ScratchFolder::Utf8(path), NEW).ok);
    EXPECT_EQ(ScratchFolder::Read(path), NEW);
    EXPECT_EQ(ScratchFolder::Read(second), NEW);
    EXPECT_EQ(folder.Names(), (std::set<std::wstring>{L"one.ampcfg", L"two.ampcfg"}));
}

// Targets a save must refuse in its "Open" step, before anything is read or written.
struct RefusedTarget {
    const char* what;
    const wchar_t* name;
    // Brings the folder into the state the case needs; Nothing serves for targets that must be
    // missing or that Windows itself provides.
    void (*prepare)(const std::filesystem::path& path);
    ErrorCode code;
    const char* description;  // the end of the detail line
};

// The attribute comes last, as a file that is already read-only could not be filled with OLD.
void ReadOnlyFile(const std::filesystem::path& path) {
    ScratchFolder::Write(path, OLD);
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
}
void AFolder(const std::filesystem::path& path) {
    std::filesystem::create_directory(path);
}
void Nothing(const std::filesystem::path& /*path*/) {}

// MissingFolder puts the target below a folder that nobody creates, hence ERROR_PATH_NOT_FOUND and
// not ERROR_FILE_NOT_FOUND. NUL is a reserved name that means the device even with a folder in
// front of it.
const RefusedTarget REFUSED_TARGETS[] = {
    {"ReadOnlyFile", L"locked.ampcfg", ReadOnlyFile, ERROR_ACCESS_DENIED, " was denied."},
    {"Folder", L"folder.ampcfg", AFolder, ERROR_ACCESS_DENIED, " was denied."},
    {"MissingFolder", L"missing\\x.ampcfg", Nothing, ERROR_PATH_NOT_FOUND, " was not found."},
    {"Device", L"NUL", Nothing, ERROR_OPEN_FAILED, " is not a regular file."},
};

class RefusedTargetTest : public SafeSaveTest,
                          public ::testing::WithParamInterface<RefusedTarget> {};

TEST_P(RefusedTargetTest, IsRefusedAndLeftAsItWas) {
    const RefusedTarget& refused = GetParam();
    const auto path = folder.Path(refused.name);
    refused.prepare(path);
    // Taken after prepare, so that what prepare made counts as the state to be kept.
    const std::set<std::wstring> before = folder.Names();
    // Only a regular file has content to compare; the other rows keep an empty vector here and
    // skip the last check.
    const std::vector<std::uint8_t> content = std::filesystem::is_regular_file(path)
                                                  ? ScratchFolder::Read(path)
                                                  : std::vector<std::uint8_t>{};

    const FileOutcome outcome = SaveFileContent(ScratchFolder::Utf8(path), NEW);

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.stepName, STEP_OPEN);
    EXPECT_EQ(outcome.code, refused.code);
    // Callers get the code in two ways, in the outcome and as the last error, and both must agree.
    EXPECT_EQ(GetLastError(), refused.code);
    EXPECT_TRUE(outcome.detailLine.starts_with("  Unable to create file: ")) << outcome.detailLine;
    EXPECT_TRUE(outcome.detailLine.ends_with(refused.description)) << outcome.detailLine;
    EXPECT_EQ(folder.Names(), before);
    if (std::filesystem::is_regular_file(path)) {
        EXPECT_EQ(ScratchFolder::Read(path), content);
    }
}

// Each row becomes a test of its own, named for example
// Targets/RefusedTargetTest.IsRefusedAndLeftAsItWas/ReadOnlyFile.
INSTANTIATE_TEST_SUITE_P(Targets, RefusedTargetTest, ::testing::ValuesIn(REFUSED_TARGETS),
                         WhatOf<RefusedTarget>);

// A capture that fails halfway (the amplifier gone) after one record was written.
CaptureResult FailAfterOneRecord(RecordWriter& out) {
    // Writes a record first so that the save has something to undo, then returns a default
    // CaptureResult, which SaveRecords must take as a failure.
    FileError error;
    out.WriteRecord(NEW, error);
    // Set after the write, because the calls behind WriteRecord may change the last error; this
    // code has to come out as outcome.code.
    SetLastError(ERROR_DEVICE_NOT_CONNECTED);
    return {};
}

struct FailedCapture {
    const char* what;
    bool existing;
    // Needs existing as well, since a hard link can be made only to a file that is there.
    bool secondName;  // written in place
};

class FailedCaptureTest : public SafeSaveTest,
                          public ::testing::WithParamInterface<FailedCapture> {};

TEST_P(FailedCaptureTest, LeavesTheFileAsItWas) {
    const FailedCapture& capture = GetParam();
    const auto path = folder.Path(L"target.ampcfg");
    if (capture.existing) {
        ScratchFolder::Write(path, OLD);
    }
    if (capture.secondName) {
        ASSERT_TRUE(::CreateHardLinkW(folder.Path(L"second").c_str(), path.c_str(), nullptr));
    }
    const std::set<std::wstring> before = folder.Names();
    const std::string utf8 = ScratchFolder::Utf8(path);

    const FileOutcome outcome = SaveRecords(FailAfterOneRecord, utf8, ShownPath(utf8));

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.stepName, STEP_GENERIC_GET_REPORT);
    EXPECT_EQ(outcome.code, ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(folder.Names(), before);  // a file the save made is gone, no temporary file left
    // A file that was there must hold OLD again and not the NEW record written before the failure;
    // for a new file the comparison of names has already shown that it is gone.
    if (capture.existing) {
        EXPECT_EQ(ScratchFolder::Read(path), OLD);
    }
}

INSTANTIATE_TEST_SUITE_P(Captures, FailedCaptureTest,
                         ::testing::Values(FailedCapture{"NewFile", false, false},
                                           FailedCapture{"ExistingFile", true, false},
                                           FailedCapture{"InPlace", true, true}),
                         WhatOf<FailedCapture>);

// What a load reads, and where it stops before reading what is no configuration file.
struct ReadCase {
    const char* what;
    const wchar_t* name;
    std::size_t size;  // of the file made, SIZE_MAX for none
    // Compared only when code is an error, as a load that succeeds has no failed step.
    std::string_view step;
    ErrorCode code;
};

// Largest and TooLarge stand on either side of the limit: LOAD_SIZE_LIMIT bytes are still read,
// one byte more gives ERROR_FILE_TOO_LARGE. The device CON is refused in the read step, whereas a
// save refuses NUL in its open step.
const ReadCase READ_CASES[] = {
    {"File", L"f.ampcfg", 300, "", ERROR_SUCCESS},
    {"Largest", L"f.ampcfg", LOAD_SIZE_LIMIT, "", ERROR_SUCCESS},
    {"TooLarge", L"f.ampcfg", LOAD_SIZE_LIMIT + 1, STEP_READ, ERROR_FILE_TOO_LARGE},
    {"Missing", L"none.ampcfg", SIZE_MAX, STEP_OPEN, ERROR_FILE_NOT_FOUND},
    {"Device", L"CON", SIZE_MAX, STEP_READ, ERROR_OPEN_FAILED},
};

class ReadCaseTest : public SafeSaveTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCaseTest, ReadsOnlyAConfigurationFile) {
    const ReadCase& read = GetParam();
    const auto path = folder.Path(read.name);
    std::vector<std::uint8_t> written;
    if (read.size != SIZE_MAX) {
        written.assign(read.size, 0x5A);
        ScratchFolder::Write(path, written);
    }
    std::vector<std::uint8_t> content;
    std::string_view failedStep;
    FileError error;
    const std::string utf8 = ScratchFolder::Utf8(path);
    const bool ok = ReadConfigurationFile(utf8, ShownPath(utf8), content, failedStep, error);
    // A mismatch ends the test here, so the branches below compare content only after an expected
    // success and the step only after an expected failure.
    ASSERT_EQ(ok, read.code == ERROR_SUCCESS) << DescribeFileError(error);
    if (ok) {
        EXPECT_EQ(content, written);
    } else {
        EXPECT_EQ(failedStep, read.step);
        EXPECT_EQ(error.code, read.code);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReadCaseTest, ::testing::ValuesIn(READ_CASES), WhatOf<ReadCase>);

}  // namespace
}  // namespace zell
