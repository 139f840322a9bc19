// SPDX-License-Identifier: GPL-3.0-or-later
// The report descriptor the simulated amplifier shows the kernel, read back with the parser the
// device link uses for real devices.
#include <gtest/gtest.h>

#include <linux/hid.h>

#include "ampmodel/ReportCatalogue.h"
#include "ampsim/UhidDescriptor.h"
#include "device/ReportDescriptor.h"

namespace zell::sim {
namespace {

// The name becomes the suffix of the generated test's name, through the lambda passed to
// INSTANTIATE_TEST_SUITE_P.
struct DescriptorCase {
    const char* name;
    AmpVariant variant;
};

// The length counts the report id byte, so 65 stands for an id and 64 bytes of payload.
AmpVariant WithLength(std::size_t length, std::uint16_t product = 0x10C2) {
    AmpVariant variant;
    variant.productId = product;
    variant.reportLength = length;
    return variant;
}

class DescriptorOf : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(DescriptorOf, DeclaresEveryServedReportAtTheVariantsFrameLength) {
    const AmpVariant& variant = GetParam().variant;
    const std::vector<std::uint8_t> descriptor = BuildReportDescriptor(variant);
    // HID_MAX_DESCRIPTOR_SIZE is the room uhid's create request has for the descriptor; a longer
    // one could not be handed to the kernel.
    ASSERT_LE(descriptor.size(), std::size_t{HID_MAX_DESCRIPTOR_SIZE});

    EXPECT_EQ(FeatureReportByteLengthOf(descriptor), variant.reportLength);
    const auto reports = ParseFeatureReports(descriptor);
    // Stops here on a failed parse, since the comparison below dereferences the optional.
    ASSERT_TRUE(reports.has_value());
    std::vector<FeatureReportLayout> expected;
    for (const ReportRow& row : ReportCatalogue()) {
        // The parsed size leaves out the id byte, hence the minus one. The vectors are compared
        // element by element, so the descriptor has to declare the reports in catalogue order.
        expected.push_back({row.id, variant.reportLength - 1});
    }
    EXPECT_EQ(*reports, expected);
}

// The lengths sit at the edges: 2 leaves a payload of one byte, 300 leaves 299, which no longer
// fits a one-byte count, and 4096 equals UHID_DATA_MAX.
INSTANTIATE_TEST_SUITE_P(Variants, DescriptorOf,
                         ::testing::Values(DescriptorCase{"WithUsbInput", WithLength(65)},
                                           DescriptorCase{"WithoutUsbInput",
                                                          WithLength(65, 0x10C1)},
                                           DescriptorCase{"OneBytePayload", WithLength(2)},
                                           DescriptorCase{"CountNeedsTwoBytes", WithLength(300)},
                                           DescriptorCase{"LongestUhidCarries", WithLength(4096)}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zell::sim
