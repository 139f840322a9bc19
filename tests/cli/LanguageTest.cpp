// SPDX-License-Identifier: GPL-3.0-or-later
// zellctl in German: help, messages, progress and summaries in the user's language; whatever a
// script reads (results, the operation log's lines, exit codes) exactly as in English.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <sstream>

#include "CliTestSupport.h"
#include "SimProcess.h"
#include "cli/Catalogue.h"
#include "cli/NamedSettings.h"
#include "device/FindHidDevice.h"
#include "i18n/PseudoTranslator.h"

namespace zell::cli {
namespace {

using testproc::TempDir;

constexpr qsizetype LINE_WIDTH = 79;
constexpr qsizetype SUMMARY_COLUMN = 28;

Catalogue German() {
    return Catalogue::ForLanguages({"de_DE", "de"});
}

// The lines of `text`, each as the characters a terminal shows.
QStringList Lines(const std::string& text) {
    return QString::fromStdString(text).split(u'\n');
}

TEST(German, CatalogueIsFoundForTheCountryFormAndNotForAnotherLanguage) {
    EXPECT_EQ(German().Language(), "de_DE");
    EXPECT_EQ(Catalogue::ForLanguages({"fr", "de"}).Language(), "de");
    EXPECT_EQ(Catalogue::ForLanguages({"fr"}).Language(), "");
    EXPECT_EQ(Catalogue::ForLanguages({"fr"}).Tr("no verb given"), "no verb given");
}

// The pseudo-locale marks every sentence while the names typed on the command line stay as
// they are, so a text that escaped translation or a name that should not have been translated
// shows at once.
TEST(PseudoLocale, MarksTheHelpButNotTheNames) {
    sim::InProcessHidPlatform empty;
    const Outcome o =
        Zellctl(empty, {"--help"}, nullptr, Catalogue::ForLanguages({i18n::PSEUDO_LANGUAGE}));
    EXPECT_EQ(o.code, 0);
    EXPECT_NE(o.out.find("\n  --device PATH "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\n  master-volume DB "), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("use the amplifier at PATH"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("~]"), std::string::npos) << o.out;
}

// A marker in an argument is the argument's own text, not one more place to fill in.
TEST(German, ArgumentsAreInsertedAsTheyAre) {
    EXPECT_EQ(German().Tr("%1 and %2 cannot be used together", "%2", "--all"),
              "%2 und --all lassen sich nicht zusammen verwenden");
}

std::string GermanHelp() {
    sim::InProcessHidPlatform empty;
    const Outcome o = Zellctl(empty, {"--help"}, nullptr, German());
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.err, "");
    return o.out;
}

TEST(German, HelpIsGermanWithTheNamesTypedAsTheyStand) {
    const std::string help = GermanHelp();
    // Verbs, options, setting names and the examples' commands are typed as they stand.
    for (const char* part :
         {"\nOptionen:\n  --device PATH ", "\nVerben:\n  list ", "\n  set SETTING VALUE ",
          "\nEinstellungen:\n  master-volume DB ", "\n  mic eq N gain DB ", "\nExit-Status:\n",
          "\nBeispiele:\n  zellctl show\n"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}

// The usage line is a synopsis, as long as it is in English; every line after it fits.
TEST(German, HelpLinesHoldAtMost79Characters) {
    const QStringList lines = Lines(GermanHelp());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), LINE_WIDTH) << lines[i].toStdString();
    }
}

// A summary's line breaks only where the next word would not have fitted: counting the two
// bytes of "ä" as two columns would break early.
TEST(German, HelpWrapsByCharactersNotBytes) {
    const QStringList lines = Lines(GermanHelp());
    const QString indent(SUMMARY_COLUMN, u' ');
    const auto continuesASummary = [&](qsizetype i) {
        const QString& previous = lines[i - 1];
        return lines[i].startsWith(indent) && previous.size() > SUMMARY_COLUMN &&
               previous.mid(SUMMARY_COLUMN - 2, 2) == QStringLiteral("  ");
    };
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (continuesASummary(i)) {
            const QString word = lines[i].mid(SUMMARY_COLUMN).section(u' ', 0, 0);
            EXPECT_GT(lines[i - 1].size() + 1 + word.size(), LINE_WIDTH)
                << lines[i - 1].toStdString() << " | " << word.toStdString();
        }
    }
}

// Whether the help line names a setting, as typed in either language.
bool NamesASetting(const QString& line) {
    const QString trimmed = line.trimmed();
    return std::ranges::any_of(NamedSettings(), [&trimmed](const NamedSetting& setting) {
        const QString name =
            QString::fromUtf8(setting.name.data(), static_cast<qsizetype>(setting.name.size()));
        return trimmed == name + u' ' +
                              QString::fromUtf8(setting.valueHelp.data(),
                                                static_cast<qsizetype>(setting.valueHelp.size()));
    });
}

// Every sentence of the English help is translated: no line of words survives into German.
TEST(German, HelpKeepsNoEnglishSentence) {
    sim::InProcessHidPlatform empty;
    const QStringList german = Lines(Zellctl(empty, {"--help"}, nullptr, German()).out);
    const QRegularExpression word(QStringLiteral("(^| )[a-z]{2,}(?= |,|;|$)"));
    for (const QString& line : Lines(Zellctl(empty, {"--help"}).out)) {
        if (line.startsWith(QStringLiteral("  zellctl ")) || line.count(word) < 3 ||
            NamesASetting(line)) {
            continue;  // a command, a setting's name, or no sentence
        }
        EXPECT_FALSE(german.contains(line)) << line.toStdString();
    }
}

struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    int code;
    std::string german;  // a part of what German zellctl prints on standard error
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class GermanMessage : public ConnectedAmplifier, public ::testing::WithParamInterface<MessageCase> {
protected:
    GermanMessage() : ConnectedAmplifier(Model(PRODUCT_ID_WITHOUT_USB_INPUT)) {}
};

// The message is German; the exit code is the English one.
TEST_P(GermanMessage, IsTranslatedWithTheEnglishExitCode) {
    const MessageCase& c = GetParam();
    const Outcome english = Run(c.args);
    const Outcome german = Zellctl(platform, c.args, nullptr, German());
    EXPECT_EQ(english.code, c.code);
    EXPECT_EQ(german.code, c.code);
    EXPECT_NE(german.err.find(c.german), std::string::npos) << german.err;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, GermanMessage,
    ::testing::Values(
        MessageCase{"UnknownOption", {"--bogus"}, 2, "zellctl: unbekannte Option --bogus\nAufruf:"},
        MessageCase{"UnknownVerb",
                    {"frobnicate"},
                    2,
                    "zellctl: unbekanntes Verb frobnicate\nAufruf: zellctl"},
        MessageCase{"ConflictingOptions",
                    {"--file", "a.ampcfg", "--all", "show"},
                    2,
                    "zellctl: --file und --all lassen sich nicht zusammen verwenden\n"},
        MessageCase{"BadValue",
                    {"set", "master-volume", "loud"},
                    2,
                    "zellctl: master-volume: 'loud' ist kein Wert der Form DB\n"},
        MessageCase{"MissingInput",
                    {"set", "input", "usb", "-6"},
                    2,
                    "zellctl: input usb: dieser Verstärker hat keinen USB-Eingang\n"},
        MessageCase{"FileNotOpenedOffline",
                    {"--file", "/nonexistent/site.ampcfg", "show"},
                    1,
                    "zellctl: /nonexistent/site.ampcfg kann nicht offline geöffnet werden: die "
                    "Datei kann nicht gelesen werden.\nLoad Configuration: Open failed"},
        MessageCase{"SerialNotFound",
                    {"--device", "serial:NOPE", "show"},
                    1,
                    "zellctl: kein Verstärker hat die Seriennummer NOPE\n"},
        MessageCase{"ResetWithoutYes",
                    {"reset"},
                    2,
                    "zellctl: reset braucht --yes, um den Verstärker auf Werkseinstellungen"}),
    [](const auto& row) { return std::string(row.param.name); });

class GermanAmplifier : public ConnectedAmplifier {
protected:
    GermanAmplifier() : ConnectedAmplifier(Model(PRODUCT_ID_WITHOUT_USB_INPUT)) {}

    std::string SavedFile() {
        std::string path = dir.Path() + "/amp.ampcfg";
        EXPECT_EQ(Run({"save", path}).code, 0);
        return path;
    }

    TempDir dir;
};

// The reason a file cannot be opened offline is a sentence of the shared libraries, nested
// sentences too; the operation log's line after it stays English.
TEST_F(GermanAmplifier, MalformedFileIsExplainedInGerman) {
    const std::string path = dir.Path() + "/broken.ampcfg";
    WriteBytes(path, {0x20, 200, 0x00});

    const Outcome o = Zellctl(platform, {"--file", path, "show"}, nullptr, German());

    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find(" kann nicht offline geöffnet werden: der Datensatz bei Offset 0 ist "
                         "fehlerhaft: die Nutzdatenlänge 200 ist größer als "),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("\nLoad Configuration: GenericSetReport failed"), std::string::npos)
        << o.err;
}

// diff's reason is one German sentence around the shared libraries' German ones.
TEST_F(GermanAmplifier, MalformedFileToCompareIsExplainedInGerman) {
    Bytes truncated = ReadBytes(SavedFile());
    truncated.pop_back();
    const std::string path = dir.Path() + "/truncated.ampcfg";
    WriteBytes(path, truncated);

    const Outcome o = Zellctl(platform, {"diff", path}, nullptr, German());

    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("ist keine Konfigurationsdatei, die Laden annehmen würde: der Datensatz "
                         "bei Offset "),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.err.find("der Datensatz reicht über das Dateiende hinaus\n"), std::string::npos)
        << o.err;
    EXPECT_EQ(o.err.find("the record"), std::string::npos) << o.err;
}

// Results are what scripts parse, and show's texts are the values set takes back: they stay
// byte for byte the English ones.
TEST_F(GermanAmplifier, ResultsAreTheEnglishOnes) {
    const std::string file = SavedFile();
    ASSERT_EQ(Run({"set", "master-volume", "-20"}).code, 0);  // for diff to show
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"show", "--json"},
                                               {"show", "--mic"},
                                               {"list"},
                                               {"get", "32", "1"},
                                               {"dump", file},
                                               {"diff", file},
                                               {"eq-response"}}) {
        const Outcome english = Run(args);
        const Outcome german = Zellctl(platform, args, nullptr, German());
        EXPECT_EQ(german.code, english.code) << args.front();
        EXPECT_EQ(german.out, english.out) << args.front();
        EXPECT_FALSE(german.out.empty()) << args.front();
    }
}

// The operation log's line names the action and the step in English, whatever the language.
TEST_F(GermanAmplifier, FailureLineStaysEnglish) {
    const std::vector<std::string> args{"--device", dir.Path() + "/no-amplifier", "show"};
    const Outcome english = Run(args);
    const Outcome german = Zellctl(platform, args, nullptr, German());
    EXPECT_EQ(english.code, 1);
    EXPECT_EQ(german.code, 1);
    EXPECT_EQ(german.err, english.err);
    EXPECT_EQ(german.err.rfind("Get All Settings: Open failed: ", 0), 0U) << german.err;
}

TEST_F(GermanAmplifier, SaveShowsGermanProgressAndSuccess) {
    std::ostringstream terminal;
    const Outcome o = Zellctl(platform, {"save", dir.Path() + "/amp.ampcfg"}, &terminal, German());
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.out, "Die Konfiguration wurde erfolgreich gespeichert.\n");
    EXPECT_NE(terminal.str().find("\rSpeichern: 1/"), std::string::npos) << terminal.str();
    EXPECT_NE(terminal.str().find(" Datensätze"), std::string::npos) << terminal.str();
}

}  // namespace
}  // namespace zell::cli
