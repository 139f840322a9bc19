// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SimProcess.h"
#include "device/CAudioControllerHid.h"
#include "device/SimSocketPlatform.h"

// A zell-ampsim process in a private directory and the device layer's client for that directory,
// with the helpers the process tests share.
namespace zell::testproc {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

inline bool Exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// Waits up to `limit` for `condition`; the simulator withdraws and returns on its own clock.
template <class Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(3)) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline std::vector<std::string> Lines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline std::string Zeros(std::size_t bytes) {
    std::string zeros(bytes * 2, '0');  // braces would make a two-character string
    return zeros;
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

inline bool Set(CAudioControllerHid* session, std::uint8_t id, Bytes payload) {
    return GenericSetReport(session, id, payload.data(),
                            static_cast<std::uint32_t>(payload.size()));
}

inline Bytes Get(CAudioControllerHid* session, std::uint8_t id, std::uint32_t length) {
    Bytes payload(length);
    return GenericGetReport(session, id, payload.data(), length) ? payload : Bytes{};
}

}  // namespace zell::testproc
