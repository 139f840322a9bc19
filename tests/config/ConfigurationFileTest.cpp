// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "ConfigurationFile.h"
#include "ErrorCodes.h"
#include "OperationLog.h"

namespace zell {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A fresh directory for the test's files, removed afterwards.
class TempDirectory {
public:
    // mkdtemp writes the unique name over the X's in place, which is why it gets a mutable string.
    // If it fails, the constructor throws and the destructor does not run, so there is no folder
    // to clean up.
    TempDirectory() {
        std::string pattern = (fs::temp_directory_path() / "zellconfig-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        path_ = pattern;
    }
    // A test may have taken write permission away from the folder, and its entries could then not
    // be deleted, so the owner's rights come back first. The error_code overloads keep a failed
    // cleanup from throwing out of the destructor.
    ~TempDirectory() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const fs::path& Path() const { return path_; }

    // Lists whatever is in the folder, so a temporary file left behind by a save shows up.
    // Directory iteration has no fixed order; sorting makes the result comparable.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

// The stream buffer iterators copy the bytes raw, without skipping whitespace. A file that cannot
// be opened reads as empty, just like a file of no bytes.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    // An existing file is emptied first, and an empty `bytes` leaves a file of length zero. The
    // stream closes at the end of the function, so the content is there for whoever opens the file
    // next.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Two well-formed records (type, length, value) that differ from a fresh save already in the third
// byte, 00 against e8, so a test can tell kept content from replaced content.
const Bytes OLD_CONTENT = FromHex("20 01 00 21 01 00");

// Puts all fields of an outcome into one string, so that a single comparison checks them together
// and a mismatch prints the whole outcome.
std::string Describe(const FileOutcome& o) {
    return std::string(o.ok ? "ok" : "failed") + " step=" + o.stepName + " detail=[" +
           o.detailLine + "] code=" + std::to_string(o.code);
}

// A configured amplifier and a folder to save to and load from.
class FileFixture : public ::testing::Test {
protected:
    ConfiguredAmplifier connected;
    TempDirectory folder;
    // Built from `folder`, so it must stay declared after it: members are initialized in the order
    // of declaration.
    std::string target = folder.File("amp.ampcfg");

    // Each test gets a new fixture object, so the amplifier's state, its trace and the folder
    // start afresh; only what a test does itself comes before its first exchange.
    FileOutcome Save(const std::string& path, bool factoryFile = false) {
        return SaveConfiguration(connected.session.get(), path, factoryFile, 9, {});
    }
    FileOutcome Load(const std::string& path) {
        return LoadConfiguration(connected.session.get(), path, {}, {});
    }
};

using SaveConfigurationFile = FileFixture;

TEST_F(SaveConfigurationFile, WritesTheCaptureAndReplacesAnExistingFile) {
    // Old content is put there first, so the byte comparison below also proves that nothing of it
    // remains.
    WriteFile(target, OLD_CONTENT);

    const FileOutcome outcome = Save(target);

    EXPECT_EQ(Describe(outcome), "ok step=GenericGetReport detail=[] code=0");
    EXPECT_EQ(ReadFile(target), FromHexRecords(CONFIGURED_FILE_RECORDS));
    // A single name means that the save left no helper file next to the target.
    EXPECT_EQ(folder.Names(), Lines{"amp.ampcfg"});
}

TEST_F(SaveConfigurationFile, FactoryFileHoldsTheFactoryRecords) {
    EXPECT_TRUE(Save(target, true).ok);
    // The ordinary file of the same amplifier is 246 bytes in 53 records, so the factory file is
    // 144 bytes longer.
    EXPECT_EQ(ReadFile(target).size(), 390u);
}

TEST_F(SaveConfigurationFile, NewFileGetsTheUsualModeAndAnExistingOneKeepsItsOwn) {
    // The umask belongs to the whole process, so it is set to a known value here and put back at
    // the end. With 022 a new file created with 0666 ends up as 0644.
    const mode_t previous = ::umask(022);
    EXPECT_TRUE(Save(target).ok);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and keeps the permission bits along with
    // set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    ::chmod(target.c_str(), 0600);
    EXPECT_TRUE(Save(target).ok);
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // A save that put a newly created file in place without taking over the old mode would give
    // 0644 here, since the umask is still 022.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ::umask(previous);
}

// Renaming a new file onto the link's own path would turn the link into a regular file and leave
// real.ampcfg with its old content. Both are checked: the link is still a link, and the file
// behind it has the new records.
TEST_F(SaveConfigurationFile, ThroughASymbolicLinkWritesTheFileItPointsTo) {
    const std::string real = folder.File("real.ampcfg");
    WriteFile(real, OLD_CONTENT);
    fs::create_symlink(real, target);

    EXPECT_TRUE(Save(target).ok);

    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(ReadFile(real), FromHexRecords(CONFIGURED_FILE_RECORDS));
}

class SaveFailingExchange : public FileFixture, public ::testing::WithParamInterface<int> {};

// Record 10 is a selector write: it is reported as GenericGetReport as well.
TEST_P(SaveFailingExchange, LeavesTheExistingFileAndNoLeftovers) {
    WriteFile(target, OLD_CONTENT);
    // The failure is set up after the old file is written and before the save, so the save is
    // interrupted at the chosen exchange while there is something to lose.
    connected.amp.FailAt(GetParam(), ERROR_DEVICE_NOT_CONNECTED);

    const FileOutcome outcome = Save(target);

    EXPECT_EQ(Describe(outcome), "failed step=GenericGetReport detail=[] code=1167");
    // Callers can also pick up the failure from the last error, so it must still be set once the
    // save has done its cleanup.
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(ReadFile(target), OLD_CONTENT);
    EXPECT_EQ(folder.Names(), Lines{"amp.ampcfg"});
}

// CONFIGURED_FILE_RECORDS has 53 entries, so the values cover the first record, a selector in
// between, and the last one, when nearly the whole file has been captured.
INSTANTIATE_TEST_SUITE_P(Exchanges, SaveFailingExchange, ::testing::Values(1, 10, 53));

// With no earlier file at the target, a failed save must leave the folder empty: neither an empty
// target nor a partly written helper file may stay.
TEST_F(SaveConfigurationFile, FailedFirstExchangeLeavesNoFileBehind) {
    connected.amp.FailAt(1);
    EXPECT_FALSE(Save(target).ok);
    EXPECT_TRUE(folder.Names().empty());
}

struct RefusedTargetCase {
    std::string name;
    std::string detail;  // %P: the target's path
    ErrorCode code;
};

void PrintTo(const RefusedTargetCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveRefusedTarget : public FileFixture,
                          public ::testing::WithParamInterface<RefusedTargetCase> {};

// Replaces the first %P only and does not scan the inserted path again, so percent signs in a path
// do no harm. A text without %P comes back unchanged, which the EmptyPath case relies on.
std::string WithPath(std::string text, const std::string& path) {
    const std::size_t at = text.find("%P");
    return at == std::string::npos ? text : text.replace(at, 2, path);
}

// Nothing is created, and what stands at the target stays what it is.
TEST_P(SaveRefusedTarget, FailsAtOpenAndChangesNothing) {
    // The case name selects what is set up at the target, so names here and in the table below
    // must match; an unknown name would save to a plain free path and succeed.
    const RefusedTargetCase& c = GetParam();
    std::string path = target;
    if (c.name == "MissingFolder") {
        path = folder.File("missing/amp.ampcfg");
    } else if (c.name == "Fifo") {
        ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    } else if (c.name == "Directory") {
        fs::create_directory(target);
    } else if (c.name == "EmptyPath") {
        path = "";
    }
    // Taken after the setup, so the FIFO or directory made for the case counts as part of the
    // state that must not change.
    const Lines before = folder.Names();

    const FileOutcome outcome = Save(path);

    EXPECT_EQ(Describe(outcome), "failed step=Open detail=[" + WithPath(c.detail, path) +
                                     "] code=" + std::to_string(c.code));
    EXPECT_EQ(folder.Names(), before);
    // An empty trace shows that the target is checked before the first exchange, so a bad path
    // costs no traffic to the amplifier.
    EXPECT_TRUE(connected.Trace().empty());
    if (c.name == "Fifo") {
        // A plain blocking open of a FIFO for writing waits until a reader appears. The save has
        // to recognize it without waiting, or this test would hang.
        EXPECT_TRUE(fs::is_fifo(target));
    }
}

// A missing folder is reported as a missing file, with the full path in the text. The empty path
// has its own wording and ERROR_PATH_NOT_FOUND instead.
INSTANTIATE_TEST_SUITE_P(
    Targets, SaveRefusedTarget,
    ::testing::Values(
        RefusedTargetCase{"MissingFolder", "  Unable to create file: %P was not found.",
                          ERROR_FILE_NOT_FOUND},
        RefusedTargetCase{"Fifo", "  Unable to create file: %P is not a regular file.",
                          ERROR_OPEN_FAILED},
        RefusedTargetCase{"Directory", "  Unable to create file: Access to %P was denied.",
                          ERROR_ACCESS_DENIED},
        RefusedTargetCase{"EmptyPath", "  Unable to create file: an unnamed file was not found.",
                          ERROR_PATH_NOT_FOUND}),
    [](const auto& info) { return info.param.name; });

// The checks run in a forked child (the process limits and identities below must not reach
// the other tests); the child exits 0 when the outcome is the expected one.
void ExpectOutcomeInChild(const FileOutcome& outcome, const std::string& expected) {
    const std::string got = Describe(outcome);
    if (got != expected) {
        std::cerr << "got      " << got << "\nexpected " << expected << std::endl;
        std::_Exit(1);
    }
    std::_Exit(0);
}

using SaveConfigurationFileDeathTest = FileFixture;

// A folder the user may not write to: as root, permissions do not apply, so the child gives
// up root first.
TEST_F(SaveConfigurationFileDeathTest, FolderWithoutWriteAccessFailsAtOpen) {
    // mkdtemp creates the folder with mode 0700, so it is opened to 0755 to let the child reach
    // the target after it has changed its identity.
    WriteFile(target, OLD_CONTENT);
    ::chmod(folder.Path().c_str(), 0755);
    const std::string expected = "failed step=Open detail=[  Unable to create file: Access to " +
                                 target + " was denied.] code=5";
    // The group is given up before the user, because setgid needs the privilege that setuid takes
    // away. Started as root, the child no longer owns the folder and its chmod has no effect, but
    // 0755 already denies it writing; started as an ordinary user, it needs the 0555. Exit code 2
    // marks a failed change of identity, 1 a wrong outcome.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::_Exit(2);
            }
            ::chmod(folder.Path().c_str(), 0555);
            ExpectOutcomeInChild(Save(target), expected);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(target), OLD_CONTENT);
    EXPECT_EQ(folder.Names(), Lines{"amp.ampcfg"});
}

// Lowers the hard limit as well as the soft one, and an unprivileged process cannot raise that
// again, so this may be called only in a child.
void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

struct FullDiskCase {
    std::string name;
    rlim_t limit;  // bytes the child may write to a file
    std::string detail;
    ErrorCode code;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFullDiskDeathTest : public FileFixture,
                              public ::testing::WithParamInterface<FullDiskCase> {};

// A file size limit makes the kernel refuse writes for real: a record cut by the limit is a
// short write (disk full, no system code); a record that starts at the limit fails with EFBIG.
TEST_P(SaveFullDiskDeathTest, FailsAtWriteAndLeavesTheExistingFile) {
    const FullDiskCase& c = GetParam();
    // Written by the parent, before any limit applies; the limit is set in the child alone.
    WriteFile(target, OLD_CONTENT);
    const std::string expected = "failed step=Write detail=[" + WithPath(c.detail, target) +
                                 "] code=" + std::to_string(c.code);
    // By default SIGXFSZ kills a process that writes past its file size limit. Ignoring it makes
    // write return an error instead, which the save can then report.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            LimitFileSize(c.limit);
            ExpectOutcomeInChild(Save(target), expected);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(target), OLD_CONTENT);
    EXPECT_EQ(folder.Names(), Lines{"amp.ampcfg"});
}

// With a limit of 9 the first three records fit exactly and the fourth finds no room at all, so
// the system supplies an error code; with 10 one byte of it still fits, and there is no code to
// report.
INSTANTIATE_TEST_SUITE_P(
    Limits, SaveFullDiskDeathTest,
    ::testing::Values(
        // The first records are 3 bytes each: 10 bytes cut the fourth one.
        FullDiskCase{"ShortWrite", 10,
                     "  Unable to save configuration: Disk full while accessing %P.",
                     ERROR_CODE_NONE},
        FullDiskCase{"FileSizeLimit", 9,
                     "  Unable to save configuration: An unknown error occurred while "
                     "accessing %P.",
                     ERROR_FILE_TOO_LARGE}),
    [](const auto& info) { return info.param.name; });

using LoadConfigurationFile = FileFixture;

TEST_F(LoadConfigurationFile, RestoresASavedConfiguration) {
    // The factory file is used because the whole state is compared below, including values that
    // the ordinary file does not hold, such as the factory equalizer.
    ASSERT_TRUE(Save(target, true).ok);
    // This is a copy, so resetting the amplifier in the next line does not touch it. The trace is
    // cleared afterwards, so that the count of 74 covers the load alone and not the save.
    const sim::AmpState saved = connected.amp.State();
    connected.amp.State() = sim::FactoryDefaults(connected.amp.Variant());
    connected.amp.ClearTrace();

    const FileOutcome outcome = Load(target);

    EXPECT_EQ(Describe(outcome), "ok step=GenericSetReport detail=[] code=0");
    EXPECT_EQ(connected.amp.State(), saved);
    EXPECT_EQ(connected.Trace().size(), 74u);
}

// No records means no work: the outcome still names the step in which records would have been
// sent, and no exchange takes place.
TEST_F(LoadConfigurationFile, EmptyFileIsASuccessWithNothingSent) {
    WriteFile(target, {});
    EXPECT_EQ(Describe(Load(target)), "ok step=GenericSetReport detail=[] code=0");
    EXPECT_TRUE(connected.Trace().empty());
}

struct LoadCase {
    std::string name;
    std::string step;
    std::string detail;  // %P: the path's full form
    ErrorCode code;
    Lines trace;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadFailure : public FileFixture, public ::testing::WithParamInterface<LoadCase> {
protected:
    // Puts what the case needs at a path and returns it.
    std::string Prepare(const std::string& name) {
        // The first three names return a path at which nothing is created. The process id in the
        // relative name makes it unlikely that such a file exists in the current directory.
        if (name == "Missing") {
            return target;
        }
        if (name == "PercentSequencesInPath") {
            return folder.File("%s%n.ampcfg");
        }
        if (name == "RelativePath") {
            return "zellconfig-missing-" + std::to_string(::getpid()) + ".ampcfg";
        }
        if (name == "Fifo") {
            ::mkfifo(target.c_str(), 0600);
        } else if (name == "Directory") {
            fs::create_directory(target);
        } else if (name == "OneByteTooLarge") {
            // The two size cases sit on either side of the limit. One byte more is refused while
            // reading; exactly the limit is read, and its zero bytes are then refused as records,
            // with nothing sent.
            WriteFile(target, Bytes(LOAD_SIZE_LIMIT + 1, 0x20));
        } else if (name == "LargestAccepted") {
            WriteFile(target, Bytes(LOAD_SIZE_LIMIT, 0));
        } else if (name == "BadRecordInTheMiddle") {
            // Four records, of which the third, type 1f, is refused. The first two have been sent
            // by then, so a load is not undone on failure, and the fourth is not sent.
            WriteFile(target, FromHex("20 01 05 21 01 01 1f 01 00 22 01 01"));
        } else if (name == "EmptyRecord") {
            // The second record has length 0. The load stops there, with another code than for an
            // unknown type, after sending only the first record.
            WriteFile(target, FromHex("20 01 05 21 00 22 01 01"));
        }
        return target;
    }
};

TEST_P(LoadFailure, ReportsTheStepAndSendsNothingAfterIt) {
    const LoadCase& c = GetParam();
    const std::string path = Prepare(c.name);

    const FileOutcome outcome = Load(path);

    // Messages show the full path, so the relative name is joined to the current directory; the
    // other cases pass their path as it is shown.
    const std::string shown =
        c.name == "RelativePath" ? (fs::current_path() / path).string() : path;
    EXPECT_EQ(Describe(outcome), "failed step=" + c.step + " detail=[" + WithPath(c.detail, shown) +
                                     "] code=" + std::to_string(c.code));
    EXPECT_EQ(GetLastError(), c.code);
    EXPECT_EQ(connected.Trace(), c.trace);
}

// A FIFO or a directory fails at Read here, while a save refuses the same targets at Open. The
// traces give record types in decimal: 20 in the file is "set 32", 21 is "set 33".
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
    [](const auto& info) { return info.param.name; });

TEST_F(LoadConfigurationFile, FailedExchangeStopsTheReplay) {
    WriteFile(target, FromHex("20 01 05 21 01 01 22 01 02"));
    // The second exchange fails with code 31. It still appears in the trace, marked with its
    // error, while the third record is missing because the load ended.
    connected.amp.FailAt(2, ERROR_GEN_FAILURE);

    EXPECT_EQ(Describe(Load(target)), "failed step=GenericSetReport detail=[] code=31");
    EXPECT_EQ(connected.Trace(), (Lines{"set 32 05", "set 33 01 error 31"}));
}

// The file is opened and read before the session is needed, so a null session shows up at the
// first record, with code 6, and not at Open.
TEST_F(LoadConfigurationFile, WithTheAmplifierGoneTheFirstRecordFails) {
    WriteFile(target, FromHex("20 01 05"));
    EXPECT_EQ(Describe(LoadConfiguration(nullptr, target, {}, {})),
              "failed step=GenericSetReport detail=[] code=6");
}

// A failure names its step and code and adds the detail on a line of its own. A success names
// neither, and its empty detail adds no line. Lines are separated by \r\n, with none after the
// last.
TEST(LogFileOutcome, WritesTheResultLineThenTheDetailLine) {
    OperationLog log;
    LogFileOutcome(
        log, LOAD_CONFIGURATION,
        {false, "Open", "  Unable to open file: /x was not found.", ERROR_FILE_NOT_FOUND});
    LogFileOutcome(log, SAVE_CONFIGURATION, {true, "GenericGetReport", "", ERROR_SUCCESS});

    EXPECT_EQ(log.Text(),
              "Load Configuration: Open failed: The system cannot find the file specified. (2)\r\n"
              "  Unable to open file: /x was not found.\r\n"
              "Save Configuration successful");
}

}  // namespace
}  // namespace zell
