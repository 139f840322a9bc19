// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/ConfigurationDiff.h"
#include "cli/Connection.h"
#include "cli/FileModel.h"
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

// Runs the diff verb: it reads file A, takes side B from a second file or from the connected
// amplifier, compares the two and prints the result as text or JSON. Files and captures both pass
// through ConfigurationState::FromRecords into a Side, so the comparison treats them alike. A has
// to be read first, because its kind decides which variant is captured from the amplifier. A step
// that returns nothing ends the run with exit code 2.
constexpr std::string_view COMPARE_CONFIGURATION = "Compare Configuration";

// As diff(1) answers: the two are equal, they differ, or they could not be compared.
constexpr int DIFF_EQUAL = 0;
// The same number as EXIT_FAILED, but here it reports a comparison that worked, so failures in
// this verb have to return DIFF_TROUBLE instead.
constexpr int DIFF_DIFFERENT = 1;
// The same number as EXIT_USAGE; CliContext::UsageWasBad tells the two apart.
constexpr int DIFF_TROUBLE = 2;

// With one path, side B is the amplifier. ParseDiffArgs returns this only with at least one path,
// so RunDiff may use paths[0] without a check.
struct DiffArgs {
    std::vector<std::string> paths;  // one or two
    bool json = false;
};

std::optional<DiffArgs> ParseDiffArgs(CliContext& context, VerbArgs args) {
    DiffArgs parsed;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            // Accepted in any position, before or after the paths. It has to be tested before the
            // next branch, which refuses everything else that starts with a dash, a lone "-"
            // included, as well as a third path.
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

// One side of a comparison: the records as a load would leave them, and whether they hold the
// USB input's (a file) or have it (an amplifier).
struct Side {
    ConfigurationState state;
    bool hasUsbInput = false;
};

// A file's records as a load would leave them; nothing after printing why not.
std::optional<Side> ReadFileState(CliContext& context, const std::string& path) {
    std::vector<std::uint8_t> content;
    FileOutcome outcome;
    if (!ReadConfigurationFile(path, content, outcome)) {
        // The outcome carries its own step and error code, so this line is built from them and not
        // through CliContext::Failed, which would print the thread's last error.
        context.Err() << FormatFailureLine(COMPARE_CONFIGURATION, outcome.stepName, outcome.code)
                      << '\n'
                      << WithoutControls(outcome.detailLine) << '\n';
        return std::nullopt;
    }
    MarkedText why;
    auto state = ConfigurationState::FromRecords(content, why);
    if (!state) {
        const Catalogue& texts = context.Texts();
        // The reason was marked for translation in the "OfflineOpen" context, so it is looked up
        // there, while the sentence around it comes from the "zellctl" texts.
        const std::string reason = why.Render(
            [&texts](const char* source) { return texts.TranslateIn("OfflineOpen", source); });
        context.Err() << "zellctl: "
                      << texts.Tr(QT_TRANSLATE_NOOP("zellctl",
                                                    "%1 is no configuration file a load would "
                                                    "take: %2"),
                                  WithoutControls(path), reason)
                      << '\n';
        return std::nullopt;
    }
    // The USB input is judged from the raw content; the state is moved out, so it must not be used
    // after this.
    return Side{std::move(*state), FileHasUsbInput(content)};
}

// Where a capture puts its records instead of a file.
class CapturedRecords final : public RecordWriter {
public:
    bool WriteRecord(std::span<const std::uint8_t> record, FileError& /*error*/) override {
        // Records are appended back to back, the layout that FromRecords walks. Writing to memory
        // reports no error, so the result is true each time.
        bytes.insert(bytes.end(), record.begin(), record.end());
        return true;
    }
    std::vector<std::uint8_t> bytes;
};

// The connected amplifier's configuration, captured exactly as a save of that variant would
// capture it, into memory; nothing after printing the failure line.
std::optional<Side> CaptureAmplifier(CliContext& context, bool factoryFile, std::string& path) {
    // OpenAmplifier prints its own failure line and fills `path`, which becomes the name of side B
    // in the JSON output.
    const auto session = context.OpenAmplifier(COMPARE_CONFIGURATION, &path);
    if (!session) {
        return std::nullopt;
    }
    const bool hasUsbInput = HasUsbInput(*session);
    const int channels = InputChannelCount(hasUsbInput);
    // The plan is built here only for its size, the total of the progress line. It takes the same
    // variant and channel count as the capture below, so that the count fits.
    const int total = static_cast<int>(BuildRecordPlan(factoryFile, channels).size());
    CapturedRecords records;
    CaptureResult result;
    {
        // Lives in its own block so that the progress line is finished before a failure line can
        // be printed.
        ProgressLine progress(context.Progress(), context.Texts().Tr(QT_TRANSLATE_NOOP(
                                                      "zellctl", "Reading: %1/%2 records")));
        progress.Show(0, total);
        int done = 0;
        // Doubles as the progress counter: each call counts one record before any waiting, so the
        // line also advances when pauses are turned off or no pause function is set. Both of those
        // cases answer true at once.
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
    MarkedText why;
    auto state = ConfigurationState::FromRecords(records.bytes, why);
    if (!state) {
        return std::nullopt;
    }
    return Side{std::move(*state), hasUsbInput};
}

// A missing record becomes null and an empty payload becomes [], so the two stay distinct. Bytes
// are written in decimal: 0x01 0x0a gives [1, 10].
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

// The code is written without quotes, so it must already be valid JSON by itself; the text goes
// through JsonText.
std::string JsonValue(const std::optional<ShownValue>& value) {
    return value ? "{\"code\": " + value->code + ", \"text\": " + JsonText(value->text) + "}"
                 : "null";
}

// The two models, when a file of the model with the USB input meets an amplifier without it:
// a load would refuse the file.
struct ModelDifference {
    // True stands for the model with the USB input, on side A (the file) and side B (the
    // amplifier).
    bool a = false;
    bool b = false;
};

// Works in one direction only: a file without the USB input's records against an amplifier that
// has the input is no model difference. The result is therefore either nothing or {true, false}.
std::optional<ModelDifference> CompareModels(const Side& file, const Side& amplifier) {
    if (!file.hasUsbInput || amplifier.hasUsbInput) {
        return std::nullopt;
    }
    return ModelDifference{true, false};
}

// The models come first: a file of the other model cannot be loaded at all, which matters
// more than any setting it holds.
void PrintText(std::ostream& out, const std::optional<ModelDifference>& model,
               const ConfigurationDifferences& differences) {
    if (model) {
        out << "model: " << ModelText(model->a) << DIFFERENCE_ARROW << ModelText(model->b) << '\n';
    }
    for (const SettingDifference& d : differences.settings) {
        out << DifferenceLine(d) << '\n';
    }
    for (const RecordDifference& d : differences.records) {
        out << DifferenceLine(d) << '\n';
    }
}

void PrintJson(std::ostream& out, const std::string& a, const std::string& b,
               const std::optional<ModelDifference>& model,
               const ConfigurationDifferences& differences) {
    // "equal" uses the same condition as the exit code in RunDiff; the two have to change
    // together.
    out << "{\n  \"a\": " << JsonText(a) << ",\n  \"b\": " << JsonText(b)
        << ",\n  \"equal\": " << (differences.Empty() && !model ? "true" : "false")
        << ",\n  \"model\": ";
    if (model) {
        out << "{\"a\": " << JsonText(ModelText(model->a))
            << ", \"b\": " << JsonText(ModelText(model->b)) << '}';
    } else {
        out << "null";
    }
    out << ",\n  \"settings\": [";
    // Goes before each entry and becomes a comma with a newline after the first, so no comma is
    // left at the end of the list.
    const char* separator = "\n";
    for (const SettingDifference& d : differences.settings) {
        out << separator << "    {\"name\": " << JsonString(d.name) << ", \"a\": " << JsonValue(d.a)
            << ", \"b\": " << JsonValue(d.b) << '}';
        separator = ",\n";
    }
    // An empty list closes on the same line as []; otherwise the bracket gets a line of its own.
    out << (differences.settings.empty() ? "" : "\n  ") << "],\n  \"records\": [";
    separator = "\n";
    for (const RecordDifference& d : differences.records) {
        const auto& selection = d.key.selection;
        // The cast makes the report number print as a number, since a std::uint8_t would go out as
        // a character. Selector 0 prints as null, while the selected index is tested for presence,
        // so index 0 still prints as 0.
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
    std::optional<Side> b;
    std::string nameB;
    if (parsed->paths.size() == 2) {
        nameB = parsed->paths[1];
        b = ReadFileState(context, nameB);
        if (!b) {
            return DIFF_TROUBLE;
        }
        // Needed only for two files: a capture takes its variant from A.
        if (a->state.IsFactoryFile() != b->state.IsFactoryFile()) {
            const Catalogue& texts = context.Texts();
            context.Err() << "zellctl: "
                          << texts.Tr(QT_TRANSLATE_NOOP("zellctl",
                                                        "%1 is %2 and %3 is %4; only files of one "
                                                        "kind can be compared"),
                                      WithoutControls(pathA),
                                      texts.Tr(VariantName(a->state.IsFactoryFile())),
                                      WithoutControls(nameB),
                                      texts.Tr(VariantName(b->state.IsFactoryFile())))
                          << '\n';
            return DIFF_TROUBLE;
        }
    } else {
        // Passes A's kind on, so that the amplifier is read with the record plan that matches the
        // file.
        b = CaptureAmplifier(context, a->state.IsFactoryFile(), nameB);
        if (!b) {
            return DIFF_TROUBLE;
        }
    }
    // Two files are compared without a model check; that check asks whether the connected
    // amplifier could load the file.
    const auto model =
        parsed->paths.size() == 1 ? CompareModels(*a, *b) : std::optional<ModelDifference>();
    const ConfigurationDifferences differences = CompareConfigurations(a->state, b->state);
    if (parsed->json) {
        PrintJson(context.Out(), pathA, nameB, model, differences);
    } else {
        PrintText(context.Out(), model, differences);
    }
    // A model difference alone is enough for exit code 1, even when no setting or record differs.
    return differences.Empty() && !model ? DIFF_EQUAL : DIFF_DIFFERENT;
}

}  // namespace zell::cli
