// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "ampmodel/AmpState.h"

namespace zell::sim {
namespace {

constexpr std::int8_t LEVEL_SILENT = -128;  // -INF
constexpr std::uint8_t SHELF_Q = 7;         // 0.7
constexpr std::uint8_t PEAK_Q = 10;         // 1.0

// The five equaliser bands every equaliser starts with: flat, spread over the audio band.
constexpr std::array<EqBand, 5> FLAT_EQ{{
    {0, 0, SHELF_Q, 100},   // low shelf
    {1, 0, PEAK_Q, 299},    // peak/dip
    {1, 0, PEAK_Q, 894},    // peak/dip
    {1, 0, PEAK_Q, 2675},   // peak/dip
    {2, 0, SHELF_Q, 8000},  // high shelf
}};

// Each input pair's first channel on bus 0 and its second on bus 1 at 0 dB, the microphone on
// neither: the routing the configuration tool itself writes with every input at 0 dB.
std::array<std::array<std::int8_t, 11>, 2> DefaultMix(int channelCount) {
    std::array<std::array<std::int8_t, 11>, 2> mix{};
    for (auto& bus : mix) {
        bus.fill(LEVEL_SILENT);
    }
    for (int first : {0, 2, 5, 7, 9}) {
        if (first + 1 < channelCount) {
            mix[0][first] = 0;
            mix[1][first + 1] = 0;
        }
    }
    return mix;
}

std::array<std::uint8_t, 12> ModelNameBytes(const std::string& name) {
    std::array<std::uint8_t, 12> bytes{};
    std::copy_n(name.begin(), std::min(name.size(), bytes.size()), bytes.begin());
    return bytes;
}

// Addresses the network interfaces report when the option is installed: the control interface
// as a DHCP server would assign it, the audio interface link-local. Without the option every
// status reads as zero.
void DefaultNetworkStatus(AmpState& s, const AmpVariant& variant) {
    if (!variant.networkOption) {
        return;
    }
    const auto product = static_cast<std::uint8_t>(variant.productId & 0xFF);
    s.control = {{192, 168, 1, 100},
                 {255, 255, 255, 0},
                 {192, 168, 1, 1},
                 {0x02, 0x5A, 0x45, 0x00, 0x10, product}};
    s.dante = {{169, 254, 23, 17},
               {255, 255, 0, 0},
               {0, 0, 0, 0},
               {0x02, 0x5A, 0x45, 0x01, 0x10, product}};
}

}  // namespace

AmpState FactoryDefaults(const AmpVariant& variant) {
    AmpState s;
    s.inputSelect = 0;
    s.mixSelect = 0;
    s.outputSelect = 0;
    s.masterVolume = -24;  // -12 dB
    s.masterMute = 0;
    s.micGain = 0;  // +8 dB
    s.factoryMute = {0, 0};
    s.inputMute.fill(0);
    s.micHpf = 0;  // filter off
    s.micEq = FLAT_EQ;
    s.micMinHpf = 20;
    s.mixLevels = DefaultMix(variant.ChannelCount());
    for (OutputState& output : s.outputs) {
        output.speakerEq = FLAT_EQ;
        output.delay = 0;
        output.limiter = 0;
        output.factoryEq = FLAT_EQ;
    }
    s.subOffset = {0, 0};  // 0 dB, then the byte the tool passes through
    s.staticIpEnable = 0;
    s.staticIpAddress = {192, 168, 1, 200};
    s.staticIpPrefix = 24;
    s.staticGateway = {192, 168, 1, 1};
    s.telnetPort = 23;
    DefaultNetworkStatus(s, variant);
    s.speakerConfig = 0;  // stereo
    // 20 Hz stereo high-pass, Butterworth, 150 Hz crossover both ways, 20 Hz 2.1 high-pass,
    // subwoofer phase not inverted.
    s.crossover = {0x00, 20, 0, 0x00, 150, 0x00, 150, 0x00, 20, 0};
    s.modelName = ModelNameBytes(variant.modelName);
    return s;
}

AmpState UserDefaults(const AmpState& current, const AmpVariant& variant) {
    AmpState s = FactoryDefaults(variant);
    s.factoryMute = current.factoryMute;
    s.micMinHpf = current.micMinHpf;
    for (std::size_t o = 0; o < s.outputs.size(); ++o) {
        s.outputs[o].limiter = current.outputs[o].limiter;
        s.outputs[o].factoryEq = current.outputs[o].factoryEq;
    }
    s.crossover = current.crossover;
    s.modelName = current.modelName;
    s.control = current.control;
    s.dante = current.dante;
    return s;
}

}  // namespace zell::sim
