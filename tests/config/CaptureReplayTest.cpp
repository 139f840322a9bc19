// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "config/CaptureConfiguration.h"
#include "config/ReplayConfiguration.h"
#include "device/ErrorCodes.h"
#include "protocol/Channels.h"

namespace zell {
namespace {

using Lines = std::vector<std::string>;

// Keeps the records in memory; can refuse the n-th one as a full disk would.
class MemoryWriter final : public RecordWriter {
public:
    // The accepted records back to back, just as a file would hold them.
    Bytes bytes;
    // Counts the attempts, a refused record included.
    int records = 0;
    // Counted from 1. The counter is raised before the comparison, so the default 0 matches no
    // record and nothing is refused.
    int failAt = 0;

    bool WriteRecord(std::span<const std::uint8_t> record, FileError& error) override {
        if (++records == failAt) {
            error = {FileErrorKind::DiskFull, ERROR_CODE_NONE, "/cfg/a.ampcfg"};
            return false;
        }
        bytes.insert(bytes.end(), record.begin(), record.end());
        return true;
    }
};

// A file read back as the exchanges it stands for, in the trace's form.
Lines AsExchanges(const Bytes& file) {
    Lines lines;
    // A record is an ID byte, a length byte and that many data bytes, so the next one starts 2 +
    // length further on: 20 01 05 takes three bytes. The payload is not checked against the end,
    // so the input must be made of whole records.
    for (std::size_t pos = 0; pos + 1 < file.size(); pos += 2 + file[pos + 1]) {
        const std::uint8_t id = file[pos];
        // A capture writes these three IDs to select what it reads next, and reads the others. The
        // record 30 01 02 therefore becomes "set 48 02", and 20 01 05 becomes "get 32 05".
        const bool selector = id == 48 || id == 64 || id == 80;
        std::string line = (selector ? "set " : "get ") + std::to_string(id) + " ";
        for (std::size_t i = 0; i < file[pos + 1]; ++i) {
            static constexpr char digits[] = "0123456789abcdef";
            // The high half of the byte comes first, so 0x0C gives "0c".
            line += digits[file[pos + 2 + i] >> 4];
            line += digits[file[pos + 2 + i] & 0x0F];
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(CaptureConfiguration, WritesTheAmplifierFileByteForByte) {
    ConfiguredAmplifier connected(MODEL_WITHOUT_USB);
    MemoryWriter file;
    PauseRecorder pauses;

    const CaptureResult result =
        CaptureConfiguration(connected.session.get(), false, 9, file, pauses.Function());

    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.fileError.has_value());
    EXPECT_EQ(file.bytes, FromHexRecords(CONFIGURED_FILE_RECORDS));
    // One pause per record, the last one included: 53 records, 53 pauses.
    EXPECT_EQ(pauses.pauses, std::vector<std::chrono::milliseconds>(53, CAPTURE_RECORD_PAUSE));
}

// What to capture and from which model, with the expected size of the file in records and in
// bytes.
struct VariantCase {
    bool factoryFile;
    std::uint16_t productId;
    std::size_t records;
    std::size_t bytes;
};

void PrintTo(const VariantCase& c, std::ostream* os) {
    *os << c.bytes << " bytes";
}

class CaptureVariant : public ::testing::TestWithParam<VariantCase> {};

// Each record is exactly the exchange made for it; the variants differ in size only by plan.
TEST_P(CaptureVariant, RecordsWhatWasExchanged) {
    const VariantCase& c = GetParam();
    ConfiguredAmplifier connected(c.productId);
    MemoryWriter file;

    // The number of input channels follows from the model, so the plan grows when there is a USB
    // input.
    const CaptureResult result =
        CaptureConfiguration(connected.session.get(), c.factoryFile,
                             InputChannelCount(connected.HasUsbInput()), file, {});

    EXPECT_TRUE(result.ok);
    EXPECT_EQ(file.records, static_cast<int>(c.records));
    EXPECT_EQ(file.bytes.size(), c.bytes);
    // The file is turned back into exchanges and compared with what the amplifier saw, which
    // checks IDs, order and data in one go.
    EXPECT_EQ(AsExchanges(file.bytes), connected.Trace());
}

// Replaying the file into an amplifier in its factory state gives back the captured state,
// selectors included.
TEST_P(CaptureVariant, ReplayRestoresTheCapturedState) {
    const VariantCase& c = GetParam();
    ConfiguredAmplifier source(c.productId);
    MemoryWriter file;
    CaptureConfiguration(source.session.get(), c.factoryFile,
                         InputChannelCount(source.HasUsbInput()), file, {});
    // A second amplifier that has not been configured, so whatever it ends up sharing with the
    // source must come from the file or from the copy below.
    ConnectedAmplifier target(c.productId);
    if (!c.factoryFile) {
        // The amplifier file leaves factory settings alone: give the target the source's.
        const sim::AmpState& s = source.amp.State();
        // The state is written directly into the simulator, without an exchange.
        sim::AmpState& t = target.amp.State();
        t.crossover = s.crossover;
        t.modelName = s.modelName;
        t.micMinHpf = s.micMinHpf;
        for (int o = 0; o < 3; ++o) {
            t.outputs[o].limiter = s.outputs[o].limiter;
            t.outputs[o].factoryEq = s.outputs[o].factoryEq;
        }
    }
    // Guards against an empty success: if the two states were already equal, the final comparison
    // would prove nothing about the replay.
    ASSERT_NE(target.amp.State(), source.amp.State());

    EXPECT_TRUE(ReplayConfiguration(target.session.get(), file.bytes, {}, {}));

    EXPECT_EQ(target.amp.State(), source.amp.State());
}

// The USB input adds 4 records and 16 bytes to either kind of file (53 to 57, 74 to 78). The
// factory file adds 21 records and 144 bytes on either model. A change to the capture plan has to
// be carried over to these figures.
INSTANTIATE_TEST_SUITE_P(Variants, CaptureVariant,
                         ::testing::Values(VariantCase{false, MODEL_WITHOUT_USB, 53, 246},
                                           VariantCase{false, MODEL_WITH_USB, 57, 262},
                                           VariantCase{true, MODEL_WITHOUT_USB, 74, 390},
                                           VariantCase{true, MODEL_WITH_USB, 78, 406}));

class CaptureFailingAt : public ::testing::TestWithParam<int> {};

// Record 10 is the selector of channel 0: a failed selector write stops the capture too.
TEST_P(CaptureFailingAt, KeepsTheRecordsBeforeTheFailedExchange) {
    const int failing = GetParam();
    ConfiguredAmplifier connected;
    connected.amp.FailAt(failing, ERROR_DEVICE_NOT_CONNECTED);
    MemoryWriter file;

    const CaptureResult result = CaptureConfiguration(connected.session.get(), false, 9, file, {});

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.fileError.has_value());
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    // The failed exchange appears in the trace too, so the trace is one longer than the file has
    // records.
    EXPECT_EQ(connected.Trace().size(), static_cast<std::size_t>(failing));
    // Exchanges count from 1: with a failure at 10, the file holds records 1 to 9.
    const Lines before(CONFIGURED_FILE_RECORDS.begin(),
                       CONFIGURED_FILE_RECORDS.begin() + failing - 1);
    EXPECT_EQ(file.bytes, FromHexRecords(before));
}

// The first exchange, a selector write and the last exchange of the 53.
INSTANTIATE_TEST_SUITE_P(Exchanges, CaptureFailingAt, ::testing::Values(1, 10, 53));

TEST(CaptureConfiguration, EndsAtOnceWhenTheFileRefusesARecord) {
    ConfiguredAmplifier connected;
    MemoryWriter file;
    // The first four records are accepted and the fifth is refused.
    file.failAt = 5;
    PauseRecorder pauses;

    const CaptureResult result =
        CaptureConfiguration(connected.session.get(), false, 9, file, pauses.Function());

    EXPECT_FALSE(result.ok);
    // ASSERT and not EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(result.fileError.has_value());
    EXPECT_EQ(result.fileError->kind, FileErrorKind::DiskFull);
    // The fifth exchange had already taken place when its record was refused, so there are five
    // exchanges but only four pauses and four records.
    EXPECT_EQ(connected.Trace().size(), 5U);
    EXPECT_EQ(pauses.pauses.size(), 4U);
    EXPECT_EQ(file.bytes, FromHexRecords(Lines(CONFIGURED_FILE_RECORDS.begin(),
                                               CONFIGURED_FILE_RECORDS.begin() + 4)));
}

// A file, the exchanges it must cause, and how the replay must end.
struct ReplayCase {
    std::string name;
    Bytes file;
    Lines trace;
    bool ok;
    ErrorCode code;  // last error after a failure
};

void PrintTo(const ReplayCase& c, std::ostream* os) {
    *os << c.name;
}

class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, SendsWellFormedRecordsUpToTheFirstBadOne) {
    const ReplayCase& c = GetParam();
    ConnectedAmplifier connected;

    const bool ok = ReplayConfiguration(connected.session.get(), c.file, {}, {});

    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(connected.Trace(), c.trace);
    if (!c.ok) {
        // Compared only after a failure; the 0 in the succeeding cases is a mere placeholder.
        EXPECT_EQ(GetLastError(), c.code);
    }
}

// Builds a record with a long payload from its two header bytes and a repeated value. The count
// must agree with the length byte in the header: "20 41" goes with 65, since 0x41 is 65.
Bytes Repeated(const std::string& header, std::size_t count, std::uint8_t value) {
    Bytes bytes = FromHex(header);
    bytes.insert(bytes.end(), count, value);
    return bytes;
}

// The cases sit on both sides of each limit. IDs 32 and 130 are sent, while 31 and 131 are
// refused; a length of 64 passes and 65 does not. Setting 130 shows only twelve bytes in the trace
// even when 64 are given. A length of 0 gets past the record check and fails at the exchange,
// hence its different error code. Records before a bad one stay sent, and a good one after it is
// not reached.
INSTANTIATE_TEST_SUITE_P(
    Files, Replay,
    ::testing::Values(
        ReplayCase{"Empty", {}, {}, true, 0},
        ReplayCase{"StrayByteAtTheEnd",
                   FromHex("20 01 05 21"),
                   {"set 32 05"},
                   false,
                   ERROR_BAD_CONFIGURATION},
        ReplayCase{"RecordEndingAtTheEnd", FromHex("20 01 05"), {"set 32 05"}, true, 0},
        ReplayCase{"RecordOneByteShort", FromHex("21 02 05"), {}, false, ERROR_BAD_CONFIGURATION},
        ReplayCase{"Id31", FromHex("1f 01 00"), {}, false, ERROR_BAD_CONFIGURATION},
        ReplayCase{"Id131", FromHex("83 01 00"), {}, false, ERROR_BAD_CONFIGURATION},
        ReplayCase{"Ids32And130",
                   FromHex("20 01 00 82 0c 5a454c4c0000000000000000"),
                   {"set 32 00", "set 130 5a454c4c0000000000000000"},
                   true,
                   0},
        ReplayCase{"IdOutsideThePlan", FromHex("23 02 0100"), {"set 35 0100"}, true, 0},
        ReplayCase{"Length65", Repeated("20 41", 65, 0), {}, false, ERROR_BAD_CONFIGURATION},
        ReplayCase{
            "Length64", Repeated("82 40", 64, 0x41), {"set 130 414141414141414141414141"}, true, 0},
        ReplayCase{"Length0", FromHex("20 00 21 01 01"), {}, false, ERROR_INVALID_USER_BUFFER},
        ReplayCase{"BadRecordInTheMiddle",
                   FromHex("20 01 05 21 01 01 1f 01 00 22 01 01"),
                   {"set 32 05", "set 33 01"},
                   false,
                   ERROR_BAD_CONFIGURATION}),
    [](const auto& row) { return row.param.name; });

TEST(ReplayConfiguration, ReportsProgressAndPausesAfterEachRecordSent) {
    ConnectedAmplifier connected;
    std::vector<std::pair<int, int>> progress;
    PauseRecorder pauses;

    EXPECT_TRUE(ReplayConfiguration(
        connected.session.get(), FromHex("20 01 05 21 01 01 22 01 02"),
        [&](int done, int total) { progress.emplace_back(done, total); }, pauses.Function()));

    // The total is known before anything is sent, so the first report is 0 of 3; each record sent
    // then adds one more report.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(pauses.pauses, std::vector<std::chrono::milliseconds>(3, REPLAY_RECORD_PAUSE));
}

TEST(ReplayConfiguration, StopsAtAFailedExchangeWithItsCode) {
    ConnectedAmplifier connected;
    // The second of three exchanges fails, so the third must not be attempted.
    connected.amp.FailAt(2, ERROR_GEN_FAILURE);
    std::vector<std::pair<int, int>> progress;
    PauseRecorder pauses;

    EXPECT_FALSE(ReplayConfiguration(
        connected.session.get(), FromHex("20 01 05 21 01 01 22 01 02"),
        [&](int done, int total) { progress.emplace_back(done, total); }, pauses.Function()));

    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
    EXPECT_EQ(connected.Trace(), (Lines{"set 32 05", "set 33 01 error 31"}));
    // The failed record is not counted as done, and no pause follows it: progress stays at 1 of 3
    // after a single pause.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}}));
    EXPECT_EQ(pauses.pauses.size(), 1U);
}

// Shared by the capture and replay tests. Pauses are counted from 1 and each follows a record.
struct StopCase {
    int stopAt;  // the pause that asks to stop
    // How many exchanges the amplifier has seen by then, which is also the number of records a
    // capture has written.
    std::size_t exchanged;
    bool ok;  // asked to stop after the last record, the work is complete all the same
};

class StoppedCapture : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedCapture, EndsAfterTheRecordBeforeThePause) {
    const StopCase& c = GetParam();
    ConfiguredAmplifier connected;
    MemoryWriter file;
    PauseRecorder pauses;
    // The recorder asks to stop at this pause; the record before it has already been exchanged and
    // written.
    pauses.stopAt = c.stopAt;

    const CaptureResult result =
        CaptureConfiguration(connected.session.get(), false, 9, file, pauses.Function());

    EXPECT_EQ(result.ok, c.ok);
    EXPECT_FALSE(result.fileError.has_value());
    if (!c.ok) {
        // Stopping on request has its own error code, which tells it apart from a device failure.
        // The absent file error above rules out the file as the cause.
        EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
    }
    EXPECT_EQ(connected.Trace().size(), c.exchanged);
    // What was captured before the stop is kept and consists of whole records, so stopping at
    // pause 30 leaves the first 30.
    EXPECT_EQ(file.bytes, FromHexRecords(Lines(CONFIGURED_FILE_RECORDS.begin(),
                                               CONFIGURED_FILE_RECORDS.begin() +
                                                   static_cast<std::ptrdiff_t>(c.exchanged))));
}

// Right at the start, in the middle, and after the last record, where nothing is left to cancel
// and the capture succeeds.
INSTANTIATE_TEST_SUITE_P(Pauses, StoppedCapture,
                         ::testing::Values(StopCase{1, 1, false}, StopCase{30, 30, false},
                                           StopCase{53, 53, true}));

class StoppedReplay : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedReplay, EndsAfterTheRecordBeforeThePause) {
    const StopCase& c = GetParam();
    ConnectedAmplifier connected;
    PauseRecorder pauses;
    pauses.stopAt = c.stopAt;

    // Three records of one byte each, so the third pause comes after all the work is done.
    const bool ok = ReplayConfiguration(
        connected.session.get(), FromHex("20 01 05 21 01 01 22 01 02"), {}, pauses.Function());

    EXPECT_EQ(ok, c.ok);
    if (!c.ok) {
        EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
    }
    const Lines all{"set 32 05", "set 33 01", "set 34 02"};
    // The expected trace is the beginning of the full list: a stop at pause 2 leaves the first two
    // exchanges.
    EXPECT_EQ(connected.Trace(),
              Lines(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.exchanged)));
}

INSTANTIATE_TEST_SUITE_P(Pauses, StoppedReplay,
                         ::testing::Values(StopCase{1, 1, false}, StopCase{2, 2, false},
                                           StopCase{3, 3, true}));

TEST(ReplayConfiguration, CountsOnlyTheRecordsBeforeABadOne) {
    // 20 01 05 and 21 01 01 are counted; 1f is ID 31, below the accepted range, and ends the count
    // at 2 although a good record follows.
    EXPECT_EQ(CountRecords(FromHex("20 01 05 21 01 01 1f 01 00 22 01 01")), 2);
    EXPECT_EQ(CountRecords({}), 0);
}

TEST(ReplayConfiguration, WithoutSessionSendsNothing) {
    // The file itself is well formed, so the failure can come only from the absent session, as the
    // error code confirms.
    EXPECT_FALSE(ReplayConfiguration(nullptr, FromHex("20 01 05"), {}, {}));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace zell
