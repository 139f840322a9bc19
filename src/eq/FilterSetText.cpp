// SPDX-License-Identifier: GPL-3.0-or-later
#include "eq/FilterSetText.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>

#include "eq/Measurement.h"
#include "eq/TextFields.h"
#include "protocol/NumberText.h"

namespace zell::eq {
namespace {

// Reads filter-set text into TextFilter records and writes five band records back out as text.
// ReadFilterSet goes line by line: FilterWords decides whether a line is a filter, ReadFilter
// looks for ON or OFF, then ReadType and ReadValues fill in the filter. These steps pass on a word
// index, which has to stand just past whatever has been consumed. The first problem ends the whole
// read through Refused, and the filters read so far are dropped with it. A line that is no filter
// is checked only for a preamp level.
struct TypeWord {
    std::string_view word;
    FilterShape shape;
    // When false, a Gain on the line is still read and checked, but the filter holds 0 dB.
    bool takesGain;
};

constexpr std::array<TypeWord, 15> TYPE_WORDS{{
    {"PK", FilterShape::Peak, true},
    {"PEQ", FilterShape::Peak, true},
    {"Modal", FilterShape::Peak, true},
    {"LS", FilterShape::LowShelf, true},
    {"LSC", FilterShape::LowShelf, true},
    {"LSQ", FilterShape::LowShelf, true},
    {"HS", FilterShape::HighShelf, true},
    {"HSC", FilterShape::HighShelf, true},
    {"HSQ", FilterShape::HighShelf, true},
    {"NO", FilterShape::Notch, false},
    {"LP", FilterShape::LowPass, false},
    {"LPQ", FilterShape::LowPass, false},
    {"HP", FilterShape::HighPass, false},
    {"HPQ", FilterShape::HighPass, false},
    {"BP", FilterShape::BandPass, false},
}};

// Folds only A to Z, so the result does not depend on the locale. The length check keeps b[i] in
// range and rules out prefixes: "LS" does not match "LSC".
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> Words(std::string_view line) {
    return SplitFields(line, " \t");
}

// Writes 0 to `number` on failure, so the caller must go by the return value.
bool ReadNumber(std::string_view text, double& number) {
    const auto value = DecimalNumber(text);
    number = value.value_or(0.0);
    return value.has_value();
}

// "Filter 3:" or "Filter:"; the words after it, or nothing for a line that is no filter.
std::optional<std::vector<std::string_view>> FilterWords(std::string_view line,
                                                         std::string& number) {
    std::vector<std::string_view> words = Words(line);
    if (words.empty() || words.front().size() < 6 ||
        !SameWord(words.front().substr(0, 6), "Filter")) {
        return std::nullopt;
    }
    // What is left of the first word: "Filter3:" gives "3:" and "Filter:" gives ":". "Filter 3:"
    // leaves it empty, and the label is then the next word, provided that ends with a colon.
    std::string_view label = words.front().substr(6);
    std::size_t next = 1;
    if (label.empty() && next < words.size() && words[next].ends_with(':')) {
        label = words[next++];
    }
    if (!label.ends_with(':')) {
        return std::nullopt;  // "Filter Settings file" and other headings
    }
    label.remove_suffix(1);
    number = std::string(label);
    return std::vector<std::string_view>(words.begin() + static_cast<std::ptrdiff_t>(next),
                                         words.end());
}

// The type word and a fixed slope after it ("LS 6dB"); false for a type this tool does not know.
bool ReadType(std::span<const std::string_view> words, std::size_t& i, TextFilter& filter,
              bool& takesGain) {
    // Needs i < words.size(), which ReadFilter has checked.
    const std::string_view type = words[i++];
    bool known = false;
    if (SameWord(type, "AP")) {
        filter.shape = FilterShape::AllPass;
        takesGain = false;
        known = true;
    }
    for (const TypeWord& row : TYPE_WORDS) {
        if (SameWord(type, row.word)) {
            filter.shape = row.shape;
            takesGain = row.takesGain;
            known = true;
        }
    }
    const bool shelf =
        filter.shape == FilterShape::LowShelf || filter.shape == FilterShape::HighShelf;
    // The slope word must be consumed here, or ReadValues would take "6dB" for a key and call the
    // line unreadable. "6dB" switches to the first-order shape; "12dB" keeps the second-order one
    // already set.
    if (known && shelf && i < words.size() &&
        (SameWord(words[i], "6dB") || SameWord(words[i], "12dB"))) {
        if (SameWord(words[i], "6dB")) {
            filter.shape = filter.shape == FilterShape::LowShelf ? FilterShape::LowShelf1
                                                                 : FilterShape::HighShelf1;
        }
        ++i;
    }
    return known;
}

// One "KEY NUMBER [UNIT]" of a filter line, its number read already; `i` after the unit.
FilterSetProblem StoreValue(std::string_view key, double number,
                            std::span<const std::string_view> words, std::size_t& i,
                            TextFilter& filter, bool takesGain) {
    const auto skipUnit = [&](std::string_view unit) {
        const bool there = i < words.size() && SameWord(words[i], unit);
        i += there ? 1 : 0;
        return there;
    };
    if (SameWord(key, "Fc")) {
        if (number <= 0.0) {
            return FilterSetProblem::MissingValue;
        }
        // "Fc 1.5 kHz" is stored as 1500. A number without a unit counts as Hz.
        filter.frequency = skipUnit("kHz") ? number * 1000.0 : number;
        skipUnit("Hz");
    } else if (SameWord(key, "Gain")) {
        if (std::fabs(number) > MEASUREMENT_LEVEL_LIMIT_DB) {
            return FilterSetProblem::MissingValue;
        }
        filter.gainDb = takesGain ? number : 0.0;
        skipUnit("dB");
    } else {
        // Only Q gets here, since ReadValues lets no key through but Fc, Gain and Q.
        if (number <= 0.0 || number > 1000.0) {
            return FilterSetProblem::MissingValue;
        }
        filter.q = number;
        filter.qGiven = true;
    }
    return FilterSetProblem::None;
}

// "Fc 100 Hz", "Gain -3.0 dB", "Q 1.41" after the type, in any order.
FilterSetProblem ReadValues(std::span<const std::string_view> words, std::size_t i,
                            TextFilter& filter, bool takesGain) {
    bool frequencyGiven = false;
    // A repeated key overwrites the earlier value: "Fc 100 Hz Fc 200 Hz" ends at 200.
    while (i < words.size()) {
        const std::string_view key = words[i++];
        if (!SameWord(key, "Fc") && !SameWord(key, "Gain") && !SameWord(key, "Q")) {
            return FilterSetProblem::Unreadable;
        }
        double number = 0.0;
        if (i == words.size() || !ReadNumber(words[i], number)) {
            return FilterSetProblem::MissingValue;
        }
        // Step past the number first, because StoreValue looks for the unit at `i`.
        ++i;
        const FilterSetProblem problem = StoreValue(key, number, words, i, filter, takesGain);
        if (problem != FilterSetProblem::None) {
            return problem;
        }
        frequencyGiven = frequencyGiven || SameWord(key, "Fc");
    }
    // Only Fc is required; without Gain or Q the filter keeps its defaults of 0 dB and 0.707.
    return frequencyGiven ? FilterSetProblem::None : FilterSetProblem::NoFrequency;
}

FilterSetRead Refused(FilterSetProblem problem, std::size_t line) {
    FilterSetRead read;
    read.problem = problem;
    read.line = line;
    return read;
}

// A later preamp line replaces an earlier one, and a line that does not match leaves the value as
// it was.
void NotePreamp(std::string_view line, std::optional<double>& preampDb) {
    const std::vector<std::string_view> words = Words(line);
    double level = 0.0;
    if (words.size() >= 2 && SameWord(words[0], "Preamp:") && ReadNumber(words[1], level)) {
        preampDb = level;
    }
}

// One filter line; `taking` false for a filter that is off or "None".
FilterSetProblem ReadFilter(std::span<const std::string_view> words, TextFilter& filter,
                            bool& taking) {
    std::size_t i = 0;
    taking = true;
    if (i < words.size() && (SameWord(words[i], "ON") || SameWord(words[i], "OFF"))) {
        taking = SameWord(words[i], "ON");
        ++i;
    }
    // The rest of an OFF line is not read, so an unknown type there does not refuse the set. A
    // line with nothing after the label or after ON is passed over too.
    if (!taking || i == words.size() || SameWord(words[i], "None")) {
        taking = false;
        return FilterSetProblem::None;
    }
    bool takesGain = true;
    if (!ReadType(words, i, filter, takesGain)) {
        return FilterSetProblem::UnknownType;
    }
    return ReadValues(words, i, filter, takesGain);
}

}  // namespace

FilterSetRead ReadFilterSet(std::string_view text) {
    FilterSetRead read;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; `end` is then npos, and end + 1 would wrap to 0 and
        // remove nothing, so the loop would not finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Tested before the line is split, so an overlong line costs no word list. A trailing
        // carriage return counts towards the length.
        if (line.size() > MEASUREMENT_MAX_LINE_LENGTH) {
            return Refused(FilterSetProblem::LineTooLong, lineNumber);
        }
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        TextFilter filter;
        filter.line = lineNumber;
        const auto words = FilterWords(line, filter.number);
        if (!words) {
            NotePreamp(line, read.preampDb);
            continue;
        }
        bool taking = false;
        const FilterSetProblem problem = ReadFilter(*words, filter, taking);
        if (problem != FilterSetProblem::None) {
            return Refused(problem, lineNumber);
        }
        if (!taking) {
            continue;
        }
        // Only filters that take part count towards the limit. The test comes before the push, so
        // exactly FILTER_SET_MAX_FILTERS of them still fit.
        if (read.filters.size() == FILTER_SET_MAX_FILTERS) {
            return Refused(FilterSetProblem::TooManyFilters, lineNumber);
        }
        read.filters.push_back(filter);
    }
    if (read.filters.empty()) {
        return Refused(FilterSetProblem::NoFilters, 0);
    }
    return read;
}

std::string FilterSetText(const std::array<EqBandRecord, 5>& bands) {
    // Indexed by the band's type number: 0 is a low shelf, 1 a peak, 2 a high shelf, 3 a notch.
    static constexpr std::array<std::string_view, 4> TYPES{"LSC", "PK", "HSC", "NO"};
    std::string text;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const EqBandRecord& band = bands[i];
        text += "Filter " + std::to_string(i + 1) + ": ";
        // A type outside the table must be caught before TYPES is indexed. It still gets a line,
        // so the later bands keep their numbers.
        if (band.type >= TYPES.size()) {
            text += "OFF None\n";
            continue;
        }
        text +=
            "ON " + std::string(TYPES[band.type]) + " Fc " + std::to_string(band.frequency) + " Hz";
        if (band.type != 3) {
            // The gain is held in half dB: -6 becomes -30 tenths, that is -3 dB. Q is held in
            // tenths: 14 becomes 140 hundredths, that is 1.4.
            text +=
                " Gain " + FormatScaled(static_cast<long long>(band.gain) * 5, 1, false) + " dB";
        }
        text += " Q " + FormatScaled(static_cast<long long>(band.q) * 10, 2, false) + "\n";
    }
    return text;
}

}  // namespace zell::eq
