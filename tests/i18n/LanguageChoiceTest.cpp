// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "i18n/LanguageChoice.h"

namespace zell::i18n {
namespace {

// Checks which languages PreferredLanguages derives from four locale variables, one table row per
// environment. The expected lists are compared as vectors, so order and repeats matter: the most
// preferred language comes first, and a regional name such as "de_DE" is followed by plain "de".
// An empty list means the program stays in English. English also cuts a list short:
// "fr_FR:en_US:de" gives "fr_FR" and "fr", and "de" is never reached.
struct Case {
    const char* name;
    LocaleEnvironment environment;
    std::vector<std::string> expected;
};

class PreferredLanguagesTest : public testing::TestWithParam<Case> {};

TEST_P(PreferredLanguagesTest, FollowsTheCLibraryRules) {
    EXPECT_EQ(PreferredLanguages(GetParam().environment), GetParam().expected);
}

// LocaleEnvironment is {LANGUAGE, LC_ALL, LC_MESSAGES, LANG}.
const Case kCases[] = {
    {"NothingSetIsEnglish", {"", "", "", ""}, {}},
    {"LangAlone", {"", "", "", "de_DE.UTF-8"}, {"de_DE", "de"}},
    {"LcMessagesBeatsLang", {"", "", "de_AT.UTF-8", "fr_FR.UTF-8"}, {"de_AT", "de"}},
    {"LcAllBeatsLcMessages", {"", "de_CH.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8"}, {"de_CH", "de"}},
    {"LanguageOverridesTheLocale", {"fr:de", "", "", "en_GB.UTF-8"}, {"fr", "de"}},
    {"CLocaleIgnoresLanguage", {"de", "", "", "C.UTF-8"}, {}},
    {"PosixLocaleIgnoresLanguage", {"de", "POSIX", "", "de_DE.UTF-8"}, {}},
    {"EnglishEndsTheList", {"en:de", "", "", "de_DE.UTF-8"}, {}},
    {"EnglishAfterAnotherLanguage", {"fr_FR:en_US:de", "", "", "de_DE.UTF-8"}, {"fr_FR", "fr"}},
    {"ModifierAndEncodingDropped", {"", "", "", "de_DE.ISO-8859-15@euro"}, {"de_DE", "de"}},
    {"HyphenFormAccepted", {"de-AT", "", "", "de_DE.UTF-8"}, {"de_AT", "de"}},
    {"EmptyEntriesSkipped", {"::de::", "", "", "fr_FR.UTF-8"}, {"de"}},
    {"DuplicatesOnce", {"de_DE:de:de_AT", "", "", "de_DE.UTF-8"}, {"de_DE", "de", "de_AT"}},
    {"PathLikeEntriesRefused", {"../../tmp/x:de", "", "", "de_DE.UTF-8"}, {"de"}},
};

// Google Test builds test names from these, so two rows may not share a name.
INSTANTIATE_TEST_SUITE_P(Environments, PreferredLanguagesTest, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace zell::i18n
