// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ConfigurationState.h"

#include <QtGlobal>
#include <algorithm>
#include <tuple>

#include "config/FileKind.h"
#include "protocol/Reports.h"

namespace zell::cli {
namespace {

// Replays the records of a configuration file into the state they leave behind. FromRecords walks
// the content once: selector records only update the selection in force, and other records are
// stored under their report and that selection. `index_` holds each key's position in `records_`,
// so the two must change together; a repeated key replaces the payload but keeps its first place
// in the order.
bool IsSelector(std::uint8_t reportId) {
    return reportId == report::InputSelect || reportId == report::MixSelect ||
           reportId == report::OutputSelect;
}

}  // namespace

bool RecordKey::operator<(const RecordKey& other) const {
    const auto tie = [](const RecordKey& k) {
        // has_value() comes before the index so that no index and index 0, which both give 0 in
        // value_or, remain different keys.
        return std::tuple(k.reportId, k.selection.selector, k.selection.index.has_value(),
                          k.selection.index.value_or(0));
    };
    return tie(*this) < tie(other);
}

std::optional<ConfigurationState> ConfigurationState::FromRecords(
    std::span<const std::uint8_t> content, MarkedText& why) {
    ConfigurationState state;
    RecordSelection selection;
    for (std::size_t pos = 0; pos < content.size();) {
        // Must come first: the reads of the length byte and the payload below rely on a
        // well-formed record.
        if (auto malformed = MalformedRecordText(content, pos)) {
            why = {QT_TRANSLATE_NOOP("OfflineOpen", "the record at offset %1 is malformed: %2"),
                   {std::to_string(pos)},
                   {std::move(*malformed)}};
            return std::nullopt;
        }
        const std::uint8_t id = content[pos];
        const std::span<const std::uint8_t> payload = content.subspan(pos + 2, content[pos + 1]);
        // Moves on before the selector branch, whose `continue` would otherwise meet the same
        // record again. A payload of 3 bytes at offset 10 puts the next record at 15.
        pos += 2 + payload.size();
        if (IsSelector(id)) {
            selection.Note(id, payload);
            continue;
        }
        const RecordKey key{id, selection.For(id)};
        // try_emplace leaves an existing entry alone, so `at` gives the old position when the key
        // is already known.
        const auto [at, added] = state.index_.try_emplace(key, state.records_.size());
        if (added) {
            state.records_.push_back({key, {payload.begin(), payload.end()}});
        } else {
            state.records_[at->second].payload.assign(payload.begin(), payload.end());
        }
    }
    return state;
}

const std::vector<std::uint8_t>* ConfigurationState::Find(const RecordKey& key) const {
    const auto at = index_.find(key);
    // Points into `records_`, so it must not outlive the state.
    return at != index_.end() ? &records_[at->second].payload : nullptr;
}

bool ConfigurationState::IsFactoryFile() const {
    return std::any_of(records_.begin(), records_.end(),
                       [](const HeldRecord& r) { return IsFactoryRecord(r.key.reportId); });
}

std::string_view VariantName(bool factoryFile) {
    return factoryFile ? QT_TRANSLATE_NOOP("zellctl", "a factory configuration file")
                       : QT_TRANSLATE_NOOP("zellctl", "an amplifier configuration file");
}

}  // namespace zell::cli
