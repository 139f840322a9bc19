// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zell::i18n {

// The variables that name the user's language, as the C library reads them.
struct LocaleEnvironment {
    std::string language;    // LANGUAGE: a colon-separated list of preferences
    std::string lcAll;       // LC_ALL
    std::string lcMessages;  // LC_MESSAGES
    std::string lang;        // LANG

    static LocaleEnvironment FromProcess();
};

// The languages to look for, most wanted first, each with its country form before its plain
// form ("de_AT", "de"). Empty means English, the language the tool is written in.
//
// The rules are those of gettext, so that the tool speaks the language every other program on
// the desktop speaks: LC_ALL, else LC_MESSAGES, else LANG names the locale; "C" and "POSIX" (or
// no locale at all) mean untranslated, whatever LANGUAGE says; otherwise LANGUAGE, when set,
// overrides the locale's language. An English entry ends the list, because English needs no
// catalogue and nothing after it was preferred.
std::vector<std::string> PreferredLanguages(const LocaleEnvironment& environment);

}  // namespace zell::i18n
