// SPDX-License-Identifier: GPL-3.0-or-later
// The translation sources as translators hand them in: a slip fails here, before anyone sees a
// broken window or a message box that lost its file name.
#include <gtest/gtest.h>

#include <QDir>

#include "CatalogueCheck.h"

namespace zell::i18n::test {
namespace {

// Tests the catalogue check on made-up messages, then applies it to the real catalogues. Each row
// of the table goes through TranslationSlips and states only whether a slip must be found, not
// which one. The second part reads every .ts file in ZELL_TRANSLATIONS_DIR with ReadCatalogue and
// expects no slip in any message. A failing row therefore points at the check, a failure in the
// second part at a translation.
struct SlipCase {
    const char* name;
    CatalogueMessage message;
    bool slipped;
};

class TranslationSlipsTest : public testing::TestWithParam<SlipCase> {};

TEST_P(TranslationSlipsTest, FindsWhatATranslatorGotWrong) {
    const QStringList slips = TranslationSlips(GetParam().message);
    EXPECT_EQ(!slips.isEmpty(), GetParam().slipped)
        << slips.join(QLatin1String("; ")).toStdString();
}

// The literals are UTF-8 because translations hold umlauts. An empty type means finished; the
// context is a constant, since TranslationSlips does not look at it.
CatalogueMessage Message(const char* source, const char* translation, const char* type = "") {
    return {QStringLiteral("C"), QString::fromUtf8(source), QString::fromUtf8(translation),
            QString::fromUtf8(type)};
}

// In EscapedPercentLost the conversions go from "%% %%" to "%u %02u", so text that was literal
// would start to consume arguments.
const SlipCase kSlipCases[] = {
    {"Faithful", Message("Save to File", "In Datei speichern"), false},
    {"ArgumentsReordered", Message("%1 of %2 records", "%2: %1 Datensätze"), false},
    {"ArgumentLost", Message("Do you want to save the changes to %1?", "Speichern?"), true},
    {"ArgumentRenumbered", Message("%1 value", "%2 Wert"), true},
    {"ConversionsKept", Message("Caption %u.%02u (Firmware %%u)", "Titel %u.%02u (Firmware %%u)"),
     false},
    {"ConversionWidthLost", Message("Caption %u.%02u", "Titel %u.%u"), true},
    {"EscapedPercentLost", Message("(Firmware %%u.%%02u)", "(Firmware %u.%02u)"), true},
    {"MnemonicMoved", Message("&File", "&Datei"), false},
    {"MnemonicLost", Message("EQ &Response", "EQ-Frequenzgang"), true},
    {"MnemonicInvented", Message("Network Setup", "&Netzwerkeinrichtung"), true},
    {"TwoMnemonics", Message("&View", "&An&sicht"), true},
    {"LiteralAmpersandIsNoMnemonic", Message("Load && Save", "Laden && Speichern"), false},
    {"LeadingSpaceKept", Message(" (Offline: %1)", " (Offline: %1)"), false},
    {"LeadingSpaceLost", Message(" (Offline: %1)", "(Offline: %1)"), true},
    {"TrailingSpaceAdded", Message("Mute", "Stumm "), true},
    {"Unfinished", Message("Mute", "Stumm", "unfinished"), true},
    {"Obsolete", Message("Mute", "Stumm", "obsolete"), true},
    {"Empty", Message("Mute", ""), true},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TranslationSlipsTest, testing::ValuesIn(kSlipCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Every catalogue of the repository, of every program and language.
TEST(Catalogues, EveryMessageIsTranslatedAndKeepsItsPlaceholders) {
    const QDir folder(QStringLiteral(ZELL_TRANSLATIONS_DIR));
    const QStringList files = folder.entryList({QStringLiteral("*.ts")}, QDir::Files);
    // Without this a wrong or empty folder would pass, because the loop would have nothing to
    // check.
    ASSERT_FALSE(files.isEmpty()) << "no catalogue in " << ZELL_TRANSLATIONS_DIR;
    for (const QString& file : files) {
        const std::vector<CatalogueMessage> messages = ReadCatalogue(folder.filePath(file));
        // Catches a well-formed file without messages; an unreadable one yields a message that
        // fails below.
        EXPECT_FALSE(messages.empty()) << file.toStdString();
        for (const CatalogueMessage& message : messages) {
            const QStringList slips = TranslationSlips(message);
            // EXPECT rather than ASSERT, so one run lists the slips of all files.
            EXPECT_TRUE(slips.isEmpty())
                << file.toStdString() << ": " << message.context.toStdString() << ": \""
                << message.source.toStdString() << "\" -> \"" << message.translation.toStdString()
                << "\": " << slips.join(QLatin1String("; ")).toStdString();
        }
    }
}

}  // namespace
}  // namespace zell::i18n::test
