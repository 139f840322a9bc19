// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <span>
#include <string>

#include "cli/Connection.h"
#include "cli/ShownSettings.h"
#include "cli/Verb.h"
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
};

bool ParseOptions(VerbArgs args, const Catalogue& texts, EqResponseOptions& options,
                  std::string& reason) {
    for (const std::string& arg : args) {
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--mic") {
            options.mic = true;
        } else {
            reason =
                texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 does not take %2"), "eq-response", arg);
            return false;
        }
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

void PrintJson(std::ostream& out, const std::string& device, bool mic,
               const std::vector<eq::ResponsePoint>& curve) {
    out << "{\n  \"device\": " << JsonText(device) << ",\n  \"equaliser\": \""
        << (mic ? "microphone" : "speaker")
        << "\",\n  \"sample-rate\": " << static_cast<int>(eq::ASSUMED_SAMPLE_RATE)
        << ",\n  \"points\": [";
    for (std::size_t i = 0; i < curve.size(); ++i) {
        out << (i == 0 ? "\n" : ",\n")
            << "    {\"frequency\": " << Hundredths(curve[i].frequency, false)
            << ", \"gain\": " << Hundredths(curve[i].gainDb, false) << '}';
    }
    out << "\n  ]\n}\n";
}

// The bands as the window's controls would hold them after reading them; false after the
// failure line.
bool ReadBands(CliContext& context, const Connection& connection, bool mic,
               std::array<EqBandRecord, 5>& bands) {
    if (mic) {
        MicValues values;
        const ReadResult read = ReadMicSettings(connection.session.get(), values);
        if (!read.ok) {
            context.Failed(GET_MIC_SETTINGS, read.stepName);
            return false;
        }
        bands = values.eq;
        return true;
    }
    AmplifierSettingsCollector collector;
    const ReadResult read = ReadAllSettings(connection.session.get(), connection.hasUsbInput,
                                            FactorySpeaker::LeftRight, collector);
    if (!read.ok) {
        context.Failed(GET_ALL_SETTINGS, read.stepName);
        return false;
    }
    bands = collector.settings.speakerEq;
    return true;
}

}  // namespace

// The equaliser's response at the window's points, from what the amplifier holds: the same
// reads as `show` (or `show --mic`), then the same math as the window's response view.
int RunEqResponse(CliContext& context, VerbArgs args) {
    EqResponseOptions options;
    std::string reason;
    if (!ParseOptions(args, context.Texts(), options, reason)) {
        return context.BadUsage(reason);
    }
    const auto connection = Connect(context, options.mic ? GET_MIC_SETTINGS : GET_ALL_SETTINGS);
    if (!connection) {
        return EXIT_FAILED;
    }
    std::array<EqBandRecord, 5> bands{};
    if (!ReadBands(context, *connection, options.mic, bands)) {
        return EXIT_FAILED;
    }
    const std::vector<eq::ResponsePoint> curve = eq::ChainCurve(eq::EqualiserChain(bands));
    if (options.json) {
        PrintJson(context.Out(), connection->path, options.mic, curve);
    } else {
        PrintText(context.Out(), curve);
    }
    return EXIT_OK;
}

}  // namespace zell::cli
