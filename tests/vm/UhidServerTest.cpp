// SPDX-License-Identifier: GPL-3.0-or-later
// The uhid server's conversation, with the test in the kernel's place on a socket pair and a
// sysfs of its own.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "SimProcess.h"
#include "UhidEvents.h"
#include "ampsim/UhidNode.h"
#include "ampsim/UhidServer.h"

namespace zell::sim {
namespace {

using namespace uhidtest;
using namespace std::chrono_literals;

constexpr const char* PHYS = "zell-ampsim/test";
constexpr std::size_t FRAME = 65;

// Makes the HID device the kernel would add for `phys`, with its hidraw node `node`.
void AddHidDevice(const std::string& sysRoot, const std::string& phys, const std::string& node) {
    const std::filesystem::path device =
        std::filesystem::path(sysRoot) / "bus/hid/devices/0003:1209:10C2.0001";
    std::filesystem::create_directories(device / "hidraw" / node);
    std::ofstream(device / "uevent") << "DRIVER=hid-generic\nHID_PHYS=" << phys << "\n";
}

// A UhidServer running on its own thread with the test playing the kernel at the other end.
class KernelSide : public ::testing::Test {
protected:
    void Start() {
        // A socket whose peer has gone raises SIGPIPE on write; /dev/uhid never does, and
        // zell-ampsim ignores it anyway.
        std::signal(SIGPIPE, SIG_IGN);
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
        kernel_.Reset(pair[0]);
        server_ = std::make_unique<UhidServer>(amplifier, IdentityOf(amplifier.Variant(), "amp"),
                                               PHYS, UniqueFd(pair[1]));
        server_->SetSysRoot(sys.Path());
        server_->SetRebootDelay(1ms);
        server_->SetLeaveDelay(leaveDelay);
        server_->SetNodeTimeout(nodeTimeout);
        server_->onNodeReady = [this](const std::string& node) { announced_.push_back(node); };
        std::string error;
        ASSERT_TRUE(server_->Create(error)) << error;
        thread_ = std::thread([this] { ran_ = server_->Run(stop_.Get(), runError_); });
    }

    // Stops the server and returns what Run() said.
    bool Stop() {
        const std::uint64_t one = 1;
        EXPECT_EQ(::write(stop_.Get(), &one, sizeof one), static_cast<ssize_t>(sizeof one));
        return Join();
    }

    bool Join() {
        if (thread_.joinable()) {
            thread_.join();
        }
        return ran_;
    }

    void TearDown() override {
        if (thread_.joinable()) {
            Stop();
        }
    }

    void Send(const uhid_event& event) {
        ASSERT_EQ(::send(kernel_.Get(), &event, sizeof event, MSG_NOSIGNAL),
                  static_cast<ssize_t>(sizeof event));
    }

    // The next event from the server; type 0xFFFFFFFF when none came in time.
    uhid_event Receive(std::chrono::milliseconds limit = 3s) {
        uhid_event event{};
        event.type = 0xFFFFFFFF;
        pollfd watch{kernel_.Get(), POLLIN, 0};
        if (::poll(&watch, 1, static_cast<int>(limit.count())) == 1) {
            EXPECT_EQ(::recv(kernel_.Get(), &event, sizeof event, 0),
                      static_cast<ssize_t>(sizeof event));
        }
        return event;
    }

    std::uint32_t NextType(std::chrono::milliseconds limit = 3s) { return Receive(limit).type; }

    SimulatedAmplifier amplifier;
    testproc::TempDir sys;
    std::chrono::milliseconds nodeTimeout = 3s;
    std::chrono::milliseconds leaveDelay = 1ms;
    std::vector<std::string> announced_;
    std::string runError_;
    UniqueFd kernel_;

private:
    UniqueFd stop_{::eventfd(0, EFD_CLOEXEC)};
    std::unique_ptr<UhidServer> server_;
    std::thread thread_;
    bool ran_ = false;
};

TEST_F(KernelSide, CreatesAnnouncesServesAndDestroysOnStop) {
    AddHidDevice(sys.Path(), PHYS, "hidraw7");
    Start();
    const uhid_event create = Receive();
    ASSERT_EQ(create.type, std::uint32_t{UHID_CREATE2});
    EXPECT_EQ(create.u.create2.product, 0x10C2U);
    Send(Event(UHID_START));
    Send(Event(UHID_OPEN));
    Send(GetReport(11, 21));
    const uhid_event reply = Receive();
    ASSERT_EQ(reply.type, std::uint32_t{UHID_GET_REPORT_REPLY});
    EXPECT_EQ(reply.u.get_report_reply.id, 11U);
    EXPECT_EQ(ReplyData(reply), Frame(FRAME, 21, {1, 0}));

    EXPECT_TRUE(Stop()) << runError_;
    EXPECT_EQ(NextType(), std::uint32_t{UHID_DESTROY});
    EXPECT_EQ(announced_, std::vector<std::string>{"/dev/hidraw7"});
}

TEST_F(KernelSide, TheRebootCommandUnplugsAndPlugsTheDeviceAgain) {
    AddHidDevice(sys.Path(), PHYS, "hidraw0");
    Start();
    ASSERT_EQ(NextType(), std::uint32_t{UHID_CREATE2});
    Send(SetReport(4, 15, Frame(FRAME, 15, {'B', 'O', 'O', 'T'})));
    const uhid_event reply = Receive();
    ASSERT_EQ(reply.type, std::uint32_t{UHID_SET_REPORT_REPLY});
    EXPECT_EQ(reply.u.set_report_reply.err, 0);  // the command is answered before it leaves
    EXPECT_EQ(NextType(), std::uint32_t{UHID_DESTROY});
    EXPECT_EQ(NextType(), std::uint32_t{UHID_CREATE2});
    Send(GetReport(5, 1));
    EXPECT_EQ(ReplyData(Receive()), Frame(FRAME, 1, {1, 5}));

    EXPECT_TRUE(Stop()) << runError_;
    EXPECT_EQ(NextType(), std::uint32_t{UHID_DESTROY});
    EXPECT_EQ(announced_.size(), 1U);  // the first line is printed once
}

// Destroyed at once, the device would take the answer the caller is still waiting for with it.
TEST_F(KernelSide, ALeavingDeviceStaysAMomentAndRefusesMeanwhile) {
    AddHidDevice(sys.Path(), PHYS, "hidraw0");
    leaveDelay = 1h;
    Start();
    ASSERT_EQ(NextType(), std::uint32_t{UHID_CREATE2});
    Send(SetReport(4, 15, Frame(FRAME, 15, {'B', 'O', 'O', 'T'})));
    EXPECT_EQ(Receive().u.set_report_reply.err, 0);
    Send(GetReport(5, 1));
    const uhid_event refused = Receive();
    EXPECT_EQ(refused.type, std::uint32_t{UHID_GET_REPORT_REPLY});
    EXPECT_NE(refused.u.get_report_reply.err, 0);

    EXPECT_TRUE(Stop()) << runError_;
    EXPECT_EQ(NextType(), std::uint32_t{UHID_DESTROY});
    EXPECT_EQ(NextType(50ms), 0xFFFFFFFFU);  // stopped while restarting: nothing comes back
}

TEST_F(KernelSide, AVanishedAmplifierStaysGone) {
    AddHidDevice(sys.Path(), PHYS, "hidraw0");
    amplifier.VanishAfter(1);
    Start();
    ASSERT_EQ(NextType(), std::uint32_t{UHID_CREATE2});
    Send(GetReport(1, 1));
    EXPECT_EQ(Receive().u.get_report_reply.err, 0);
    Send(GetReport(2, 1));
    EXPECT_NE(Receive().u.get_report_reply.err, 0);
    EXPECT_EQ(NextType(), std::uint32_t{UHID_DESTROY});

    EXPECT_TRUE(Stop()) << runError_;
    EXPECT_EQ(NextType(50ms), 0xFFFFFFFFU);  // destroyed once, not again on the way out
}

TEST_F(KernelSide, ADeviceNoDriverTakesIsAnError) {
    nodeTimeout = 30ms;
    Start();
    ASSERT_EQ(NextType(), std::uint32_t{UHID_CREATE2});
    EXPECT_FALSE(Join());
    EXPECT_NE(runError_.find("no hidraw node"), std::string::npos) << runError_;
    EXPECT_TRUE(announced_.empty());
}

TEST_F(KernelSide, AClosedUhidEndsTheServerWithAnError) {
    AddHidDevice(sys.Path(), PHYS, "hidraw0");
    Start();
    ASSERT_EQ(NextType(), std::uint32_t{UHID_CREATE2});
    kernel_.Reset();
    EXPECT_FALSE(Join());
    EXPECT_NE(runError_.find("uhid"), std::string::npos) << runError_;
}

struct NodeCase {
    const char* name;
    const char* phys;    // HID_PHYS of the one device in sysfs; null: no device
    const char* node;    // its hidraw node; null: none yet
    const char* wanted;  // what FindHidrawNode is asked for
    const char* found;   // null: nothing found
};

class HidrawNodeOf : public ::testing::TestWithParam<NodeCase> {};

TEST_P(HidrawNodeOf, ComesFromTheHidDeviceWithThatPhys) {
    testproc::TempDir sys;
    const NodeCase& c = GetParam();
    if (c.phys != nullptr) {
        const std::string node = c.node != nullptr ? c.node : "";
        AddHidDevice(sys.Path(), c.phys, node);
    }
    const std::optional<std::string> found = FindHidrawNode(sys.Path(), c.wanted);
    EXPECT_EQ(found, c.found != nullptr ? std::optional<std::string>(c.found) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Sysfs, HidrawNodeOf,
    ::testing::Values(
        NodeCase{"Found", "zell-ampsim/7", "hidraw3", "zell-ampsim/7", "/dev/hidraw3"},
        NodeCase{"AnotherDevice", "zell-ampsim/7", "hidraw3", "zell-ampsim/70", nullptr},
        NodeCase{"NodeNotMadeYet", "zell-ampsim/7", nullptr, "zell-ampsim/7", nullptr},
        NodeCase{"NoHidDevices", nullptr, nullptr, "zell-ampsim/7", nullptr}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zell::sim
