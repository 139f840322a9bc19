// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/ConfigurationDiff.h"
#include "cli/Connection.h"
#include "cli/FileRecords.h"
#include "cli/ProgressLine.h"
#include "cli/Verb.h"
#include "config/CaptureConfiguration.h"
#include "config/RecordPlan.h"
#include "log/OperationLog.h"
#include "protocol/Channels.h"
#include "protocol/Exchange.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

constexpr std::string_view COMPARE_CONFIGURATION = "Compare Configuration";

// As diff(1) answers: the two are equal, they differ, or they could not be compared.
constexpr int DIFF_EQUAL = 0;
constexpr int DIFF_DIFFERENT = 1;
constexpr int DIFF_TROUBLE = 2;

struct DiffArgs {
    std::vector<std::string> paths;  // one or two
    bool json = false;
};

std::optional<DiffArgs> ParseDiffArgs(CliContext& context, VerbArgs args) {
    DiffArgs parsed;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            parsed.json = true;
        } else if (arg.starts_with("-") || arg.empty() || parsed.paths.size() == 2) {
            const Catalogue& texts = context.Texts();
            context.BadUsage(texts.Tr(
                QT_TRANSLATE_NOOP("zellctl", "%1 does not take %2"), "diff",
                arg.empty() ? texts.Tr(QT_TRANSLATE_NOOP("zellctl", "an empty FILE")) : arg));
            return std::nullopt;
        } else {
            parsed.paths.push_back(arg);
        }
    }
    if (parsed.paths.empty()) {
        context.BadUsage(context.Texts().Tr(
            QT_TRANSLATE_NOOP("zellctl", "%1 needs a FILE, or two files A and B"), "diff"));
        return std::nullopt;
    }
    return parsed;
}

// A file's records as a load would leave them; nothing after printing why not.
std::optional<ConfigurationState> ReadFileState(CliContext& context, const std::string& path) {
    std::vector<std::uint8_t> content;
    FileOutcome outcome;
    if (!ReadConfigurationFile(path, content, outcome)) {
        context.Err() << FormatFailureLine(COMPARE_CONFIGURATION, outcome.stepName, outcome.code)
                      << '\n'
                      << WithoutControls(outcome.detailLine) << '\n';
        return std::nullopt;
    }
    std::string why;
    auto state = ConfigurationState::FromRecords(content, why);
    if (!state) {
        // `why` is the record's own description, as dump prints it.
        context.Err() << "zellctl: "
                      << context.Texts().Tr(
                             QT_TRANSLATE_NOOP("zellctl",
                                               "%1 is no configuration file a load would take: "
                                               "malformed record at %2"),
                             WithoutControls(path), why)
                      << '\n';
    }
    return state;
}

// Where a capture puts its records instead of a file.
class CapturedRecords final : public RecordWriter {
public:
    bool WriteRecord(std::span<const std::uint8_t> record, FileError& /*error*/) override {
        bytes.insert(bytes.end(), record.begin(), record.end());
        return true;
    }
    std::vector<std::uint8_t> bytes;
};

// The connected amplifier's configuration, captured exactly as a save of that variant would
// capture it, into memory; nothing after printing the failure line.
std::optional<ConfigurationState> CaptureAmplifier(CliContext& context, bool factoryFile,
                                                   std::string& path) {
    const auto session = context.OpenAmplifier(COMPARE_CONFIGURATION, &path);
    if (!session) {
        return std::nullopt;
    }
    const int channels = InputChannelCount(HasUsbInput(*session));
    const int total = static_cast<int>(BuildRecordPlan(factoryFile, channels).size());
    CapturedRecords records;
    CaptureResult result;
    {
        ProgressLine progress(context.Progress(), context.Texts().Tr(QT_TRANSLATE_NOOP(
                                                      "zellctl", "Reading: %1/%2 records")));
        progress.Show(0, total);
        int done = 0;
        const PauseFunction pause = [&](std::chrono::milliseconds duration) {
            progress.Show(++done, total);
            if (!context.PausesBetweenRecords()) {
                return true;
            }
            return context.Pause() ? context.Pause()(duration) : true;
        };
        result = CaptureConfiguration(session.get(), factoryFile, channels, records, pause);
    }
    if (!result.ok) {
        context.Failed(COMPARE_CONFIGURATION, STEP_GENERIC_GET_REPORT);
        return std::nullopt;
    }
    std::string why;
    return ConfigurationState::FromRecords(records.bytes, why);
}

std::string JsonBytes(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) {
        return "null";
    }
    std::string json = "[";
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        json += (i == 0 ? "" : ", ") + std::to_string((*bytes)[i]);
    }
    return json + "]";
}

std::string JsonValue(const std::optional<ShownValue>& value) {
    return value ? "{\"code\": " + value->code + ", \"text\": " + JsonText(value->text) + "}"
                 : "null";
}

void PrintText(std::ostream& out, const ConfigurationDifferences& differences) {
    for (const SettingDifference& d : differences.settings) {
        out << DifferenceLine(d) << '\n';
    }
    for (const RecordDifference& d : differences.records) {
        out << DifferenceLine(d) << '\n';
    }
}

void PrintJson(std::ostream& out, const std::string& a, const std::string& b,
               const ConfigurationDifferences& differences) {
    out << "{\n  \"a\": " << JsonText(a) << ",\n  \"b\": " << JsonText(b)
        << ",\n  \"equal\": " << (differences.Empty() ? "true" : "false") << ",\n  \"settings\": [";
    const char* separator = "\n";
    for (const SettingDifference& d : differences.settings) {
        out << separator << "    {\"name\": " << JsonString(d.name) << ", \"a\": " << JsonValue(d.a)
            << ", \"b\": " << JsonValue(d.b) << '}';
        separator = ",\n";
    }
    out << (differences.settings.empty() ? "" : "\n  ") << "],\n  \"records\": [";
    separator = "\n";
    for (const RecordDifference& d : differences.records) {
        const auto& selection = d.key.selection;
        out << separator << "    {\"report\": " << int(d.key.reportId) << ", \"selector\": "
            << (selection.selector != 0 ? std::to_string(selection.selector) : "null")
            << ", \"selected\": " << (selection.index ? std::to_string(*selection.index) : "null")
            << ", \"a\": " << JsonBytes(d.a) << ", \"b\": " << JsonBytes(d.b) << '}';
        separator = ",\n";
    }
    out << (differences.records.empty() ? "" : "\n  ") << "]\n}\n";
}

}  // namespace

// Compares two configuration files, or a file with the connected amplifier. Every file is read
// and checked before the amplifier is asked anything, so that a file that cannot be compared
// sends nothing to it.
int RunDiff(CliContext& context, VerbArgs args) {
    const auto parsed = ParseDiffArgs(context, args);
    if (!parsed) {
        return EXIT_USAGE;
    }
    const std::string& pathA = parsed->paths[0];
    const auto a = ReadFileState(context, pathA);
    if (!a) {
        return DIFF_TROUBLE;
    }
    std::optional<ConfigurationState> b;
    std::string nameB;
    if (parsed->paths.size() == 2) {
        nameB = parsed->paths[1];
        b = ReadFileState(context, nameB);
        if (!b) {
            return DIFF_TROUBLE;
        }
        if (a->IsFactoryFile() != b->IsFactoryFile()) {
            const Catalogue& texts = context.Texts();
            context.Err() << "zellctl: "
                          << texts.Tr(
                                 QT_TRANSLATE_NOOP("zellctl",
                                                   "%1 is %2 and %3 is %4; only files of one "
                                                   "kind can be compared"),
                                 WithoutControls(pathA), texts.Tr(VariantName(a->IsFactoryFile())),
                                 WithoutControls(nameB), texts.Tr(VariantName(b->IsFactoryFile())))
                          << '\n';
            return DIFF_TROUBLE;
        }
    } else {
        b = CaptureAmplifier(context, a->IsFactoryFile(), nameB);
        if (!b) {
            return DIFF_TROUBLE;
        }
    }
    const ConfigurationDifferences differences = CompareConfigurations(*a, *b);
    if (parsed->json) {
        PrintJson(context.Out(), pathA, nameB, differences);
    } else {
        PrintText(context.Out(), differences);
    }
    return differences.Empty() ? DIFF_EQUAL : DIFF_DIFFERENT;
}

}  // namespace zell::cli
