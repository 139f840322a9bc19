// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "ConnectedAmplifier.h"
#include "config/Pause.h"

namespace zell {

using Bytes = std::vector<std::uint8_t>;

// "20 01 e8" -> {0x20, 0x01, 0xe8}; blanks are ignored.
inline Bytes FromHex(const std::string& hex) {
    // Blanks are stripped before pairing, so "2001 e8" and "20 01 e8" give the same three bytes.
    Bytes bytes;
    std::string digits;
    for (char c : hex) {
        if (c != ' ') {
            digits += c;
        }
    }
    // Comparing i + 1 with the size drops an unpaired last digit and lets an empty string give no
    // bytes; size() - 1 would wrap around at zero.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

inline Bytes FromHexRecords(const std::vector<std::string>& records) {
    Bytes bytes;
    for (const std::string& record : records) {
        // Each record is parsed by itself, so digits cannot pair up across a record boundary.
        const Bytes part = FromHex(record);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// Records the pauses instead of sleeping; the pause `stopAt` (counted from 1) asks to stop, as
// a user's Cancel or a signal would.
struct PauseRecorder {
    std::vector<std::chrono::milliseconds> pauses;
    // The call is counted before it is compared, so the count is at least 1 and the default 0 lets
    // every pause go on.
    int stopAt = 0;
    PauseFunction Function() {
        // The returned function holds a pointer to this recorder, so the recorder must outlive it
        // and stay where it is. With stopAt = 2 the calls return true, false, true: only the
        // second one asks to stop.
        return [this](std::chrono::milliseconds d) {
            pauses.push_back(d);
            return static_cast<int>(pauses.size()) != stopAt;
        };
    }
};

// An amplifier whose every saved setting has a value of its own (9 input channels unless told).
class ConfiguredAmplifier : public ConnectedAmplifier {
public:
    explicit ConfiguredAmplifier(std::uint16_t productId = MODEL_WITHOUT_USB)
        : ConnectedAmplifier(productId) {
        sim::AmpState& s = amp.State();
        s.masterVolume = -24;
        s.masterMute = 1;
        s.micGain = 2;
        s.staticIpEnable = 1;
        s.staticIpAddress = {192, 168, 1, 20};
        s.staticIpPrefix = 24;
        s.staticGateway = {192, 168, 1, 1};
        s.telnetPort = 23;
        s.speakerConfig = 1;
        for (std::size_t i = 0; i < s.inputMute.size(); ++i) {
            s.inputMute[i] = static_cast<std::uint8_t>(i % 2);
        }
        s.micHpf = 100;
        // The two speaker outputs get gains of opposite sign, so swapping them would show: for k =
        // 1 the records hold 01 and ff. The frequencies are stored high byte first, 1000 as 03e8.
        for (int k = 1; k <= 5; ++k) {
            const auto frequency = static_cast<std::uint16_t>(100 * k);
            s.micEq[k - 1] = {1, 0, 10, static_cast<std::uint16_t>(1000 * k)};
            s.outputs[0].speakerEq[k - 1] = {1, static_cast<std::int8_t>(k), 10, frequency};
            s.outputs[1].speakerEq[k - 1] = {1, static_cast<std::int8_t>(-k), 10, frequency};
            s.outputs[2].factoryEq[k - 1] = {3, 0, 50, frequency};
        }
        // Only the first nine levels of each row reach the nine-channel file; -128 appears there
        // as 80 and -2 as fe.
        s.mixLevels[0] = {0, -128, -2, -128, -128, -4, -128, -6, -128, -8, -128};
        s.mixLevels[1] = {-128, 0, -128, -2, -128, -128, -4, -128, -6, -128, -8};
        s.outputs[0].delay = 100;
        s.outputs[1].delay = 200;
        // These two bytes appear in the file in the order given here, f401.
        s.subOffset = {0xF4, 0x01};
        s.outputs[0].limiter = -20;
        s.crossover = {0x00, 0x50, 0x01, 0x00, 0x78, 0x00, 0x64, 0x4E, 0x20, 0x01};
        s.modelName = {'Z', 'E', 'L', 'L'};
        s.micMinHpf = 40;
        // The loop above left inputMute[9] at 1, and each mix row has one -8 in these two columns;
        // the other entries there are already 0 or -128.
        if (!HasUsbInput()) {
            // The model without the USB input has no channels 9 and 10 to set.
            s.inputMute[9] = s.inputMute[10] = 0;
            s.mixLevels[0][9] = s.mixLevels[1][10] = -128;
        }
    }
};

// The amplifier configuration file of ConfiguredAmplifier without the USB input, record by
// record.
inline const std::vector<std::string> CONFIGURED_FILE_RECORDS{
    "20 01 e8",
    "21 01 01",
    "22 01 02",
    "60 01 01",
    "61 04 c0a80114",
    "62 01 18",
    "63 04 c0a80101",
    "65 02 0017",
    "80 01 01",
    "30 01 00",
    "31 01 00",
    "30 01 01",
    "31 01 01",
    "30 01 02",
    "31 01 00",
    "30 01 03",
    "31 01 01",
    "30 01 04",
    "31 01 00",
    "32 02 0064",
    "33 05 01000a03e8",
    "34 05 01000a07d0",
    "35 05 01000a0bb8",
    "36 05 01000a0fa0",
    "37 05 01000a1388",
    "30 01 05",
    "31 01 01",
    "30 01 06",
    "31 01 00",
    "30 01 07",
    "31 01 01",
    "30 01 08",
    "31 01 00",
    "40 01 00",
    "41 09 0080fe8080fc80fa80",
    "40 01 01",
    "41 09 800080fe8080fc80fa",
    "50 01 00",
    "53 05 01010a0064",
    "54 05 01020a00c8",
    "55 05 01030a012c",
    "56 05 01040a0190",
    "57 05 01050a01f4",
    "58 02 0064",
    "50 01 01",
    "53 05 01ff0a0064",
    "54 05 01fe0a00c8",
    "55 05 01fd0a012c",
    "56 05 01fc0a0190",
    "57 05 01fb0a01f4",
    "58 02 00c8",
    "50 01 02",
    "5a 02 f401",
};

}  // namespace zell
