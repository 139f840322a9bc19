// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "cli/FileRecords.h"
#include "cli/RecordText.h"
#include "cli/Verb.h"
#include "config/ConfigurationFile.h"
#include "log/OperationLog.h"
#include "protocol/Reports.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

// Reads a configuration file into memory and lists its records one by one, each with its byte
// offset. RunDump steps through the bytes: a record is checked by MalformedRecord, turned into
// text by RecordLine, then noted in a RecordSelection that lives for the whole walk. Through that
// shared selection the text of a record can depend on the records before it.
constexpr std::string_view DUMP_CONFIGURATION = "Dump Configuration";

std::string RecordLine(std::uint8_t id, std::span<const std::uint8_t> payload,
                       const RecordSelection& selection) {
    // Null for an id without a known report; such a record is still listed under its decimal
    // number, so an unknown id 200 reads "report 200".
    const report::ReportInfo* info = report::FindReport(id);
    std::string line = info != nullptr ? std::string(info->name) : "report " + std::to_string(id);
    line += selection.Text(id) + ": " + PayloadText(id, payload);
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
        return context.BadUsage(
            context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "%1 needs a FILE"), "dump"));
    }
    std::vector<std::uint8_t> content;
    FileOutcome outcome;
    if (!ReadConfigurationFile(args[0], content, outcome)) {
        context.Err() << FormatFailureLine(DUMP_CONFIGURATION, outcome.stepName, outcome.code)
                      << '\n'
                      << WithoutControls(outcome.detailLine) << '\n';
        return EXIT_FAILED;
    }
    RecordSelection selection;
    for (std::size_t pos = 0; pos < content.size();) {
        // Must come before the reads below, which index the id, the length and the payload with no
        // bounds check of their own.
        if (const auto why = MalformedRecord(content, pos)) {
            context.Out() << pos << " malformed record: " << *why << '\n';
            const std::string step = "Record at offset " + std::to_string(pos);
            context.Err() << FormatFailureLine(DUMP_CONFIGURATION, step, ERROR_BAD_CONFIGURATION)
                          << '\n';
            return EXIT_FAILED;
        }
        const std::uint8_t id = content[pos];
        const std::span<const std::uint8_t> payload(content.data() + pos + 2, content[pos + 1]);
        context.Out() << pos << ' ' << RecordLine(id, payload, selection) << '\n';
        // Noted after printing, so a record's own line shows the selection left by earlier
        // records.
        selection.Note(id, payload);
        // One id byte, one length byte, then the payload: a record at 10 with 3 payload bytes puts
        // the next at 15. An empty payload still advances by 2.
        pos += 2 + payload.size();
    }
    return EXIT_OK;
}

}  // namespace zell::cli
