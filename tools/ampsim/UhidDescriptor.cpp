// SPDX-License-Identifier: GPL-3.0-or-later
#include "ampsim/UhidDescriptor.h"

#include "ampmodel/ReportCatalogue.h"

namespace zell::sim {
namespace {

// Short item prefixes (tag and type; the size bits are added when the item is written).
constexpr std::uint8_t USAGE_PAGE = 0x04;
constexpr std::uint8_t USAGE = 0x08;
constexpr std::uint8_t COLLECTION = 0xA0;
constexpr std::uint8_t END_COLLECTION = 0xC0;
constexpr std::uint8_t LOGICAL_MINIMUM = 0x14;
constexpr std::uint8_t LOGICAL_MAXIMUM = 0x24;
constexpr std::uint8_t REPORT_SIZE = 0x74;
constexpr std::uint8_t REPORT_ID = 0x84;
constexpr std::uint8_t REPORT_COUNT = 0x94;
constexpr std::uint8_t FEATURE = 0xB0;

constexpr std::uint32_t VENDOR_USAGE_PAGE = 0xFF00;
constexpr std::uint32_t COLLECTION_APPLICATION = 0x01;
constexpr std::uint32_t DATA_VARIABLE_ABSOLUTE = 0x02;

// Appends a short item with the fewest data bytes that hold `data`. Logical extents are signed:
// there a value with its top bit set would read as negative, so 255 takes two bytes.
void Item(std::vector<std::uint8_t>& out, std::uint8_t prefix, std::uint32_t data,
          bool signedData = false) {
    const std::uint32_t oneByte = signedData ? 0x80 : 0x100;
    const std::uint32_t twoBytes = signedData ? 0x8000 : 0x10000;
    const std::size_t bytes = data < oneByte ? 1 : data < twoBytes ? 2 : 4;
    out.push_back(static_cast<std::uint8_t>(prefix | (bytes == 4 ? 3 : bytes)));
    for (std::size_t i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(data >> (8 * i)));
    }
}

}  // namespace

std::vector<std::uint8_t> BuildReportDescriptor(const AmpVariant& variant) {
    const auto payloadBytes = static_cast<std::uint32_t>(variant.reportLength - 1);
    std::vector<std::uint8_t> d;
    Item(d, USAGE_PAGE, VENDOR_USAGE_PAGE);
    Item(d, USAGE, 0x01);
    Item(d, COLLECTION, COLLECTION_APPLICATION);
    Item(d, LOGICAL_MINIMUM, 0, true);
    Item(d, LOGICAL_MAXIMUM, 0xFF, true);
    Item(d, REPORT_SIZE, 8);
    for (const ReportRow& row : ReportCatalogue()) {
        Item(d, REPORT_ID, row.id);
        Item(d, USAGE, row.id);
        Item(d, REPORT_COUNT, payloadBytes);
        Item(d, FEATURE, DATA_VARIABLE_ABSOLUTE);
    }
    d.push_back(END_COLLECTION);
    return d;
}

}  // namespace zell::sim
