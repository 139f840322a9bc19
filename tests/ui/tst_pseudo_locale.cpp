// SPDX-License-Identifier: GPL-3.0-or-later
// In the pseudo-locale every text is longer and marked: each window shows only marked texts
// (values and units aside), keeps every text whole, and lets no two controls overlap that do
// not overlap in English.
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include "DialogDriver.h"
#include "TextFit.h"
#include "i18n/LanguageChoice.h"
#include "i18n/PseudoTranslator.h"
#include "i18n/Translations.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/ProgressDialog.h"
#include "ui/controls/Prompter.h"
#include "ui/eqview/EqResponseWindow.h"
#include "ui/files/FileActionTexts.h"
#include "ui/main/BusyAmplifierWait.h"
#include "ui/main/CAboutDlg.h"

namespace zell::test {

// Each test slot builds one kind of window under the pseudo-locale that main installs before any
// test runs. CheckWindow then shows the window, lets it settle, and asks three helpers for lists
// of faults: unmarked texts, clipped texts and, for template windows, new overlaps. An empty list
// passes, and any other becomes the failure message. The message box has checks of its own,
// because its text is judged by its line count.
class PseudoLocale : public QObject {
    Q_OBJECT

private slots:
    void mainWindow_data();
    void mainWindow();
    void secondaryDialogs_data();
    void secondaryDialogs();
    void aboutBox();
    void eqResponseView();
    void progressAndBusyDialogs();
    void messageBox();
};

namespace {

const res::DialogTemplate* TemplateOf(int resourceId) {
    // Only the templates listed here are known. For any other id the null result makes NewOverlaps
    // report an entry, so a template window missing from this list fails instead of passing
    // unchecked.
    for (const res::DialogTemplate* t :
         {&res::AboutDialogTemplate(), &res::MainDialogTemplate(),
          &res::NetworkSetupDialogTemplate(), &res::NetworkStatusDialogTemplate(),
          &res::MicSetupDialogTemplate()}) {
        if (t->resourceId == resourceId) {
            return t;
        }
    }
    return nullptr;
}

// The texts a person can see in `window` (its title, captions, buttons, list entries and
// menus) that read as plain English.
QStringList UntranslatedTexts(QWidget& window) {
    QStringList texts{window.windowTitle()};
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the control would show along with the window, so controls
        // hidden on purpose are left out. Edit fields match none of the branches below, so their
        // contents are not collected.
        if (!widget->isVisibleTo(&window)) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            texts << label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            texts << group->title();
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            // Every entry is read, not just the selected one, since the others appear once the
            // list is opened.
            for (int i = 0; i < list->count(); ++i) {
                texts << list->itemText(i);
            }
        }
    }
    if (auto* menuBar = window.findChild<QMenuBar*>()) {
        for (QAction* menu : menuBar->actions()) {
            texts << menu->text();
            // Each action in the menu bar has to open a menu, because menu() is null for a plain
            // action. Entries are read one level deep.
            for (QAction* item : menu->menu()->actions()) {
                texts << item->text();
            }
        }
    }
    QStringList escaped;
    for (const QString& text : std::as_const(texts)) {
        // The program's name is a name in every language.
        if (!i18n::IsPseudoTranslated(text) && text != MessageBoxTitle()) {
            escaped << text;
        }
    }
    return escaped;
}

// The visible texts of `window` that do not fit their controls or leave the window.
QStringList ClippedTexts(QWidget& window) {
    QStringList clipped;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const TextFit fit = FitOf(control);
        if (fit.room == 0 || !control->isVisibleTo(&window)) {
            continue;
        }
        // A control can be nested, so its corner is mapped to window coordinates before it is
        // compared with the window's rectangle. A control that sticks out is listed even when its
        // text fits, so a line may read 80 px in 100 px.
        const QRect inWindow(control->mapTo(&window, QPoint()), control->size());
        if (fit.needed > fit.room || !window.rect().contains(inWindow)) {
            clipped << QStringLiteral("\"%1\": %2 px in %3 px")
                           .arg(fit.text)
                           .arg(fit.needed)
                           .arg(fit.room);
        }
    }
    return clipped;
}

// The pairs of visible controls of a template window that overlap although their rows in the
// template do not.
QStringList NewOverlaps(const TemplateDialog& d) {
    const res::DialogTemplate* drawn = TemplateOf(d.TemplateId());
    if (drawn == nullptr) {
        return {QStringLiteral("no template %1").arg(d.TemplateId())};
    }
    const QList<QWidget*>& controls = d.Controls();
    // Row i of the template must describe control i: both lists are indexed alike. Template units
    // are compared only with each other, never with the pixels of geometry().
    const auto rectOf = [&](qsizetype i) {
        const res::ControlTemplate& row = drawn->controls[std::size_t(i)];
        return QRect(row.x, row.y, row.width, row.height);
    };
    const auto counts = [&](qsizetype i) {
        return controls[i]->isVisibleTo(&d) && !TemplateDialog::IsScaleMark(controls[i]);
    };
    QStringList overlaps;
    // Starting j after i visits each pair once and never compares a control with itself.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            // Rows at x 0 and x 10, each 10 wide, only touch, which intersects() does not count as
            // an overlap. If the first control then grows on screen to reach into the second, the
            // pair is reported. A pair that already overlaps in the template, as a frame and a
            // control drawn inside it would, is not.
            if (counts(i) && counts(j) &&
                controls[i]->geometry().intersects(controls[j]->geometry()) &&
                !rectOf(i).intersects(rectOf(j))) {
                overlaps << QStringLiteral("%1 over %2")
                                .arg(QString::fromUtf8(drawn->controls[std::size_t(i)].text))
                                .arg(QString::fromUtf8(drawn->controls[std::size_t(j)].text));
            }
        }
    }
    return overlaps;
}

// A failing QVERIFY2 marks the running test as failed but returns only from this function. The
// caller goes on, so a second window is still checked and an opened view is still closed.
void CheckWindow(QWidget& window) {
    window.show();
    // Geometry is measured below, so pending layout work has to be finished first.
    DialogDriver::Settle();
    const QStringList escaped = UntranslatedTexts(window);
    QVERIFY2(escaped.isEmpty(),
             qPrintable(QStringLiteral("untranslated: ") + escaped.join(QStringLiteral(" | "))));
    const QStringList clipped = ClippedTexts(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(" | "))));
    if (auto* d = qobject_cast<TemplateDialog*>(&window)) {
        const QStringList overlaps = NewOverlaps(*d);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QStringLiteral(" | "))));
    }
}

}  // namespace

void PseudoLocale::mainWindow_data() {
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<bool>("plugged");
    QTest::newRow("normal") << false << true;
    QTest::newRow("factory") << true << true;
    QTest::newRow("no amplifier") << false << false;
}

void PseudoLocale::mainWindow() {
    QFETCH(bool, factoryMode);
    QFETCH(bool, plugged);
    WindowFixture f({}, factoryMode, plugged);
    CheckWindow(f.Window());
}

void PseudoLocale::secondaryDialogs_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("factoryMode");
    QTest::newRow("Microphone Setup") << ctl::MicSetupButton << false;
    QTest::newRow("Microphone Setup, factory") << ctl::MicSetupButton << true;
    QTest::newRow("Network Setup") << ctl::NetworkSetupButton << false;
    QTest::newRow("Network Status") << ctl::NetworkStatusButton << false;
}

void PseudoLocale::secondaryDialogs() {
    QFETCH(int, button);
    QFETCH(bool, factoryMode);
    WindowFixture f({}, factoryMode);
    QVERIFY(RunInsideDialog(f, button, [](SecondaryDialog& d) { CheckWindow(d); }));
}

void PseudoLocale::aboutBox() {
    WindowFixture f;
    // Declared after the fixture, the dialog is destroyed before its parent window, which would
    // otherwise delete an object on the stack.
    CAboutDlg about(&f.Window());
    CheckWindow(about);
}

void PseudoLocale::eqResponseView() {
    WindowFixture f({}, /*factoryMode=*/true);
    EqResponseWindow& view = OpenEqResponseView(
        {f.Window(), ctl::EqFamily::Speaker, true, [] { return true; }, f.prompter});
    CheckWindow(view);
    // Closed while the fixture, whose window and prompter the view was opened with, still exists.
    view.close();
}

void PseudoLocale::progressAndBusyDialogs() {
    WindowFixture f;
    ProgressDialog progress(&f.Window(), FileActionText(LOAD_PROGRESS_TEXT));
    CheckWindow(progress);
    ProgressDialog busy(&f.Window(), BusyAmplifierWait::WaitingText(), ProgressMode::Waiting);
    CheckWindow(busy);
}

void PseudoLocale::messageBox() {
    const std::unique_ptr<QMessageBox> box =
        CreateMessageBox(nullptr, FileActionText(EXIT_SAVE_QUESTION), MessageIcon::Question,
                         MessageButtons::YesNoCancel, MessageResult::Yes);
    // show() returns at once, where exec() would block until someone answered.
    box->show();
    DialogDriver::Settle();
    const QStringList escaped = UntranslatedTexts(*box);
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QStringLiteral(" | "))));
    // Each line of the question stays on one line of the box.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // The label is found by the object name Qt gives it inside the box. Without this check a
    // changed name would end in a null dereference.
    QVERIFY(label != nullptr);
    // Whole-number division gives the lines drawn. With one line feed the result must be 2: at a
    // line spacing of 16, heights from 32 to 47 pass, while a wrapped line raises the height to 48
    // and gives 3.
    QCOMPARE(label->height() / label->fontMetrics().lineSpacing(),
             int(box->text().count(QLatin1Char('\n'))) + 1);
    for (QAbstractButton* button : box->buttons()) {
        const TextFit fit = FitOf(button);
        QVERIFY2(fit.needed <= fit.room, qPrintable(fit.text));
    }
}

}  // namespace zell::test

// A desktop that asks for the pseudo-locale, set before the application reads it.
int main(int argc, char* argv[]) {
    // By convention these two outrank LANG, and a C locale in them can switch LANGUAGE off, so the
    // caller's values are cleared.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANGUAGE", zell::i18n::PSEUDO_LANGUAGE);
    qputenv("LANG", "en_US.UTF-8");
    QApplication application(argc, argv);
    // Qt needs the application object before a translator can be installed. The translations stay
    // in scope until qExec has returned.
    const zell::i18n::Translations translations(
        zell::i18n::PreferredLanguages(zell::i18n::LocaleEnvironment::FromProcess()),
        QStringLiteral("zellconfig"));
    // In any other language the windows would fail for unmarked texts, so the run ends here with
    // the actual cause.
    if (translations.Language() != QLatin1String(zell::i18n::PSEUDO_LANGUAGE)) {
        qCritical("the pseudo-locale was not installed");
        return 1;
    }
    zell::test::PseudoLocale test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pseudo_locale.moc"
