// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "cli/Connection.h"
#include "cli/MeasurementInput.h"
#include "cli/ShownSettings.h"
#include "cli/Verb.h"
#include "eq/MeasurementCurve.h"
#include "eq/MicHighPass.h"
#include "eq/ResponseCurve.h"
#include "protocol/MicSettings.h"
#include "protocol/NumberText.h"
#include "protocol/ReadAllSettings.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

struct EqResponseOptions {
    bool json = false;
    bool mic = false;
    std::optional<std::string> measurement;
    eq::FrequencyRange range;  // where the measurement is normalised
};

bool ParseOptions(VerbArgs args, const Catalogue& texts, EqResponseOptions& options,
                  std::string& reason) {
    bool rangeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--mic") {
            options.mic = true;
        } else if (arg == "--measurement" && hasValue) {
            options.measurement = args[++i];
        } else if (arg == "--range" && hasValue) {
            const auto range = ParseFrequencyRange(args[++i]);
            if (!range) {
                reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl",
                                                    "%1 takes LOW-HIGH in Hz, "
                                                    "e.g. 40-16000"),
                                  "--range");
                return false;
            }
            options.range = *range;
            rangeGiven = true;
        } else {
            reason =
                texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 does not take %2"), "eq-response", arg);
            return false;
        }
    }
    // The range says where a measurement is normalised: without one it would be silently
    // ignored, and the user would believe the curve was limited to it.
    if (rangeGiven && !options.measurement) {
        reason =
            texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 goes with %2"), "--range", "--measurement");
        return false;
    }
    return true;
}

// Hundredths, written with '.' whatever the locale.
std::string Hundredths(double value, bool plusSign) {
    return FormatScaled(std::llround(value * 100.0), 2, plusSign);
}

void PrintText(std::ostream& out, const std::vector<eq::ResponsePoint>& curve) {
    for (const eq::ResponsePoint& point : curve) {
        out << Hundredths(point.frequency, false) << " Hz: " << Hundredths(point.gainDb, true)
            << " dB\n";
    }
}

void PrintJson(std::ostream& out, const std::string& device, const EqResponseOptions& options,
               const std::vector<eq::ResponsePoint>& curve) {
    out << "{\n  \"device\": " << JsonText(device) << ",\n  \"equaliser\": \""
        << (options.mic ? "microphone" : "speaker") << '"';
    if (options.measurement) {
        out << ",\n  \"measurement\": " << JsonText(*options.measurement)
            << ",\n  \"normalised-over\": [" << HertzText(options.range.lowest) << ", "
            << HertzText(options.range.highest) << ']';
    }
    out << ",\n  \"sample-rate\": " << static_cast<int>(eq::ASSUMED_SAMPLE_RATE)
        << ",\n  \"points\": [";
    for (std::size_t i = 0; i < curve.size(); ++i) {
        out << (i == 0 ? "\n" : ",\n")
            << "    {\"frequency\": " << Hundredths(curve[i].frequency, false)
            << ", \"gain\": " << Hundredths(curve[i].gainDb, false) << '}';
    }
    out << "\n  ]\n}\n";
}

// The equaliser's sections from the bands as the window's controls would hold them after
// reading them, the microphone's high-pass first; false after the failure line.
bool ReadChain(CliContext& context, const Connection& connection, bool mic,
               std::vector<eq::Biquad>& chain) {
    if (mic) {
        MicValues values;
        const ReadResult read = ReadMicSettings(connection.session.get(), values);
        if (!read.ok) {
            context.Failed(GET_MIC_SETTINGS, read.stepName);
            return false;
        }
        chain = eq::MicrophoneChain(values.eq, values.hpf, values.minimumHpf);
        return true;
    }
    AmplifierSettingsCollector collector;
    const ReadResult read = ReadAllSettings(connection.session.get(), connection.hasUsbInput,
                                            FactorySpeaker::LeftRight, collector);
    if (!read.ok) {
        context.Failed(GET_ALL_SETTINGS, read.stepName);
        return false;
    }
    chain = eq::EqualiserChain(collector.settings.speakerEq);
    return true;
}

}  // namespace

// The equaliser's response at the window's points, from what the amplifier holds: the same
// reads as `show` (or `show --mic`), then the same math as the window's response view. With a
// measurement, what it would read with the equaliser in the path, where it reaches.
int RunEqResponse(CliContext& context, VerbArgs args) {
    EqResponseOptions options;
    std::string reason;
    if (!ParseOptions(args, context.Texts(), options, reason)) {
        return context.BadUsage(reason);
    }
    // The file first: a mistyped name costs no exchange with the amplifier.
    std::optional<std::vector<double>> measured;
    if (options.measurement) {
        measured =
            ReadMeasurementLevels(context.Texts(), *options.measurement, options.range, reason);
        if (!measured) {
            context.Err() << "zellctl: " << reason << '\n';
            return EXIT_USAGE;
        }
    }
    const auto connection = Connect(context, options.mic ? GET_MIC_SETTINGS : GET_ALL_SETTINGS);
    if (!connection) {
        return EXIT_FAILED;
    }
    std::vector<eq::Biquad> chain;
    if (!ReadChain(context, *connection, options.mic, chain)) {
        return EXIT_FAILED;
    }
    const std::vector<eq::ResponsePoint> curve =
        measured ? eq::PredictedCurve(*measured, chain) : eq::ChainCurve(chain);
    if (options.json) {
        PrintJson(context.Out(), connection->path, options, curve);
    } else {
        PrintText(context.Out(), curve);
    }
    return EXIT_OK;
}

}  // namespace zell::cli
