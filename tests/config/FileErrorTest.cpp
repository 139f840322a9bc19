// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "config/FileError.h"
#include "device/ErrorCodes.h"

namespace zell {
namespace {

// One row of the table below: a kind and the full sentence expected for it.
struct KindCase {
    FileErrorKind kind;
    std::string description;  // for the path /cfg/a.ampcfg
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter; without
// it, a struct like this would be printed as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.description;
}

// The parameterized tests run under the name Kinds/Describe, so they do not collide with the plain
// TEST(Describe, ...) cases further down.
class Describe : public ::testing::TestWithParam<KindCase> {};

TEST_P(Describe, PutsThePathIntoTheKindsText) {
    // The code is ERROR_SUCCESS in each row, so the sentence has to come from the kind and the
    // path alone.
    EXPECT_EQ(DescribeFileError({GetParam().kind, ERROR_SUCCESS, "/cfg/a.ampcfg"}),
              GetParam().description);
}

// Two rows are easy to "correct" by mistake: the text for None leaves the path out, and the one
// for BadSeek ends without a full stop.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Describe,
    ::testing::Values(
        KindCase{FileErrorKind::None, "No error occurred."},
        KindCase{FileErrorKind::Generic,
                 "An unknown error occurred while accessing /cfg/a.ampcfg."},
        KindCase{FileErrorKind::FileNotFound, "/cfg/a.ampcfg was not found."},
        KindCase{FileErrorKind::BadPath, "/cfg/a.ampcfg contains an incorrect path."},
        KindCase{FileErrorKind::TooManyOpenFiles,
                 "Could not open /cfg/a.ampcfg because there are too many open files."},
        KindCase{FileErrorKind::AccessDenied, "Access to /cfg/a.ampcfg was denied."},
        KindCase{FileErrorKind::InvalidFile,
                 "An incorrect file handle was associated with /cfg/a.ampcfg."},
        KindCase{FileErrorKind::RemoveCurrentDir,
                 "Could not remove /cfg/a.ampcfg because it is the current directory."},
        KindCase{FileErrorKind::DirectoryFull,
                 "Could not create /cfg/a.ampcfg because the directory is full."},
        KindCase{FileErrorKind::BadSeek, "Seek failed on /cfg/a.ampcfg"},
        KindCase{FileErrorKind::HardIO,
                 "Encountered a hardware I/O error while accessing /cfg/a.ampcfg."},
        KindCase{FileErrorKind::SharingViolation,
                 "Encountered a sharing violation while accessing /cfg/a.ampcfg."},
        KindCase{FileErrorKind::LockViolation,
                 "Encountered a locking violation while accessing /cfg/a.ampcfg."},
        KindCase{FileErrorKind::DiskFull, "Disk full while accessing /cfg/a.ampcfg."},
        KindCase{FileErrorKind::EndOfFile, "Attempted to access /cfg/a.ampcfg past its end."},
        KindCase{FileErrorKind::NotRegularFile, "/cfg/a.ampcfg is not a regular file."},
        KindCase{FileErrorKind::TooLarge,
                 "/cfg/a.ampcfg is too large to be a configuration file."}));

TEST(Describe, NamesAnEmptyPathAnUnnamedFile) {
    EXPECT_EQ(DescribeFileError({FileErrorKind::FileNotFound, ERROR_FILE_NOT_FOUND, ""}),
              "an unnamed file was not found.");
}

// The detail must stay on one line of the log, so a line break in a file name may not reach it.
// Each \n or \r becomes one blank: "lines\r.ampcfg" turns into "lines .ampcfg".
TEST(Describe, ShowsLineBreaksInThePathAsBlanks) {
    EXPECT_EQ(DescribeFileError({FileErrorKind::AccessDenied, 5, "/cfg/two\nlines\r.ampcfg"}),
              "Access to /cfg/two lines .ampcfg was denied.");
}

TEST(Describe, CutsTo255BytesWithoutSplittingACharacter) {
    // The path is 301 bytes, and "Access to " adds 10 in front, so the cut at 255 falls inside the
    // path and the rest of the sentence is lost.
    const std::string longPath = "/" + std::string(300, 'a');
    EXPECT_EQ(DescribeFileError({FileErrorKind::AccessDenied, 5, longPath}),
              ("Access to " + longPath).substr(0, 255));

    // "ä" is two bytes; after "//" the one that would straddle the cut is left out whole.
    std::string umlauts = "//";
    // Two slashes followed by two-byte characters put the start of each character at an even
    // offset. The text for FileNotFound begins with the path, so offsets in the message are the
    // same: the character at 254 and 255 would be halved by a cut at 255, and 254 bytes remain.
    while (umlauts.size() < 300) {
        umlauts += "\xC3\xA4";
    }
    const std::string cut = DescribeFileError({FileErrorKind::FileNotFound, 2, umlauts});
    EXPECT_EQ(cut, umlauts.substr(0, 255 - 1));
}

// If the path were used as part of a printf format, %s and %n would be taken as conversions and
// read arguments that do not exist. It has to be inserted as plain text.
TEST(DetailLine, TakesPercentSequencesInThePathLiterally) {
    const FileError error{FileErrorKind::FileNotFound, ERROR_FILE_NOT_FOUND, "/cfg/%s%n%d.ampcfg"};
    EXPECT_EQ(FormatDetailLine(LOAD_OPEN_MESSAGE, error),
              "  Unable to open file: /cfg/%s%n%d.ampcfg was not found.");
}

// One and the same error goes through four messages, so only the words before the colon may
// differ. ERROR_CODE_NONE does not show up in the line.
TEST(DetailLine, EachStepHasItsMessage) {
    const FileError error{FileErrorKind::DiskFull, ERROR_CODE_NONE, "/cfg/a.ampcfg"};
    EXPECT_EQ(FormatDetailLine(LOAD_READ_MESSAGE, error),
              "  Unable to read configuration: Disk full while accessing /cfg/a.ampcfg.");
    EXPECT_EQ(FormatDetailLine(CLOSE_MESSAGE, error),
              "  Unable to close file: Disk full while accessing /cfg/a.ampcfg.");
    EXPECT_EQ(FormatDetailLine(SAVE_CREATE_MESSAGE, error),
              "  Unable to create file: Disk full while accessing /cfg/a.ampcfg.");
    EXPECT_EQ(FormatDetailLine(SAVE_WRITE_MESSAGE, error),
              "  Unable to save configuration: Disk full while accessing /cfg/a.ampcfg.");
}

// Pairs an errno value with the kind it must become; the expected code is not stored here but
// worked out in the test.
struct ErrnoCase {
    int errnoValue;
    FileErrorKind kind;
};

void PrintTo(const ErrnoCase& c, std::ostream* os) {
    *os << "errno " << c.errnoValue;
}

class ErrnoKinds : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoKinds, MapToTheirKind) {
    // The code is compared with ErrorFromErrno and not with a literal, so the two functions must
    // agree on each errno. The mapping to codes itself is not pinned down here.
    const FileError error = FileErrorFromErrno(GetParam().errnoValue, "/x");
    EXPECT_EQ(error.kind, GetParam().kind);
    EXPECT_EQ(error.code, ErrorFromErrno(GetParam().errnoValue));
    EXPECT_EQ(error.path, "/x");
}

// Several errnos share a kind: a read-only file system or a directory in place of a file counts as
// denied access, and a used-up quota as a full disk. EFBIG has no kind of its own and falls to
// Generic, which is why a save stopped by the file size limit speaks of an unknown error.
INSTANTIATE_TEST_SUITE_P(Errnos, ErrnoKinds,
                         ::testing::Values(ErrnoCase{ENOENT, FileErrorKind::FileNotFound},
                                           ErrnoCase{EACCES, FileErrorKind::AccessDenied},
                                           ErrnoCase{EPERM, FileErrorKind::AccessDenied},
                                           ErrnoCase{EROFS, FileErrorKind::AccessDenied},
                                           ErrnoCase{EISDIR, FileErrorKind::AccessDenied},
                                           ErrnoCase{ENOSPC, FileErrorKind::DiskFull},
                                           ErrnoCase{EDQUOT, FileErrorKind::DiskFull},
                                           ErrnoCase{EMFILE, FileErrorKind::TooManyOpenFiles},
                                           ErrnoCase{ENFILE, FileErrorKind::TooManyOpenFiles},
                                           ErrnoCase{ENAMETOOLONG, FileErrorKind::BadPath},
                                           ErrnoCase{ENOTDIR, FileErrorKind::BadPath},
                                           ErrnoCase{EIO, FileErrorKind::HardIO},
                                           ErrnoCase{EFBIG, FileErrorKind::Generic},
                                           ErrnoCase{EINVAL, FileErrorKind::Generic}));

// The counterpart of ErrnoCase for codes that are already in the system's own numbering.
struct SystemCodeCase {
    ErrorCode code;
    FileErrorKind kind;
};

void PrintTo(const SystemCodeCase& c, std::ostream* os) {
    *os << "code " << c.code;
}

class SystemCodeKinds : public ::testing::TestWithParam<SystemCodeCase> {};

// The Windows build's file steps: the system's code goes to the log unchanged.
TEST_P(SystemCodeKinds, MapToTheirKindKeepingTheCode) {
    // Unlike FileErrorFromErrno, this takes a code that needs no conversion, so the same number
    // must come out again, even where the kind is only Generic.
    const FileError error = FileErrorFromSystem(GetParam().code, "C:\\x");
    EXPECT_EQ(error.kind, GetParam().kind);
    EXPECT_EQ(error.code, GetParam().code);
    EXPECT_EQ(error.path, "C:\\x");
}

// A missing folder and a missing file share one kind, while a malformed path name has its own. The
// last row shows that a code without a matching kind becomes Generic and still keeps its number,
// here 1234.
INSTANTIATE_TEST_SUITE_P(
    Codes, SystemCodeKinds,
    ::testing::Values(SystemCodeCase{ERROR_FILE_NOT_FOUND, FileErrorKind::FileNotFound},
                      SystemCodeCase{ERROR_PATH_NOT_FOUND, FileErrorKind::FileNotFound},
                      SystemCodeCase{ERROR_ACCESS_DENIED, FileErrorKind::AccessDenied},
                      SystemCodeCase{ERROR_SHARING_VIOLATION, FileErrorKind::SharingViolation},
                      SystemCodeCase{ERROR_LOCK_VIOLATION, FileErrorKind::LockViolation},
                      SystemCodeCase{ERROR_DISK_FULL, FileErrorKind::DiskFull},
                      SystemCodeCase{ERROR_BAD_PATHNAME, FileErrorKind::BadPath},
                      SystemCodeCase{ERROR_GEN_FAILURE, FileErrorKind::Generic},
                      SystemCodeCase{1234, FileErrorKind::Generic}));

}  // namespace
}  // namespace zell
