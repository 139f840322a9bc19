// SPDX-License-Identifier: GPL-3.0-or-later
// The zellctl program against a zell-ampsim process, as a person at a shell uses them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "CliTestSupport.h"
#include "MonitorProcess.h"
#include "SimProcess.h"
#include "device/UniqueFd.h"
#include "protocol/Reports.h"
#include "zell/BuildConfig.h"

namespace zell {
namespace {

using cli::Bytes;
using cli::ReadBytes;
using cli::WriteBytes;

using testproc::ProgramResult;
using testproc::SimProcess;
using testproc::TempDir;

// Starting the simulator is left to each test, since its options differ and some tests need none,
// or two. Every zellctl run is a process of its own, so what one run changes reaches the next only
// through the simulator or a file.
class ZellctlWithSimulator : public ::testing::Test {
protected:
    // A failed assertion in here ends this helper and not the calling test, which goes on with the
    // failure recorded.
    void Start(const std::vector<std::string>& args) {
        sim = std::make_unique<SimProcess>(dir.Path(), args);
        ASSERT_EQ(sim->FirstLine(), "sim:" + dir.Path() + "/amp.sock");
    }

    ProgramResult Zellctl(const std::vector<std::string>& args) {
        return testproc::RunProgram(ZELLCTL_PATH, args, Environment());
    }

    // English whatever language the machine running the tests speaks: the texts are compared.
    std::vector<std::string> Environment() const {
        // LC_ALL=C also overrides a LANGUAGE inherited from the machine, as the case
        // CLocaleIgnoresLanguage below shows.
        return {"ZELL_SIM_DIR=" + dir.Path(), "ZELL_DEVICE_BACKEND=sim", "LC_ALL=C"};
    }

    // Tests that read the trace must pass this path to the simulator with --trace. Without that
    // there is no file, and TraceFile returns an empty list.
    std::string TracePath() const { return dir.Path() + "/trace.log"; }

    // The simulator's trace file, each payload cut to its report's length ("set 32 d0").
    std::vector<std::string> TraceFile() const {
        std::vector<std::string> lines;
        std::ifstream file(TracePath());
        for (std::string line; std::getline(file, line);) {
            // A line has the fields direction, report id, payload, status and code. When the code
            // is missing, its extraction fails and the string stays empty, which does no harm
            // because it is used for errors alone.
            std::istringstream fields(line);
            std::string direction;
            std::string payload;
            std::string status;
            std::string code;
            int id = 0;
            fields >> direction >> id >> payload >> status >> code;
            // An id that is not in the report table gives null, and the payload is then kept
            // whole.
            const report::ReportInfo* info = report::FindReport(static_cast<std::uint8_t>(id));
            const std::size_t length = info != nullptr ? info->length : payload.size() / 2;
            // A byte is two hexadecimal digits, so report 32 with length 1 keeps two characters,
            // as in "set 32 d0". substr stops at the end of a shorter payload. A failed exchange
            // gets " error " and its code appended.
            lines.push_back(direction + ' ' + std::to_string(id) + ' ' +
                            payload.substr(0, 2 * length) +
                            (status == "error" ? " error " + code : ""));
        }
        return lines;
    }

    // Declared before `sim` so that it is destroyed after it: the process handle goes first, then
    // the folder its socket and trace are in.
    TempDir dir;
    // Null until Start is called.
    std::unique_ptr<SimProcess> sim;
};

TEST_F(ZellctlWithSimulator, ListPrintsPathIdsModelAndSerialNumber) {
    Start({"--serial", "ROOM-1"});
    char ids[16];
    // The vendor id comes from the build configuration, so the expected text is put together here.
    // Four digits, ":10c2" and the terminator take 10 of the 16 bytes.
    std::snprintf(ids, sizeof ids, "%04x:10c2", AMP_USB_VENDOR_ID);
    const ProgramResult r = Zellctl({"list"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, sim->FirstLine() + " " + ids + " with USB input serial ROOM-1\n");
    EXPECT_EQ(r.err, "");
}

// The second run names the device by the path the simulator printed, while the first finds it
// unaided. Four bytes are written and six read back; the two that were not written come back as
// zeros.
TEST_F(ZellctlWithSimulator, SetThenGetRoundTrips) {
    Start({});
    const ProgramResult set = Zellctl({"set", "130", "5a454c4c"});
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_EQ(set.out + set.err, "");
    const ProgramResult get = Zellctl({"--device", sim->FirstLine(), "get", "130", "6"});
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.out, "5a454c4c0000\n");
    EXPECT_EQ(get.err, "");
}

// Exchanges are counted from 1, and a plain `get` makes its read first, so that read is the one to
// fail. No code is given, and 1117 is reported.
TEST_F(ZellctlWithSimulator, DeviceFailurePrintsTheFailureLineAndExitsWith1) {
    Start({"--fail-at", "1"});
    const ProgramResult r = Zellctl({"get", "32", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "Get Report: GenericGetReport failed: The request could not be performed because "
              "of an I/O device error. (1117)\n");
}

// Result codes that wrap a system error are written as they are known, in hexadecimal.
TEST_F(ZellctlWithSimulator, FailAtTakesAHexadecimalCode) {
    // The part after the colon replaces the default code. It is printed as a signed 32-bit number:
    // 0x80070005 is 2147942405, and minus 4294967296 that gives -2147024891. The text is the one
    // of the wrapped system error 5.
    Start({"--fail-at", "1:0x80070005"});
    const ProgramResult r = Zellctl({"get", "32", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Get Report: GenericGetReport failed: Access is denied. (-2147024891)\n");
}

// Start is not called, so the folder has no socket. Finding nothing is a normal answer for `list`,
// but a failure for a command that needs an amplifier.
TEST_F(ZellctlWithSimulator, WithoutSimulatorListIsEmptyAndGetFails) {
    const ProgramResult list = Zellctl({"list"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "");
    const ProgramResult get = Zellctl({"get", "32", "1"});
    EXPECT_EQ(get.exitCode, 1);
    EXPECT_EQ(get.err.rfind("Get Report: FindHidDevice failed: ", 0), 0U) << get.err;
}

// `get` needs a report and a length. The missing length is found without an amplifier, and code 2
// keeps such mistakes apart from device failures, which exit with 1.
TEST_F(ZellctlWithSimulator, BadArgumentsExitWith2) {
    const ProgramResult r = Zellctl({"get", "32"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Usage: zellctl"), std::string::npos) << r.err;
}

// The opening rows are compared as one block, which fixes their order too. The volume shown is the
// simulator's starting value, code e8: -24 half-dB steps, or -12.0 dB.
TEST_F(ZellctlWithSimulator, ShowPrintsTextAndJson) {
    Start({"--model-name", "Lobby"});
    const ProgramResult text = Zellctl({"show"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out.rfind("firmware-version: 1.05\nmodel: with USB input\n"
                             "network-option: installed\nmaster-volume: -12.0 dB\n",
                             0),
              0U)
        << text.out;
    EXPECT_NE(text.out.find("\nmodel-name: Lobby\n"), std::string::npos);

    const ProgramResult json = Zellctl({"show", "--json"});
    EXPECT_EQ(json.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(root.value(u"device").toString().toStdString(), sim->FirstLine());
    const QJsonObject delay = root.value(u"settings").toObject().value(u"delay").toObject();
    // The fallback of -1 tells a missing code from a real 0; toInt() without it would return 0 for
    // both.
    EXPECT_EQ(delay.value(u"code").toInt(-1), 0);
    EXPECT_EQ(delay.value(u"text").toString(), u"0.00 ms");
}

// Follows one value through the file. The volume starts at e8 (-12.0 dB), the file records it,
// setting -3 dB makes it fa (-6 half-dB steps), and the load has to bring e8 back.
TEST_F(ZellctlWithSimulator, SaveThenLoadRestoresAChangedAmplifier) {
    Start({});
    const std::string file = dir.Path() + "/saved.ampcfg";
    const ProgramResult save = Zellctl({"save", file});
    ASSERT_EQ(save.exitCode, 0) << save.err;
    EXPECT_EQ(save.out, "Configuration was successfully saved.\n");
    ASSERT_EQ(Zellctl({"set", "master-volume", "-3"}).exitCode, 0);
    ASSERT_EQ(Zellctl({"set", "mute", "master", "on"}).exitCode, 0);
    EXPECT_EQ(Zellctl({"get", "32", "1"}).out, "fa\n");

    // A load sends one record every 100 ms: the first two records (master volume and mute)
    // bring back what was changed without a whole file's wait.
    const Bytes saved = ReadBytes(file);
    // Guards the next step: taking six bytes from a shorter file would read past its end.
    ASSERT_EQ(saved.size(), 262U);
    const std::string part = dir.Path() + "/part.ampcfg";
    // A record is a report id, a length and that many bytes. Two records with one byte of data are
    // 2 x 3 = 6 bytes, which is where the cut has to fall to keep them whole.
    WriteBytes(part, Bytes(saved.begin(), saved.begin() + 6));
    const ProgramResult load = Zellctl({"load", part});
    EXPECT_EQ(load.exitCode, 0) << load.err;
    EXPECT_EQ(load.out, "Configuration was successfully loaded.\n");
    EXPECT_EQ(load.err, "");
    EXPECT_EQ(Zellctl({"get", "32", "1"}).out, "e8\n");
    EXPECT_EQ(Zellctl({"get", "33", "1"}).out, "00\n");
}

// The second record, for report 131 with a length of 1, is the one refused. The first is sent
// before that, as the trace shows: a load does not check the whole file beforehand, and a failed
// one can leave the amplifier partly changed.
TEST_F(ZellctlWithSimulator, LoadOfAMalformedFileFailsWith1610) {
    Start({"--trace", TracePath()});
    const std::string file = dir.Path() + "/bad.ampcfg";
    WriteBytes(file, {32, 1, 0xd0, 131, 1, 0});
    const ProgramResult r = Zellctl({"load", file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "Load Configuration: GenericSetReport failed: The configuration data is corrupt. "
              "(1610)\n");
    EXPECT_EQ(TraceFile(), (std::vector<std::string>{"set 32 d0"}));
}

// The trace fixes the order and that nothing else is exchanged: both codes go to report 15, one
// after the other. --yes gives the confirmation on the command line.
TEST_F(ZellctlWithSimulator, ResetSendsTheResetCodeThenTheRebootCode) {
    Start({"--trace", TracePath()});
    const ProgramResult r = Zellctl({"reset", "--yes"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(TraceFile(), (std::vector<std::string>{"set 15 49434e55", "set 15 424f4f54"}));
}

// Report 48 selects a channel and report 49 carries the mute for the channel selected last. The
// selector therefore has to come before each value; two selectors in a row would leave channel 2
// unchanged.
TEST_F(ZellctlWithSimulator, NamedSettingWritesBothChannelsOfItsInput) {
    Start({"--trace", TracePath()});
    const ProgramResult r = Zellctl({"set", "mute", "analog", "on"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(TraceFile(),
              (std::vector<std::string>{"set 48 02", "set 49 01", "set 48 03", "set 49 01"}));
}

// Writing past the limit raises SIGXFSZ, which by default kills the process. The save has to
// survive that and see a failed write, or there would be neither exit code 1 nor a message.
TEST_F(ZellctlWithSimulator, AFileSizeLimitFailsTheSaveInsteadOfEndingIt) {
    Start({});
    const std::string file = dir.Path() + "/limited.ampcfg";
    // The paths are passed as $0 and $1 and not put into the script, so they need no quoting. exec
    // replaces the shell, which makes the exit code zellctl's own. The simulator was started
    // outside this shell and is not limited.
    const ProgramResult r = testproc::RunProgram(
        "/bin/sh", {"-c", R"(ulimit -f 0 && exec "$0" save "$1")", ZELLCTL_PATH, file},
        Environment());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("Save Configuration: Write failed: ", 0), 0U) << r.err;
    EXPECT_NE(r.err.find("\n  Unable to save configuration: "), std::string::npos) << r.err;
    // Opening for reading fails when the file does not exist, so the failed save may not leave
    // even an empty one.
    std::ifstream left(file);
    EXPECT_FALSE(left.good());
}

// `exitCode` is 128 plus the signal's number, as shells report it: SIGHUP is 1 and gives 129,
// SIGINT 2 gives 130, SIGTERM 15 gives 143.
struct StopCase {
    const char* name;
    const char* verb;
    int signal;
    int exitCode;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StoppedBySignal : public ZellctlWithSimulator,
                        public ::testing::WithParamInterface<StopCase> {
protected:
    // Waits until the simulator has traced `count` exchanges; their number then.
    std::size_t WaitForExchanges(std::size_t count) {
        // Looks every 5 ms, up to 1000 times, so it gives up after about 5 seconds. It then
        // returns a smaller number without failing, and the caller has to check the result.
        for (int i = 0; i < 1000 && TraceFile().size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Reads the file once more, so the number can be higher than `count` if the simulator went
        // on meanwhile.
        return TraceFile().size();
    }

    // Looks for files by the prefix `.zellconfig-` beside the saved file. An interrupted save must
    // not leave one there.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            if (entry.path().filename().string().starts_with(".zellconfig-")) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }
};

// A signal stops a save or load after the exchange on its way, with one line that says what
// became of it and the shell's status for that signal; a file saved over stays as it was.
TEST_P(StoppedBySignal, StopsAfterTheCurrentExchange) {
    const StopCase& c = GetParam();
    // `verb` is a plain C string, and == on two of those would compare addresses; the string_view
    // compares the characters.
    const bool save = std::string_view(c.verb) == "save";
    // The delay per exchange keeps a save running long enough for the signal to land in the middle
    // of it.
    Start({"--trace", TracePath(), "--latency-ms", "40"});
    const std::string file = dir.Path() + "/amp.ampcfg";
    // Two records, six bytes, that a save would not produce. Any write to the file would therefore
    // show in the comparison at the end.
    const Bytes old{32, 1, 0xd0, 33, 1, 1};
    if (save) {
        WriteBytes(file, old);
    } else {
        Bytes records;
        // With 100 ms between records, 53 of them take over five seconds, so the load is still
        // running when the signal comes. The values alternate between d0 and d1, and the total
        // appears in the expected message.
        for (int i = 0; i < 53; ++i) {
            records.insert(records.end(), {32, 1, static_cast<std::uint8_t>(0xd0 + i % 2)});
        }
        WriteBytes(file, records);
    }
    std::size_t tracedAtSignal = 0;
    // The function is called with the process id while zellctl runs. It waits for three exchanges
    // before it sends the signal, so the action is certain to be under way.
    const ProgramResult r = testproc::RunProgram(ZELLCTL_PATH, {c.verb, file}, Environment(),
                                                 std::chrono::seconds(20), [&](pid_t pid) {
                                                     tracedAtSignal = WaitForExchanges(3);
                                                     ::kill(pid, c.signal);
                                                 });

    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> trace = TraceFile();
    // Fails if the wait above ran out before three exchanges, in which case the signal would have
    // come too early to prove anything.
    EXPECT_GE(tracedAtSignal, 3U);
    // The exchange on its way ends; one more may have begun while the signal was being sent.
    EXPECT_LE(trace.size(), tracedAtSignal + 2);
    if (save) {
        EXPECT_EQ(r.err, "Save Configuration interrupted: nothing was saved\n");
        EXPECT_EQ(ReadBytes(file), old);
        EXPECT_TRUE(Leftovers().empty());
    } else {
        // A record is one exchange, so the length of the trace is the number of records the
        // message must report. A record that was on its way when the signal came counts as sent.
        EXPECT_EQ(r.err, "Load Configuration interrupted: " + std::to_string(trace.size()) +
                             " of 53 records were sent\n");
    }
}

// Both actions are tried with the three signals, because a save and a load end with different
// messages but the same exit codes.
INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal,
                         ::testing::Values(StopCase{"SaveBySIGINT", "save", SIGINT, 130},
                                           StopCase{"SaveBySIGTERM", "save", SIGTERM, 143},
                                           StopCase{"SaveBySIGHUP", "save", SIGHUP, 129},
                                           StopCase{"LoadBySIGINT", "load", SIGINT, 130},
                                           StopCase{"LoadBySIGTERM", "load", SIGTERM, 143},
                                           StopCase{"LoadBySIGHUP", "load", SIGHUP, 129}),
                         [](const auto& row) { return std::string(row.param.name); });

// While another program holds the amplifier, a save or load waits for it; a signal ends that
// wait as it ends the action, long before the wait would run out, with nothing exchanged.
TEST_F(ZellctlWithSimulator, ASignalEndsTheWaitForABusyAmplifier) {
    // Tracing is on so that the end of the test can show that neither run reached the amplifier.
    Start({"--trace", TracePath()});
    const std::string file = dir.Path() + "/amp.ampcfg";
    WriteBytes(file, {32, 1, 0xd0});
    // The test plays the other program by holding the lock file next to the socket until the
    // descriptor is closed at the end. O_CLOEXEC matters: a lock taken with flock belongs to the
    // open file, and a started zellctl would otherwise inherit a share in it.
    const UniqueFd otherProgram(
        ::open((dir.Path() + "/amp.sock.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_EQ(::flock(otherProgram.Get(), LOCK_EX), 0);
    // The save and the load use the same file. The save runs first and must leave it as it was,
    // since the load then reads it.
    for (const auto& [verb, line] :
         {std::pair{"save", "Save Configuration interrupted: nothing was saved\n"},
          std::pair{"load", "Load Configuration interrupted: nothing was sent\n"}}) {
        const auto start = std::chrono::steady_clock::now();
        const ProgramResult r = testproc::RunProgram(
            ZELLCTL_PATH, {verb, file}, Environment(), std::chrono::seconds(20), [](pid_t pid) {
                // Gives zellctl time to start and reach the wait for the lock before the signal is
                // sent.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                ::kill(pid, SIGINT);
            });
        EXPECT_EQ(r.exitCode, 130) << verb;
        EXPECT_EQ(r.err, line);
        // The measured time includes the 300 ms before the signal. The bound is generous for a
        // slow machine, yet well below the 20 seconds the run is allowed.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    EXPECT_TRUE(TraceFile().empty());
    EXPECT_EQ(ReadBytes(file), (Bytes{32, 1, 0xd0}));
}

// An amplifier whose replies carry another report's id: its bytes are neither printed nor saved.
TEST_F(ZellctlWithSimulator, AReplyForAnotherReportIsAnErrorAndNothingIsSaved) {
    // Replies claim to be for report 1, while the commands below ask for others. The mismatch is
    // reported with the same code and text as a failed exchange.
    Start({"--answer-as-report", "1"});
    const std::string file = dir.Path() + "/amp.ampcfg";
    const ProgramResult get = Zellctl({"get", "32", "1"});
    const ProgramResult save = Zellctl({"save", file});
    EXPECT_EQ(get.exitCode, 1);
    EXPECT_EQ(get.out, "");
    EXPECT_EQ(get.err,
              "Get Report: GenericGetReport failed: The request could not be performed because of "
              "an I/O device error. (1117)\n");
    EXPECT_EQ(save.exitCode, 1);
    // Looks for the code alone, so the test does not depend on which report a save reads first.
    EXPECT_NE(save.err.find("(1117)"), std::string::npos) << save.err;
    EXPECT_EQ(::access(file.c_str(), F_OK), -1) << "no file is left behind";
}

// The three steps must stay in this order. A simulator started before the monitor is watching
// could already be there when the watch begins, and no arrival would be printed.
TEST_F(ZellctlWithSimulator, MonitorPrintsArrivalAndRemovalUntilTerminated) {
    testproc::MonitorProcess monitor(ZELLCTL_PATH, Environment());
    ASSERT_TRUE(monitor.WaitUntilWatching());
    Start({});
    EXPECT_EQ(monitor.ReadLine(), "arrival " + sim->FirstLine());
    // Ends the process but keeps the object, so FirstLine can still be used for the line expected
    // next.
    EXPECT_EQ(sim->Stop(SIGTERM), 0);
    EXPECT_EQ(monitor.ReadLine(), "removal " + sim->FirstLine());
    // SIGTERM is the normal way to end a monitor and gives 0, unlike an interrupted save or load,
    // which gives 143.
    EXPECT_EQ(monitor.Stop(SIGTERM), 0);
    EXPECT_EQ(monitor.Rest(), "");
}

// Two simulator processes told apart by their serial numbers, as an installer's script sees
// them: --all visits both in list order, serial:XYZ picks one.
TEST_F(ZellctlWithSimulator, TwoAmplifiersByTheirSerialNumbers) {
    // Two processes share one folder, so they need different names for their sockets. They are
    // local to the test, and the fixture's own `sim` stays null.
    SimProcess roomOne(dir.Path(), {"--name", "a", "--serial", "ROOM-1"});
    SimProcess roomTwo(dir.Path(), {"--name", "b", "--serial", "ROOM-2"});
    const std::string& a = roomOne.FirstLine();
    const std::string& b = roomTwo.FirstLine();

    const ProgramResult set = Zellctl({"--device", "serial:ROOM-2", "set", "master-volume", "-20"});
    const ProgramResult all = Zellctl({"--all", "get", "32", "1"});

    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(all.exitCode, 0) << all.err;
    // The change reaches the second amplifier alone: -20 dB is -40 half-dB steps, or d8, while the
    // first still has its starting e8. With --all, the path and serial number come before each
    // value.
    EXPECT_EQ(all.out, a + " (serial ROOM-1): e8\n" + b + " (serial ROOM-2): d8\n");
}

// What a script reads: every line of `--all VERB --json` is a JSON document of its own.
TEST_F(ZellctlWithSimulator, AllWithJsonIsJsonLines) {
    SimProcess roomOne(dir.Path(), {"--name", "a", "--serial", "ROOM-1"});
    SimProcess roomTwo(dir.Path(), {"--name", "b", "--serial", "ROOM-2"});
    const std::string site = dir.Path() + "/site.ampcfg";
    // Gives `diff` a file to compare both amplifiers with.
    ASSERT_EQ(Zellctl({"--device", "serial:ROOM-2", "save", site}).exitCode, 0);

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--all", "show", "--json", "--mic"},
                                               {"--all", "diff", site, "--json"},
                                               {"--all", "eq-response", "--json"}}) {
        // args[0] is --all, so this names the verb in a failure message.
        SCOPED_TRACE(args[1]);
        const ProgramResult r = Zellctl(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::istringstream lines(r.out);
        std::vector<std::string> serials;
        // Parsing line by line is the point: a document spread over several lines would already
        // fail at its first line.
        for (std::string line; std::getline(lines, line);) {
            QJsonParseError error{};
            const QJsonDocument document =
                QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
            ASSERT_EQ(error.error, QJsonParseError::NoError) << line;
            serials.push_back(document.object()["serial"].toString().toStdString());
        }
        // Checks three things at once: one line per amplifier, list order, and a `serial` in each.
        // A missing one would be read as an empty string and differ.
        EXPECT_EQ(serials, (std::vector<std::string>{"ROOM-1", "ROOM-2"}));
    }
}

// `environment` holds what the case sets on top of the emptied language variables, and `german`
// says which language must result.
struct LanguageCase {
    const char* name;
    std::vector<std::string> environment;
    bool german;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no simulator, because --help and an unknown option are answered without an amplifier.
class ZellctlLanguage : public ::testing::TestWithParam<LanguageCase> {};

// The language follows the environment as every program on the desktop does; the exit codes
// stay the same in every language.
TEST_P(ZellctlLanguage, FollowsTheEnvironment) {
    const LanguageCase& c = GetParam();
    // Emptied first so that the language of the machine running the tests has no say. The case's
    // values are added behind these and have to win over them.
    std::vector<std::string> environment{"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="};
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    const cli::Catalogue catalogue =
        c.german ? cli::Catalogue::ForLanguages({"de"}) : cli::Catalogue();

    // No amplifier is plugged in. The same arguments run inside the test with the expected
    // catalogue, and the program must match that output to the letter, so the texts need not be
    // repeated here.
    sim::InProcessHidPlatform nothing;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"--bogus"}}) {
        const ProgramResult run = testproc::RunProgram(ZELLCTL_PATH, args, environment);
        const cli::Outcome expected = cli::Zellctl(nothing, args, nullptr, catalogue);
        EXPECT_EQ(run.exitCode, expected.code) << args.front();
        EXPECT_EQ(run.out, expected.out) << args.front();
        EXPECT_EQ(run.err, expected.err) << args.front();
        // Comparing the two runs would not notice if both were in the wrong language. The German
        // usage line settles it: it must be there in the German cases and missing in the others.
        EXPECT_EQ((run.out + run.err).find("Aufruf: zellctl") != std::string::npos, c.german);
    }
}

// The cases fix the precedence: LC_ALL=C wins over LANGUAGE=de, an Austrian locale is served by
// the German catalogue, and a language without a catalogue falls back to English, as does an
// environment that sets none.
INSTANTIATE_TEST_SUITE_P(
    Environments, ZellctlLanguage,
    ::testing::Values(LanguageCase{"German", {"LANGUAGE=de", "LANG=de_DE.UTF-8"}, true},
                      LanguageCase{"GermanLocaleOnly", {"LC_MESSAGES=de_AT.UTF-8"}, true},
                      LanguageCase{"CLocaleIgnoresLanguage", {"LANGUAGE=de", "LC_ALL=C"}, false},
                      LanguageCase{"NoCatalogue", {"LANG=fr_FR.UTF-8"}, false},
                      LanguageCase{"Unset", {}, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zell
