// SPDX-License-Identifier: GPL-3.0-or-later
// Any byte sequence is a report descriptor a device may hand over. Parsing it must end, and the
// feature report length must agree with the reports found.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "device/ReportDescriptor.h"

using namespace zell;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> descriptor(data, size);
    const auto reports = ParseFeatureReports(descriptor);
    const std::size_t length = FeatureReportByteLengthOf(descriptor);
    if (!reports || reports->empty()) {
        Require(length == 0, "no feature report, no feature report length");
        return 0;
    }
    std::size_t largest = 0;
    for (std::size_t i = 0; i < reports->size(); ++i) {
        const FeatureReportLayout& report = (*reports)[i];
        Require(i == 0 || (*reports)[i - 1].reportId < report.reportId,
                "reports come once each, in ascending id order");
        Require(report.payloadBytes <= 16383, "a report stays within what HID allows");
        largest = std::max(largest, report.payloadBytes);
    }
    Require(length == largest + 1, "the frame is the largest report and its id byte");
    return 0;
}
