// SPDX-License-Identifier: GPL-3.0-or-later
// Which simulated amplifiers the device layer finds, and what finding them costs.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "ServedAmplifier.h"
#include "device/SimSocketClient.h"
#include "device/SystemHidPlatform.h"
#include "device/UniqueFd.h"

namespace zell {
namespace {

using namespace std::chrono_literals;
using namespace testproc;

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
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].path, "sim:" + SocketPath("m"));

    // A new simulator takes over the stale name; enumeration lists by name.
    SimProcess second(dir.Path(), {"--name", "a-stale"});
    ASSERT_EQ(second.FirstLine(), "sim:" + SocketPath("a-stale"));
    found = Found();
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].path, "sim:" + SocketPath("a-stale"));
    EXPECT_EQ(found[1].path, "sim:" + SocketPath("m"));
}

// A socket that takes connections and never answers, as a stopped simulator's does.
UniqueFd ListenWithoutAnswering(const std::string& path) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd.Get(), 4), 0);
    return fd;
}

TEST_F(ServedAmplifier, SimulatorsThatDoNotAnswerCostTheSearchOneProbeTimeInAll) {
    const UniqueFd hung1 = ListenWithoutAnswering(SocketPath("a-hung"));
    const UniqueFd hung2 = ListenWithoutAnswering(SocketPath("b-hung"));
    Start({"--name", "m"}, "m");
    const auto start = Clock::now();
    const std::vector<HidInterfaceInfo> found = Found();
    const auto took = Clock::now() - start;
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].path, "sim:" + SocketPath("m"));
    EXPECT_LT(took, 2 * SIM_PROBE_TIMEOUT);
}

// A simulator that did not answer is given a short time on the following searches, so that it
// cannot hold up a plug beside it; one that answers again is listed again, and one started anew
// under the same name is given the whole probe time.
TEST_F(ServedAmplifier, ASilentSimulatorIsGivenLessTimeUntilItAnswers) {
    std::optional<UniqueFd> hung = ListenWithoutAnswering(SocketPath("a-hung"));
    Start({"--name", "m"}, "m");
    const auto searchTime = [this] {
        const auto start = Clock::now();
        EXPECT_EQ(Found().size(), 1U);
        return Clock::now() - start;
    };
    EXPECT_GE(searchTime(), SIM_PROBE_TIMEOUT);
    for (int search = 0; search < 3; ++search) {
        const auto took = searchTime();
        EXPECT_GE(took, SIM_SILENT_PROBE_TIMEOUT);
        EXPECT_LT(took, SIM_PROBE_TIMEOUT);
    }

    // Replaced by a simulator that answers, under the same name: listed at once.
    hung.reset();
    std::filesystem::remove(SocketPath("a-hung"));
    SimProcess answering(dir.Path(), {"--name", "a-hung"});
    ASSERT_EQ(answering.FirstLine(), "sim:" + SocketPath("a-hung"));
    EXPECT_EQ(Found().size(), 2U);
}

TEST(SimulatorDirectory, AMissingOneHasNoDevices) {
    std::vector<HidInterfaceInfo> found{{"stale", 1, 2, {}}};
    EXPECT_TRUE(CreateSimSocketPlatform("/nonexistent/zell-sims")->Enumerate(found));
    EXPECT_TRUE(found.empty());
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
        EXPECT_EQ(found.size(), 1U);
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, DeviceBackend,
                         ::testing::Values(BackendCase{"sim", true}, BackendCase{"hidraw", false},
                                           BackendCase{"", true}));

}  // namespace
}  // namespace zell
