// SPDX-License-Identifier: GPL-3.0-or-later
#include <cctype>
#include <optional>
#include <string>

#include "cli/CliArgs.h"
#include "cli/NamedSettings.h"
#include "cli/NetworkSettingWrites.h"
#include "cli/SettingWrite.h"
#include "cli/ShownSettings.h"
#include "cli/Verb.h"
#include "protocol/VolumeTaper.h"

namespace zell::cli {
namespace {

// Carries out `set`, for a raw report or for a named setting. RunSet decides by the first
// character: a digit leads to RunRawSet, anything else to RunNamedSet. RunNamedSet matches the
// setting's name at the front of the words, joins the rest into the value and lets ReadValue turn
// it into a control position. Name, position and typed text then travel in a SettingWrite to the
// setting's own apply function, whose result is the exit code. Malformed values are thus refused
// before apply runs.
std::string Joined(VerbArgs words) {
    std::string text;
    for (const std::string& word : words) {
        text += text.empty() ? "" : " ";
        text += word;
    }
    return text;
}

// The range of a typed value as the window's texts show it ("20 Hz..20000 Hz"). A volume takes
// every level of the taper; only its slider limits where it lands.
std::string RangeText(const NamedSetting& setting) {
    if (setting.kind == ValueKind::dBSlider) {
        return FormatLevelText(VOLUME_CODE_MIN) + ".." + FormatLevelText(VOLUME_CODE_MAX);
    }
    const int lower = setting.range.lower;
    return FormatValueText(setting.kind, lower, lower) + ".." +
           FormatValueText(setting.kind, setting.range.upper, lower);
}

// The position the value moves the window's control to; nothing after printing why the value
// was refused. A typed value whose range depends on the amplifier is checked again later.
std::optional<int> ReadValue(CliContext& context, const NamedSetting& setting, int band,
                             const std::string& text) {
    const Catalogue& texts = context.Texts();
    // Prints the reason after the setting's name and yields an empty result, so each case can
    // refuse in one return statement. RunNamedSet then returns EXIT_USAGE without printing again.
    const auto refuse = [&](const std::string& why) {
        context.BadUsage(SettingName(setting, band) + ": " + why);
        return std::nullopt;
    };
    switch (setting.form) {
        case ValueForm::Flag:
            if (const auto on = ParseFlag(text)) {
                return *on ? 1 : 0;
            }
            return refuse(
                texts.Tr(QT_TRANSLATE_NOOP("zellctl", "'%1' is neither on nor off"), text));
        case ValueForm::Choice:
            if (const auto index = FindChoice(setting.choices, text)) {
                // The position of a choice is its index in the setting's list.
                return *index;
            }
            return refuse(texts.Tr(QT_TRANSLATE_NOOP("zellctl", "'%1' is not one of %2"), text,
                                   setting.valueHelp));
        case ValueForm::Text:
            // For a text, the upper end of the range is the longest length allowed. The conversion
            // is only a test here, and its result is dropped.
            if (LatinText(text, static_cast<std::size_t>(setting.range.upper))) {
                // A text has no position; 0 only says that it was accepted. The write takes the
                // text itself from ValueText. Callers must test whether there is a result, not
                // whether it is zero.
                return 0;
            }
            return refuse(texts.Tr(
                QT_TRANSLATE_NOOP("zellctl", "'%1' is not a text of at most %2 Latin-1 characters"),
                text, setting.range.upper));
        case ValueForm::Address:
            if (ParseIpv4Address(text)) {
                return 0;
            }
            return refuse(texts.Tr(
                QT_TRANSLATE_NOOP("zellctl", "'%1' is not an IPv4 address like 192.168.1.20"),
                text));
        case ValueForm::Number:
            // The casts need a range without negative ends: -1 would turn into 4294967295.
            if (const auto number =
                    ParseNumber(text, static_cast<std::uint32_t>(setting.range.lower),
                                static_cast<std::uint32_t>(setting.range.upper))) {
                return static_cast<int>(*number);
            }
            return refuse(
                texts.Tr(QT_TRANSLATE_NOOP("zellctl", "'%1' is not a number from %2 to %3"), text,
                         setting.range.lower, setting.range.upper));
        case ValueForm::Typed:
            break;
    }
    // The lower end of the range doubles as the value that means off, and parsing and committing
    // must use the same one.
    const int offValue = setting.range.lower;
    // Parsing comes first to tell two mistakes apart: text that has the wrong form is refused here
    // with the expected form, while a well-formed value that CommitValue rejects is refused below
    // with the range.
    if (!ParseValueText(setting.kind, text, offValue)) {
        return refuse(texts.Tr(QT_TRANSLATE_NOOP("zellctl", "'%1' is not a value of the form %2"),
                               text, setting.valueHelp));
    }
    if (const auto position = CommitValue(setting.kind, text, setting.range, offValue)) {
        return *position;
    }
    return refuse(
        texts.Tr(QT_TRANSLATE_NOOP("zellctl", "%1 is outside %2"), text, RangeText(setting)));
}

int RunNamedSet(CliContext& context, VerbArgs args) {
    std::size_t used = 0;
    const auto match = FindSetting(args, used);
    if (!match) {
        // Tries the longest name first and drops a word from the end each time, so a reported fact
        // is recognised even when a value follows it. Three words are tried as three, then two,
        // then one.
        for (std::size_t words = args.size(); words > 0; --words) {
            const std::string name = Joined(args.first(words));
            if (IsReportedFact(name)) {
                return context.BadUsage(context.Texts().Tr(
                    QT_TRANSLATE_NOOP("zellctl", "%1 is what the amplifier reports, not a setting"),
                    name));
            }
        }
        return context.BadUsage(
            context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "unknown setting %1"), Joined(args)));
    }
    // The name took up every word, which leaves nothing for the value.
    if (used == args.size()) {
        return context.BadUsage(context.Texts().Tr(QT_TRANSLATE_NOOP("zellctl", "%1 needs a value"),
                                                   SettingName(*match->setting, match->band)));
    }
    // A value may span several arguments: 100 and Hz are joined to "100 Hz", so the user need not
    // quote it.
    const std::string text = Joined(args.subspan(used));
    const auto position = ReadValue(context, *match->setting, match->band, text);
    if (!position) {
        return EXIT_USAGE;
    }
    // Owns the session and the lock that apply may take; both end when this function returns.
    SettingWrite write(context, *match->setting, match->band, text, *position);
    return match->setting->apply(write);
}

}  // namespace

// `set ID HEXBYTES` writes a raw report; a first word that is no number names a setting.
int RunSet(CliContext& context, VerbArgs args) {
    if (args.empty()) {
        return context.BadUsage(context.Texts().Tr(
            QT_TRANSLATE_NOOP("zellctl", "%1 needs a SETTING and its VALUE, or ID and HEXBYTES"),
            "set"));
    }
    // An empty word has no first character, so that test must come first. The cast is needed
    // because isdigit is undefined for negative char values, which non-ASCII bytes can be.
    if (args[0].empty() || std::isdigit(static_cast<unsigned char>(args[0].front())) == 0) {
        return RunNamedSet(context, args);
    }
    return RunRawSet(context, args);
}

}  // namespace zell::cli
