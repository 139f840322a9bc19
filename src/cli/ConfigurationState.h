// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/FileRecords.h"
#include "config/MarkedText.h"

// What a configuration file leaves an amplifier holding once loaded: for every report and
// selection, the payload of the last record that wrote it. Selector records only choose where
// the records after them go; they hold no setting of their own.
namespace zell::cli {

struct RecordKey {
    std::uint8_t reportId = 0;
    SelectionInForce selection;

    bool operator==(const RecordKey&) const = default;
    bool operator<(const RecordKey& other) const;
};

struct HeldRecord {
    RecordKey key;
    std::vector<std::uint8_t> payload;
};

class ConfigurationState {
public:
    // The state of the records in `content`, in the order of their first appearance; nothing
    // when a record is malformed, with "the record at offset N is malformed: reason" in `why`
    // (texts of the "OfflineOpen" catalogue context).
    static std::optional<ConfigurationState> FromRecords(std::span<const std::uint8_t> content,
                                                         MarkedText& why);

    const std::vector<HeldRecord>& Records() const { return records_; }
    // The payload held for `key`; null when no record wrote it.
    const std::vector<std::uint8_t>* Find(const RecordKey& key) const;

    // A factory configuration file holds records that only the factory variant captures (the
    // crossover, the model name, the minimum microphone high-pass, limiters, factory equaliser).
    bool IsFactoryFile() const;

private:
    std::vector<HeldRecord> records_;
    std::map<RecordKey, std::size_t> index_;  // where each key is in records_
};

// "an amplifier configuration file" or "a factory configuration file", for the catalogue to
// translate.
std::string_view VariantName(bool factoryFile);

}  // namespace zell::cli
