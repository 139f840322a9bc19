// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "cli/RecordText.h"
#include "cli/TextEscapes.h"
#include "cli/Verb.h"
#include "config/ConfigurationFile.h"
#include "config/FileError.h"
#include "config/FileHandle.h"
#include "config/FileSteps.h"
#include "config/ReplayConfiguration.h"
#include "log/OperationLog.h"
#include "protocol/Reports.h"

namespace zell::cli {
namespace {

constexpr std::string_view DUMP_CONFIGURATION = "Dump Configuration";

// The whole file, read as a load reads it: regular files of a sensible size only, so that a
// FIFO or a device named by mistake neither blocks nor floods.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& content, FileOutcome& outcome) {
    const std::string shown = ShownPath(path);
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        FailFileStep(outcome, STEP_OPEN, LOAD_OPEN_MESSAGE, FileErrorFromErrno(errno, shown));
        return false;
    }
    FileError error;
    if (!ReadWholeFile(file.Get(), shown, content, error)) {
        FailFileStep(outcome, STEP_READ, LOAD_READ_MESSAGE, error);
        return false;
    }
    return true;
}

// Why the record at `pos` cannot be replayed, or nothing when it can. A header that starts at
// the last byte reads a length of 0 and so runs past the end, as in a load.
std::optional<std::string> Malformed(std::span<const std::uint8_t> content, std::size_t pos) {
    const std::uint8_t id = content[pos];
    const std::uint8_t length = pos + 1 < content.size() ? content[pos + 1] : 0;
    if (id < REPLAY_REPORT_MIN || id > REPLAY_REPORT_MAX) {
        return "report id " + std::to_string(id) + " is outside " +
               std::to_string(REPLAY_REPORT_MIN) + ".." + std::to_string(REPLAY_REPORT_MAX);
    }
    if (length > REPLAY_PAYLOAD_MAX) {
        return "payload length " + std::to_string(length) + " is above " +
               std::to_string(REPLAY_PAYLOAD_MAX);
    }
    if (pos + 2 + length > content.size()) {
        return "the record runs past the end of the file";
    }
    return std::nullopt;
}

// The channel, bus and output the records before have selected, as the amplifier keeps them.
class Selection {
public:
    void Note(std::uint8_t reportId, std::span<const std::uint8_t> payload) {
        for (std::size_t i = 0; i < SELECTORS.size(); ++i) {
            if (reportId == SELECTORS[i].report && !payload.empty()) {
                chosen_[i] = payload[0];
            }
        }
    }

    // " (input 4)" for a report that applies to the selected input, and so on; empty for a
    // report that needs no selector.
    std::string For(std::uint8_t reportId) const {
        const report::ReportInfo* info = report::FindReport(reportId);
        for (std::size_t i = 0; info != nullptr && i < SELECTORS.size(); ++i) {
            if (info->selector != SELECTORS[i].report) {
                continue;
            }
            const std::string what(SELECTORS[i].what);
            return chosen_[i] ? " (" + what + ' ' + std::to_string(*chosen_[i]) + ')'
                              : " (no " + what + " selected)";
        }
        return "";
    }

private:
    struct Selector {
        std::uint8_t report;
        std::string_view what;
    };
    static constexpr std::array<Selector, 3> SELECTORS{{{report::InputSelect, "input"},
                                                        {report::MixSelect, "bus"},
                                                        {report::OutputSelect, "output"}}};
    std::array<std::optional<int>, 3> chosen_{};
};

std::string RecordLine(std::uint8_t id, std::span<const std::uint8_t> payload,
                       const Selection& selection) {
    const report::ReportInfo* info = report::FindReport(id);
    std::string line = info != nullptr ? std::string(info->name) : "report " + std::to_string(id);
    line += selection.For(id) + ": " + PayloadText(id, payload);
    if (info == nullptr) {
        line += " (not a report of the amplifier)";
    } else if (info->direction == report::Direction::Get) {
        line += " (read-only report)";
    }
    return line;
}

}  // namespace

// Decodes a configuration file without an amplifier: one line per record, in file order, as a
// load would send them. A malformed record ends the listing, as it ends a load.
int RunDump(CliContext& context, VerbArgs args) {
    if (args.size() != 1 || args[0].empty()) {
        return context.BadUsage("dump needs a FILE");
    }
    std::vector<std::uint8_t> content;
    FileOutcome outcome;
    if (!ReadFile(args[0], content, outcome)) {
        context.Err() << FormatFailureLine(DUMP_CONFIGURATION, outcome.stepName, outcome.code)
                      << '\n'
                      << WithoutControls(outcome.detailLine) << '\n';
        return EXIT_FAILED;
    }
    Selection selection;
    for (std::size_t pos = 0; pos < content.size();) {
        if (const auto why = Malformed(content, pos)) {
            context.Out() << pos << " malformed record: " << *why << '\n';
            const std::string step = "Record at offset " + std::to_string(pos);
            context.Err() << FormatFailureLine(DUMP_CONFIGURATION, step, ERROR_BAD_CONFIGURATION)
                          << '\n';
            return EXIT_FAILED;
        }
        const std::uint8_t id = content[pos];
        const std::span<const std::uint8_t> payload(content.data() + pos + 2, content[pos + 1]);
        context.Out() << pos << ' ' << RecordLine(id, payload, selection) << '\n';
        selection.Note(id, payload);
        pos += 2 + payload.size();
    }
    return EXIT_OK;
}

}  // namespace zell::cli
