// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceWatcher.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "device/HidrawMonitor.h"
#include "device/UniqueFd.h"

namespace zell {

// Checks what DeviceWatcher reports while real Unix sockets come and go in a temporary simulator
// directory, which backends it watches, and how udev actions become events. The fixture sets the
// environment first, a test then prepares the directory and starts the watcher, and the changes
// made after that come out through deviceChanged into a spy. WaitForEvents takes the recorded
// events and empties the spy, so each check sees only what came since the last one. PrintTo stands
// outside the unnamed namespace so that gtest finds it through DeviceEvent's own namespace.
void PrintTo(const DeviceEvent& event, std::ostream* os) {
    *os << (event.kind == DeviceEvent::Arrival ? "Arrival " : "Removal ") << event.path;
}

namespace {

using Events = std::vector<DeviceEvent>;

// The expected path is the socket's full path behind a prefix: /tmp/x/sims/amp1.sock is reported
// as sim:/tmp/x/sims/amp1.sock.
DeviceEvent Arrival(const std::string& socket) {
    return {DeviceEvent::Arrival, "sim:" + socket};
}
DeviceEvent Removal(const std::string& socket) {
    return {DeviceEvent::Removal, "sim:" + socket};
}

// What a simulator does to publish itself: a Unix socket bound at `path`.
UniqueFd BindSocket(const std::string& path) {
    // Binding is what creates the name in the directory. Closing the descriptor does not remove
    // that name, which is why tests unlink it themselves.
    UniqueFd fd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and its last byte is never written, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // ASSERT macros need a function returning void, so a failed bind is recorded here and the
        // test goes on.
        ADD_FAILURE() << "cannot bind " << path << ": " << std::strerror(errno);
    }
    return fd;
}

void EnsureApplication() {
    // Static because the application object refers to them until the process ends.
    static int argc = 1;
    static char name[] = "tst_devicewatch";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        static const auto app = std::make_unique<QCoreApplication>(argc, argv);
    }
}

// A simulator directory as zell-ampsim makes it: the user's alone.
void MakePrivateFolder(const std::string& path) {
    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
}

// A watcher for simulated amplifiers only, on a fresh simulator directory `sims_` that the
// test creates (or not) itself.
class WatchedSimulatorDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(root_.isValid());
        // Only the name is chosen here. The directory does not exist until a test makes it, so a
        // test can also start watching before it is there.
        sims_ = root_.path().toStdString() + "/sims";
        // These must be set before the watcher is built. A test may still replace them between
        // SetUp and StartWatching.
        setenv("ZELL_SIM_DIR", sims_.c_str(), 1);
        setenv("ZELL_DEVICE_BACKEND", "sim", 1);
    }

    void StartWatching() {
        watcher_ = std::make_unique<DeviceWatcher>();
        // The spy connects to a living watcher, so it is made second, and before the event loop
        // turns again.
        spy_ = std::make_unique<QSignalSpy>(watcher_.get(), &DeviceWatcher::deviceChanged);
    }

    // The events delivered once `count` have come (or a generous timeout has passed).
    Events WaitForEvents(std::size_t count) {
        // Each wait ends at the next signal or after five seconds without one, so the timeout
        // starts afresh with every event.
        while (static_cast<std::size_t>(spy_->size()) < count && spy_->wait(5000)) {
        }
        // Delivers what is already pending beyond `count`, so that a surplus event shows up in the
        // comparison and is not left for the next call.
        QCoreApplication::processEvents();
        Events events;
        for (const QList<QVariant>& arguments : *spy_) {
            events.push_back(arguments.at(0).value<DeviceEvent>());
        }
        spy_->clear();
        return events;
    }

    std::string Socket(const std::string& name) const { return sims_ + "/" + name; }

    // Members are destroyed from the last to the first: the spy, then the watcher, and only then
    // the temporary directory it was watching.
    QTemporaryDir root_;
    std::string sims_;
    std::unique_ptr<DeviceWatcher> watcher_;
    std::unique_ptr<QSignalSpy> spy_;
};

TEST_F(WatchedSimulatorDirectory, SocketAppearingArrivesAndDisappearingLeaves) {
    MakePrivateFolder(sims_);
    StartWatching();
    const UniqueFd amplifier = BindSocket(Socket("amp1.sock"));
    EXPECT_EQ(WaitForEvents(1), Events{Arrival(Socket("amp1.sock"))});
    // The descriptor is still open; the disappearance of the name alone must count as leaving.
    unlink(Socket("amp1.sock").c_str());
    EXPECT_EQ(WaitForEvents(1), Events{Removal(Socket("amp1.sock"))});
}

TEST_F(WatchedSimulatorDirectory, NothingComesFromAFolderOthersCanEnter) {
    MakePrivateFolder(sims_);
    ASSERT_EQ(chmod(sims_.c_str(), 0755), 0);
    StartWatching();
    {
        const UniqueFd planted = BindSocket(Socket("amp1.sock"));
        spy_->wait(500);  // time enough for an arrival, which must not come
        // The first socket is gone before the folder becomes private, so it cannot be mistaken for
        // an amplifier found after the change.
        unlink(Socket("amp1.sock").c_str());
        spy_->wait(200);
    }
    ASSERT_EQ(chmod(sims_.c_str(), 0700), 0);
    const UniqueFd amplifier = BindSocket(Socket("amp2.sock"));
    // The spy has not been emptied since the start, so an event for amp1.sock from the open period
    // would also appear here and fail the comparison.
    EXPECT_EQ(WaitForEvents(1), Events{Arrival(Socket("amp2.sock"))});
}

TEST_F(WatchedSimulatorDirectory, OnlySocketsNamedSockAreAmplifiers) {
    MakePrivateFolder(sims_);
    StartWatching();
    // Each decoy meets one condition only: this one has the right ending but is a regular file,
    // the next is a socket with another ending. Both are made before the real socket, so that it
    // is the last of the three to appear.
    std::ofstream(Socket("file.sock")) << "stale\n";
    const UniqueFd other = BindSocket(Socket("control.socket"));
    const UniqueFd amplifier = BindSocket(Socket("amp1.sock"));
    EXPECT_EQ(WaitForEvents(1), Events{Arrival(Socket("amp1.sock"))});
}

TEST_F(WatchedSimulatorDirectory, SocketsPresentAtStartAreNoArrivals) {
    MakePrivateFolder(sims_);
    const UniqueFd amplifier = BindSocket(Socket("amp1.sock"));
    StartWatching();
    unlink(Socket("amp1.sock").c_str());
    // The removal is reported although no arrival was: the watcher has to remember what it found
    // at the start without announcing it.
    EXPECT_EQ(WaitForEvents(1), Events{Removal(Socket("amp1.sock"))});
}

TEST_F(WatchedSimulatorDirectory, SocketReplacedUnderItsNameLeavesThenArrives) {
    MakePrivateFolder(sims_);
    const UniqueFd first = BindSocket(Socket("amp1.sock"));
    StartWatching();
    // The temporary name does not end in .sock, so binding it brings no event of its own.
    const UniqueFd second = BindSocket(Socket("amp1.new"));
    // The rename replaces the old socket in one step and the name is never absent, yet two events
    // are expected, the removal first.
    std::filesystem::rename(Socket("amp1.new"), Socket("amp1.sock"));
    EXPECT_EQ(WaitForEvents(2),
              (Events{Removal(Socket("amp1.sock")), Arrival(Socket("amp1.sock"))}));
}

TEST_F(WatchedSimulatorDirectory, DirectoryMadeLaterIsFollowed) {
    // Neither the directory nor its two parents below the temporary root exist yet, so the watcher
    // has to follow the path as it is built level by level.
    setenv("ZELL_SIM_DIR", (sims_ + "/nested/deeper").c_str(), 1);
    StartWatching();
    std::filesystem::create_directories(sims_ + "/nested");
    MakePrivateFolder(sims_ + "/nested/deeper");
    const UniqueFd amplifier = BindSocket(Socket("nested/deeper/amp1.sock"));
    EXPECT_EQ(WaitForEvents(1), Events{Arrival(Socket("nested/deeper/amp1.sock"))});
}

TEST_F(WatchedSimulatorDirectory, DirectoryRemovedAndMadeAgainIsFollowed) {
    MakePrivateFolder(sims_);
    UniqueFd amplifier = BindSocket(Socket("amp1.sock"));
    StartWatching();
    amplifier.Reset();
    std::filesystem::remove_all(sims_);
    // Waiting for the removal makes sure the watcher has noticed the loss before a directory of
    // the same name is made again.
    EXPECT_EQ(WaitForEvents(1), Events{Removal(Socket("amp1.sock"))});
    MakePrivateFolder(sims_);
    amplifier = BindSocket(Socket("amp2.sock"));
    EXPECT_EQ(WaitForEvents(1), Events{Arrival(Socket("amp2.sock"))});
}

// `simulators` must match exactly, while `hidrawAllowed` works one way: false forbids watching
// hidraw, true demands nothing.
struct BackendCase {
    const char* name;
    const char* backend;
    bool simulators;
    bool hidrawAllowed;
};

std::ostream& operator<<(std::ostream& os, const BackendCase& c) {
    return os << "ZELL_DEVICE_BACKEND=" << c.backend;
}

class ChosenBackend : public ::testing::TestWithParam<BackendCase> {};

TEST_P(ChosenBackend, WatchesWhatTheSearchLooksAt) {
    EnsureApplication();
    setenv("ZELL_DEVICE_BACKEND", GetParam().backend, 1);
    const DeviceWatcher watcher;
    EXPECT_EQ(watcher.WatchesSimulators(), GetParam().simulators);
    // An allowed hidraw watch is not required, so the test does not depend on whether the machine
    // can provide one.
    if (!GetParam().hidrawAllowed) {
        EXPECT_FALSE(watcher.WatchesHidraw());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ChosenBackend,
                         ::testing::Values(BackendCase{"Both", "", true, true},
                                           BackendCase{"Simulators", "sim", true, false},
                                           BackendCase{"Hidraw", "hidraw", false, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(UdevAction, AddArrivesRemoveLeavesOthersAreNothing) {
    // Both an action and a usable device node are needed: "add" without a node and "remove" with
    // an empty one give no event, just like an action other than those two.
    const struct {
        const char* action;
        const char* devnode;
        std::optional<DeviceEvent> event;
    } cases[] = {
        {"add", "/dev/hidraw3", DeviceEvent{DeviceEvent::Arrival, "/dev/hidraw3"}},
        {"remove", "/dev/hidraw3", DeviceEvent{DeviceEvent::Removal, "/dev/hidraw3"}},
        {"change", "/dev/hidraw3", std::nullopt},
        {"bind", "/dev/hidraw3", std::nullopt},
        {"", "/dev/hidraw3", std::nullopt},
        {"add", nullptr, std::nullopt},
        {"remove", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceEventFromUdev(c.action, c.devnode), c.event) << c.action;
    }
}

}  // namespace
}  // namespace zell
