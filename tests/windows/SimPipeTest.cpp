// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated amplifier served on the user's pipe and reached through the tool's platform, in
// one process: the search, the reports, the lock between connections, the hang-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "ampmodel/AmpIdentity.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "ampsim/SimPipeServer.h"
#include "device/ErrorCodes.h"
#include "device/SimPipeNames.h"
#include "device/SimSocketPlatform.h"
#include "device/SystemHidPlatform.h"
#include "zell/BuildConfig.h"

namespace zell {
using sim::AmpVariant;
using sim::IdentityOf;
using sim::SimulatedAmplifier;
namespace {

// Runs a simulated amplifier on a background thread, so that a test can be server and client at
// once. A test calls Listen first, which claims the name and reports a clash, then Start, which
// runs the serving loop; the platform reaches it through DevicePath. Stop sets an event that ends
// the loop and then joins the thread, and the destructor does the same for tests that don't call
// it. Tests about refused names and paths never start the thread.
class ServedAmplifier {
public:
    // The one name serves as the serial number and as the name of the pipe, which is why the
    // search test expects its own name as the serial number.
    explicit ServedAmplifier(const std::string& name)
        : server_(amplifier_, IdentityOf(AmpVariant{}, name), name) {}
    ~ServedAmplifier() { Stop(); }

    bool Listen(std::string& error) { return server_.Listen(error); }
    // Call it once, after Listen: assigning to thread_ while it still holds a running thread would
    // end the program through std::terminate.
    void Start() {
        thread_ = std::thread([this] { server_.Run(stop_.Get()); });
    }
    // May run twice, as when a test calls it before the destructor does: setting the event again
    // changes nothing, and after the join the thread is no longer joinable. It also suits an
    // object that was never started.
    void Stop() {
        ::SetEvent(stop_.Get());
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    std::string DevicePath() const { return SIM_PATH_PREFIX + server_.PipePath(); }
    SimulatedAmplifier& Amplifier() { return amplifier_; }

private:
    // Must stand before server_, whose constructor is given this object; members are made in the
    // order they are declared and destroyed in reverse.
    SimulatedAmplifier amplifier_{AmpVariant{}};
    sim::SimPipeServer server_;
    // A manual-reset event, not set at first. Once Stop sets it, it stays set, so the loop can't
    // miss it by being busy at that moment.
    UniqueHandle stop_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::thread thread_;
};

TEST(SimPipeTest, TheSearchFindsTheSimulatorAndReportsTravelBothWays) {
    ServedAmplifier served("pipe-test-reports");
    std::string error;
    ASSERT_TRUE(served.Listen(error)) << error;
    served.Start();

    const auto platform = CreateSimSocketPlatform({});
    std::vector<HidInterfaceInfo> found;
    ASSERT_TRUE(platform->Enumerate(found));
    // Other simulators of this user may be running, so the test looks for its own path and doesn't
    // count the hits.
    const auto listed = std::find_if(found.begin(), found.end(), [&](const HidInterfaceInfo& i) {
        return i.path == served.DevicePath();
    });
    ASSERT_NE(listed, found.end());
    EXPECT_EQ(listed->vendorId, AMP_USB_VENDOR_ID);
    EXPECT_EQ(listed->productId, 0x10C2);
    EXPECT_EQ(listed->serialNumber, "pipe-test-reports");

    const auto connection = platform->Open(served.DevicePath());
    ASSERT_NE(connection, nullptr) << GetLastError();
    // 65 bytes are the report id in byte 0 and 64 bytes of data.
    ASSERT_EQ(connection->FeatureReportByteLength(), 65U);
    std::vector<std::uint8_t> frame(65);
    frame[0] = 32;  // master volume
    frame[1] = 0xE8;
    ASSERT_TRUE(connection->SetFeature(frame.data(), frame.size())) << GetLastError();
    // Only the id is filled in, so the 0xE8 in byte 1 can't come from this buffer; it has to be
    // the value the amplifier kept from the write.
    std::vector<std::uint8_t> answer(65);
    answer[0] = 32;
    ASSERT_TRUE(connection->GetFeature(answer.data(), answer.size())) << GetLastError();
    EXPECT_EQ(answer[1], 0xE8);
}

TEST(SimPipeTest, TwoConnectionsTakeTurnsThroughTheLock) {
    ServedAmplifier served("pipe-test-lock");
    std::string error;
    ASSERT_TRUE(served.Listen(error)) << error;
    served.Start();
    const auto platform = CreateSimSocketPlatform({});
    const auto first = platform->Open(served.DevicePath());
    // Both connections may be open at the same time; it is the lock that only one of them can
    // hold.
    const auto second = platform->Open(served.DevicePath());
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->TryLockExclusive(), LockAttempt::Taken);
    EXPECT_EQ(second->TryLockExclusive(), LockAttempt::Busy);
    first->UnlockExclusive();
    EXPECT_EQ(second->TryLockExclusive(), LockAttempt::Taken);
    second->UnlockExclusive();
}

TEST(SimPipeTest, AStoppedSimulatorIsAGoneDevice) {
    ServedAmplifier served("pipe-test-gone");
    std::string error;
    ASSERT_TRUE(served.Listen(error)) << error;
    served.Start();
    const auto connection = CreateSimSocketPlatform({})->Open(served.DevicePath());
    ASSERT_NE(connection, nullptr);
    // The connection is still open when the server ends, so the next exchange must report the
    // hang-up as a device that is no longer connected.
    served.Stop();
    std::vector<std::uint8_t> frame(65);
    frame[0] = 32;
    EXPECT_FALSE(connection->GetFeature(frame.data(), frame.size()));
    EXPECT_EQ(GetLastError(), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_TRUE(connection->HasGone());
}

TEST(SimPipeTest, ASecondServerOfTheSameNameIsRefused) {
    // Neither server is started, as the clash has to show in Listen already.
    ServedAmplifier first("pipe-test-twice");
    ServedAmplifier second("pipe-test-twice");
    std::string error;
    ASSERT_TRUE(first.Listen(error)) << error;
    EXPECT_FALSE(second.Listen(error));
    EXPECT_NE(error.find("already serves"), std::string::npos) << error;
}

TEST(SimPipeTest, PathsOutsideTheUsersSimulatorsAreRefused) {
    const auto platform = CreateSimSocketPlatform({});
    // In turn: the right prefix with a foreign pipe name, a pipe without the prefix, and a name of
    // the simulator's form that carries the SID of another account.
    for (const std::string& path :
         {std::string("sim:") + R"(\\.\pipe\someone-elses-pipe)", std::string(R"(\\.\pipe\x)"),
          std::string("sim:") + R"(\\.\pipe\zell-ampsim.S-1-5-21-7-7-7-1001.amp)"}) {
        EXPECT_EQ(platform->Open(path), nullptr) << path;
        EXPECT_TRUE(GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_BAD_PATHNAME)
            << path << ": " << GetLastError();
    }
}

TEST(SimPipeTest, NoServerMeansNoSuchDevice) {
    // The path is well formed and belongs to this user, so it passes the checks that refuse the
    // paths above and fails only because nobody serves it.
    const auto connection =
        CreateSimSocketPlatform({})->Open(SIM_PATH_PREFIX + SimulatorPipePath("pipe-test-none"));
    EXPECT_EQ(connection, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace zell
