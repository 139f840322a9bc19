// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ConfigurationDiff.h"

#include <algorithm>

#include "cli/CliArgs.h"
#include "cli/FileSettings.h"
#include "cli/PairedRecords.h"
#include "protocol/Channels.h"
#include "protocol/Reports.h"

namespace zell::cli {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Compares two configurations in two passes. CompareConfigurations first turns both states into
// named settings and notes each name that differs or that one side lacks. It then goes through the
// records of both and keeps, as bytes, the differences that the names leave unexplained, which
// NeedsBytes decides from the coverage of each payload. The DifferenceLine overloads turn one
// difference of either kind into a line of text.
constexpr std::string_view NONE_TEXT = "(none)";
// Pads the shorter of two payload rests, so that a missing channel equals one set to this level.
constexpr auto SILENT = static_cast<std::uint8_t>(LEVEL_CODE_MINUS_INF);

// The result points into `settings` and is valid only as long as that list is; Copy makes the
// value independent of it.
const ShownValue* Named(const ShownSettings& settings, const std::string& name) {
    const auto found = std::find_if(settings.begin(), settings.end(),
                                    [&](const ShownValue& v) { return v.name == name; });
    return found != settings.end() ? &*found : nullptr;
}

std::optional<ShownValue> Copy(const ShownValue* value) {
    return value != nullptr ? std::optional(*value) : std::nullopt;
}

// Both lists follow the order of `show`; a name only B holds goes after the name before it in B.
std::vector<std::string> NamesInOrder(const ShownSettings& a, const ShownSettings& b) {
    std::vector<std::string> names;
    for (const ShownValue& value : a) {
        names.push_back(value.name);
    }
    // Where the next name that only B holds goes: right after the last name of B found or
    // inserted. With A = x, y and B = x, z, y, finding x sets this to 1, z is inserted at 1, and
    // the result is x, z, y.
    std::size_t next = 0;
    for (const ShownValue& value : b) {
        const auto at = std::find(names.begin(), names.end(), value.name);
        if (at == names.end()) {
            names.insert(names.begin() + static_cast<std::ptrdiff_t>(next), value.name);
            ++next;
        } else {
            next = static_cast<std::size_t>(at - names.begin()) + 1;
        }
    }
    return names;
}

// Keeps a missing record (nothing) apart from a record with an empty payload.
std::optional<Bytes> Held(const ConfigurationState& state, const RecordKey& key) {
    const Bytes* payload = state.Find(key);
    return payload != nullptr ? std::optional(*payload) : std::nullopt;
}

// Whether the window would have written `payload` to the second member of a pair, given what
// `state` holds in the first.
bool AsTheWindowWrites(const ConfigurationState& state, const RecordKey& key,
                       const std::optional<Bytes>& payload) {
    const std::optional<Bytes> first = Held(state, FirstMemberOf(key));
    // With one of the two missing there is nothing to derive or compare; the pair is as expected
    // only when both are missing.
    if (!first || !payload) {
        return !first && !payload;
    }
    return SecondMemberPayload(key, *first) == *payload;
}

// Whether the names leave this difference of one record unexplained.
bool NeedsBytes(const ConfigurationState& a, const ConfigurationState& b, const RecordKey& key,
                const std::optional<Bytes>& pa, const std::optional<Bytes>& pb) {
    const auto coverage = [&](const std::optional<Bytes>& p) {
        // A missing record counts as Named, so it never asks for bytes itself; the other side's
        // coverage decides.
        return p ? CoverageOf(key, p->size()) : Coverage::Named;
    };
    const Coverage ca = coverage(pa);
    const Coverage cb = coverage(pb);
    // One unnamed side is enough, so this comes before the cases that look at the state or at both
    // payloads.
    if (ca == Coverage::Unnamed || cb == Coverage::Unnamed) {
        return true;
    }
    // A second member that follows from the first repeats a difference already found there. Bytes
    // are needed as soon as either side's second member departs from what its own first member
    // gives.
    if (ca == Coverage::SecondMember || cb == Coverage::SecondMember) {
        return !AsTheWindowWrites(a, key, pa) || !AsTheWindowWrites(b, key, pb);
    }
    // Both payloads exist here, because a missing one counts as Named; the dereferences below rely
    // on that.
    if (ca == Coverage::Partly && cb == Coverage::Partly) {
        // A channel that only one model has counts as silent on the other.
        Bytes restA = UnnamedBytes(key, *pa);
        Bytes restB = UnnamedBytes(key, *pb);
        const std::size_t length = std::max(restA.size(), restB.size());
        // Rests of 8 and 6 bytes are both brought to 8, the shorter one with two SILENT bytes, so
        // extra channels count as a difference only when they are not silent.
        restA.resize(length, SILENT);
        restB.resize(length, SILENT);
        return restA != restB;
    }
    return false;  // the names show it, including a side that holds no record
}

void AddRecordDifference(const ConfigurationState& a, const ConfigurationState& b,
                         const RecordKey& key, ConfigurationDifferences& out) {
    const std::optional<Bytes> pa = Held(a, key);
    const std::optional<Bytes> pb = Held(b, key);
    // Equal payloads stop here, so NeedsBytes is asked only about records that really differ.
    if (pa != pb && NeedsBytes(a, b, key, pa, pb)) {
        out.records.push_back({key, pa, pb});
    }
}

std::string SideText(const std::optional<ShownValue>& value, bool withCode) {
    if (!value) {
        return std::string(NONE_TEXT);
    }
    return withCode ? value->text + " (" + value->code + ")" : value->text;
}

std::string BytesText(const std::optional<Bytes>& bytes) {
    if (!bytes) {
        return std::string(NONE_TEXT);
    }
    // An empty payload would otherwise print as nothing at all, and must not look like a missing
    // record either.
    return bytes->empty() ? "(no payload)" : HexBytes(*bytes);
}

}  // namespace

ConfigurationDifferences CompareConfigurations(const ConfigurationState& a,
                                               const ConfigurationState& b) {
    ConfigurationDifferences differences;
    const ShownSettings settingsA = FileSettings(a);
    const ShownSettings settingsB = FileSettings(b);
    for (const std::string& name : NamesInOrder(settingsA, settingsB)) {
        const ShownValue* va = Named(settingsA, name);
        const ShownValue* vb = Named(settingsB, name);
        // The text alone is not enough, since different codes can show the same text.
        const bool same =
            va != nullptr && vb != nullptr && va->code == vb->code && va->text == vb->text;
        if (!same) {
            differences.settings.push_back({name, Copy(va), Copy(vb)});
        }
    }
    for (const HeldRecord& record : a.Records()) {
        AddRecordDifference(a, b, record.key, differences);
    }
    // Keys that A holds were compared in the loop above, so only B's own are added here and no key
    // is listed twice.
    for (const HeldRecord& record : b.Records()) {
        if (a.Find(record.key) == nullptr) {
            AddRecordDifference(a, b, record.key, differences);
        }
    }
    return differences;
}

std::string DifferenceLine(const SettingDifference& d) {
    // Without the codes, both sides of such a line would read the same.
    const bool withCode = d.a && d.b && d.a->text == d.b->text;
    return d.name + ": " + SideText(d.a, withCode) + std::string(DIFFERENCE_ARROW) +
           SideText(d.b, withCode);
}

std::string DifferenceLine(const RecordDifference& d) {
    const report::ReportInfo* info = report::FindReport(d.key.reportId);
    // A report that FindReport does not know is shown by its number.
    const std::string report =
        info != nullptr ? std::string(info->name) : "report " + std::to_string(d.key.reportId);
    return report + SelectionText(d.key.selection) + ": " + BytesText(d.a) +
           std::string(DIFFERENCE_ARROW) + BytesText(d.b);
}

}  // namespace zell::cli
