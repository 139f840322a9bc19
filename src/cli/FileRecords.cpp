// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileRecords.h"

#include <string_view>

#include "config/FileError.h"
#include "config/FileSteps.h"
#include "config/RecordReader.h"
#include "config/ReplayConfiguration.h"
#include "protocol/Channels.h"
#include "protocol/Reports.h"

namespace zell::cli {
namespace {

// Reads configuration files and follows the selections their records make. Feed each record to
// RecordSelection::Note() in file order; For() then gives the selection in force for a later
// report, and SelectionText() words it.
struct Selector {
    std::uint8_t report;
    std::string_view what;
};

// A selector's position here is also its slot in RecordSelection::chosen_, so the two must keep
// the same size and order.
constexpr std::array<Selector, 3> SELECTORS{
    {{report::InputSelect, "input"}, {report::MixSelect, "bus"}, {report::OutputSelect, "output"}}};

}  // namespace

bool ReadConfigurationFile(const std::string& path, std::vector<std::uint8_t>& content,
                           FileOutcome& outcome) {
    std::string_view failedStep;
    FileError error;
    // The zell:: prefix picks the reader in the outer namespace; without it the name would find
    // this function's own scope first.
    if (!zell::ReadConfigurationFile(path, ShownPath(path), content, failedStep, error)) {
        FailFileStep(outcome, failedStep,
                     failedStep == STEP_OPEN ? LOAD_OPEN_MESSAGE : LOAD_READ_MESSAGE, error);
        return false;
    }
    return true;
}

void RecordSelection::Note(std::uint8_t reportId, std::span<const std::uint8_t> payload) {
    for (std::size_t i = 0; i < SELECTORS.size(); ++i) {
        // An empty payload leaves the earlier selection in force; otherwise the latest one wins.
        if (reportId == SELECTORS[i].report && !payload.empty()) {
            chosen_[i] = payload[0];
        }
    }
}

SelectionInForce RecordSelection::For(std::uint8_t reportId) const {
    const report::ReportInfo* info = report::FindReport(reportId);
    // An unknown report skips the loop and gets selector 0, like a report that needs none. After
    // an input selection of 4, a report that depends on the input gets index 4.
    for (std::size_t i = 0; info != nullptr && i < SELECTORS.size(); ++i) {
        if (info->selector == SELECTORS[i].report) {
            return {SELECTORS[i].report, chosen_[i]};
        }
    }
    return {};
}

std::string RecordSelection::Text(std::uint8_t reportId) const {
    return SelectionText(For(reportId));
}

std::string SelectionText(const SelectionInForce& selection) {
    for (const Selector& selector : SELECTORS) {
        if (selection.selector != selector.report) {
            continue;
        }
        const std::string what(selector.what);
        return selection.index ? " (" + what + ' ' + std::to_string(*selection.index) + ')'
                               : " (no " + what + " selected)";
    }
    return "";
}

bool PayloadFitsReport(std::uint8_t reportId, std::size_t length) {
    // The mix levels have two valid lengths, so they are settled before the table's single length
    // is compared.
    if (reportId == report::MixInputLevels) {
        return length == CHANNELS_WITHOUT_USB_INPUT || length == CHANNELS_WITH_USB_INPUT;
    }
    const report::ReportInfo* info = report::FindReport(reportId);
    return info != nullptr && length == info->length;
}

}  // namespace zell::cli
