// SPDX-License-Identifier: GPL-3.0-or-later
// With LANGUAGE=de the window, its dialogs, its message boxes and Qt's own buttons speak
// German, the operation log and the numbers stay as they are in every language, and no two
// controls of one window share a keyboard mnemonic.
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include "DialogDriver.h"
#include "config/ConfigurationFile.h"
#include "i18n/LanguageChoice.h"
#include "i18n/Translations.h"
#include "protocol/ChoiceScales.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/access/AccessibleNames.h"
#include "ui/controls/QtPrompter.h"
#include "ui/eqview/EqResponseWindow.h"
#include "ui/files/FileActionTexts.h"
#include "ui/help/HoverHelpTexts.h"

namespace zell::test {

// Compares the texts on screen with German literals, after `main` has faked a German environment
// and installed the catalogue. That order matters: the tests do not install a language themselves.
// Most of them build a window and read its controls, menus or dialogs, and two helpers gather the
// shortcut keys that occur twice. The last test needs no window and looks up the texts of the
// dialog templates and name tables directly in the catalogue.
class German : public QObject {
    Q_OBJECT

private slots:
    void mainWindowSpeaksGerman_data();
    void mainWindowSpeaksGerman();
    void menusSpeakGermanWithDistinctMnemonics();
    void questionBoxHasGermanTextAndQtButtons();
    void secondaryDialogsSpeakGerman_data();
    void secondaryDialogsSpeakGerman();
    void eqViewMnemonicsStayDistinct();
    void helpAndAccessibleNamesSpeakGerman();
    void logLinesAndNumbersStayAsTheyAre();
    void offlineOpenFailureIsExplainedInGerman();
    void everyTextTheCatalogueCannotSeeIsTranslated();
};

namespace {

// Qt or the desktop may put a mnemonic into a standard button, so "&Ja" and "Ja" have to compare
// equal.
QString Plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The mnemonics of the visible buttons and labels of `window` that occur more than once.
QStringList MnemonicCollisions(const QWidget& window) {
    QStringList seen;
    QStringList twice;
    const auto add = [&](const QString& text) {
        // "&Datei" gives "alt+d"; a text without a mnemonic gives an empty key and is skipped.
        // Lower case makes the comparison independent of the letter's case.
        const QString key = QKeySequence::mnemonic(text).toString().toLower();
        if (key.isEmpty()) {
            return;
        }
        (seen.contains(key) ? twice : seen) << key;
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Asks whether the button would show if the window did, so this also works on a window
        // that is not on screen and leaves out hidden controls.
        if (button->isVisibleTo(&window)) {
            add(button->text());
        }
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // A label's mnemonic only moves the focus to its buddy; without one the key does nothing
        // and cannot collide.
        if (label->isVisibleTo(&window) && label->buddy() != nullptr) {
            add(label->text());
        }
    }
    return twice;
}

// Works on one menu level at a time, since a mnemonic only competes with entries of the same open
// menu. Separators have no text and drop out.
QStringList MenuMnemonicCollisions(const QList<QAction*>& actions) {
    QStringList seen;
    QStringList twice;
    for (const QAction* action : actions) {
        const QString key = QKeySequence::mnemonic(action->text()).toString().toLower();
        if (!key.isEmpty()) {
            (seen.contains(key) ? twice : seen) << key;
        }
    }
    return twice;
}

}  // namespace

void German::mainWindowSpeaksGerman_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    // One row for each kind of widget, because each kind gets its text in its own way.
    QTest::newRow("group box") << ctl::InputConfigurationGroup
                               << QStringLiteral("Eingangskonfiguration");
    QTest::newRow("push button") << ctl::LoadFromFileButton << QStringLiteral("Aus Datei laden");
    QTest::newRow("radio button") << ctl::StereoRadio << QStringLiteral("Stereo (links + rechts)");
    QTest::newRow("label") << ctl::SubwooferLevelLabel << QStringLiteral("Subwoofer-Pegel:");
}

void German::mainWindowSpeaksGerman() {
    QFETCH(int, id);
    QFETCH(QString, text);
    WindowFixture f;
    QWidget* control = f.Window().Control(id);
    QVERIFY(control != nullptr);
    // A group box keeps its text as a title, while labels and buttons have `text()` without
    // sharing a base class for it. The last branch therefore expects some kind of button.
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        QCOMPARE(group->title(), text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), text);
    } else {
        QCOMPARE(qobject_cast<QAbstractButton*>(control)->text(), text);
    }
    // Only the beginning is fixed; whatever follows the trailing blank is left open.
    QVERIFY2(f.Window().windowTitle().startsWith(QStringLiteral("Velmora Audio-Konfiguration ")),
             qPrintable(f.Window().windowTitle()));
    QVERIFY(MnemonicCollisions(f.Window()).isEmpty());
}

void German::menusSpeakGermanWithDistinctMnemonics() {
    WindowFixture f;
    auto* menuBar = f.Window().findChild<QMenuBar*>();
    QVERIFY(menuBar != nullptr);
    QStringList titles;
    for (const QAction* menu : menuBar->actions()) {
        titles << menu->text();
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Ansicht"),
                                  QStringLiteral("&Hilfe")}));
    QCOMPARE(MenuMnemonicCollisions(menuBar->actions()), QStringList());
    for (const QAction* menu : menuBar->actions()) {
        // Every entry of the menu bar has to open a menu, or `menu()` would be null here.
        QCOMPARE(MenuMnemonicCollisions(menu->menu()->actions()), QStringList());
    }
    // The indexes hold because the titles were compared above: entry 1 is "&Ansicht".
    QCOMPARE(menuBar->actions().at(1)->menu()->actions().at(0)->text(),
             QStringLiteral("&Debug-Modus"));
}

void German::questionBoxHasGermanTextAndQtButtons() {
    WindowFixture f;
    // A real prompter that opens a real message box, unlike the fixture's own, which records
    // messages and replays queued answers.
    QtPrompter prompter;
    QString text;
    QStringList buttons;
    // Has to be queued before `ShowMessage`, which blocks until the box is closed. The timer fires
    // inside the box's own event loop, reads the texts and ends the loop by a click.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        text = box->text();
        for (const QAbstractButton* button : box->buttons()) {
            buttons << Plain(button->text());
        }
        // No is clicked while Yes is the default, so the result shows that the click was passed
        // on.
        box->button(QMessageBox::No)->click();
    });
    const MessageResult answer =
        prompter.ShowMessage(&f.Window(), FileActionText(FACTORY_RESET_QUESTION),
                             MessageIcon::Question, MessageButtons::YesNo, MessageResult::Yes);
    QCOMPARE(answer, MessageResult::No);
    QCOMPARE(text,
             QStringLiteral(
                 "Möchten Sie den Verstärker wirklich auf die Werkseinstellungen zurücksetzen?"));
    // The order of the buttons depends on the platform's style.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));

    // The window asks its own questions in German too.
    f.prompter.answers.push_back(MessageResult::No);
    f.ClickButton(ctl::FactoryResetButton);
    QCOMPARE(f.prompter.messages.size(), std::size_t{1});
    QCOMPARE(f.prompter.messages.front().text, text);
}

void German::secondaryDialogsSpeakGerman_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("text");
    // Texts are compared with their ampersand: "Abbrechen" carries no mnemonic, "&Frequenzgang..."
    // does.
    QTest::newRow("Network Setup")
        << ctl::NetworkSetupButton << QStringLiteral("Netzwerkeinrichtung")
        << static_cast<int>(res::IDCANCEL) << QStringLiteral("Abbrechen");
    QTest::newRow("Microphone Setup")
        << ctl::MicSetupButton << QStringLiteral("Mikrofon-Einrichtung") << ctl::MicEqResponseButton
        << QStringLiteral("&Frequenzgang...");
}

void German::secondaryDialogsSpeakGerman() {
    QFETCH(int, button);
    QFETCH(QString, title);
    QFETCH(int, control);
    QFETCH(QString, text);
    WindowFixture f;
    QString shownTitle;
    QString shownText;
    QStringList collisions;
    // The dialog is only at hand inside the callback, so its texts are copied out and compared
    // afterwards. A failed check in the callback would leave just the callback, not the test. The
    // title check also proves that it ran, since an empty collision list alone would not.
    QVERIFY(RunInsideDialog(f, button, [&](SecondaryDialog& d) {
        shownTitle = d.windowTitle();
        shownText = d.Button(control)->text();
        collisions = MnemonicCollisions(d);
    }));
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownText, text);
    QCOMPARE(collisions, QStringList());
}

void German::eqViewMnemonicsStayDistinct() {
    WindowFixture f(sim::AmpVariant{}, true);
    EqResponseWindow& view = OpenEqResponseView(
        {f.Window(), ctl::EqFamily::Speaker, true, [] { return true; }, f.prompter});
    // Lets pending events run before the view's texts are read.
    DialogDriver::Settle();
    QCOMPARE(view.windowTitle(), QStringLiteral("EQ-Frequenzgang"));
    QCOMPARE(MnemonicCollisions(view), QStringList());
    // Closed while the fixture still exists, as the view was given its window and prompter.
    view.close();
}

void German::helpAndAccessibleNamesSpeakGerman() {
    // Both lookups take the dialog's resource id and a control id, so they can be checked without
    // building a window.
    const int mainWindow = res::MainDialogTemplate().resourceId;
    QCOMPARE(
        HoverHelpText(mainWindow, ctl::SaveToFileButton, false),
        QStringLiteral("Speichert die gesamte Verstärkerkonfiguration in einer Datei auf Ihrem "
                       "Computer."));
    QCOMPARE(AccessibleName(mainWindow, ctl::MasterMuteCheck),
             QStringLiteral("Stummschaltung Gesamtlautstärke"));
    // Bands count from 1: asking for band 2 gives the row whose spoken name says "Band 2".
    const ctl::EqRowIds& band = ctl::EqRow(ctl::EqFamily::Speaker, 2);
    QCOMPARE(AccessibleName(mainWindow, band.frequency),
             QStringLiteral("Lautsprecher-EQ Band 2 Frequenz"));
}

// The reason comes from the libraries the window shares with zellctl; the operation log's line
// after it stays English.
void German::offlineOpenFailureIsExplainedInGerman() {
    WindowFixture f({}, false, true, QStringLiteral("/nonexistent/site.ampcfg"));
    // The message comes up while the window is being built. `value(0)` gives an empty string if
    // there was none, so the check fails cleanly instead of reading past the list.
    const QString message = f.prompter.MessageTexts().value(0);
    // The message names the file without its folder. What follows "Open failed" is not compared.
    QVERIFY2(message.startsWith(QStringLiteral("site.ampcfg kann nicht offline geöffnet werden: "
                                               "die Datei kann nicht gelesen werden.\n"
                                               "Load Configuration: Open failed")),
             qPrintable(message));
}

void German::logLinesAndNumbersStayAsTheyAre() {
    WindowFixture f;
    f.PressSliderKey(ctl::MasterVolumeSlider, Qt::Key_Down);
    QCOMPARE(f.LogLines().last(), QStringLiteral("Set Master Volume successful"));
    // Typed values are read with '.' as the decimal point, so the window writes them that way.
    const ctl::EqRowIds& band = ctl::EqRow(ctl::EqFamily::Speaker, 1);
    const QString q = f.EditText(ctl::EditOf(band.q));
    // German number formatting would give a comma, as in "0,7" for "0.7". The value must also have
    // a decimal part, or the first condition fails.
    QVERIFY2(q.contains(QLatin1Char('.')) && !q.contains(QLatin1Char(',')), qPrintable(q));
}

// Texts whose context is chosen at run time, or that lower layers hand to the window: each has
// its entry in the German catalogue.
void German::everyTextTheCatalogueCannotSeeIsTranslated() {
    // Not installed in the application, so each lookup sees the German catalogue and nothing else.
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/i18n/zellconfig_de.qm")));
    const auto has = [&german](const char* context, const char* text) {
        // `QTranslator` returns an empty string for an unknown text, whereas the application-wide
        // lookup would fall back to the source text and hide the gap.
        return !german.translate(context, text).isEmpty();
    };
    // Band numbers ("1:") and scale marks are numbers in every language.
    const auto isWords = [](const res::ControlTemplate& row) {
        // The null test has to come first, since a control may have no text. "1:" contains no
        // letter and is left out.
        return row.text != nullptr && (row.flags & res::ScaleMark) == 0 &&
               QString::fromUtf8(row.text).contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
    };
    // Misses are collected rather than checked one by one, so a single run names all of them.
    QStringList missing;
    for (const res::DialogTemplate* dialog :
         {&res::AboutDialogTemplate(), &res::MainDialogTemplate(),
          &res::NetworkSetupDialogTemplate(), &res::NetworkStatusDialogTemplate(),
          &res::MicSetupDialogTemplate()}) {
        if (!has(dialog->textContext, dialog->caption)) {
            missing << QString::fromUtf8(dialog->caption);
        }
        for (const res::ControlTemplate& row : dialog->controls) {
            // One of the two contexts is enough: the dialog's own or the shared one for the EQ
            // tables.
            if (isWords(row) && !has(dialog->textContext, row.text) &&
                !has(res::EQ_TABLE_CONTEXT, row.text)) {
                missing << QStringLiteral("%1: %2").arg(QString::fromUtf8(dialog->textContext),
                                                        QString::fromUtf8(row.text));
            }
        }
    }
    // The spans give the two arrays one common type, so a single loop can take both.
    for (const auto& names : {std::span<const std::string_view>(EQ_TYPE_NAMES),
                              std::span<const std::string_view>(CROSSOVER_TYPE_NAMES)}) {
        for (std::string_view name : names) {
            // A `string_view` need not end in a null character, so a string is made for the
            // lookup; it lives until the call is over.
            if (!has("ChoiceNames", std::string(name).c_str())) {
                missing << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
            }
        }
    }
    for (std::string_view note : {LOAD_SUCCESS_MESSAGE, SAVE_SUCCESS_MESSAGE}) {
        if (!has(FILE_ACTIONS_CONTEXT, note.data())) {
            missing << QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size()));
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
}

}  // namespace zell::test

// The environment of a German desktop, set before the application reads it.
int main(int argc, char* argv[]) {
    // These two variables outrank LANG, so a value inherited from the caller could undo the German
    // setting.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANGUAGE", "de");
    qputenv("LANG", "de_DE.UTF-8");
    QApplication application(argc, argv);
    // A named local, so it lives through the whole test run and goes before the application does.
    const zell::i18n::Translations translations(
        zell::i18n::PreferredLanguages(zell::i18n::LocaleEnvironment::FromProcess()),
        QStringLiteral("zellconfig"));
    // Without the catalogue nearly every comparison would fail on English text; stopping here
    // names the cause once.
    if (translations.Language() != QLatin1String("de")) {
        qCritical("the German catalogue was not installed");
        return 1;
    }
    zell::test::German test;
    // Returns the number of failed tests, which becomes the exit status.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_german.moc"
