// SPDX-License-Identifier: GPL-3.0-or-later
// zell-ampsim as the tool meets it: a separate process, a socket in the simulator directory, the
// socket client of the device layer.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "CAudioControllerHid.h"
#include "ErrorCodes.h"
#include "SimProcess.h"
#include "SimSocketPlatform.h"
#include "SimWire.h"
#include "SystemHidPlatform.h"
#include "UniqueFd.h"
#include "zell/BuildConfig.h"

namespace zell {
namespace {

using namespace std::chrono_literals;
using testproc::ProgramResult;
using testproc::RunProgram;
using testproc::SimProcess;
using testproc::TempDir;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

bool Exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// Waits up to `limit` for `condition`; the simulator withdraws and returns on its own clock.
template <class Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit = 3s) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Zeros(std::size_t bytes) {
    return std::string(bytes * 2, '0');
}

// A simulator process serving in a private directory, and the tool's client for that directory.
class ServedAmplifier : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& args, const std::string& name = "amp") {
        sim = std::make_unique<SimProcess>(dir.Path(), args);
        ASSERT_EQ(sim->FirstLine(), "sim:" + SocketPath(name));
    }

    std::string SocketPath(const std::string& name = "amp") const {
        return dir.Path() + "/" + name + ".sock";
    }

    std::unique_ptr<CAudioControllerHid> Session(const std::string& name = "amp") {
        try {
            return std::make_unique<CAudioControllerHid>(*platform, "sim:" + SocketPath(name));
        } catch (const DeviceOpenError&) {
            return nullptr;
        }
    }

    std::vector<HidInterfaceInfo> Found() {
        std::vector<HidInterfaceInfo> found;
        EXPECT_TRUE(platform->Enumerate(found));
        return found;
    }

    TempDir dir;
    std::unique_ptr<HidPlatform> platform = CreateSimSocketPlatform(dir.Path());
    std::unique_ptr<SimProcess> sim;
};

bool Set(CAudioControllerHid* session, std::uint8_t id, Bytes payload) {
    return GenericSetReport(session, id, payload.data(),
                            static_cast<std::uint32_t>(payload.size()));
}

Bytes Get(CAudioControllerHid* session, std::uint8_t id, std::uint32_t length) {
    Bytes payload(length);
    return GenericGetReport(session, id, payload.data(), length) ? payload : Bytes{};
}

TEST_F(ServedAmplifier, ServesTheToolOverItsSocketAndTracesEveryExchange) {
    const std::string trace = dir.Path() + "/trace.log";
    Start({"--trace", trace});

    const std::vector<HidInterfaceInfo> found = Found();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "sim:" + SocketPath());
    EXPECT_EQ(found[0].vendorId, AMP_USB_VENDOR_ID);
    EXPECT_EQ(found[0].productId, 0x10C2);

    const auto session = Session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Caps().featureReportByteLength, 65);
    EXPECT_TRUE(Set(session.get(), 32, {0xD0}));
    EXPECT_EQ(Get(session.get(), 32, 1), Bytes{0xD0});
    EXPECT_FALSE(Set(session.get(), 48, {11}));
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);

    EXPECT_EQ(Lines(trace), (std::vector<std::string>{"set 32 d0" + Zeros(63) + " ok",
                                                      "get 32 d0" + Zeros(63) + " ok",
                                                      "set 48 0b" + Zeros(63) + " error 31"}));
}

class StopSignal : public ServedAmplifier, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignal, EndsWithSuccessAndRemovesTheSocket) {
    Start({});
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(sim->Stop(GetParam()), 0);
    EXPECT_FALSE(Exists(SocketPath()));
    EXPECT_TRUE(session->HasGone());
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, StopSignal, ::testing::Values(SIGTERM, SIGINT));

TEST_F(ServedAmplifier, SimulatesTheVariantItWasAskedFor) {
    Start({"--product", "0x10C1", "--no-network", "--report-length", "33", "--firmware", "2.10",
           "--model-name", "SHOP", "--name", "bench"},
          "bench");
    const std::vector<HidInterfaceInfo> found = Found();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].productId, 0x10C1);

    const auto session = Session("bench");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->Caps().featureReportByteLength, 33);
    EXPECT_EQ(session->Attributes().versionNumber, 0x020A);
    EXPECT_EQ(Get(session.get(), 1, 2), (Bytes{2, 10}));
    EXPECT_EQ(Get(session.get(), 21, 2), (Bytes{0, 0}));
    EXPECT_EQ(Get(session.get(), 130, 12), (Bytes{'S', 'H', 'O', 'P', 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Set(session.get(), 48, {9}));  // nine channels: 0..8
}

struct FailAtCase {
    const char* name;
    std::string option;
    int failing;
    ErrorCode code;
};

void PrintTo(const FailAtCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingAt : public ServedAmplifier, public ::testing::WithParamInterface<FailAtCase> {};

TEST_P(FailingAt, FailsExactlyThatExchangeWithThatCode) {
    Start({"--fail-at", GetParam().option});
    const auto session = Session();
    ASSERT_NE(session, nullptr);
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
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServedAmplifier, VanishedDeviceFailsAtOnceAndLeavesTheDirectory) {
    Start({"--vanish-after", "1"});
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(Set(session.get(), 32, {0}));

    const auto start = Clock::now();
    EXPECT_FALSE(Set(session.get(), 32, {0}));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_FALSE(Set(session.get(), 32, {0}));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_TRUE(session->HasGone());
    EXPECT_FALSE(Exists(SocketPath()));
    EXPECT_TRUE(Found().empty());
    EXPECT_TRUE(sim->Running());
    EXPECT_EQ(sim->Stop(SIGTERM), 0);
}

TEST_F(ServedAmplifier, RebootWithdrawsTheSocketAndPublishesItAgain) {
    Start({});
    const auto old = Session();
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(Set(old.get(), 32, {0xC0}));
    ASSERT_TRUE(Set(old.get(), 15, {'B', 'O', 'O', 'T'}));

    EXPECT_TRUE(Eventually([&] { return !Exists(SocketPath()); }));
    EXPECT_TRUE(Eventually([&] { return old->HasGone(); }));
    EXPECT_TRUE(Eventually([&] { return Exists(SocketPath()); }));
    const auto fresh = Session();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Get(fresh.get(), 32, 1), Bytes{0xC0});
    EXPECT_FALSE(Set(old.get(), 32, {0}));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(ServedAmplifier, LatencyDelaysEveryAnswer) {
    Start({"--latency-ms", "40"});
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    const auto start = Clock::now();
    EXPECT_EQ(Get(session.get(), 33, 1), Bytes{0});
    EXPECT_GE(Clock::now() - start, 40ms);
}

// A socket file nobody serves any more, as a simulator killed with SIGKILL leaves it.
void MakeStaleSocket(const std::string& path) {
    const UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

TEST_F(ServedAmplifier, EnumerationSkipsStaleSocketsAndOtherFiles) {
    MakeStaleSocket(SocketPath("a-stale"));
    std::ofstream(SocketPath("b-file")) << "not a socket";
    std::filesystem::create_directory(SocketPath("c-dir"));
    Start({"--name", "m"}, "m");

    std::vector<HidInterfaceInfo> found = Found();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "sim:" + SocketPath("m"));

    // A new simulator takes over the stale name; enumeration lists by name.
    SimProcess second(dir.Path(), {"--name", "a-stale"});
    ASSERT_EQ(second.FirstLine(), "sim:" + SocketPath("a-stale"));
    found = Found();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, "sim:" + SocketPath("a-stale"));
    EXPECT_EQ(found[1].path, "sim:" + SocketPath("m"));
}

TEST_F(ServedAmplifier, ASecondSimulatorDoesNotTakeALiveSocket) {
    Start({});
    const ProgramResult second =
        RunProgram(testproc::AmpsimProgram(), {}, {"ZELL_SIM_DIR=" + dir.Path()});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("another simulator is serving"), std::string::npos) << second.err;
    EXPECT_EQ(second.out, "");
    const auto session = Session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(Get(session.get(), 1, 2), (Bytes{1, 5}));
}

TEST(SimulatorDirectory, OneOpenToOthersIsRefused) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const ProgramResult result =
        RunProgram(testproc::AmpsimProgram(), {}, {"ZELL_SIM_DIR=" + dir.Path()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("accessible to other users"), std::string::npos) << result.err;
    EXPECT_FALSE(Exists(dir.Path() + "/amp.sock"));
}

TEST(SimulatorDirectory, AMissingOneIsCreatedPrivate) {
    TempDir dir;
    const std::string inner = dir.Path() + "/sims";
    SimProcess sim(inner, {});
    ASSERT_EQ(sim.FirstLine(), "sim:" + inner + "/amp.sock");
    struct stat info {};
    ASSERT_EQ(::stat(inner.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SimulatorDirectory, AMissingOneHasNoDevices) {
    std::vector<HidInterfaceInfo> found{{"stale", 1, 2}};
    EXPECT_TRUE(CreateSimSocketPlatform("/nonexistent/zell-sims")->Enumerate(found));
    EXPECT_TRUE(found.empty());
}

class BadArguments : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadArguments, PrintTheUsageAndExitWith2) {
    TempDir dir;
    const ProgramResult result =
        RunProgram(testproc::AmpsimProgram(), GetParam(), {"ZELL_SIM_DIR=" + dir.Path()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("usage: zell-ampsim"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(Exists(dir.Path() + "/amp.sock"));
}

INSTANTIATE_TEST_SUITE_P(Options, BadArguments,
                         ::testing::Values(std::vector<std::string>{"--bogus"},
                                           std::vector<std::string>{"--product", "0x1234"},
                                           std::vector<std::string>{"--product"},
                                           std::vector<std::string>{"--report-length", "1"},
                                           std::vector<std::string>{"--firmware", "1"},
                                           std::vector<std::string>{"--firmware", "1.256"},
                                           std::vector<std::string>{"--model-name",
                                                                    "THIRTEEN-CHAR"},
                                           std::vector<std::string>{"--name", "../escape"},
                                           std::vector<std::string>{"--fail-at", "0"},
                                           std::vector<std::string>{"--fail-at", "2:x"},
                                           std::vector<std::string>{"--vanish-after", "-1"},
                                           std::vector<std::string>{"--latency-ms", "fast"},
                                           std::vector<std::string>{"--no-network=yes"}));

TEST(Help, PrintsTheUsageAndExitsWith0) {
    const ProgramResult result = RunProgram(testproc::AmpsimProgram(), {"--help"}, {});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("usage: zell-ampsim", 0), 0u) << result.out;
}

int OpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

TEST_F(ServedAmplifier, LeavesNoDescriptorsBehind) {
    Start({"--vanish-after", "35"});  // the last exchange of the last round
    const int before = OpenDescriptors();
    for (int round = 0; round < 12; ++round) {
        Found();
        const auto session = Session();
        ASSERT_NE(session, nullptr);
        Set(session.get(), 33, {1});
        Get(session.get(), 33, 1);
        Get(session.get(), 15, 1);  // refused
    }
    EXPECT_TRUE(Eventually([&] { return !Exists(SocketPath()); }));  // vanished on the way
    EXPECT_EQ(Session(), nullptr);
    EXPECT_EQ(OpenDescriptors(), before);
}

// Sets environment variables for one test and puts back what was there.
class EnvironmentOverride {
public:
    EnvironmentOverride(std::string name, const std::string& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        ::setenv(name_.c_str(), value.c_str(), 1);
    }
    ~EnvironmentOverride() {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

struct BackendCase {
    std::string backend;
    bool simulatorsListed;
};

void PrintTo(const BackendCase& c, std::ostream* os) {
    *os << (c.backend.empty() ? "unset" : c.backend);
}

class DeviceBackend : public ServedAmplifier, public ::testing::WithParamInterface<BackendCase> {};

TEST_P(DeviceBackend, RestrictsTheSystemEnumeration) {
    Start({});
    const EnvironmentOverride simDir("ZELL_SIM_DIR", dir.Path());
    const EnvironmentOverride backend("ZELL_DEVICE_BACKEND", GetParam().backend);
    std::vector<HidInterfaceInfo> found;
    ASSERT_TRUE(CreateSystemHidPlatform()->Enumerate(found));
    const bool listed = std::any_of(found.begin(), found.end(), [&](const HidInterfaceInfo& i) {
        return i.path == "sim:" + SocketPath();
    });
    EXPECT_EQ(listed, GetParam().simulatorsListed);
    if (GetParam().backend == "sim") {
        EXPECT_EQ(found.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, DeviceBackend,
                         ::testing::Values(BackendCase{"sim", true}, BackendCase{"hidraw", false},
                                           BackendCase{"", true}));

// Requests that no client of ours sends, written straight to the socket.
struct RawCase {
    const char* name;
    Bytes request;
    std::uint32_t sequence;
    ErrorCode status;
};

void PrintTo(const RawCase& c, std::ostream* os) {
    *os << c.name;
}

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
    const UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, SocketPath().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const timeval limit{5, 0};
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);

    const Bytes& request = GetParam().request;
    ASSERT_EQ(::send(fd.Get(), request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    Bytes reply(simwire::MAX_REPLY);
    ASSERT_EQ(::recv(fd.Get(), reply.data(), reply.size(), 0),
              static_cast<ssize_t>(simwire::REPLY_HEADER));
    EXPECT_EQ(simwire::GetU32(&reply[0]), GetParam().sequence);
    EXPECT_EQ(simwire::GetU32(&reply[4]), GetParam().status);

    const auto session = Session();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(Get(session.get(), 1, 2), (Bytes{1, 5}));
}

INSTANTIATE_TEST_SUITE_P(
    Wire, MalformedRequest,
    ::testing::Values(RawCase{"ShorterThanAHeader", {'G', 1, 0}, 0, ERROR_INVALID_PARAMETER},
                      RawCase{"UnknownOperation", Request('X', 7, 65), 7, ERROR_INVALID_PARAMETER},
                      RawCase{"GetWithoutFrame", Request('G', 8, 0), 8, ERROR_INVALID_PARAMETER},
                      RawCase{"FrameBeyondTheLimit", Request('S', 9, simwire::MAX_FRAME + 1), 9,
                              ERROR_INVALID_PARAMETER},
                      RawCase{"FrameOfTheWrongLength", Request('G', 10, 64), 10,
                              ERROR_INVALID_USER_BUFFER}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zell
