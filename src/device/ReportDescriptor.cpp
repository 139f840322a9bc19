// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/ReportDescriptor.h"

#include <algorithm>
#include <array>
#include <map>

namespace zell {
namespace {

// Computes the payload size of each feature report from the raw bytes of a HID report descriptor.
// ParseFeatureReports cuts the bytes into items with NextItem and hands each short one to a
// FeatureReportCollector, which holds the current size, count and id and adds to a bit total per
// id when a feature item comes. A step that returns false ends the parse without a result, so a
// half-read descriptor yields no sizes. FeatureReportByteLengthOf reduces the result to one frame
// length.
constexpr std::uint8_t LONG_ITEM_PREFIX = 0xFE;
constexpr std::size_t LONG_ITEM_HEADER_BYTES = 3;

enum ItemType : std::uint8_t { TYPE_MAIN = 0, TYPE_GLOBAL = 1, TYPE_LOCAL = 2, TYPE_RESERVED = 3 };

enum MainTag : std::uint8_t {
    MAIN_FEATURE = 0xB,
    MAIN_COLLECTION = 0xA,
    MAIN_END_COLLECTION = 0xC,
};

enum GlobalTag : std::uint8_t {
    GLOBAL_REPORT_SIZE = 0x7,
    GLOBAL_REPORT_ID = 0x8,
    GLOBAL_REPORT_COUNT = 0x9,
    GLOBAL_PUSH = 0xA,
    GLOBAL_POP = 0xB,
};

// The bounds the Linux HID core itself holds descriptors to; a device beyond them never gets a
// hidraw node, and garbage read as a descriptor stays within small numbers.
constexpr std::uint32_t MAX_REPORT_SIZE_BITS = 256;
constexpr std::uint32_t MAX_REPORT_COUNT = 12288;
constexpr std::size_t MAX_PUSH_DEPTH = 4;
constexpr std::uint64_t MAX_REPORT_PAYLOAD_BYTES = 16383;

struct ShortItem {
    std::uint8_t type = 0;
    std::uint8_t tag = 0;
    std::uint32_t data = 0;
};

// Moves `pos` past the item that starts there and returns it; a long item (which nothing here
// depends on) comes back empty. False when the item runs past the end of the descriptor.
bool NextItem(std::span<const std::uint8_t> d, std::size_t& pos, std::optional<ShortItem>& item) {
    // The caller must pass pos < d.size(). On success pos moves on by at least one byte, so the
    // caller's loop ends; on failure it stays where it was.
    const std::uint8_t prefix = d[pos];
    const std::size_t left = d.size() - pos;
    if (prefix == LONG_ITEM_PREFIX) {
        // The header length is tested first: it keeps d[pos + 1] in range and the unsigned
        // subtraction from wrapping.
        if (left < LONG_ITEM_HEADER_BYTES || left - LONG_ITEM_HEADER_BYTES < d[pos + 1]) {
            return false;
        }
        pos += LONG_ITEM_HEADER_BYTES + d[pos + 1];
        item.reset();
        return true;
    }
    static constexpr std::array<std::size_t, 4> DATA_BYTES{0, 1, 2, 4};
    // The low two bits are a size code, not a count: code 3 means four bytes. The bytes 96 00 02
    // give tag 9, type 1 and two data bytes, low byte first, so data is 0x0200 = 512.
    const std::size_t size = DATA_BYTES[prefix & 0x3];
    if (left - 1 < size) {
        return false;
    }
    std::uint32_t data = 0;
    for (std::size_t i = 0; i < size; ++i) {
        data |= static_cast<std::uint32_t>(d[pos + 1 + i]) << (8 * i);
    }
    item = ShortItem{static_cast<std::uint8_t>((prefix >> 2) & 0x3),
                     static_cast<std::uint8_t>(prefix >> 4), data};
    pos += 1 + size;
    return true;
}

// Walks the items of a descriptor and adds up the bits of every feature report.
class FeatureReportCollector {
public:
    bool Apply(const ShortItem& item) {
        switch (item.type) {
            case TYPE_MAIN:
                return ApplyMain(item);
            case TYPE_GLOBAL:
                return ApplyGlobal(item);
            default:
                return true;  // local and reserved items do not change report sizes
        }
    }

    bool Complete() const { return openCollections_ == 0; }

    // The map keeps its ids sorted, which gives the ascending order. Bits round up to whole bytes:
    // 12 bits take 2 bytes.
    std::vector<FeatureReportLayout> Reports() const {
        std::vector<FeatureReportLayout> reports;
        for (const auto& [id, bits] : featureBits_) {
            reports.push_back({id, static_cast<std::size_t>((bits + 7) / 8)});
        }
        return reports;
    }

private:
    // The values a feature item picks up when it comes. They stay in force until changed, and
    // opening or closing a collection does not touch them.
    struct Globals {
        std::uint32_t reportSize = 0;
        std::uint32_t reportCount = 0;
        std::uint8_t reportId = 0;
    };

    bool ApplyMain(const ShortItem& item) {
        switch (item.tag) {
            case MAIN_COLLECTION:
                ++openCollections_;
                return true;
            case MAIN_END_COLLECTION:
                if (openCollections_ == 0) {
                    return false;
                }
                --openCollections_;
                return true;
            case MAIN_FEATURE: {
                // Several feature items may share an id, so each adds to its total: 8 bits times
                // 64 is 512 bits, or 64 bytes. The product is taken in 64 bits, and the limit is
                // checked after each addition, before the total can grow far.
                std::uint64_t& bits = featureBits_[globals_.reportId];
                bits += std::uint64_t{globals_.reportSize} * globals_.reportCount;
                return bits <= MAX_REPORT_PAYLOAD_BYTES * 8;
            }
            default:
                return true;  // input and output reports do not travel as feature reports
        }
    }

    bool ApplyGlobal(const ShortItem& item) {
        switch (item.tag) {
            case GLOBAL_REPORT_SIZE:
                globals_.reportSize = item.data;
                return item.data <= MAX_REPORT_SIZE_BITS;
            case GLOBAL_REPORT_COUNT:
                globals_.reportCount = item.data;
                return item.data <= MAX_REPORT_COUNT;
            case GLOBAL_REPORT_ID:
                globals_.reportId = static_cast<std::uint8_t>(item.data);
                // Id 0 is refused because it stands for a device that numbers no reports. The
                // check reads the full value, so 0x101 fails instead of passing as 1.
                return item.data != 0 && item.data <= 0xFF;
            case GLOBAL_PUSH:
                if (stack_.size() == MAX_PUSH_DEPTH) {
                    return false;
                }
                stack_.push_back(globals_);
                return true;
            case GLOBAL_POP:
                if (stack_.empty()) {
                    return false;
                }
                globals_ = stack_.back();
                stack_.pop_back();
                return true;
            default:
                // Tags 7 to 0xB are handled above, so this accepts 0 to 6 and refuses 0xC to 0xF.
                return item.tag < GLOBAL_PUSH;  // usage page, logical and physical ranges, units
        }
    }

    Globals globals_;
    std::vector<Globals> stack_;
    std::size_t openCollections_ = 0;
    std::map<std::uint8_t, std::uint64_t> featureBits_;
};

}  // namespace

std::optional<std::vector<FeatureReportLayout>> ParseFeatureReports(
    std::span<const std::uint8_t> descriptor) {
    FeatureReportCollector collector;
    std::size_t pos = 0;
    while (pos < descriptor.size()) {
        std::optional<ShortItem> item;
        if (!NextItem(descriptor, pos, item)) {
            return std::nullopt;
        }
        if (item && !collector.Apply(*item)) {
            return std::nullopt;
        }
    }
    // A collection still open at the end makes the whole descriptor invalid, even if its feature
    // reports were read.
    if (!collector.Complete()) {
        return std::nullopt;
    }
    return collector.Reports();
}

std::size_t FeatureReportByteLengthOf(std::span<const std::uint8_t> descriptor) {
    const auto reports = ParseFeatureReports(descriptor);
    if (!reports || reports->empty()) {
        return 0;
    }
    const auto largest = std::max_element(
        reports->begin(), reports->end(),
        [](const auto& a, const auto& b) { return a.payloadBytes < b.payloadBytes; });
    // A 64-byte payload gives a frame of 65.
    return largest->payloadBytes + 1;
}

}  // namespace zell
