// SPDX-License-Identifier: GPL-3.0-or-later
// zell-bench-link: what the device link costs on top of its transport. Times feature report reads
// through the whole stack (GenericGetReport on a CAudioControllerHid over the simulator socket
// client) against bare request/reply round trips on the same kind of socket, both served by the
// simulator's own server running in a thread of this program. Then the same for two whole
// actions: the bulk read of every setting, and the capture of a factory file (406 bytes) with its
// pauses set to zero, each against as many bare round trips as it makes transfers. Then what the
// amplifier's action lock, which every action takes once, costs against one bulk read. Prints
// figures; never fails on time.
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ampmodel/AmpIdentity.h"
#include "ampmodel/SimulatedAmplifier.h"
#include "ampsim/SimServer.h"
#include "config/CaptureConfiguration.h"
#include "device/CAudioControllerHid.h"
#include "device/SimSocketPlatform.h"
#include "device/SimWire.h"
#include "device/SystemHidPlatform.h"
#include "device/UniqueFd.h"
#include "protocol/ReadAllSettings.h"

namespace {

using namespace zell;
using Clock = std::chrono::steady_clock;

constexpr int WARM_UP = 200;

struct Figures {
    double stackSeconds = 0;
    double bareSeconds = 0;
};

// The simulator serving in a private folder from a thread of its own.
class ServedInProcess {
public:
    ServedInProcess() {
        char pattern[] = "/tmp/zell-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        directory_ = pattern;
        server_ = std::make_unique<sim::SimServer>(amplifier_, sim::IdentityOf({}, "bench"),
                                                   directory_ + "/bench.sock");
        std::string error;
        if (!server_->Listen(error)) {
            std::fprintf(stderr, "zell-bench-link: %s\n", error.c_str());
            std::exit(1);
        }
        thread_ = std::thread([this] { server_->Run(stop_.Get()); });
    }

    ~ServedInProcess() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stop_.Get(), &one, sizeof one);
        thread_.join();
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    const std::string& Directory() const { return directory_; }
    std::string SocketPath() const { return server_->SocketPath(); }

private:
    sim::SimulatedAmplifier amplifier_;
    std::string directory_;
    UniqueFd stop_{::eventfd(0, EFD_CLOEXEC)};
    std::unique_ptr<sim::SimServer> server_;
    std::thread thread_;
};

double TimeStack(CAudioControllerHid& session, int count) {
    std::uint8_t level = 0;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (!GenericGetReport(&session, 32, &level, 1)) {
            std::fprintf(stderr, "zell-bench-link: exchange failed (%u)\n", GetLastError());
            std::exit(1);
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same request and reply as the stack exchanges, written and read by hand.
double TimeBare(int fd, int count, std::uint32_t& sequence) {
    std::vector<std::uint8_t> request{simwire::OP_GET_FEATURE, 0, 0, 0, 0};
    request.resize(simwire::REQUEST_HEADER + 65, 0);
    request[simwire::REQUEST_HEADER] = 32;
    std::vector<std::uint8_t> reply(simwire::MAX_REPLY);
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        ++sequence;
        std::memcpy(&request[1], &sequence, sizeof sequence);
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0 ||
            ::recv(fd, reply.data(), reply.size(), 0) < static_cast<ssize_t>(8 + 65)) {
            std::perror("zell-bench-link: bare round trip");
            std::exit(1);
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes every value of a bulk read and keeps none.
class DiscardingSink final : public SettingsSink {
public:
    void OnMasterVolume(std::int8_t /*level*/) override {}
    void OnMasterMute(bool /*muted*/) override {}
    void OnSpeakerEqBand(int /*band*/, const EqBandRecord& /*record*/) override {}
    void OnInput(InputPair /*pair*/, std::int8_t /*level*/, bool /*muted*/) override {}
    void OnDelay(std::uint16_t /*delay*/) override {}
    void OnSpeakerConfig(bool /*withSubwoofer*/) override {}
    void OnSubwooferLevel(std::int8_t /*level*/) override {}
    void OnFactoryEqBand(int /*band*/, const EqBandRecord& /*record*/) override {}
    void OnCrossover(const CrossoverRecord& /*record*/) override {}
    void OnFactoryMute(bool /*front*/, bool /*subwoofer*/) override {}
    void OnModelName(const std::string& /*name*/) override {}
    void OnFrontLimiter(std::int8_t /*level*/) override {}
    void OnSubwooferLimiter(std::int8_t /*level*/) override {}
};

// Collects a captured file in memory.
class MemoryWriter final : public RecordWriter {
public:
    bool WriteRecord(std::span<const std::uint8_t> record, FileError& /*error*/) override {
        bytes.insert(bytes.end(), record.begin(), record.end());
        return true;
    }
    std::vector<std::uint8_t> bytes;
};

constexpr int READ_ALL_TRANSFERS = 38;  // the model with the USB input
constexpr int FACTORY_FILE_RECORDS = 78;

double TimeReadAll(CAudioControllerHid& session, int count) {
    DiscardingSink sink;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        if (!ReadAllSettings(&session, true, FactorySpeaker::LeftRight, sink).ok) {
            std::fprintf(stderr, "zell-bench-link: bulk read failed (%u)\n", GetLastError());
            std::exit(1);
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double TimeCapture(CAudioControllerHid& session, int count) {
    const auto noPause = [](std::chrono::milliseconds) { return true; };
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        MemoryWriter file;
        if (!CaptureConfiguration(&session, true, 11, file, noPause).ok ||
            file.bytes.size() != 406) {
            std::fprintf(stderr, "zell-bench-link: capture failed (%u)\n", GetLastError());
            std::exit(1);
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes and releases the action lock (a lock file beside the simulator's socket) `count` times.
double TimeActionLock(CAudioControllerHid& session, int count) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        const ActionLock action(&session);
        if (!action.Held()) {
            std::fprintf(stderr, "zell-bench-link: action lock failed (%u)\n", GetLastError());
            std::exit(1);
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

UniqueFd ConnectBare(const std::string& path) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::perror("zell-bench-link: connect");
        std::exit(1);
    }
    return fd;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Number(const char* text, int fallback) {
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = Number(argc > 1 ? argv[1] : nullptr, 2000);
    const int rounds = Number(argc > 2 ? argv[2] : nullptr, 5);
    ServedInProcess served;
    const auto platform = CreateSimSocketPlatform(served.Directory());
    CAudioControllerHid session(*platform, std::string(SIM_PATH_PREFIX) + served.SocketPath());
    const UniqueFd bare = ConnectBare(served.SocketPath());
    std::uint32_t sequence = 0;
    TimeStack(session, WARM_UP);
    TimeBare(bare.Get(), WARM_UP, sequence);

    // Alternate the two so that both see the same machine load.
    std::vector<double> stack;
    std::vector<double> raw;
    for (int round = 0; round < rounds; ++round) {
        stack.push_back(TimeStack(session, count));
        raw.push_back(TimeBare(bare.Get(), count, sequence));
        std::printf("round %d: stack %.1f ms, bare %.1f ms\n", round + 1, stack.back() * 1e3,
                    raw.back() * 1e3);
    }
    const double stackTotal = Median(stack);
    const double bareTotal = Median(raw);
    std::printf("exchanges per run:  %d (median of %d runs)\n", count, rounds);
    std::printf("stack:  %8.1f ms total, %6.2f us per exchange\n", stackTotal * 1e3,
                stackTotal * 1e6 / count);
    std::printf("bare:   %8.1f ms total, %6.2f us per round trip\n", bareTotal * 1e3,
                bareTotal * 1e6 / count);
    std::printf("ratio:  %.3f (stack adds %+.1f%% over the bare transport; target at most 10%%)\n",
                stackTotal / bareTotal, (stackTotal / bareTotal - 1) * 100);

    // Whole actions, each against as many bare round trips as it makes transfers.
    const int actions = std::max(1, count / READ_ALL_TRANSFERS);
    std::vector<double> readAll;
    std::vector<double> readAllBare;
    std::vector<double> capture;
    std::vector<double> captureBare;
    for (int round = 0; round < rounds; ++round) {
        readAll.push_back(TimeReadAll(session, actions));
        readAllBare.push_back(TimeBare(bare.Get(), actions * READ_ALL_TRANSFERS, sequence));
        capture.push_back(TimeCapture(session, actions));
        captureBare.push_back(TimeBare(bare.Get(), actions * FACTORY_FILE_RECORDS, sequence));
    }
    const auto report = [actions](const char* what, int transfers, double action, double bareRun) {
        std::printf("%s: %.1f us per action (%d transfers), bare %.1f us, ratio %.3f (%+.1f%%)\n",
                    what, action * 1e6 / actions, transfers, bareRun * 1e6 / actions,
                    action / bareRun, (action / bareRun - 1) * 100);
    };
    report("get all settings", READ_ALL_TRANSFERS, Median(readAll), Median(readAllBare));
    report("capture 406-byte file, no pauses", FACTORY_FILE_RECORDS, Median(capture),
           Median(captureBare));

    std::vector<double> locks;
    locks.reserve(static_cast<std::size_t>(rounds));
    for (int round = 0; round < rounds; ++round) {
        locks.push_back(TimeActionLock(session, count));
    }
    const double lockUs = Median(locks) * 1e6 / count;
    const double readAllUs = Median(readAll) * 1e6 / actions;
    std::printf("action lock: %.2f us per take and release, %.2f%% of a bulk read\n", lockUs,
                lockUs / readAllUs * 100);
    return 0;
}
