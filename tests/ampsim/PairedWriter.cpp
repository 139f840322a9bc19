// SPDX-License-Identifier: GPL-3.0-or-later
// zell-test-paired-writer: one program of the two that the concurrency test runs against one
// simulated amplifier. Opens DEVICE and, once the wall clock reaches START (milliseconds since
// the epoch, so that two of them begin together), writes the mute of PAIR (input12 or analog)
// COUNT times, on and off in turn, the last time LAST (on or off), as the window writes it.
// --without-lock makes the same transfers one by one without the amplifier's action lock: what
// programs that do not take turns do, for showing that the test notices.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "device/CAudioControllerHid.h"
#include "device/ErrorCodes.h"
#include "device/SystemHidPlatform.h"
#include "protocol/Exchange.h"
#include "protocol/Exchanges.h"

namespace {

using namespace zell;

bool WithoutLock(CAudioControllerHid& session, const Exchange& exchange) {
    for (const Transfer& transfer : exchange.transfers) {
        if (!GenericSetReport(&session, transfer.reportId, transfer.payload.data(),
                              static_cast<std::uint32_t>(transfer.payload.size()))) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fputs(
            "usage: zell-test-paired-writer DEVICE input12|analog COUNT START on|off "
            "[--without-lock]\n",
            stderr);
        return 2;
    }
    const std::string device = argv[1];
    const InputPair pair =
        std::string_view(argv[2]) == "analog" ? InputPair::Analog : InputPair::Input12;
    const int count = std::atoi(argv[3]);
    const std::chrono::system_clock::time_point start{
        std::chrono::milliseconds(std::atoll(argv[4]))};
    const bool last = std::string_view(argv[5]) == "on";
    const bool locked = argc < 7 || std::string_view(argv[6]) != "--without-lock";

    const auto platform = CreateSystemHidPlatform();
    try {
        CAudioControllerHid session(*platform, device);
        std::this_thread::sleep_until(start);
        for (int i = 0; i < count; ++i) {
            const bool muted = (count - 1 - i) % 2 == 0 ? last : !last;
            const Exchange write = exchange::SetInputMute(pair, muted);
            if (!(locked ? RunTransfers(&session, write) : WithoutLock(session, write))) {
                std::fprintf(stderr, "write %d failed: %u\n", i, GetLastError());
                return 1;
            }
        }
    } catch (const DeviceOpenError&) {
        std::fprintf(stderr, "cannot open %s: %u\n", device.c_str(), GetLastError());
        return 1;
    }
    return 0;
}
