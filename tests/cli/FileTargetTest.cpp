// SPDX-License-Identifier: GPL-3.0-or-later
// zellctl --file: verbs on a configuration file as on an amplifier, in-process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "CliTestSupport.h"
#include "SimProcess.h"
#include "config/FileUpdateLock.h"

namespace zell::cli {
namespace {

namespace fs = std::filesystem;

// An amplifier of each model to make files with, and a private folder for them.
class FileTarget : public ::testing::Test {
protected:
    // The simulator counts the master volume in half decibels, so -30 is -15 dB. Moving it off its
    // initial value here gives every file saved from hid-usb a level that the tests can recognise.
    FileTarget() {
        platform.Plug(withUsb, "hid-usb");
        platform.Plug(withoutUsb, "hid-plain");
        withUsb.State().masterVolume = -30;  // -15 dB
    }

    // Only builds the path and creates nothing, so tests also use it to name files that must not
    // exist yet.
    std::string File(const std::string& name) const { return dir.Path() + "/" + name; }

    // The file `amplifier` saves as `name`.
    std::string Saved(const std::string& name, const std::string& amplifier = "hid-usb") {
        // Goes through the save verb itself, so the tests start from bytes that zellctl wrote. Two
        // amplifiers are plugged in, hence the explicit --device. The check below is an EXPECT
        // because a fatal ASSERT cannot be used in a function that returns a value; after a failed
        // save the path is still returned.
        const Outcome o = Zellctl(platform, {"--device", amplifier, "save", File(name)});
        EXPECT_EQ(o.code, 0) << o.err;
        return File(name);
    }

    // Lists everything in the folder, so a temporary or lock file left beside the configuration
    // shows up as an extra name. Directory iteration has no defined order, and sorting makes the
    // result comparable.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before the platform they are plugged into, so they are destroyed after it. Tests
    // change their State() between saves to get files that differ.
    sim::SimulatedAmplifier withUsb{Model(0x10C2)};
    sim::SimulatedAmplifier withoutUsb{Model(0x10C1)};
    sim::InProcessHidPlatform platform;
    testproc::TempDir dir;
};

// Calls RunZellctl directly because it needs its own environment, one that counts the pauses asked
// for.
TEST_F(FileTarget, SetRewritesTheFileAndTouchesNoAmplifier) {
    const std::string site = Saved("site.ampcfg");
    // A record is a report number, a payload length and the payload. The first record is 0x20,
    // 0x01, level, which puts the level at index 2. -20 dB is -40 half decibels, or 0xD8 as a
    // signed byte.
    Bytes expected = ReadBytes(site);
    ASSERT_EQ(expected[0], 0x20);  // the master volume's record
    expected[2] = 0xD8;            // -20 dB
    // The save above read its settings from this amplifier; without clearing, that traffic would
    // fail the empty-trace check at the end.
    withUsb.ClearTrace();
    int pauses = 0;
    CliEnvironment environment;
    // The comma operator counts the call and then returns true, without sleeping.
    environment.pause = [&pauses](std::chrono::milliseconds) { return ++pauses, true; };
    std::ostringstream out;
    std::ostringstream err;

    const int code =
        RunZellctl(std::vector<std::string>{"--file", site, "set", "master-volume", "-20"},
                   platform, out, err, environment);

    EXPECT_EQ(code, 0) << err.str();
    // Joining both streams checks in one step that a successful set prints nothing on either.
    EXPECT_EQ(out.str() + err.str(), "");
    EXPECT_EQ(ReadBytes(site), expected);
    EXPECT_EQ(Names(), std::vector<std::string>{"site.ampcfg"});
    // Pauses are for a real amplifier's benefit; a load to one asks for 100 ms per record, a file
    // for none.
    EXPECT_EQ(pauses, 0);
    EXPECT_TRUE(withUsb.Trace().empty());
}

TEST_F(FileTarget, ShowAndDiffReadTheFile) {
    const std::string site = Saved("site.ampcfg");
    // Changed between the two saves, so the files differ in this one setting: -15 dB in site, 0 dB
    // in other.
    withUsb.State().masterVolume = 0;
    const std::string other = Saved("other.ampcfg");

    const Outcome show = Zellctl(platform, {"--file", site, "show"});
    const Outcome diff = Zellctl(platform, {"--file", site, "diff", other});

    EXPECT_EQ(show.code, 0) << show.err;
    EXPECT_NE(show.out.find("model: with USB input\n"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("master-volume: -15.0 dB\n"), std::string::npos) << show.out;
    // Exit code 1 here means that differences were found, not that diff failed. The line reads
    // from the argument's value to the target's: other holds +0.0 dB, and site, given with --file,
    // holds -15.0 dB.
    EXPECT_EQ(diff.code, 1) << diff.err;
    EXPECT_EQ(diff.out, "master-volume: +0.0 dB \u2192 -15.0 dB\n");
}

// Verbs that change nothing leave the file alone, date included.
TEST_F(FileTarget, VerbsThatChangeNothingDoNotRewrite) {
    const std::string site = Saved("site.ampcfg");
    // A full day back, so that any rewrite gives a clearly different date even where file times
    // are coarse.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(site, old);
    const Bytes before = ReadBytes(site);

    // The set repeats the -15 dB that the file already holds, so it counts as no change. The diff
    // compares the file with itself and therefore exits with 0. The save writes to another path,
    // leaving its source alone.
    for (const std::vector<std::string>& verb :
         {std::vector<std::string>{"show", "--mic", "--network"},
          std::vector<std::string>{"diff", site}, std::vector<std::string>{"eq-response"},
          std::vector<std::string>{"get", "32", "1"},
          std::vector<std::string>{"set", "master-volume", "-15"},
          std::vector<std::string>{"save", File("copy.ampcfg")}}) {
        std::vector<std::string> args{"--file", site};
        args.insert(args.end(), verb.begin(), verb.end());
        const Outcome o = Zellctl(platform, args);
        EXPECT_EQ(o.code, 0) << verb.front() << ": " << o.err;
        EXPECT_EQ(fs::last_write_time(site), old) << verb.front();
    }
    EXPECT_EQ(ReadBytes(site), before);
    // Saving from a file target gives the same bytes as the file it was opened from.
    EXPECT_EQ(ReadBytes(File("copy.ampcfg")), before);
}

// A file holding a record a save does not write (a FactoryMute record after an amplifier's
// records) keeps it through every verb that changes nothing; a change rewrites the file as a
// save writes it, and zellctl names what went.
TEST_F(FileTarget, AChangeNamesTheSettingsTheSaveDrops) {
    const std::string plainFile = Saved("plain.ampcfg");
    Bytes content = ReadBytes(plainFile);
    // Report 0x23 with a payload length of 2 and two payload bytes. It is a complete record, so
    // the file stays well formed when this is appended.
    const Bytes factoryMute{0x23, 0x02, 0x01, 0x00};
    content.insert(content.end(), factoryMute.begin(), factoryMute.end());
    const std::string site = File("site.ampcfg");
    WriteBytes(site, content);

    // Neither verb changes a setting: show reads, and the set writes the level already there. The
    // file is not rewritten, so the extra record survives and there is nothing to warn about.
    for (const std::vector<std::string>& verb :
         {std::vector<std::string>{"show"},
          std::vector<std::string>{"set", "master-volume", "-15"}}) {
        std::vector<std::string> args{"--file", site};
        args.insert(args.end(), verb.begin(), verb.end());
        const Outcome o = Zellctl(platform, args);
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_EQ(o.err, "") << verb.front();
        EXPECT_EQ(ReadBytes(site), content) << verb.front();
    }

    // -15 to -20 dB is a real change, which makes zellctl write the whole file anew.
    const Outcome changed = Zellctl(platform, {"--file", site, "set", "master-volume", "-20"});

    EXPECT_EQ(changed.code, 0) << changed.err;
    // The dropped setting is reported on standard error while the exit code stays 0. Report 35 is
    // 0x23, the record appended above.
    EXPECT_EQ(changed.err, "zellctl: " + site +
                               " was saved without these settings of the file, which a save does "
                               "not keep: FactoryMute (report 35)\n");
    // Built from the file without the extra record: the result must be a plain save with the new
    // level and nothing else.
    Bytes expected = ReadBytes(plainFile);
    expected[2] = 0xD8;  // -20 dB
    EXPECT_EQ(ReadBytes(site), expected);
}

// Two runs on one file at once, each changing its own setting: the second must change the file
// the first saved, not the one both read, or the first one's change is lost.
TEST_F(FileTarget, TwoRunsOnOneFileTakeTurns) {
    const std::string site = Saved("site.ampcfg");
    // Each round uses a new level for both settings, so a lost change shows as the previous
    // round's value. In round 5, for example, one of them would still read -4.0 dB instead of -5.0
    // dB.
    for (int round = 1; round <= 20; ++round) {
        const std::string level = "-" + std::to_string(round);
        // Each outcome is written by one thread and read after the join, so the two need no lock
        // of their own.
        Outcome master;
        Outcome analog;
        std::thread other([&] {
            master = Zellctl(platform, {"--file", site, "set", "master-volume", level});
        });
        analog = Zellctl(platform, {"--file", site, "set", "input", "analog", level});
        // Must come before the ASSERTs: a failing one returns from the test, and destroying a
        // thread that is still joinable ends the whole process.
        other.join();
        ASSERT_EQ(master.code, 0) << master.err;
        ASSERT_EQ(analog.code, 0) << analog.err;

        const Outcome shown = Zellctl(platform, {"--file", site, "show"});
        // The line end is part of the search text, and the setting's name precedes the level, so
        // the match covers the complete value.
        const std::string db = level + ".0 dB\n";
        ASSERT_NE(shown.out.find("master-volume: " + db), std::string::npos)
            << "round " << round << ":\n"
            << shown.out;
        ASSERT_NE(shown.out.find("input analog: " + db), std::string::npos)
            << "round " << round << ":\n"
            << shown.out;
    }
}

// The test holds the lock itself, standing in for the other program, while the run waits in vain.
TEST_F(FileTarget, ARunWaitsForAnotherChangingTheFileThenGivesUp) {
    const std::string site = Saved("site.ampcfg");
    const Bytes before = ReadBytes(site);
    ErrorCode failure = ERROR_GEN_FAILURE;
    // With a wait of 0 ms the lock is either had at once or not at all; nothing else uses this new
    // file, so it must be had.
    FileUpdateLock held =
        FileUpdateLock::Acquire(site, std::chrono::milliseconds(0), nullptr, failure);
    ASSERT_TRUE(held.Held());
    CliEnvironment environment;
    // Kept short because the run is meant to use up the whole wait before it gives up.
    environment.fileLockWait = std::chrono::milliseconds(50);
    std::ostringstream out;
    std::ostringstream err;

    const int code =
        RunZellctl(std::vector<std::string>{"--file", site, "set", "master-volume", "-20"},
                   platform, out, err, environment);
    // Replaces the lock with an empty one after the run has returned. Letting go any earlier could
    // let the run through and change the file.
    held = {};

    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.str(),
              "zellctl: " + site + " cannot be opened offline: another program is changing it.\n");
    EXPECT_EQ(ReadBytes(site), before);
}

// Anyone who may read the file may flock it: that is no longer the lock a run waits for.
TEST_F(FileTarget, AFlockOnTheFileItselfDoesNotHoldARun) {
    const std::string site = Saved("site.ampcfg");
    // An flock belongs to the open file description, not to the process. A run in this same
    // process that opened the file and locked it would therefore be held up by this descriptor, as
    // by another program's. Read access is enough for an exclusive flock.
    const int held = ::open(site.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // Runs while the flock is still held; closing the descriptor afterwards releases it.
    const Outcome o = Zellctl(platform, {"--file", site, "set", "master-volume", "-20"});
    ::close(held);

    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(ReadBytes(site)[2], 0xD8);  // -20 dB
}

// A load onto a file replaces its contents, so the result is compared byte for byte with the
// source.
TEST_F(FileTarget, LoadMakesTheFileTheOther) {
    const std::string site = Saved("site.ampcfg");
    withUsb.State().masterVolume = -10;
    // An equalizer entry with several values changes as well as the level, so the load has to
    // carry over more than the first record.
    withUsb.State().outputs[1].speakerEq[2] = {3, -8, 45, 12000};
    const std::string other = Saved("other.ampcfg");

    const Outcome o = Zellctl(platform, {"--file", site, "load", other});

    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(ReadBytes(site), ReadBytes(other));
}

// A load that fails midway would leave an amplifier half loaded; a file is left as it was.
TEST_F(FileTarget, AFailedVerbLeavesTheFileAsItWas) {
    const std::string site = Saved("site.ampcfg");
    const Bytes before = ReadBytes(site);
    withUsb.State().masterVolume = 0;
    Bytes broken = ReadBytes(Saved("other.ampcfg"));
    // The master volume's record at the start stays whole and holds 0 dB. A load that wrote
    // records to the file as it went would thus have changed site from -15 dB before reaching the
    // cut.
    broken.resize(20);  // cut inside a record
    WriteBytes(File("broken.ampcfg"), broken);

    const Outcome o = Zellctl(platform, {"--file", site, "load", File("broken.ampcfg")});

    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(ReadBytes(site), before);
}

// Here the target itself is damaged, so it is refused before the verb gets to change anything.
TEST_F(FileTarget, AMalformedFileIsRefusedAndLeftAsItWas) {
    Bytes content = ReadBytes(Saved("site.ampcfg"));
    // The file goes from 262 to 261 bytes. Its last record starts at offset 258 with two header
    // bytes and two payload bytes, so one payload byte is now missing, and the error names 258.
    content.resize(content.size() - 1);
    WriteBytes(File("site.ampcfg"), content);

    const Outcome o =
        Zellctl(platform, {"--file", File("site.ampcfg"), "set", "master-volume", "-20"});

    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, "zellctl: " + File("site.ampcfg") +
                         " cannot be opened offline: the record at offset 258 is malformed: "
                         "the record runs past the end of the file.\n"
                         "Load Configuration: GenericSetReport failed: The configuration data is "
                         "corrupt. (1610)\n");
    EXPECT_EQ(ReadBytes(File("site.ampcfg")), content);
    // The refused run also leaves no additional file in the folder.
    EXPECT_EQ(Names(), std::vector<std::string>{"site.ampcfg"});
}

// The model name is a factory setting: a factory file keeps it, an amplifier configuration file
// cannot, and saying so beats a success that a script would trust.
TEST_F(FileTarget, AFactorySettingIsKeptOnlyByAFactoryFile) {
    ASSERT_EQ(
        Zellctl(platform, {"--device", "hid-usb", "save", File("site.amfcfg"), "--factory"}).code,
        0);
    const std::string user = Saved("site.ampcfg");
    const Bytes userBefore = ReadBytes(user);
    const Bytes factoryBefore = ReadBytes(File("site.amfcfg"));

    // Both runs write the same four bytes, given in hex, to report 130; just the kind of file
    // differs.
    const Outcome onUser = Zellctl(platform, {"--file", user, "set", "130", "5a454c4c"});
    const Outcome onFactory =
        Zellctl(platform, {"--file", File("site.amfcfg"), "set", "130", "5a454c4c"});

    EXPECT_EQ(onUser.code, 1);
    EXPECT_EQ(onUser.err, "zellctl: " + user +
                              " is an amplifier configuration file, which holds no factory "
                              "settings; it was left as it was\n");
    EXPECT_EQ(ReadBytes(user), userBefore);
    EXPECT_EQ(onFactory.code, 0) << onFactory.err;
    EXPECT_NE(ReadBytes(File("site.amfcfg")), factoryBefore);
    // Reads the four bytes back in a separate run, which proves that they reached the file and not
    // merely the first run's memory.
    const Outcome name = Zellctl(platform, {"--file", File("site.amfcfg"), "get", "130", "4"});
    EXPECT_EQ(name.out, "5a454c4c\n");
}

// On an existing file, --model is a check and not a conversion. The file comes from the amplifier
// with the USB input, so naming the other model is an error even for show, which writes nothing.
TEST_F(FileTarget, ModelMustMatchTheFile) {
    const std::string site = Saved("site.ampcfg");

    const Outcome o = Zellctl(platform, {"--file", site, "--model", "no-usb", "show"});

    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, "zellctl: " + site +
                         " cannot be opened offline: it holds a configuration of the model with "
                         "the USB input, not of the model without the USB input.\n");
}

// The name labels the test and the model is the value of --model. They are separate because
// GoogleTest does not accept the hyphen of no-usb in a test name.
struct NewFileCase {
    const char* name;
    const char* model;
};

// GoogleTest finds this by argument type and prints the case by its name instead of its raw bytes.
void PrintTo(const NewFileCase& c, std::ostream* os) {
    *os << c.name;
}

class NewFile : public FileTarget, public ::testing::WithParamInterface<NewFileCase> {};

// reset --yes on a file that does not exist yet creates one with the factory defaults of the
// model, the same bytes that saving an amplifier of that model at its defaults gives.
TEST_P(NewFile, ResetCreatesAFileOfTheFactoryDefaults) {
    const NewFileCase& c = GetParam();
    // A new amplifier is needed because the fixture has already moved withUsb away from its
    // defaults. Converting to std::string compares the text of the model, not two pointers.
    sim::SimulatedAmplifier fresh{Model(std::string(c.model) == "usb" ? 0x10C2 : 0x10C1)};
    platform.Plug(fresh, "hid-fresh");
    const std::string reference = Saved("reference.ampcfg", "hid-fresh");

    const Outcome o =
        Zellctl(platform, {"--file", File("new.ampcfg"), "--model", c.model, "reset", "--yes"});

    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(ReadBytes(File("new.ampcfg")), ReadBytes(reference));
}

INSTANTIATE_TEST_SUITE_P(Models, NewFile,
                         ::testing::Values(NewFileCase{"WithUsb", "usb"},
                                           NewFileCase{"WithoutUsb", "no-usb"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Creating a file takes both a model and a verb that writes; each run here has one of the two.
TEST_F(FileTarget, AMissingFileIsCreatedOnlyWhenWrittenWithAModel) {
    const Outcome withoutModel =
        Zellctl(platform, {"--file", File("new.ampcfg"), "reset", "--yes"});
    const Outcome readOnly =
        Zellctl(platform, {"--file", File("new.ampcfg"), "--model", "usb", "show"});

    EXPECT_EQ(withoutModel.code, 1);
    EXPECT_NE(withoutModel.err.find("cannot be opened offline: the file cannot be read.\n"),
              std::string::npos)
        << withoutModel.err;
    // With a model given, show succeeds on a missing file, yet the folder must still be empty
    // afterwards.
    EXPECT_EQ(readOnly.code, 0) << readOnly.err;
    EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace zell::cli
