// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtGlobal>
#include <array>
#include <string>

#include "cli/Connection.h"
#include "cli/EqBandText.h"
#include "cli/EqVerbs.h"
#include "cli/MeasurementInput.h"
#include "cli/ShownSettings.h"
#include "eq/BandShapes.h"
#include "eq/FilterSetBands.h"
#include "eq/FilterSetText.h"
#include "protocol/MicSettings.h"
#include "protocol/ReadAllSettings.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

using eq::FilterSetProblem;

// Moves equaliser bands between a filter set file and the amplifier. Import reads and parses the
// file, has HoldFilterSet turn its filters into five bands, reports what was rounded, fitted or
// dropped, and hands the bands to WriteBands. Export goes the other way: it connects, reads the
// bands of the speaker or microphone equaliser through ReadBands, and prints them as a filter set.
// Both use MicOnly for the options, and both finish checking their arguments before they turn to
// the amplifier.
struct ProblemText {
    FilterSetProblem problem;
    const char* text;  // %1 the file, %2 the line
};

// Looked up by problem, so the order of rows is free. A new FilterSetProblem value needs a row
// here, or import would fail without saying why. The NoFilters text has no %2, as it concerns the
// whole file.
constexpr std::array<ProblemText, 7> PROBLEM_TEXTS{{
    {FilterSetProblem::UnknownType,
     QT_TRANSLATE_NOOP("zellctl", "%1, line %2: a filter type zellctl does not know")},
    {FilterSetProblem::MissingValue,
     QT_TRANSLATE_NOOP("zellctl", "%1, line %2: Fc, Gain or Q without a sensible number")},
    {FilterSetProblem::NoFrequency,
     QT_TRANSLATE_NOOP("zellctl", "%1, line %2: a filter without Fc")},
    {FilterSetProblem::Unreadable, QT_TRANSLATE_NOOP("zellctl", "%1, line %2: not a filter line")},
    {FilterSetProblem::LineTooLong, QT_TRANSLATE_NOOP("zellctl", "%1, line %2: line too long")},
    {FilterSetProblem::TooManyFilters,
     QT_TRANSLATE_NOOP("zellctl", "%1, line %2: too many filters")},
    {FilterSetProblem::NoFilters,
     QT_TRANSLATE_NOOP("zellctl",
                       "%1: no filter that is on (\"Filter 1: ON PK Fc 100 Hz Gain "
                       "-3.0 dB Q 1.41\")")},
}};

// Sets `mic` when the option is present and otherwise leaves it alone, so the caller must start it
// at false. Repeating --mic is harmless; the first other argument ends the check and is named in
// `reason`.
bool MicOnly(VerbArgs args, const Catalogue& texts, std::string_view verb, bool& mic,
             std::string& reason) {
    for (const std::string& arg : args) {
        if (arg == "--mic") {
            mic = true;
        } else {
            reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 does not take %2"), verb, arg);
            return false;
        }
    }
    return true;
}

// Printed with the bands, in English like them: what scripts read does not change language.
std::string NotHeldText(const eq::HeldFilterSet& held) {
    // The filter's name comes from the file being imported, hence WithoutControls before it is
    // printed. Held yields an empty text; RunEqImport asks for a text just when the set was not
    // held.
    switch (held.notHeld) {
        case eq::NotHeld::TooManyFilters:
            return "more filters than the five bands";
        case eq::NotHeld::TypeLacking:
            return "filter " + WithoutControls(held.firstFilterNotHeld) +
                   " is of a type the bands lack";
        case eq::NotHeld::RangeLacking:
            return "filter " + WithoutControls(held.firstFilterNotHeld) +
                   " is beyond the bands' ranges";
        case eq::NotHeld::Held:
            break;
    }
    return {};
}

// The bands as the window's controls would hold them after reading them; false after the
// failure line.
bool ReadBands(CliContext& context, const Connection& connection, bool mic,
               std::array<EqBandRecord, 5>& bands) {
    // The two equalisers come from different reads, and each failure is reported under the label
    // of its own read. `bands` is assigned after a successful read, so on false it keeps what the
    // caller put there.
    if (mic) {
        MicValues values;
        const ReadResult read = ReadMicSettings(connection.session.get(), values);
        if (!read.ok) {
            context.Failed(GET_MIC_SETTINGS, read.stepName);
            return false;
        }
        bands = values.eq;
    } else {
        // The speaker's bands are taken out of a read of all settings; the rest of what the
        // collector gathers is not used here.
        AmplifierSettingsCollector collector;
        const ReadResult read = ReadAllSettings(connection.session.get(), connection.hasUsbInput,
                                                FactorySpeaker::LeftRight, collector);
        if (!read.ok) {
            context.Failed(GET_ALL_SETTINGS, read.stepName);
            return false;
        }
        bands = collector.settings.speakerEq;
    }
    for (EqBandRecord& band : bands) {
        band = eq::AsShown(band);
    }
    return true;
}

}  // namespace

// A filter set into the bands: exactly, rounded to their steps, where they can hold it, else
// the bands fitted to its curve; then written as the band controls would.
int RunEqImport(CliContext& context, VerbArgs args) {
    const Catalogue& texts = context.Texts();
    std::string reason;
    bool mic = false;
    // The file has to come first: "eq import --mic set.txt" is refused here, while "eq import
    // set.txt --mic" passes and leaves just --mic for MicOnly.
    if (args.empty() || args.front().starts_with("--")) {
        return context.BadUsage(
            texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 needs a filter set file"), "eq import"));
    }
    const std::string& path = args.front();
    if (!MicOnly(args.subspan(1), texts, "eq import", mic, reason)) {
        return context.BadUsage(reason);
    }
    std::string content;
    // The file is read and parsed before WriteBands opens the amplifier, so a mistake in it ends
    // the verb with EXIT_USAGE and no band changed.
    if (!ReadSmallFile(texts, path, content, reason)) {
        context.Err() << "zellctl: " << reason << '\n';
        return EXIT_USAGE;
    }
    const eq::FilterSetRead read = eq::ReadFilterSet(content);
    if (read.problem != FilterSetProblem::None) {
        for (const ProblemText& row : PROBLEM_TEXTS) {
            if (row.problem == read.problem) {
                // A problem of the whole file names no line, and its text has no place for one.
                context.Err() << "zellctl: "
                              << (read.line == 0
                                      ? texts.Tr(row.text, WithoutControls(path))
                                      : texts.Tr(row.text, WithoutControls(path), read.line))
                              << '\n';
            }
        }
        return EXIT_USAGE;
    }
    const eq::HeldFilterSet held = eq::HoldFilterSet(read.filters);
    std::ostream& out = context.Out();
    // A preamp does not stop the import. The user is told that it is dropped, since the level will
    // differ from what the file asks for.
    if (read.preampDb) {
        out << "Preamp " << HertzText(*read.preampDb) << " dB not held: the bands have no overall "
            << "level\n";
    }
    // One line per value that had to move to a step of the band controls, with the number from the
    // file beside the one kept.
    for (const eq::Rounding& rounding : held.roundings) {
        out << "Filter " << WithoutControls(rounding.filter) << ": " << rounding.value << ' '
            << HertzText(rounding.written) << " held as " << HertzText(rounding.held) << '\n';
    }
    // The error is printed for a fitted curve alone, together with the reason why the filters
    // could not be taken over one by one.
    if (held.notHeld != eq::NotHeld::Held) {
        out << "Fitted as a curve (" << NotHeldText(held) << "): " << ErrorText(held.error) << '\n';
    }
    // Printed before the write, so the user sees the intended bands even when the amplifier cannot
    // be reached. Numbers start at 1, as in WriteBands.
    for (std::size_t i = 0; i < held.bands.size(); ++i) {
        out << BandLine(static_cast<int>(i + 1), held.bands[i]) << '\n';
    }
    return WriteBands(context, mic, held.bands);
}

// The bands as the amplifier holds them, in the text form equaliser programs read.
int RunEqExport(CliContext& context, VerbArgs args) {
    std::string reason;
    bool mic = false;
    // Export takes no file, so the whole argument list goes to MicOnly; a file name is refused as
    // an unknown argument.
    if (!MicOnly(args, context.Texts(), "eq export", mic, reason)) {
        return context.BadUsage(reason);
    }
    // The same choice of label as in ReadBands, so a failed connection and a failed read are
    // reported under one name.
    const auto connection = Connect(context, mic ? GET_MIC_SETTINGS : GET_ALL_SETTINGS);
    if (!connection) {
        return EXIT_FAILED;
    }
    std::array<EqBandRecord, 5> bands{};
    if (!ReadBands(context, *connection, mic, bands)) {
        return EXIT_FAILED;
    }
    // Nothing but the filter set goes to this stream, so the output can be redirected straight
    // into a file.
    context.Out() << eq::FilterSetText(bands);
    return EXIT_OK;
}

}  // namespace zell::cli
