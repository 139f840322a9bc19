// SPDX-License-Identifier: GPL-3.0-or-later
// zell-ampsim as the tool meets it: a separate process, a socket in the simulator directory, the
// socket client of the device layer.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <csignal>
#include <cstring>

#include "ServedAmplifier.h"
#include "device/ErrorCodes.h"
#include "device/SimWire.h"
#include "device/UniqueFd.h"
#include "zell/BuildConfig.h"

namespace zell {
namespace {

using namespace std::chrono_literals;
using namespace testproc;

// Each test starts a simulator process in a private temporary directory, opens a session through
// the socket client and checks return values, last-error codes, trace lines and exit codes. Start
// has to come first, because it waits for the line in which the process announces its socket;
// until then Found and Session have nothing to reach. The parameterised suites repeat one scenario
// per stop signal, fault option or malformed packet. The malformed packets go through a raw
// socket, which gives the test control over each byte sent, and a normal session then shows that
// the process still answers.
TEST_F(ServedAmplifier, ServesTheToolOverItsSocketAndTracesEveryExchange) {
    const std::string trace = dir.Path() + "/trace.log";
    Start({"--trace", trace});

    const std::vector<HidInterfaceInfo> found = Found();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].path, "sim:" + SocketPath());
    EXPECT_EQ(found[0].vendorId, AMP_USB_VENDOR_ID);
    EXPECT_EQ(found[0].productId, 0x10C2);

    const auto session = Session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Caps().featureReportByteLength, 65);
    EXPECT_TRUE(Set(session.get(), 32, {0xD0}));
    EXPECT_EQ(Get(session.get(), 32, 1), Bytes{0xD0});
    // The refusal crosses the socket as a status and surfaces here as the last error;
    // ERROR_GEN_FAILURE is the 31 in the third trace line.
    EXPECT_FALSE(Set(session.get(), 48, {11}));
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);

    // A 65-byte report is one id byte and 64 payload bytes. The trace writes the id in decimal and
    // the payload in hex, so one test byte plus Zeros(63) makes up the line. The refused write is
    // traced as well.
    EXPECT_EQ(Lines(trace), (std::vector<std::string>{"set 32 d0" + Zeros(63) + " ok",
                                                      "get 32 d0" + Zeros(63) + " ok",
                                                      "set 48 0b" + Zeros(63) + " error 31"}));
}

class StopSignal : public ServedAmplifier, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignal, EndsWithSuccessAndRemovesTheSocket) {
    Start({});
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    // Stop returns -1 for a child killed by a signal, so 0 proves that the process caught the
    // signal and exited normally.
    EXPECT_EQ(sim->Stop(GetParam()), 0);
    EXPECT_FALSE(Exists(SocketPath()));
    // The session notices the closed socket without having to attempt an exchange first.
    EXPECT_TRUE(session->HasGone());
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, StopSignal, ::testing::Values(SIGTERM, SIGINT));

TEST_F(ServedAmplifier, SimulatesTheVariantItWasAskedFor) {
    // The second argument must match --name, because Start compares the announced socket path with
    // it.
    Start({"--product", "0x10C1", "--no-network", "--report-length", "33", "--firmware", "2.10",
           "--model-name", "SHOP", "--name", "bench"},
          "bench");
    const std::vector<HidInterfaceInfo> found = Found();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].productId, 0x10C1);

    const auto session = Session("bench");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Caps().featureReportByteLength, 33);
    // The firmware option is split at the dot: major 2 goes in the high byte and minor 10 (0x0A)
    // in the low byte, giving 0x020A. Report 1 returns the same two numbers as separate bytes.
    EXPECT_EQ(session->Attributes().versionNumber, 0x020A);
    EXPECT_EQ(Get(session.get(), 1, 2), (Bytes{2, 10}));
    EXPECT_EQ(Get(session.get(), 21, 2), (Bytes{0, 0}));
    // The four letters are followed by zeros up to the twelve bytes asked for.
    EXPECT_EQ(Get(session.get(), 130, 12), (Bytes{'S', 'H', 'O', 'P', 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Set(session.get(), 48, {9}));  // nine channels: 0..8
}

// One --fail-at option and its expected effect. The option is an exchange number, optionally
// followed by a colon and an error code: "1:31" fails the first exchange with ERROR_GEN_FAILURE,
// while "2" fails the second with ERROR_IO_DEVICE.
struct FailAtCase {
    const char* name;
    std::string option;
    // Counted from 1, and within the three exchanges the test makes; a larger number would never
    // be reached.
    int failing;
    ErrorCode code;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages.
void PrintTo(const FailAtCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingAt : public ServedAmplifier, public ::testing::WithParamInterface<FailAtCase> {};

TEST_P(FailingAt, FailsExactlyThatExchangeWithThatCode) {
    Start({"--fail-at", GetParam().option});
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    // Opening the session must not use up a count, since the first write here is expected to be
    // exchange 1. For option "2" the writes go well, fail, go well, which shows that the fault
    // strikes once and does not stick.
    for (int i = 1; i <= 3; ++i) {
        const bool ok = Set(session.get(), 33, {1});
        EXPECT_EQ(ok, i != GetParam().failing) << "exchange " << i;
        if (!ok) {
            EXPECT_EQ(GetLastError(), GetParam().code);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Options, FailingAt,
                         ::testing::Values(FailAtCase{"DefaultCode", "2", 2, ERROR_IO_DEVICE},
                                           FailAtCase{"GivenCode", "1:31", 1, ERROR_GEN_FAILURE}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ServedAmplifier, VanishedDeviceFailsAtOnceAndLeavesTheDirectory) {
    Start({"--vanish-after", "1"});
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(Set(session.get(), 32, {0}));

    // Both failures together must take under two seconds, so a client that sat out a long timeout
    // on a vanished device would fail here.
    const auto start = Clock::now();
    EXPECT_FALSE(Set(session.get(), 32, {0}));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_FALSE(Set(session.get(), 32, {0}));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_TRUE(session->HasGone());
    EXPECT_FALSE(Exists(SocketPath()));
    EXPECT_TRUE(Found().empty());
    // The process outlives the device it simulated: the socket is gone and enumeration is empty,
    // yet it keeps running and still ends with 0 on SIGTERM.
    EXPECT_TRUE(sim->Running());
    EXPECT_EQ(sim->Stop(SIGTERM), 0);
}

TEST_F(ServedAmplifier, RebootWithdrawsTheSocketAndPublishesItAgain) {
    Start({});
    const auto old = Session();
    ASSERT_NE(old, nullptr);
    // Stored before the restart so that the fresh session can show that the setting survived it.
    ASSERT_TRUE(Set(old.get(), 32, {0xC0}));
    ASSERT_TRUE(Set(old.get(), 15, {'B', 'O', 'O', 'T'}));

    // The disappearance has to be awaited before the return. Checking only for existence could
    // succeed on the old socket before the restart had begun.
    EXPECT_TRUE(Eventually([&] { return !Exists(SocketPath()); }));
    EXPECT_TRUE(Eventually([&] { return old->HasGone(); }));
    EXPECT_TRUE(Eventually([&] { return Exists(SocketPath()); }));
    const auto fresh = Session();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Get(fresh.get(), 32, 1), Bytes{0xC0});
    // The same path is served again, but a session opened before the restart stays dead; callers
    // have to open a new one.
    EXPECT_FALSE(Set(old.get(), 32, {0}));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(ServedAmplifier, LatencyDelaysEveryAnswer) {
    Start({"--latency-ms", "40"});
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    const auto start = Clock::now();
    EXPECT_EQ(Get(session.get(), 33, 1), Bytes{0});
    // Only a lower bound is checked, because a busy machine can add time but not take any away.
    EXPECT_GE(Clock::now() - start, 40ms);
}

TEST_F(ServedAmplifier, ASecondSimulatorDoesNotTakeALiveSocket) {
    Start({});
    // RunProgram is used instead of Start because this process is expected to end by itself, and
    // its exit code, stdout and stderr are all examined.
    const ProgramResult second =
        RunProgram(testproc::AmpsimProgram(), {}, {"ZELL_SIM_DIR=" + dir.Path()});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("another simulator is serving"), std::string::npos) << second.err;
    // A simulator announces its socket on stdout, so one that never served must leave it empty.
    EXPECT_EQ(second.out, "");
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(Get(session.get(), 1, 2), (Bytes{1, 5}));
}

struct RawCase {
    const char* name;
    // The whole packet as sent, header included.
    Bytes request;
    // The number the reply must echo; 0 when the request is too short to carry one.
    std::uint32_t sequence;
    ErrorCode status;
};

void PrintTo(const RawCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds the operation byte, the four-byte sequence and a zeroed frame whose first byte is the
// report id. Request('G', 10, 64) gives 'G', the number 10 and 64 bytes beginning with 32. A
// frameLength of 0 leaves the bare header, and reportId is then unused.
Bytes Request(std::uint8_t op, std::uint32_t sequence, std::size_t frameLength,
              std::uint8_t reportId = 32) {
    Bytes request{op};
    simwire::PutU32(request, sequence);
    if (frameLength > 0) {
        request.resize(request.size() + frameLength, 0);
        request[simwire::REQUEST_HEADER] = reportId;
    }
    return request;
}

class MalformedRequest : public ServedAmplifier, public ::testing::WithParamInterface<RawCase> {};

TEST_P(MalformedRequest, IsAnsweredAndTheSimulatorGoesOnServing) {
    Start({});
    // SOCK_SEQPACKET keeps message boundaries, so one send is one request and one recv returns one
    // reply; the length checks below depend on that.
    const UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying at most one byte less than the zeroed field leaves the path terminated.
    std::strncpy(address.sun_path, SocketPath().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Turns a missing reply into a failed recv after five seconds instead of a test that hangs.
    const timeval limit{5, 0};
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);

    const Bytes& request = GetParam().request;
    // MSG_NOSIGNAL makes a closed peer show up as a failed send rather than as a SIGPIPE that
    // kills the test program.
    ASSERT_EQ(::send(fd.Get(), request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    // The buffer has room for the largest reply, so a refusal that wrongly carried a frame would
    // show in the received length.
    Bytes reply(simwire::MAX_REPLY);
    ASSERT_EQ(::recv(fd.Get(), reply.data(), reply.size(), 0),
              static_cast<ssize_t>(simwire::REPLY_HEADER));
    EXPECT_EQ(simwire::GetU32(reply.data()), GetParam().sequence);
    EXPECT_EQ(simwire::GetU32(&reply[4]), GetParam().status);

    const auto session = Session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(Get(session.get(), 1, 2), (Bytes{1, 5}));
}

// The first row has three bytes, too few for a sequence number, so 0 is echoed. The last row's
// 64-byte frame is within the wire limit but one short of the 65-byte report, hence its different
// code.
INSTANTIATE_TEST_SUITE_P(
    Wire, MalformedRequest,
    ::testing::Values(RawCase{"ShorterThanAHeader", {'G', 1, 0}, 0, ERROR_INVALID_PARAMETER},
                      RawCase{"UnknownOperation", Request('X', 7, 65), 7, ERROR_INVALID_PARAMETER},
                      RawCase{"GetWithoutFrame", Request('G', 8, 0), 8, ERROR_INVALID_PARAMETER},
                      RawCase{"FrameBeyondTheLimit", Request('S', 9, simwire::MAX_FRAME + 1), 9,
                              ERROR_INVALID_PARAMETER},
                      RawCase{"FrameOfTheWrongLength", Request('G', 10, 64), 10,
                              ERROR_INVALID_USER_BUFFER}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zell
