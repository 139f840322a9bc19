// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtGlobal>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cli/EqBandText.h"
#include "cli/EqVerbs.h"
#include "cli/MeasurementInput.h"
#include "eq/BandFit.h"
#include "eq/MeasurementCurve.h"
#include "eq/ResponseCurve.h"
#include "protocol/TextEscapes.h"

namespace zell::cli {
namespace {

// Fits equaliser bands to a measurement file and prints them with the error before and after, as
// text or JSON. ParseOptions fills a FitOptions, which every later step reads; Deviation loads the
// measurement and subtracts the target, if there is one; eq::FitBands computes the bands from that
// difference. The amplifier comes in last, through WriteBands, and just when --apply was given.
struct FitOptions {
    std::string measurement;
    std::optional<std::string> target;  // a file; none for flat
    eq::FitSettings settings;
    bool mic = false;
    bool apply = false;
    bool json = false;
};

// The whole text must be consumed: "6" and "4.5" are read, while "6dB", "+6", "1e1" and an empty
// text give nullopt. from_chars ignores the locale, so the decimal sign is always a point.
std::optional<double> Decibels(const std::string& text) {
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// An option that takes a value; false with `reason` set when the value is not one it takes.
bool ParseValue(const std::string& option, const std::string& value, const Catalogue& texts,
                FitOptions& options, std::string& reason) {
    // "flat" clears the target, which also undoes an earlier --target. A file with that very name
    // has to be given with a path, such as ./flat.
    if (option == "--target") {
        options.target = value == "flat" ? std::nullopt : std::optional(value);
    } else if (option == "--range") {
        const auto range = ParseFrequencyRange(value);
        if (!range) {
            reason = texts.Tr(
                QT_TRANSLATE_NOOP("zellctl", "%1 takes LOW-HIGH in Hz, e.g. 40-16000"), "--range");
            return false;
        }
        options.settings.range = *range;
    } else {
        // Reached for whatever is neither --target nor --range, which is --max-boost as long as
        // IsValueOption lists these three. A new value option needs a branch here as well as an
        // entry there.
        const auto boost = Decibels(value);
        // Both ends are allowed: 0 and 12 pass, -1 and 12.5 do not. The empty case is tested first
        // because the comparisons read the value.
        if (!boost || *boost < 0.0 || *boost > 12.0) {
            reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 takes a level from 0 to 12 dB"),
                              "--max-boost");
            return false;
        }
        options.settings.maxBoostDb = *boost;
    }
    return true;
}

// Returns a pointer into `options` for the caller to set, or null when the argument is no flag.
// The pointer is good for as long as `options` lives.
bool* FlagOf(const std::string& arg, FitOptions& options) {
    if (arg == "--mic") {
        return &options.mic;
    }
    if (arg == "--apply") {
        return &options.apply;
    }
    return arg == "--json" ? &options.json : nullptr;
}

bool IsValueOption(const std::string& arg) {
    return arg == "--target" || arg == "--range" || arg == "--max-boost";
}

bool ParseOptions(VerbArgs args, const Catalogue& texts, FitOptions& options, std::string& reason) {
    bool haveMeasurement = false;
    // Flags are tried first, then options with a value, then the measurement. A value option at
    // the very end has no value to take; it falls through to the last branch and is reported as
    // not accepted.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (bool* flag = FlagOf(arg, options)) {
            *flag = true;
        } else if (IsValueOption(arg) && i + 1 < args.size()) {
            // The increment consumes the value, so the loop does not see it again as an argument
            // of its own.
            if (!ParseValue(arg, args[++i], texts, options, reason)) {
                return false;
            }
        } else if (!haveMeasurement && !arg.starts_with("--")) {
            // The first bare word is the measurement; a second one is refused by the branch below.
            options.measurement = arg;
            haveMeasurement = true;
        } else {
            reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 does not take %2"), "eq fit", arg);
            return false;
        }
    }
    if (!haveMeasurement) {
        reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 needs a measurement file"), "eq fit");
        return false;
    }
    // RunEqFit returns right after printing JSON, so without this check --apply would be dropped
    // without a word.
    if (options.apply && options.json) {
        reason = texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 takes --apply or --json, not both"),
                          "eq fit");
        return false;
    }
    return true;
}

// The measurement's deviation from the target at each response point, NaN where either is
// missing; nullopt after printing why not.
std::optional<std::vector<double>> Deviation(CliContext& context, const FitOptions& options) {
    std::string reason;
    // The measurement and the target are read over the same range, and the subtraction below pairs
    // them by index, so both lists must have the same length.
    auto deviation =
        ReadMeasurementLevels(context.Texts(), options.measurement, options.settings.range, reason);
    if (deviation && options.target) {
        const auto target =
            ReadMeasurementLevels(context.Texts(), *options.target, options.settings.range, reason);
        if (!target) {
            // Dropping the result sends a failed target down the same error path as a failed
            // measurement, with the reason the second read left.
            deviation.reset();
        } else {
            // A measurement at +3 dB against a target of +1 dB leaves +2 dB. NaN on either side
            // stays NaN after the subtraction.
            for (std::size_t i = 0; i < deviation->size(); ++i) {
                (*deviation)[i] -= (*target)[i];  // NaN where the target does not reach
            }
        }
    }
    if (!deviation) {
        context.Err() << "zellctl: " << reason << '\n';
    }
    return deviation;
}

void PrintText(std::ostream& out, const FitOptions& options, const eq::BandFitResult& fit) {
    for (std::size_t i = 0; i < fit.bands.size(); ++i) {
        out << BandLine(static_cast<int>(i + 1), fit.bands[i]) << '\n';
    }
    out << "Error over " << HertzText(options.settings.range.lowest) << "-"
        << HertzText(options.settings.range.highest) << " Hz: before " << ErrorText(fit.before)
        << ", after " << ErrorText(fit.after) << '\n';
}

// File names pass through JsonText, which supplies their quotes; the word flat brings its own. The
// numbers stand bare, so they must be written as JSON numbers.
void PrintJson(std::ostream& out, const FitOptions& options, const eq::BandFitResult& fit) {
    out << "{\n  \"equaliser\": \"" << (options.mic ? "microphone" : "speaker")
        << "\",\n  \"measurement\": " << JsonText(options.measurement)
        << ",\n  \"target\": " << (options.target ? JsonText(*options.target) : "\"flat\"")
        << ",\n  \"range\": [" << HertzText(options.settings.range.lowest) << ", "
        << HertzText(options.settings.range.highest)
        << "],\n  \"max-boost\": " << HertzText(options.settings.maxBoostDb) << ",\n  \"bands\": [";
    // The separator is written before each band rather than after it, so no comma trails the last
    // one.
    for (std::size_t i = 0; i < fit.bands.size(); ++i) {
        out << (i == 0 ? "\n    " : ",\n    ") << BandJson(static_cast<int>(i + 1), fit.bands[i]);
    }
    out << "\n  ],\n  \"before\": " << ErrorJson(fit.before)
        << ",\n  \"after\": " << ErrorJson(fit.after) << "\n}\n";
}

}  // namespace

// Bands fitted to a measurement from the file alone; the amplifier is needed only to --apply
// them, and is then written as the band controls would write each band.
int RunEqFit(CliContext& context, VerbArgs args) {
    FitOptions options;
    std::string reason;
    if (!ParseOptions(args, context.Texts(), options, reason)) {
        return context.BadUsage(reason);
    }
    const auto deviation = Deviation(context, options);
    if (!deviation) {
        // What failed here is an input file, not the amplifier, hence EXIT_USAGE rather than
        // EXIT_FAILED.
        return EXIT_USAGE;
    }
    const eq::BandFitResult fit = eq::FitBands(*deviation, options.settings);
    if (options.json) {
        PrintJson(context.Out(), options, fit);
        return EXIT_OK;
    }
    PrintText(context.Out(), options, fit);
    // The bands are already printed at this point, so they stay visible if the write fails; the
    // exit code is then that of WriteBands.
    return options.apply ? WriteBands(context, options.mic, fit.bands) : EXIT_OK;
}

}  // namespace zell::cli
