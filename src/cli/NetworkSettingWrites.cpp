// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/NetworkSettingWrites.h"

#include <cstdint>

#include "cli/CliArgs.h"
#include "cli/SettingWrite.h"
#include "protocol/Exchanges.h"

namespace zell::cli {

// Takes one part per round from the front of the text and stores it in written order, so the first
// number becomes address[0].
std::optional<Ipv4Address> ParseIpv4Address(std::string_view text) {
    Ipv4Address address{};
    for (std::size_t i = 0; i < address.size(); ++i) {
        const std::size_t dot = text.find('.');
        // Every part but the last must be followed by a dot, and the last must not be. "1.2.3"
        // fails at its third part for want of a dot, "1.2.3.4.5" at its fourth for having one.
        if ((dot == std::string_view::npos) != (i + 1 == address.size())) {
            return std::nullopt;
        }
        const std::string_view part = text.substr(0, dot);
        const auto number = ParseNumber(part, 0, 255);
        // Beyond the range, a part must be bare digits without a leading zero: "0" passes but
        // "010" does not, as some address parsers read that as octal 8.
        if (!number || part.empty() || (part.size() > 1 && part.front() == '0') ||
            part.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        address[i] = static_cast<std::uint8_t>(*number);
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    }
    return address;
}

// Converts to one byte per character, and fails as a whole rather than replacing what Latin-1
// cannot hold.
std::optional<std::string> LatinText(std::string_view utf8, std::size_t limit) {
    std::string latin;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Made unsigned so that the comparisons with 0x80 and above also hold where char is
        // signed.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            latin.push_back(static_cast<char>(c));
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            // Two-byte UTF-8 of U+0080..U+00FF: the Latin-1 byte itself.
            const auto next = static_cast<unsigned char>(utf8[++i]);
            // The lead byte gives the top two bits and the next byte the lower six. For U+00E9,
            // the bytes C3 A9 give 0xC0 | 0x29 = 0xE9.
            latin.push_back(static_cast<char>(((c & 0x03) << 6) | (next & 0x3F)));
        } else {
            // Reached by lead bytes of characters above U+00FF, by a stray continuation byte and
            // by a sequence cut off at the end.
            return std::nullopt;
        }
    }
    // The limit counts Latin-1 bytes, so it is tested after the conversion: twelve accented
    // letters take 24 bytes in UTF-8 but 12 here.
    if (latin.size() > limit) {
        return std::nullopt;
    }
    return latin;
}

// The dialog writes the whole configuration: the other fields keep what it read.
int ApplyNetworkField(SettingWrite& write) {
    // The empty configuration is never sent; this exchange is built only for its label.
    if (!write.Open(exchange::SetNetworkConfiguration({}).label)) {
        return EXIT_FAILED;
    }
    if (!write.NetworkOption()) {
        return write.Refuse(
            write.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "the network option is not installed")));
    }
    auto configuration = write.ReadNetwork();
    if (!configuration) {
        return EXIT_FAILED;
    }
    const std::string& text = write.ValueText();
    switch (static_cast<NetworkField>(write.Setting().which)) {
        case NetworkField::TelnetPort:
            configuration->telnetPort = static_cast<std::uint16_t>(write.Position());
            break;
        case NetworkField::StaticIp:
            configuration->staticIp = write.Position() != 0;
            break;
        case NetworkField::StaticAddress:
            // The optional is used without a test, so the text must already have been accepted as
            // an address before this function runs.
            configuration->address = *ParseIpv4Address(text);
            break;
        case NetworkField::StaticSubnetMask: {
            const std::uint32_t mask = AddressToNumber(*ParseIpv4Address(text));
            if (!IsValidSubnetMask(mask)) {
                return write.Refuse(write.Texts().Tr(
                    QT_TRANSLATE_NOOP("zellctl", "%1 is no subnet mask (ones, then zeros)"), text));
            }
            configuration->prefixLength = static_cast<std::uint8_t>(MaskToPrefixLength(mask));
            break;
        }
        case NetworkField::StaticGateway:
            configuration->gateway = *ParseIpv4Address(text);
            break;
    }
    return write.Run(exchange::SetNetworkConfiguration(*configuration));
}

int ApplyModelName(SettingWrite& write) {
    const auto name = LatinText(write.ValueText(), report::MODEL_NAME_LENGTH);
    // Built before the device is opened because Open needs its label.
    const Exchange exchange = exchange::SetModelName(name.value_or(std::string()));
    return write.Open(exchange.label) ? write.Run(exchange) : EXIT_FAILED;
}

}  // namespace zell::cli
