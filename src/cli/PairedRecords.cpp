// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PairedRecords.h"

#include <array>

#include "protocol/Channels.h"
#include "protocol/Reports.h"

namespace zell::cli {
namespace {

// Recognises configuration records that belong to the second channel, bus or output of a pair, and
// derives what they hold from the first member. PAIRINGS drives this: a row ties a report, its
// selector and the second member's index to the index of the first. IsPairedRecord tests a record
// against the table, FirstMemberOf turns its key into the first member's, and SecondMemberPayload
// builds the second member's bytes from the first's. No state is kept between calls.
struct Pairing {
    std::uint8_t report;
    std::uint8_t selector;
    int second;  // the selection of the second member
    int first;   // and of the first
};

constexpr std::uint8_t INPUT = report::InputSelect;
constexpr std::uint8_t BUS = report::MixSelect;
constexpr std::uint8_t OUTPUT = report::OutputSelect;

// clang-format off
constexpr std::array PAIRINGS{
    Pairing{report::InputMute,        INPUT,  1,  0},
    Pairing{report::InputMute,        INPUT,  3,  2},
    Pairing{report::InputMute,        INPUT,  6,  5},
    Pairing{report::InputMute,        INPUT,  8,  7},
    Pairing{report::InputMute,        INPUT,  10, 9},
    Pairing{report::MixInputLevels,   BUS,    1,  0},
    Pairing{report::SpeakerEqBand(1), OUTPUT, 1,  0},
    Pairing{report::SpeakerEqBand(2), OUTPUT, 1,  0},
    Pairing{report::SpeakerEqBand(3), OUTPUT, 1,  0},
    Pairing{report::SpeakerEqBand(4), OUTPUT, 1,  0},
    Pairing{report::SpeakerEqBand(5), OUTPUT, 1,  0},
    Pairing{report::OutputDelay,      OUTPUT, 1,  0},
    Pairing{report::Limiter,          OUTPUT, 1,  0},
    Pairing{report::FactoryEqBand(1), OUTPUT, 1,  0},
    Pairing{report::FactoryEqBand(2), OUTPUT, 1,  0},
    Pairing{report::FactoryEqBand(3), OUTPUT, 1,  0},
    Pairing{report::FactoryEqBand(4), OUTPUT, 1,  0},
    Pairing{report::FactoryEqBand(5), OUTPUT, 1,  0},
};
// clang-format on

const Pairing* PairingOf(const RecordKey& key) {
    for (const Pairing& p : PAIRINGS) {
        // Report, selector and index must all agree: InputMute with input 6 finds the row 6, 5,
        // while inputs 4 and 5 find nothing, as neither is a second member.
        if (p.report == key.reportId && key.selection.selector == p.selector &&
            key.selection.index == p.second) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace

bool IsPairedRecord(const RecordKey& key, std::size_t payloadLength) {
    return PairingOf(key) != nullptr && PayloadFitsReport(key.reportId, payloadLength);
}

RecordKey FirstMemberOf(const RecordKey& second) {
    const Pairing* p = PairingOf(second);
    // Only the index changes, so InputMute of input 8 becomes that of input 7. A key without a row
    // comes back as it was.
    return p != nullptr ? RecordKey{second.reportId, {p->selector, p->first}} : second;
}

std::vector<std::uint8_t> SecondMemberPayload(const RecordKey& second,
                                              std::span<const std::uint8_t> first) {
    if (second.reportId != report::MixInputLevels) {
        return {first.begin(), first.end()};
    }
    // Channels that are not the second channel of an input keep this silent level.
    std::vector<std::uint8_t> levels(first.size(), static_cast<std::uint8_t>(LEVEL_CODE_MINUS_INF));
    for (const InputPairInfo& input : INPUT_PAIRS) {
        // The bound on the second channel covers the first one too. With 9 levels, a pair starting
        // at channel 9 is skipped, as 10 is past the end.
        if (input.firstChannel + 1U < levels.size()) {
            levels[input.firstChannel + 1U] = first[input.firstChannel];
        }
    }
    return levels;
}

}  // namespace zell::cli
