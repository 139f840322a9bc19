// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Reading a HID report descriptor for what the device link needs of it: the feature reports the
// device declares and the frame length they are exchanged in.
namespace zell {

// One feature report of a device: its id (0 when the device numbers no reports) and its payload
// in whole bytes, the report id byte not counted.
struct FeatureReportLayout {
    std::uint8_t reportId = 0;
    std::size_t payloadBytes = 0;

    bool operator==(const FeatureReportLayout&) const = default;
};

// The feature reports `descriptor` declares, in ascending id order (empty when it declares
// none). Nothing when the descriptor cannot be parsed: a truncated item, unbalanced
// collections or Push/Pop, an unknown global item, or sizes beyond what a HID device can have.
std::optional<std::vector<FeatureReportLayout>> ParseFeatureReports(
    std::span<const std::uint8_t> descriptor);

// The length of the frame feature reports travel in: the largest feature report plus one byte
// for the report id, which always leads the frame (also for devices that number no reports).
// 0 when the descriptor declares no feature report or cannot be parsed.
std::size_t FeatureReportByteLengthOf(std::span<const std::uint8_t> descriptor);

}  // namespace zell
