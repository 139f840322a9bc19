// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageChoice.h"

#ifdef _WIN32
#include <QLocale>
#include <QStringList>
#endif

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace zell::i18n {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool IsUntranslatedLocale(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

// "de_AT.UTF-8@euro" -> "de_AT": the encoding and the modifier do not choose a catalogue.
std::string WithoutEncodingAndModifier(std::string_view entry) {
    return std::string(entry.substr(0, entry.find_first_of(".@")));
}

bool IsValidTag(std::string_view tag) {
    // Letters, digits and one underscore or hyphen between parts: the entry names a file, so
    // nothing that could reach another folder gets through.
    return !tag.empty() && tag.size() <= 32 && std::all_of(tag.begin(), tag.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

void AddWithFallback(std::vector<std::string>& languages, std::string tag) {
    std::replace(tag.begin(), tag.end(), '-', '_');
    const auto add = [&](const std::string& candidate) {
        if (std::find(languages.begin(), languages.end(), candidate) == languages.end()) {
            languages.push_back(candidate);
        }
    };
    add(tag);
    if (const auto underscore = tag.find('_'); underscore != std::string::npos) {
        add(tag.substr(0, underscore));
    }
}

bool IsEnglish(std::string_view tag) {
    return tag == "en" || tag.starts_with("en_") || tag.starts_with("en-");
}

}  // namespace

LocaleEnvironment LocaleEnvironment::FromProcess() {
    LocaleEnvironment environment{Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"),
                                  Variable("LANG")};
#ifdef _WIN32
    // Windows keeps the user's display language in its settings, not in the environment; a
    // variable set anyway (by a Unix-like shell) still wins.
    if (environment.lcAll.empty() && environment.lcMessages.empty() && environment.lang.empty()) {
        const QStringList languages = QLocale::system().uiLanguages();
        if (!languages.isEmpty()) {
            QString language = languages.first();  // "de-DE" as the locale names it: "de_DE"
            environment.lang = language.replace(u'-', u'_').toStdString();
        }
    }
#endif
    return environment;
}

std::vector<std::string> PreferredLanguages(const LocaleEnvironment& environment) {
    const std::string& locale = !environment.lcAll.empty()        ? environment.lcAll
                                : !environment.lcMessages.empty() ? environment.lcMessages
                                                                  : environment.lang;
    if (IsUntranslatedLocale(locale)) {
        return {};
    }
    std::vector<std::string_view> entries;
    std::string_view rest = environment.language.empty() ? std::string_view(locale)
                                                         : std::string_view(environment.language);
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        entries.push_back(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    std::vector<std::string> languages;
    for (const std::string_view entry : entries) {
        const std::string tag = WithoutEncodingAndModifier(entry);
        if (tag.empty()) {
            continue;
        }
        if (IsUntranslatedLocale(tag) || IsEnglish(tag)) {
            break;
        }
        if (IsValidTag(tag)) {
            AddWithFallback(languages, tag);
        }
    }
    return languages;
}

}  // namespace zell::i18n
