// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "i18n/PseudoTranslator.h"
#include "i18n/Translations.h"

namespace zell::i18n {
namespace {

// Tests the pseudo translation, which turns prose into accented, bracketed and lengthened text.
// The table fixes the exact output of PseudoTranslate, and each result is also passed to
// IsPseudoTranslated, so the two must agree. The last test goes through Translations and
// QCoreApplication::translate, the way a program's texts do.
struct Case {
    const char* name;
    const char* source;
    const char* expected;  // nullptr: left alone
};

class PseudoTranslateTest : public testing::TestWithParam<Case> {};

TEST_P(PseudoTranslateTest, LengthensAndMarksWhatIsProse) {
    const QString translated = PseudoTranslate(QString::fromUtf8(GetParam().source));
    // Left alone means a null string, not merely an empty one or a copy of the source.
    if (GetParam().expected == nullptr) {
        EXPECT_TRUE(translated.isNull()) << translated.toStdString();
    } else {
        EXPECT_EQ(translated.toStdString(), GetParam().expected);
        EXPECT_TRUE(IsPseudoTranslated(translated));
    }
}

// In these rows the tildes come to two fifths of the line's length without outer spaces, rounded
// up: "Device Status" has 13 characters, 5.2 becomes 6. Ampersands, markers and tags count towards
// the length.
const Case kCases[] = {
    {"Plain", "Device Status", "[Ðëṽîçë Šţåţûš~~~~~~]"},
    {"ShortTextStillMarked", "OK", "[ÖĶ~]"},
    {"MnemonicLetterKept", "EQ &Response...", "[ËǪ &Rëšþöñšë...~~~~~~]"},
    {"LiteralAmpersand", "Save && Exit", "[Šåṽë && Ëẋîţ~~~~~]"},
    {"QtArguments", "Firmware %1 of %L2", "[Ƒîŕɱŵåŕë %1 öƒ %L2~~~~~~~~]"},
    {"ArgumentBeforeUnit", "Level %1dB", "[Ļëṽëļ %1dB~~~~]"},
    {"PrintfConversions", "Delay %02u ms, %u%%", "[Ðëļåý %02u ms, %u%%~~~~~~~~]"},
    {"SpacesAroundKept", "  Mute ", "  [Ṁûţë~~] "},
    {"EachLineMarked", "Save?\n\nThe file changes.", "[Šåṽë?~~]\n\n[Ţĥë ƒîļë çĥåñĝëš.~~~~~~~]"},
    {"MarkupKept", "<b>Zell</b> tool", "[<b>Žëļļ</b> ţööļ~~~~~~~]"},
    {"NumbersLeftAlone", "1:", nullptr},
    {"UnitsLeftAlone", "-12 dB", nullptr},
    {"SilenceLeftAlone", "-INF", nullptr},
    {"PlaceholdersAndUnitLeftAlone", "%1 Hz", nullptr},
    {"QuantityLetterLeftAlone", "Q", nullptr},
    {"EmptyLeftAlone", "", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Texts, PseudoTranslateTest, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Text outside the brackets passes only if it holds nothing to translate, as "12 dB" does. Each
// line needs its own brackets, so a marked first line does not excuse the second.
TEST(IsPseudoTranslatedTest, FindsTheLineThatEscaped) {
    EXPECT_TRUE(IsPseudoTranslated(QStringLiteral("[Åƀç~] 12 dB")));
    EXPECT_TRUE(IsPseudoTranslated(QStringLiteral("-6.0 dB")));
    EXPECT_FALSE(IsPseudoTranslated(QStringLiteral("[Šåṽë?~~]\nThe file changes.")));
    EXPECT_FALSE(IsPseudoTranslated(QStringLiteral("[Ŝţåţûš~]: Connected")));
}

class PseudoLocaleTest : public testing::Test {
protected:
    // QCoreApplication keeps a reference to argc and uses argv throughout its life, so both are
    // members declared before app: built earlier, destroyed later.
    int argc = 1;
    char name[16] = "i18n_tests";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

TEST_F(PseudoLocaleTest, LanguageSelectsIt) {
    {
        const Translations translations({"qps_ploc", "qps"}, QStringLiteral("zellconfig"));
        EXPECT_EQ(translations.Language(), QStringLiteral("qps_ploc"));
        EXPECT_EQ(QCoreApplication::translate("Window", "Mute"), QStringLiteral("[Ṁûţë~~]"));
        // Shortcut key names are parsed back from their text, so they keep Qt's own.
        EXPECT_EQ(QCoreApplication::translate("QShortcut", "Ctrl"), QStringLiteral("Ctrl"));
    }
    // The inner block has destroyed translations, and with it the pseudo texts must be gone.
    EXPECT_EQ(QCoreApplication::translate("Window", "Mute"), QStringLiteral("Mute"));
}

}  // namespace
}  // namespace zell::i18n
