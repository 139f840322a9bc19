// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqViewTexts.h"

#include <QCoreApplication>
#include <array>

#include "protocol/ValueText.h"

namespace zell {
namespace {

// Turns the results of reading measurements and filter sets, fitting curves and holding filters in
// bands into translated sentences. Problems are looked up in two tables that pair an enumerator
// with a text; the other texts are put together from formatted values. The texts stay untranslated
// until Tr looks them up at the call, so they follow the language set at that time. This context
// must equal the literal in the QT_TRANSLATE_NOOP marks, which is repeated there because the
// extraction tool reads it from the source.
const char* const CONTEXT = "zell::EqResponseWindow";

// Holds the untranslated source text, a string literal, so that the table can be constexpr and
// needs no application object.
struct MeasurementProblemRow {
    eq::MeasurementProblem problem;
    const char* text;  // %1 the file, %2 the line
};

// Rows are found by their `problem`, so their order is free. A new row needs a larger array size.
// The text for TooFewPoints has no %2, as it concerns the whole file.
constexpr std::array<MeasurementProblemRow, 9> MEASUREMENT_PROBLEMS{{
    {eq::MeasurementProblem::NotANumber,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                       "%1, line %2: expected numbers (frequency in Hz, level in dB, optionally "
                       "phase).")},
    {eq::MeasurementProblem::TooFewColumns,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1, line %2: a frequency without a level.")},
    {eq::MeasurementProblem::TooManyColumns,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                       "%1, line %2: more columns than frequency, level and phase.")},
    {eq::MeasurementProblem::FrequencyNotAbove0,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1, line %2: the frequency must be above 0 Hz.")},
    {eq::MeasurementProblem::FrequencyNotRising,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                       "%1, line %2: the frequency must rise from line to line.")},
    {eq::MeasurementProblem::LevelOutOfRange,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1, line %2: the level is no measured level.")},
    {eq::MeasurementProblem::LineTooLong,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1, line %2: the line is too long.")},
    {eq::MeasurementProblem::TooManyPoints,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1, line %2: too many points.")},
    {eq::MeasurementProblem::TooFewPoints,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                       "%1: no measurement in it (fewer than two frequencies).")},
}};

struct FilterSetProblemRow {
    eq::FilterSetProblem problem;
    const char* text;  // %1 the file, %2 the line
};

constexpr std::array<FilterSetProblemRow, 7> FILTER_SET_PROBLEMS{{
    {eq::FilterSetProblem::UnknownType,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                       "%1, line %2: a filter type this tool does not know.")},
    {eq::FilterSetProblem::MissingValue,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                       "%1, line %2: Fc, Gain or Q without a sensible number.")},
    {eq::FilterSetProblem::NoFrequency,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1, line %2: a filter without Fc.")},
    {eq::FilterSetProblem::Unreadable,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1, line %2: not a filter line.")},
    {eq::FilterSetProblem::LineTooLong,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1, line %2: the line is too long.")},
    {eq::FilterSetProblem::TooManyFilters,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1, line %2: too many filters.")},
    {eq::FilterSetProblem::NoFilters,
     QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                       "%1: no filter that is on (\"Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q "
                       "1.41\").")},
}};

QString Tr(const char* text) {
    return QCoreApplication::translate(CONTEXT, text);
}

// One search serves both tables, since their rows share the member names `problem` and `text`.
// Passing a problem of the other table's enum does not compile if the enums are scoped.
template <typename Rows, typename Problem>
QString ProblemText(const Rows& rows, Problem problem, const QString& file, std::size_t line) {
    for (const auto& row : rows) {
        if (row.problem == problem) {
            // A problem of the whole file names no line, and its text has no place for one.
            return line == 0 ? Tr(row.text).arg(file) : Tr(row.text).arg(file).arg(line);
        }
    }
    // A problem without a row still names the file, so the message is not empty.
    return file;
}

QString Shown(ValueKind kind, int position) {
    return QString::fromStdString(FormatValueText(kind, position));
}

// Fixed notation keeps trailing zeros, so 0.5 with two decimals gives "0.50". QString::number does
// not follow the locale: the decimal sign is a point in each language.
QString Number(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

}  // namespace

// Pass `line` as 0 for a problem of the whole file; any other value is put into the text as it is.
QString MeasurementProblemText(eq::MeasurementProblem problem, const QString& file,
                               std::size_t line) {
    return ProblemText(MEASUREMENT_PROBLEMS, problem, file, line);
}

QString FilterSetProblemText(eq::FilterSetProblem problem, const QString& file, std::size_t line) {
    return ProblemText(FILTER_SET_PROBLEMS, problem, file, line);
}

// The record's type is an index into TYPES, so the order of the names is part of their meaning: 0
// is "Low Shelf" and 3 is "Notch". Reordering them would mislabel bands.
QString BandLineText(int number, const EqBandRecord& band) {
    static constexpr std::array<const char*, 4> TYPES{
        QT_TRANSLATE_NOOP("zell::EqResponseWindow", "Low Shelf"),
        QT_TRANSLATE_NOOP("zell::EqResponseWindow", "Peak/Dip"),
        QT_TRANSLATE_NOOP("zell::EqResponseWindow", "High Shelf"),
        QT_TRANSLATE_NOOP("zell::EqResponseWindow", "Notch")};
    // A type past the table is shown as its number, so 7 gives "7" and no read beyond the array.
    const QString type =
        band.type < TYPES.size() ? Tr(TYPES[band.type]) : QString::number(band.type);
    // The number fills %1 first. The four strings then go in by one call, which fills %2 to %5
    // together and does not search the inserted texts for further markers.
    return Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow", "Band %1: %2, %3, Q %4, %5"))
        .arg(number)
        .arg(type, Shown(ValueKind::Hz, band.frequency), Shown(ValueKind::Q, band.q),
             Shown(ValueKind::dB, band.gain));
}

// Errors of 0.456 and 1.5 give "0.46 dB RMS, 1.50 dB max". HeldFilterSetText sets this text into
// its own sentences, so it has no full stop.
QString FitErrorText(const eq::FitError& error) {
    return Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow", "%1 dB RMS, %2 dB max"))
        .arg(Number(error.rmsDb, 2), Number(error.maxDb, 2));
}

// `notHeld` decides which other members are read: `roundings` when the bands hold the set, `error`
// when its curve was fitted instead, and `firstFilterNotHeld` when one filter was the cause.
QString HeldFilterSetText(const eq::HeldFilterSet& held, std::size_t filterCount) {
    switch (held.notHeld) {
        case eq::NotHeld::Held: {
            if (held.roundings.empty()) {
                return Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                                            "The bands hold the %1 filters exactly."))
                    .arg(filterCount);
            }
            // Each rounding becomes one phrase: filter "2", value "Gain", written -3.14 and held
            // -3 give "filter 2 Gain -3.14 held as -3". The phrases are then joined with
            // semicolons into one sentence.
            QStringList rounded;
            for (const eq::Rounding& rounding : held.roundings) {
                rounded << Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                                                "filter %1 %2 %3 held as %4"))
                               .arg(QString::fromStdString(rounding.filter),
                                    QString::fromStdString(rounding.value),
                                    QString::number(rounding.written),
                                    QString::number(rounding.held));
            }
            return Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                                        "The bands hold the %1 filters, rounded to their steps: "
                                        "%2."))
                .arg(QString::number(filterCount), rounded.join(QStringLiteral("; ")));
        }
        case eq::NotHeld::TooManyFilters:
            // The number of bands is written out in this text, so a change of that number has to
            // change the text and its translations too.
            return Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                                        "The set has %1 filters, more than the five bands: its "
                                        "curve was fitted with the bands, %2."))
                .arg(QString::number(filterCount), FitErrorText(held.error));
        case eq::NotHeld::TypeLacking:
            return Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                                        "Filter %1 is of a type the bands lack: the set's curve "
                                        "was fitted with the bands, %2."))
                .arg(QString::fromStdString(held.firstFilterNotHeld), FitErrorText(held.error));
        case eq::NotHeld::RangeLacking:
            return Tr(QT_TRANSLATE_NOOP("zell::EqResponseWindow",
                                        "Filter %1 is beyond the bands' ranges: the set's curve "
                                        "was fitted with the bands, %2."))
                .arg(QString::fromStdString(held.firstFilterNotHeld), FitErrorText(held.error));
    }
    // Each case above returns, so only a value that matches none of them gets here and yields an
    // empty text.
    return {};
}

}  // namespace zell
