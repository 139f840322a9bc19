// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of the windows and what it can do there: every control is
// named and explained, sliders and spinners read as their edits' text, and a change made through
// the accessibility interface writes exactly what the same change by mouse or keyboard writes.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include "DialogDriver.h"
#include "res/ControlIds.h"
#include "ui/access/Announcement.h"
#include "ui/controls/Ipv4AddressField.h"
#include "ui/controls/StatusIndicator.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/dialogs/CMicSetupDlg.h"
#include "ui/dialogs/CNetworkConfigDlg.h"
#include "ui/dialogs/CNetworkStatusDlg.h"
#include "ui/eqview/EqResponseWindow.h"
#include "ui/help/HoverHelpTexts.h"

namespace zell::test {
using Action = std::function<void(WindowFixture&)>;
using MicAction = std::function<void(TemplateDialog&)>;
using Window = std::function<std::unique_ptr<TemplateDialog>(WindowFixture&)>;
}  // namespace zell::test
Q_DECLARE_METATYPE(zell::test::Action)
Q_DECLARE_METATYPE(zell::test::MicAction)
Q_DECLARE_METATYPE(zell::test::Window)

namespace zell::test {

class Accessibility : public QObject {
    Q_OBJECT

private slots:
    void everyControlIsNamedAndExplained_data();
    void everyControlIsNamedAndExplained();
    void eqResponseViewIsNamedAndExplained();
    void valuesReadAsTheEditsShowThem();
    void editsReadWhole();
    void textPiecesAreFoundAtEveryOffset_data();
    void textPiecesAreFoundAtEveryOffset();
    void labelsNameTheirControls_data();
    void labelsNameTheirControls();
    void scaleLabelsAreNotReadOut();
    void mutesSayWhatCheckedMeans();
    void indicatorSaysTheConnectionInWords();
    void connectionChangesAreAnnounced();
    void changeWritesAsTheMouseDoes_data();
    void changeWritesAsTheMouseDoes();
    void refusedChangeWritesNothing_data();
    void refusedChangeWritesNothing();
    void micSetupChangeWritesAsTheMouseDoes_data();
    void micSetupChangeWritesAsTheMouseDoes();
};

namespace {

QAccessibleInterface* Access(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

QAccessibleInterface* Access(TemplateDialog& d, int id) {
    return Access(d.Control(id));
}

// Through assistive technology, as a screen reader or a voice control program would.
void SetValue(TemplateDialog& d, int id, double value) {
    Access(d, id)->valueInterface()->setCurrentValue(value);
    DialogDriver::Settle();
}

void DoAction(TemplateDialog& d, int id, const QString& action) {
    Access(d, id)->actionInterface()->doAction(action);
    DialogDriver::Settle();
}

// Selects entry `row` in a list's entries, its accessible child.
void SelectEntry(TemplateDialog& d, int id, int row) {
    QAccessibleInterface* entries = Access(d, id)->child(0);
    entries->child(row)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    DialogDriver::Settle();
}

Action Through(const std::function<void(TemplateDialog&)>& change) {
    return [change](WindowFixture& f) { change(f.Window()); };
}

// What a change left behind: the exchanges and the log's last line.
struct Outcome {
    QStringList trace;
    QString logLine;
};

Outcome Run(const Action& action) {
    WindowFixture f;
    f.ClearTrace();
    action(f);
    return {f.Trace(), f.LogLines().last()};
}

Outcome RunInMicSetup(const MicAction& action) {
    WindowFixture f({}, /*factoryMode=*/true);
    Outcome outcome;
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        f.ClearTrace();
        action(d);
        outcome = {f.Trace(), f.LogLines().last()};
    });
    return outcome;
}

// The controls a person acts on or reads a value from, with an accessible name of their own:
// not labels, group boxes, the help line, or the connection indicator (whose name is its state).
QList<QWidget*> ActionableControls(TemplateDialog& d) {
    QList<QWidget*> controls;
    for (QWidget* control : d.Controls()) {
        if (qobject_cast<QLabel*>(control) != nullptr ||
            qobject_cast<QGroupBox*>(control) != nullptr ||
            qobject_cast<StatusIndicator*>(control) != nullptr) {
            continue;
        }
        const QList<QLineEdit*> parts = control->findChildren<QLineEdit*>();
        if (!parts.isEmpty() && qobject_cast<QLineEdit*>(control) == nullptr) {
            controls.append(QList<QWidget*>(parts.begin(), parts.end()));  // address octets
        } else {
            controls.append(control);
        }
    }
    return controls;
}

// The main window itself: no dialog of its own.
std::unique_ptr<TemplateDialog> MainWindowOf(WindowFixture& /*f*/) {
    return nullptr;
}

}  // namespace

void Accessibility::everyControlIsNamedAndExplained_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("factoryMode");
    QTest::newRow("main window") << Window(MainWindowOf) << false;
    QTest::newRow("factory main window") << Window(MainWindowOf) << true;
    QTest::newRow("Microphone Setup") << Window([](WindowFixture& f) {
        return std::unique_ptr<TemplateDialog>(new CMicSetupDlg(f.Window()));
    }) << true;
    QTest::newRow("Network Setup") << Window([](WindowFixture& f) {
        return std::unique_ptr<TemplateDialog>(new CNetworkConfigDlg(f.Window()));
    }) << false;
    QTest::newRow("Network Status") << Window([](WindowFixture& f) {
        return std::unique_ptr<TemplateDialog>(new CNetworkStatusDlg(f.Window()));
    }) << false;
}

// Each has a name that is not its value and no other control of the window has, and the help
// line's sentence as its description.
void Accessibility::everyControlIsNamedAndExplained() {
    QFETCH(Window, window);
    QFETCH(bool, factoryMode);
    WindowFixture f({}, factoryMode);
    const std::unique_ptr<TemplateDialog> dialog = window(f);
    TemplateDialog* d = dialog ? dialog.get() : &f.Window();
    QSet<QString> names;
    for (QWidget* control : ActionableControls(*d)) {
        const QAccessibleInterface* access = Access(control);
        const QString name = access->text(QAccessible::Name);
        const QString what = QStringLiteral("%1 (%2)").arg(
            name, QString::fromLatin1(control->metaObject()->className()));
        QVERIFY2(!name.isEmpty(), qPrintable(what));
        QVERIFY2(name != access->text(QAccessible::Value), qPrintable(what));
        QVERIFY2(!names.contains(name), qPrintable(what));
        names.insert(name);
        if (const std::optional<int> id = d->IdOf(control)) {
            QCOMPARE(access->text(QAccessible::Description),
                     HoverHelpText(d->TemplateId(), *id, factoryMode));
        }
    }
    QVERIFY(names.size() >= 8);
}

// The view's controls, the curve among them, each with a name and what it does.
void Accessibility::eqResponseViewIsNamedAndExplained() {
    WindowFixture f({}, /*factoryMode=*/true);
    QAction* open = nullptr;
    for (QAction* menu : f.Window().findChild<QMenuBar*>()->actions()) {
        for (QAction* item :
             menu->menu() != nullptr ? menu->menu()->actions() : QList<QAction*>()) {
            open = item->text() == QStringLiteral("EQ &Response") ? item : open;
        }
    }
    QVERIFY(open != nullptr);
    open->trigger();
    f.ProcessEvents();
    auto* view = f.Window().findChild<EqResponseWindow*>();
    QVERIFY(view != nullptr);
    QSet<QString> names;
    const QList<QWidget*> parts = view->findChildren<QWidget*>();
    int actionable = 0;
    for (QWidget* part : parts) {
        if (part->focusPolicy() == Qt::NoFocus || !part->isVisibleTo(view)) {
            continue;
        }
        ++actionable;
        const QAccessibleInterface* access = Access(part);
        const QString name = access->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), part->metaObject()->className());
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        QVERIFY2(!access->text(QAccessible::Description).isEmpty(), qPrintable(name));
    }
    // The curve and its five band handles, two choices of what it shows, the measurement's
    // four buttons and three settings, and Close.
    QCOMPARE(actionable, 16);
}

void Accessibility::valuesReadAsTheEditsShowThem() {
    WindowFixture f({}, /*factoryMode=*/true);
    CDIDoruviDlg& w = f.Window();
    int valueControls = 0;
    for (QWidget* control : w.Controls()) {
        if (qobject_cast<TrackBar*>(control) == nullptr &&
            qobject_cast<UpDownSpinner*>(control) == nullptr) {
            continue;
        }
        ++valueControls;
        QAccessibleInterface* access = Access(control);
        const QString shown = w.Edit(w.IdOf(control).value() - 1)->text();
        QCOMPARE(access->text(QAccessible::Value), shown);
        QCOMPARE(access->textInterface()->text(0, -1), shown);
    }
    QCOMPARE(valueControls, 1 + 5 + 2 * 15 + 2 + 6);
    // The number is the one in the text: -12 for "-12.0 dB", 0.7 for a Q of "0.7".
    QCOMPARE(Access(w, ctl::MasterVolumeSlider)->valueInterface()->currentValue().toDouble(),
             -12.0);
    QCOMPARE(Access(w, ctl::SpeakerEq(1).q)->valueInterface()->currentValue().toDouble(), 0.7);
    QCOMPARE(Access(w, ctl::DelaySpinner)->valueInterface()->maximumValue().toDouble(), 42.5);
    QCOMPARE(Access(w, ctl::SpeakerEq(2).type)->text(QAccessible::Value),
             QStringLiteral("Peak/Dip"));
    // At its foot the slider reads as the edit shows it, not as its lowest number.
    auto* master = qobject_cast<TrackBar*>(w.Control(ctl::MasterVolumeSlider));
    master->MoveByUser(master->minimum());
    DialogDriver::Settle();
    QCOMPARE(Access(master)->textInterface()->text(0, -1), QStringLiteral("-INF dB"));
#if defined(Q_OS_LINUX)
    // Orca speaks a spin button's value from its text, a slider's only as a number.
    QCOMPARE(Access(master)->role(), QAccessible::SpinBox);
#endif
}

// A screen reader builds the line it speaks from the text's attribute runs: each edit's one run
// spans its whole text, whatever its length ("-12.0 dB", "100 Hz", an octet "1"). A spinner's
// edit is a spin box with the spinner's value; a slider's edit is a plain editable text.
void Accessibility::editsReadWhole() {
    WindowFixture f;
    CDIDoruviDlg& w = f.Window();
    QList<QLineEdit*> edits;
    for (QWidget* control : w.Controls()) {
        if (auto* edit = qobject_cast<ValueEdit*>(control)) {
            edits << edit;
        }
    }
    Ipv4AddressField address;
    address.SetAddress(0xC0A80101);  // 192.168.1.1
    edits << address.findChildren<QLineEdit*>();
    QVERIFY(edits.size() > 40);
    for (QLineEdit* edit : edits) {
        QAccessibleTextInterface* text = Access(edit)->textInterface();
        QVERIFY(text != nullptr);
        const QString shown = edit->text();
        QCOMPARE(text->characterCount(), shown.size());
        QCOMPARE(text->text(0, -1), shown);
        for (int offset = 0; offset < shown.size(); ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, shown.size());
        }
    }
    QCOMPARE(Access(edits.last())->textInterface()->text(0, -1), QStringLiteral("1"));
    QAccessibleInterface* frequency = Access(w, ctl::EditOf(ctl::SpeakerEq(1).frequency));
    QCOMPARE(frequency->role(), QAccessible::SpinBox);
    QCOMPARE(frequency->valueInterface()->currentValue().toDouble(),
             Access(w, ctl::SpeakerEq(1).frequency)->valueInterface()->currentValue().toDouble());
    QAccessibleInterface* masterEdit = Access(w, ctl::MasterVolumeEdit);
    QCOMPARE(masterEdit->role(), QAccessible::EditableText);
    QVERIFY(masterEdit->valueInterface() == nullptr);
    QCOMPARE(masterEdit->textInterface()->text(0, -1), QStringLiteral("-12.0 dB"));
}

// A screen reader asks a value's text for the character, word or line at an offset, and the
// ones before and after it; the answer must come for any offset (Qt's own answer for a word
// never came for "-12.0 dB", and the window stopped). Asked of the master volume, its edit and a
// list; each answer is "text [start,end)".
void Accessibility::textPiecesAreFoundAtEveryOffset_data() {
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("after");
    const QString none = QStringLiteral(" [-1,-1)");
    using A = QAccessible;
    QTest::newRow("first char") << int(A::CharBoundary) << 0 << none << "- [0,1)"
                                << "1 [1,2)";
    QTest::newRow("char at end") << int(A::CharBoundary) << 8 << "B [7,8)" << none << none;
    QTest::newRow("char, -1 is the end") << int(A::CharBoundary) << -1 << "B [7,8)" << none << none;
    QTest::newRow("sign as a word") << int(A::WordBoundary) << 0 << none << "- [0,1)"
                                    << "12.0  [1,6)";
    QTest::newRow("number word") << int(A::WordBoundary) << 3 << "- [0,1)"
                                 << "12.0  [1,6)"
                                 << "dB [6,8)";
    QTest::newRow("word at end") << int(A::WordBoundary) << 8 << "12.0  [1,6)"
                                 << "dB [6,8)" << none;
    QTest::newRow("line") << int(A::LineBoundary) << 3 << none << "-12.0 dB [0,8)" << none;
    QTest::newRow("sentence") << int(A::SentenceBoundary) << 8 << none << "-12.0 dB [0,8)" << none;
    QTest::newRow("past the end") << int(A::WordBoundary) << 9 << none << none << none;
    QTest::newRow("before the start") << int(A::CharBoundary) << -2 << none << none << none;
}

void Accessibility::textPiecesAreFoundAtEveryOffset() {
    QFETCH(int, boundary);
    QFETCH(int, offset);
    QFETCH(QString, before);
    QFETCH(QString, at);
    QFETCH(QString, after);
    WindowFixture f;
    const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
    using Ask =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    for (const int id : {ctl::MasterVolumeSlider, ctl::MasterVolumeEdit}) {
        QAccessibleTextInterface* text = Access(f.Window(), id)->textInterface();
        QCOMPARE(text->text(0, -1), QStringLiteral("-12.0 dB"));
        const auto answer = [&](Ask ask) {
            int start = 0;
            int end = 0;
            const QString piece = (text->*ask)(offset, type, &start, &end);
            return QStringLiteral("%1 [%2,%3)").arg(piece).arg(start).arg(end);
        };
        QCOMPARE(answer(&QAccessibleTextInterface::textBeforeOffset), before);
        QCOMPARE(answer(&QAccessibleTextInterface::textAtOffset), at);
        QCOMPARE(answer(&QAccessibleTextInterface::textAfterOffset), after);
    }
    // A list's value has no sign, but the same answers: the word "Peak/Dip" ends.
    int start = 0;
    int end = 0;
    Access(f.Window(), ctl::SpeakerEq(2).type)
        ->textInterface()
        ->textAtOffset(0, QAccessible::WordBoundary, &start, &end);
    QVERIFY(start == 0 && end > 0);
}

// A label that says the control's name labels it; a short row label ("3:", "Digital:") does not,
// or a screen reader would read it in place of the control's full name.
void Accessibility::labelsNameTheirControls_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("model") << "Velmora Model:" << ctl::ModelNameEdit << "Velmora Model";
    QTest::newRow("connection") << "USB Connected:" << ctl::ConnectionIndicator << "Connected";
    QTest::newRow("band row") << "" << ctl::SpeakerEq(3).type << "Speaker EQ band 3 type";
    QTest::newRow("input row") << "" << ctl::DigitalSlider << "Digital input level";
    QTest::newRow("dante row") << "" << ctl::DanteSlider << "Dante input level";
    QTest::newRow("subwoofer") << "Subwoofer Level:" << ctl::SubwooferLevelEdit
                               << "Subwoofer level value";
}

void Accessibility::labelsNameTheirControls() {
    QFETCH(QString, label);
    QFETCH(int, control);
    QFETCH(QString, name);
    WindowFixture f;
    QAccessibleInterface* access = Access(f.Window(), control);
    QCOMPARE(access->text(QAccessible::Name), name);
    const auto labelled = access->relations(QAccessible::Label);
    if (label.isEmpty()) {
        QVERIFY(labelled.isEmpty());
        return;
    }
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->text(QAccessible::Name), label);
}

void Accessibility::scaleLabelsAreNotReadOut() {
    WindowFixture f;
    QAccessibleInterface* window = Access(&f.Window());
    QStringList childNames;
    for (int i = 0; i < window->childCount(); ++i) {
        childNames << window->child(i)->text(QAccessible::Name);
        QCOMPARE(window->indexOfChild(window->child(i)), i);
    }
    for (const char* mark : {"-INF", "-36", "-24", "-12", "-6", "0", "+6"}) {
        QVERIFY2(!childNames.contains(QString::fromLatin1(mark)), mark);
    }
    QVERIFY(childNames.contains(QStringLiteral("Master Volume")));
    QVERIFY(childNames.contains(QStringLiteral("Mute")));  // a column heading is text to read
}

// The window shows a mute as a bare check box under the column heading "Mute" (or beside
// "Mute L/R"), with no words for its state; a screen reader says "checked" or "not checked", so
// the name must say what checking does.
void Accessibility::mutesSayWhatCheckedMeans() {
    WindowFixture f({}, /*factoryMode=*/true);
    for (const int id :
         {ctl::MasterMuteCheck, ctl::Input12MuteCheck, ctl::AnalogMuteCheck, ctl::DigitalMuteCheck,
          ctl::UsbMuteCheck, ctl::DanteMuteCheck, ctl::MuteLeftRightCheck, ctl::MuteSubCheck}) {
        QAccessibleInterface* access = Access(f.Window(), id);
        QCOMPARE(access->role(), QAccessible::CheckBox);
        const QString name = access->text(QAccessible::Name);
        QVERIFY2(name.contains(QStringLiteral("mute"), Qt::CaseInsensitive), qPrintable(name));
        QVERIFY2(!f.Window().Button(id)->text().contains(QStringLiteral("Muted")),
                 qPrintable(name));
    }
}

void Accessibility::indicatorSaysTheConnectionInWords() {
    WindowFixture f({}, false, /*plugged=*/false);
    QWidget* indicator = f.Window().Control(ctl::ConnectionIndicator);
    QAccessibleInterface* access = Access(indicator);
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Not connected"));
    QCOMPARE(access->text(QAccessible::Value), QStringLiteral("Not connected"));
    QCOMPARE(access->role(), QAccessible::StatusBar);
    f.Plug();
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Connected"));
    QCOMPARE(access->text(QAccessible::Value), QStringLiteral("Connected"));
    f.Unplug();
    QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Not connected"));
    // The change is announced as an event on the accessibility bus: tests/a11y checks it there.
}

// Beside the colour, the box says the state in a word; a change of connection is announced as a
// notification that appears with the message once the controls' own changes are out: the
// disconnection just after the controls are disabled, the connection once its reads have filled
// the controls.
void Accessibility::connectionChangesAreAnnounced() {
    WindowFixture f({}, false, /*plugged=*/false);
    f.Window().show();
    auto* indicator = qobject_cast<QLineEdit*>(f.Window().Control(ctl::ConnectionIndicator));
    QCOMPARE(indicator->text(), QStringLiteral("No"));
    f.Plug();
    QCOMPARE(indicator->text(), QStringLiteral("Yes"));
    auto* announcement = f.Window().findChild<Announcement*>();
    QVERIFY(announcement != nullptr);
    QCOMPARE(Access(announcement)->role(), QAccessible::Notification);
    QTRY_VERIFY(announcement->isVisible());
    const QString model = f.Window().Edit(ctl::ModelNameEdit)->text();
    QVERIFY(!model.isEmpty());
    QCOMPARE(Access(announcement)->text(QAccessible::Name),
             QStringLiteral("Connected to %1, firmware 1.05").arg(model));
    f.Unplug();
    QCOMPARE(indicator->text(), QStringLiteral("No"));
    QCOMPARE(announcement->Message(), QStringLiteral("Amplifier disconnected"));
    // After the controls' own burst of changes, not amid it.
    QVERIFY(!announcement->isVisible());
    QTRY_VERIFY(announcement->isVisible());
    QVERIFY(announcement->focusPolicy() == Qt::NoFocus);
}

void Accessibility::changeWritesAsTheMouseDoes_data() {
    QTest::addColumn<Action>("throughAccessibility");
    QTest::addColumn<Action>("byHand");
    const QString increase = QAccessibleActionInterface::increaseAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    QTest::newRow("master volume set to -6 dB")
        << Through([](TemplateDialog& d) { SetValue(d, ctl::MasterVolumeSlider, -6.0); })
        << Action(
               [](WindowFixture& f) { f.PressSliderKey(ctl::MasterVolumeSlider, Qt::Key_PageUp); });
    QTest::newRow("analog level increased")
        << Through([=](TemplateDialog& d) { DoAction(d, ctl::AnalogSlider, increase); })
        << Action([](WindowFixture& f) { f.PressSliderKey(ctl::AnalogSlider, Qt::Key_Right); });
    QTest::newRow("band 1 frequency increased")
        << Through([=](TemplateDialog& d) { DoAction(d, ctl::SpeakerEq(1).frequency, increase); })
        << Action([](WindowFixture& f) { f.ClickSpinner(ctl::SpeakerEq(1).frequency, true); });
    QTest::newRow("band 2 boost/cut set to -1.5 dB")
        << Through([](TemplateDialog& d) { SetValue(d, ctl::SpeakerEq(2).gain, -1.5); })
        << Action([](WindowFixture& f) {
               f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(2).gain), QStringLiteral("-1.5"));
           });
    QTest::newRow("delay set to 1.5 ms")
        << Through([](TemplateDialog& d) { SetValue(d, ctl::DelaySpinner, 1.5); })
        << Action([](WindowFixture& f) { f.TypeIntoEdit(ctl::DelayEdit, QStringLiteral("1.5")); });
    QTest::newRow("master mute toggled")
        << Through([=](TemplateDialog& d) { DoAction(d, ctl::MasterMuteCheck, toggle); })
        << Action([](WindowFixture& f) { f.ClickButton(ctl::MasterMuteCheck); });
    QTest::newRow("digital mute pressed")
        << Through([=](TemplateDialog& d) { DoAction(d, ctl::DigitalMuteCheck, press); })
        << Action([](WindowFixture& f) { f.ClickButton(ctl::DigitalMuteCheck); });
    QTest::newRow("2.1 chosen") << Through([=](TemplateDialog& d) {
        DoAction(d, ctl::TwoPointOneRadio, toggle);
    }) << Action([](WindowFixture& f) { f.ClickButton(ctl::TwoPointOneRadio); });
    QTest::newRow("band 3 High Shelf selected")
        << Through([](TemplateDialog& d) { SelectEntry(d, ctl::SpeakerEq(3).type, 2); })
        << Action([](WindowFixture& f) { f.ChooseListEntry(ctl::SpeakerEq(3).type, 2); });
}

void Accessibility::changeWritesAsTheMouseDoes() {
    QFETCH(Action, throughAccessibility);
    QFETCH(Action, byHand);
    const Outcome expected = Run(byHand);
    QVERIFY(!expected.trace.isEmpty());
    const Outcome outcome = Run(throughAccessibility);
    QCOMPARE(outcome.trace, expected.trace);
    QCOMPARE(outcome.logLine, expected.logLine);
}

void Accessibility::refusedChangeWritesNothing_data() {
    QTest::addColumn<Action>("change");
    QTest::newRow("frequency beyond the range")
        << Through([](TemplateDialog& d) { SetValue(d, ctl::SpeakerEq(2).frequency, 25000); });
    QTest::newRow("subwoofer level while Stereo (disabled)")
        << Through([](TemplateDialog& d) { SetValue(d, ctl::SubwooferLevelSpinner, -3); });
    QTest::newRow("spinner already at its end") << Through([](TemplateDialog& d) {
        DoAction(d, ctl::DelaySpinner, QAccessibleActionInterface::decreaseAction());
    });
    QTest::newRow("the entry already shown")
        << Through([](TemplateDialog& d) { SelectEntry(d, ctl::SpeakerEq(2).type, 1); });
    QTest::newRow("mute while disconnected") << Action([](WindowFixture& f) {
        f.Unplug();
        f.ClearTrace();
        DoAction(f.Window(), ctl::MasterMuteCheck, QAccessibleActionInterface::toggleAction());
    });
}

void Accessibility::refusedChangeWritesNothing() {
    QFETCH(Action, change);
    WindowFixture f;
    f.ClearTrace();
    const qsizetype logLines = f.LogLines().size();
    change(f);
    QCOMPARE(f.Trace(), QStringList());
    QCOMPARE(f.LogLines().size(), logLines);
}

void Accessibility::micSetupChangeWritesAsTheMouseDoes_data() {
    QTest::addColumn<MicAction>("throughAccessibility");
    QTest::addColumn<MicAction>("byHand");
    QTest::newRow("band 2 frequency increased") << MicAction([](TemplateDialog& d) {
        DoAction(d, ctl::MicEq(2).frequency, QAccessibleActionInterface::increaseAction());
    }) << MicAction([](TemplateDialog& d) {
        DialogDriver(d).ClickSpinner(ctl::MicEq(2).frequency, true);
    });
    QTest::newRow("HPF set to 120 Hz")
        << MicAction([](TemplateDialog& d) { SetValue(d, ctl::MicHpfSpinner, 120); })
        << MicAction([](TemplateDialog& d) {
               DialogDriver(d).TypeIntoEdit(ctl::MicHpfEdit, QStringLiteral("120"));
           });
    QTest::newRow("mute toggled") << MicAction([](TemplateDialog& d) {
        DoAction(d, ctl::MicMuteCheck, QAccessibleActionInterface::toggleAction());
    }) << MicAction([](TemplateDialog& d) { DialogDriver(d).ClickButton(ctl::MicMuteCheck); });
    QTest::newRow("gain +14 dB selected")
        << MicAction([](TemplateDialog& d) { SelectEntry(d, ctl::MicGainList, 2); })
        << MicAction(
               [](TemplateDialog& d) { DialogDriver(d).ChooseListEntry(ctl::MicGainList, 2); });
}

void Accessibility::micSetupChangeWritesAsTheMouseDoes() {
    QFETCH(MicAction, throughAccessibility);
    QFETCH(MicAction, byHand);
    const Outcome expected = RunInMicSetup(byHand);
    QVERIFY(!expected.trace.isEmpty());
    const Outcome outcome = RunInMicSetup(throughAccessibility);
    QCOMPARE(outcome.trace, expected.trace);
    QCOMPARE(outcome.logLine, expected.logLine);
}

}  // namespace zell::test

QTEST_MAIN(zell::test::Accessibility)
#include "tst_accessibility.moc"
