// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/ReportDescriptor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zell {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Layouts = std::vector<FeatureReportLayout>;

// Assembles HID report descriptors from small byte pieces and checks which feature reports are
// found in them and how long a frame must be. The pieces are joined with +, mostly inside the
// collection that Application puts around them. Their order matters: Size, Count and ReportId set
// state that lasts until changed, and a main item such as FEATURE uses the state at that point.
// Each case goes through both parsing functions, and a malformed descriptor must give nullopt and
// a length of 0.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Short items as a descriptor spells them: prefix byte (tag, type, data size), then data.
const Bytes VENDOR_PAGE{0x06, 0x00, 0xFF};  // Usage Page 0xFF00, 2 data bytes
// These constants are initialised in the order they are defined, and the case table joins them at
// start-up, so they must stay above it.
const Bytes USAGE{0x09, 0x01};
const Bytes APPLICATION{0xA1, 0x01};
const Bytes LOGICAL{0xA1, 0x02};
const Bytes END_COLLECTION{0xC0};
// The maximum takes two data bytes because item data is signed: a single 0xFF would mean -1.
const Bytes BYTE_RANGE{0x15, 0x00, 0x26, 0xFF, 0x00};  // Logical 0..255
const Bytes FEATURE{0xB1, 0x02};
const Bytes INPUT{0x81, 0x02};
const Bytes OUTPUT{0x91, 0x02};
const Bytes PUSH{0xA4};
const Bytes POP{0xB4};
// 0x85 is tag 8, type 1 (global) and one data byte. The raw 0x86 in a case below is the same item
// with two data bytes, used to spell an ID of 256.
Bytes ReportId(std::uint8_t id) {
    return {0x85, id};
}
// One data byte reaches only 255 bits, so the case above 256 is written raw as 0x76, 0x01, 0x01,
// which is 257.
Bytes Size(std::uint8_t bits) {
    return {0x75, bits};
}
// Larger counts are written raw with the low byte first: 0x96, 0x2C, 0x01 is 300.
Bytes Count(std::uint8_t n) {
    return {0x95, n};
}

// A vendor application collection around `body`.
Bytes Application(const Bytes& body) {
    return VENDOR_PAGE + USAGE + APPLICATION + BYTE_RANGE + body + END_COLLECTION;
}

struct DescriptorCase {
    std::string name;
    Bytes descriptor;
    // Expected in order of report ID, not of appearance: the numbered descriptor declares 1, 32, 2
    // and is listed as 1, 2, 32.
    std::optional<Layouts> reports;  // nothing: the descriptor must be refused
    // The largest feature report plus one ID byte, which is counted even for unnumbered reports.
    // For the numbered descriptor that is 63 + 1 = 64; its 64-byte input report has no say.
    std::size_t frameLength;
};

std::ostream& operator<<(std::ostream& os, const DescriptorCase& c) {
    return os << c.name;
}

class ReadingDescriptor : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(ReadingDescriptor, FindsFeatureReportsAndFrameLength) {
    const DescriptorCase& c = GetParam();
    EXPECT_EQ(ParseFeatureReports(c.descriptor), c.reports);
    // A length of 0 stands both for a refused descriptor and for one without feature reports; only
    // the check above tells them apart.
    EXPECT_EQ(FeatureReportByteLengthOf(c.descriptor), c.frameLength);
}

// The amplifier's kind of descriptor: numbered vendor reports of different sizes.
const Bytes NUMBERED_REPORTS =
    Application(Size(8) + ReportId(1) + Count(2) + FEATURE + ReportId(32) + Count(63) + FEATURE +
                ReportId(2) + Count(16) + FEATURE + ReportId(3) + Count(64) + INPUT);

// Bits are added up before rounding: 3 and 6 one-bit fields make 9 bits, so 2 bytes. After POP,
// report 1 gets its 8 bits times 2 again, while report 9 holds 32 times 4 bits, or 16 bytes. The
// long item's data would read as Count 64 and FEATURE if it were not skipped. At the upper limit
// 12287 + 4096 gives 16383 bytes and a frame of 16384; one byte more is refused.
const DescriptorCase DESCRIPTOR_CASES[] = {
    {"UnnumberedReportStillGetsTheIdByte", Application(Size(8) + Count(8) + FEATURE),
     Layouts{{0, 8}}, 9},
    {"NumberedReportsLargestWins", NUMBERED_REPORTS, Layouts{{1, 2}, {2, 16}, {32, 63}}, 64},
    {"InputAndOutputDoNotCount",
     Application(Size(8) + Count(64) + INPUT + Count(64) + OUTPUT + Count(4) + FEATURE),
     Layouts{{0, 4}}, 5},
    {"ItemsOfOneReportAddUp",
     Application(ReportId(5) + Size(8) + Count(4) + FEATURE + Size(16) + Count(2) + FEATURE),
     Layouts{{5, 8}}, 9},
    {"BitFieldsRoundUpToWholeBytes", Application(Size(1) + Count(3) + FEATURE + Count(6) + FEATURE),
     Layouts{{0, 2}}, 3},
    {"WideDataItems",  // Report Count as 2-byte and 4-byte items
     Application(Size(8) + Bytes{0x96, 0x2C, 0x01} + FEATURE + ReportId(2) +
                 Bytes{0x97, 0x0A, 0x00, 0x00, 0x00} + FEATURE),
     Layouts{{0, 300}, {2, 10}}, 301},
    {"LongItemIsSkipped",
     Application(Size(8) + Bytes{0xFE, 0x03, 0x42, 0x95, 0x40, 0xB1} + Count(6) + FEATURE),
     Layouts{{0, 6}}, 7},
    {"PopRestoresSizeCountAndId",
     Application(ReportId(1) + Size(8) + Count(2) + PUSH + ReportId(9) + Size(32) + Count(4) +
                 FEATURE + POP + FEATURE),
     Layouts{{1, 2}, {9, 16}}, 17},
    {"NestedCollections",
     Application(Size(8) + Count(1) + FEATURE + LOGICAL + Count(2) + FEATURE + LOGICAL + Count(3) +
                 FEATURE + END_COLLECTION + END_COLLECTION),
     Layouts{{0, 6}}, 7},
    {"ReservedAndLocalItemsIgnored",
     Application(Bytes{0xFF, 1, 2, 3, 4} + Bytes{0x19, 0x01, 0x29, 0x08} + Size(8) + Count(3) +
                 FEATURE),
     Layouts{{0, 3}}, 4},
    {"LargestReportTheKernelAllows",
     Application(Size(8) + Bytes{0x96, 0xFF, 0x2F} + FEATURE + Bytes{0x96, 0x00, 0x10} + FEATURE),
     Layouts{{0, 16383}}, 16384},
    {"NoFeatureReports", Application(Size(8) + Count(8) + INPUT), Layouts{}, 0},
    {"EmptyDescriptor", Bytes{}, Layouts{}, 0},
    {"TruncatedShortItem", Application(Size(8) + Count(8) + FEATURE) + Bytes{0x96, 0x01},
     std::nullopt, 0},
    {"TruncatedLongItem", Application(Size(8) + Count(8) + FEATURE) + Bytes{0xFE, 0x08, 0x00, 0x01},
     std::nullopt, 0},
    {"PopWithoutPush", Application(Size(8) + Count(8) + FEATURE + POP), std::nullopt, 0},
    {"PushedTooDeep", Application(PUSH + PUSH + PUSH + PUSH + PUSH + Size(8) + Count(1) + FEATURE),
     std::nullopt, 0},
    {"EndWithoutCollection", Size(8) + Count(8) + FEATURE + END_COLLECTION, std::nullopt, 0},
    {"CollectionNeverClosed", VENDOR_PAGE + APPLICATION + Size(8) + Count(8) + FEATURE,
     std::nullopt, 0},
    {"ReportIdZero", Application(ReportId(0) + Size(8) + Count(8) + FEATURE), std::nullopt, 0},
    {"ReportIdAboveOneByte", Application(Bytes{0x86, 0x00, 0x01} + Size(8) + Count(8) + FEATURE),
     std::nullopt, 0},
    {"ReportSizeAbove256Bits", Application(Bytes{0x76, 0x01, 0x01} + Count(1) + FEATURE),
     std::nullopt, 0},
    {"ReportCountAboveLimit", Application(Size(8) + Bytes{0x96, 0x01, 0x30} + FEATURE),
     std::nullopt, 0},
    {"ReportBeyondLargestFrame",
     Application(Size(8) + Bytes{0x96, 0xFF, 0x2F} + FEATURE + Bytes{0x96, 0x01, 0x10} + FEATURE),
     std::nullopt, 0},
    {"UnknownGlobalItem", Application(Bytes{0xC5, 0x01} + Size(8) + Count(8) + FEATURE),
     std::nullopt, 0},
    {"TextInsteadOfDescriptor",
     Bytes{'n', 'o', 't', ' ', 'a', ' ', 'd', 'e', 's', 'c', 'r', 'i', 'p', 't', 'o', 'r'},
     std::nullopt, 0},
    {"AllOnes", Bytes(7, 0xFF), std::nullopt, 0},
};

INSTANTIATE_TEST_SUITE_P(Descriptors, ReadingDescriptor, ::testing::ValuesIn(DESCRIPTOR_CASES),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace zell
