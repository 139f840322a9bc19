// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/Exchanges.h"

#include <array>
#include <cassert>
#include <initializer_list>
#include <vector>

#include "protocol/Reports.h"

namespace zell::exchange {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The final 0 is `length`, which only a Merge transfer uses; a Set sends exactly the bytes of its
// payload.
Transfer Set(std::uint8_t report, Bytes payload) {
    return {Transfer::Kind::Set, report, std::move(payload), 0};
}

template <std::size_t N>
Transfer Set(std::uint8_t report, const std::array<std::uint8_t, N>& payload) {
    return Set(report, Bytes(payload.begin(), payload.end()));
}

std::uint8_t FlagByte(bool on) {
    return on ? 1 : 0;
}

Transfer Flag(std::uint8_t report, bool on) {
    // The braces make a one-byte payload holding the flag. A braced list cannot match the array
    // template, so the Bytes overload is taken.
    return Set(report, {FlagByte(on)});
}

Transfer Byte(std::uint8_t report, std::int8_t value) {
    // The cast keeps the two's complement bit pattern: a level of -6 goes out as 0xFA, -128 as
    // 0x80.
    return Set(report, {static_cast<std::uint8_t>(value)});
}

Transfer Word(std::uint8_t report, std::uint16_t value) {
    // Parentheses matter here: they make two zero bytes to write into, where braces would make a
    // single byte of value 2. A value of 300 then becomes 0x01, 0x2C.
    Bytes bytes(2);
    WriteBigEndian16(value, bytes.data());
    return Set(report, std::move(bytes));
}

// A selector write, then the value write, for each member in turn.
std::vector<Transfer> ForEachSelected(std::uint8_t selector,
                                      std::initializer_list<std::uint8_t> members,
                                      const Transfer& value) {
    // Members {0, 1} give four transfers: select 0, value, select 1, value. The value has to
    // follow its own selector directly, since the selector decides what the next report applies
    // to.
    std::vector<Transfer> transfers;
    for (std::uint8_t member : members) {
        transfers.push_back(Set(selector, {member}));
        transfers.push_back(value);
    }
    return transfers;
}

// Bus 0 hears the first channel of every pair, bus 1 the second; the microphone channel and
// the other member are silent on each bus.
std::array<std::uint8_t, MAX_INPUT_CHANNELS> BusLevels(const InputLevels& levels, bool hasUsbInput,
                                                       int bus) {
    std::array<std::uint8_t, MAX_INPUT_CHANNELS> channels;
    // The array starts uninitialised, and the loop below sets only one channel of each pair, so
    // silence has to be filled in first.
    channels.fill(static_cast<std::uint8_t>(LEVEL_CODE_MINUS_INF));
    for (const InputPairInfo& input : INPUT_PAIRS) {
        if (input.pair == InputPair::Usb && !hasUsbInput) {
            continue;
        }
        // The bus number doubles as the offset within the pair: Digital starts at channel 5, so
        // bus 0 sets channel 5 and bus 1 sets channel 6.
        channels[input.firstChannel + bus] = static_cast<std::uint8_t>(levels[input.pair]);
    }
    return channels;
}

}  // namespace

// Like the other functions here, this only builds a value; nothing reaches the amplifier until the
// exchange is run. The label is a view, so it must point to text that outlives the exchange, as a
// literal does.
Exchange SetMasterVolume(std::int8_t level) {
    return {"Set Master Volume", {Byte(report::MasterVolume, level)}};
}

Exchange SetMasterOutputMute(bool muted) {
    return {"Set Master Output Mute", {Flag(report::MasterMute, muted)}};
}

Exchange SetMixerInputLevels(const InputLevels& levels, bool hasUsbInput) {
    // Sets the payload size to the model's channel count: 11 bytes with the USB input, 9 without,
    // which cuts off channels 9 and 10.
    const std::size_t length = InputChannelCount(hasUsbInput);
    Exchange exchange{"Set Mixer Input Levels", {}};
    for (int bus : {MIX_BUS_FIRST, MIX_BUS_SECOND}) {
        const auto channels = BusLevels(levels, hasUsbInput, bus);
        // The bus is selected before its levels are sent, so one call yields four transfers, and a
        // failure on bus 0 leaves bus 1 untouched.
        exchange.transfers.push_back(Set(report::MixSelect, {static_cast<std::uint8_t>(bus)}));
        exchange.transfers.push_back(
            Set(report::MixInputLevels, Bytes(channels.begin(), channels.begin() + length)));
    }
    return exchange;
}

Exchange SetInputMute(InputPair pair, bool muted) {
    const InputPairInfo& info = PairInfo(pair);
    const std::uint8_t first = info.firstChannel;
    // Analog, whose first channel is 2, mutes channels 2 and 3 with the same flag. The label is a
    // view into the constant INPUT_PAIRS table.
    return {info.muteLabel,
            ForEachSelected(report::InputSelect, {first, static_cast<std::uint8_t>(first + 1)},
                            Flag(report::InputMute, muted))};
}

Exchange SetMicrophoneMute(bool muted) {
    return {"Set Microphone Mute", ForEachSelected(report::InputSelect, {MIC_INPUT_CHANNEL},
                                                   Flag(report::InputMute, muted))};
}

Exchange SetMicGain(std::uint8_t index) {
    return {"Set Mic Gain", {Set(report::MicGain, {index})}};
}

Exchange SetMicEq(int band, const EqBandRecord& record) {
    // The check vanishes when NDEBUG is defined, so callers must keep the band within 1 to 5
    // themselves.
    assert(band >= 1 && band <= 5);
    return {"Set Mic EQ", ForEachSelected(report::InputSelect, {MIC_INPUT_CHANNEL},
                                          Set(report::MicEqBand(band), EncodeEqBand(record)))};
}

Exchange SetMicHpfFrequency(std::uint16_t frequency) {
    return {"Set Mic HPF frequency", ForEachSelected(report::InputSelect, {MIC_INPUT_CHANNEL},
                                                     Word(report::MicHpf, frequency))};
}

Exchange SetMicMinimumHpfFrequency(std::uint16_t frequency) {
    return {"Set Mic minimum HPF frequency",
            ForEachSelected(report::InputSelect, {MIC_INPUT_CHANNEL},
                            Word(report::MicMinHpf, frequency))};
}

Exchange SetEq(int band, const EqBandRecord& record) {
    assert(band >= 1 && band <= 5);
    return {"Set EQ", ForEachSelected(report::OutputSelect, {OUTPUT_LEFT, OUTPUT_RIGHT},
                                      Set(report::SpeakerEqBand(band), EncodeEqBand(record)))};
}

Exchange SetFactoryEq(FactorySpeaker speaker, int band, const EqBandRecord& record) {
    assert(band >= 1 && band <= 5);
    // Built once and copied behind each selector, so the left and right outputs receive identical
    // bytes.
    const Transfer value = Set(report::FactoryEqBand(band), EncodeEqBand(record));
    if (speaker == FactorySpeaker::Subwoofer) {
        return {"Set Factory EQ", ForEachSelected(report::OutputSelect, {OUTPUT_SUBWOOFER}, value)};
    }
    return {"Set Factory EQ",
            ForEachSelected(report::OutputSelect, {OUTPUT_LEFT, OUTPUT_RIGHT}, value)};
}

Exchange SetDelay(std::uint16_t delay) {
    return {"Set Delay", ForEachSelected(report::OutputSelect, {OUTPUT_LEFT, OUTPUT_RIGHT},
                                         Word(report::OutputDelay, delay))};
}

Exchange SetSubwooferLevel(std::int8_t level) {
    // The payload is one byte but the length is 2: both bytes are read, the first is replaced and
    // both are written back. If the amplifier holds {10, 7}, a level of -6 writes {0xFA, 7}. The
    // read comes after the selector write, so it fetches the subwoofer's own bytes; if it fails,
    // nothing is written.
    const Transfer merge{
        Transfer::Kind::Merge, report::SubOffset, {static_cast<std::uint8_t>(level)}, 2};
    return {"Set Subwoofer Level",
            ForEachSelected(report::OutputSelect, {OUTPUT_SUBWOOFER}, merge)};
}

Exchange SetFrontLimiter(std::int8_t level) {
    return {"Set Front Limiter", ForEachSelected(report::OutputSelect, {OUTPUT_LEFT, OUTPUT_RIGHT},
                                                 Byte(report::Limiter, level))};
}

Exchange SetSubwooferLimiter(std::int8_t level) {
    return {"Set Subwoofer Limiter", ForEachSelected(report::OutputSelect, {OUTPUT_SUBWOOFER},
                                                     Byte(report::Limiter, level))};
}

Exchange SetSpeakerConfig(bool twoPointOne) {
    // The flag picks both the label and the byte sent: 1 for 2.1, 0 for stereo.
    return {twoPointOne ? "Set Speaker Config 2.1" : "Set Speaker Config Stereo",
            {Flag(report::SpeakerConfig, twoPointOne)}};
}

Exchange SetFactoryCrossoverParameters(const CrossoverRecord& crossover) {
    return {"Set Factory Crossover Parameters",
            {Set(report::CrossoverParameters, EncodeCrossover(crossover))}};
}

Exchange SetFactoryMute(bool leftRightMuted, bool subwooferMuted) {
    // Left/right comes first, the subwoofer second: muting only the main outputs sends 1, 0. Both
    // flags travel in one report, so changing one means passing the current state of the other as
    // well.
    return {"Set Factory Mute",
            {Set(report::FactoryMute, {FlagByte(leftRightMuted), FlagByte(subwooferMuted)})}};
}

Exchange SetModelName(std::string_view name) {
    return {"Set Model Name", {Set(report::ModelName, EncodeModelName(name))}};
}

Exchange FactoryReset(bool factoryMode) {
    // The order counts: a run stops at the first failure, so the reboot is sent only after the
    // reset code was accepted.
    return {
        "Factory Reset",
        {Set(report::Command, factoryMode ? report::RESET_FACTORY_CODE : report::RESET_USER_CODE),
         Set(report::Command, report::REBOOT_CODE)}};
}

Exchange SetNetworkConfiguration(const NetworkConfiguration& configuration) {
    // Five separate reports without a selector. Transfers already made are not undone when a later
    // one fails: if the address write fails, the port and the static flag have been sent, while
    // prefix and gateway have not.
    return {"Set Network Configuration",
            {Word(report::TelnetPort, configuration.telnetPort),
             Flag(report::StaticIpEnable, configuration.staticIp),
             Set(report::StaticIpAddress, configuration.address),
             Set(report::StaticIpPrefix, {configuration.prefixLength}),
             Set(report::StaticGateway, configuration.gateway)}};
}

}  // namespace zell::exchange
