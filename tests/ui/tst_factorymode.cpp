// SPDX-License-Identifier: GPL-3.0-or-later
// The factory build of the main window: its factory column is shown and live, and every factory
// control writes its setting at once.
#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include "WindowFixture.h"
#include "device/ErrorCodes.h"
#include "log/OperationLog.h"
#include "res/ControlIds.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"

namespace zell::test {
using Action = std::function<void(WindowFixture&)>;
}  // namespace zell::test
// Stands outside the namespace because the macro specialises a Qt template, and ahead of the first
// table that stores an Action.
Q_DECLARE_METATYPE(zell::test::Action)

namespace zell::test {

// Each test builds a fresh WindowFixture, works the controls as a user would and compares three
// records: the trace of exchanges with the amplifier, the log lines and the messages shown. A
// trace line gives the direction, the report number and the payload in hex. Tests clear the trace
// after set-up, so it holds only what the tested action caused.
class FactoryMode : public QObject {
    Q_OBJECT

private slots:
    void factoryColumnFollowsTheConnection();
    void deliveredBuildKeepsTheModelNameReadOnly();
    void factoryControlWritesItsExchange_data();
    void factoryControlWritesItsExchange();
    void factoryShelfTypeKeepsQEditable();
    void speakerSelectReadsTheFactoryEqualiser();
    void speakerSelectReadFailureKeepsTheRowsNotRead();
    void modelNameTypedWhenTheAmplifierGoesIsNotWritten();
};

namespace {

// Passed as the fixture's second argument; leaving it out gives the delivered build, in which the
// model name is read-only.
constexpr bool FACTORY = true;

}  // namespace

void FactoryMode::factoryColumnFollowsTheConnection() {
    WindowFixture f({}, FACTORY);
    CDIDoruviDlg& w = f.Window();
    QCOMPARE(w.width(), w.Units().X(721));
    // A sample across the column: group box, lists, an edit field, spinners and a check box, so
    // that a kind of control left out of the enabling would show up.
    const int factoryControls[] = {
        ctl::FactoryEqGroup, ctl::SpeakerSelectList, ctl::EditOf(ctl::FactoryEq(1).q),
        ctl::FactoryEq(1).q, ctl::CrossoverTypeList, ctl::SubLimiterSpinner,
        ctl::MuteSubCheck};
    for (int id : factoryControls) {
        QVERIFY2(w.Control(id)->isVisible(), qPrintable(QString::number(id)));
        QVERIFY2(w.Control(id)->isEnabled(), qPrintable(QString::number(id)));
    }
    // A shelf band of the factory equaliser keeps an editable Q.
    QVERIFY(!w.Edit(ctl::EditOf(ctl::FactoryEq(1).q))->isReadOnly());
    QVERIFY(!w.Edit(ctl::ModelNameEdit)->isReadOnly());
    // The limit equals the 12 bytes that the model name takes in its report.
    QCOMPARE(w.Edit(ctl::ModelNameEdit)->maxLength(), 12);
    f.Unplug();
    for (int id : factoryControls) {
        QVERIFY2(!w.Control(id)->isEnabled(), qPrintable(QString::number(id)));
    }
    // Unplugging disables the column but must not fold it away, so the width stays as it was.
    QCOMPARE(w.width(), w.Units().X(721));
}

void FactoryMode::deliveredBuildKeepsTheModelNameReadOnly() {
    WindowFixture f;
    f.ClearTrace();
    ValueEdit* name = f.Window().Edit(ctl::ModelNameEdit);
    QVERIFY(name->isReadOnly());
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("XY"));
    // Taking the focus away is what would commit an edit, so the empty trace covers leaving the
    // field as well as typing in it.
    f.Window().setFocus();
    f.ProcessEvents();
    QCOMPARE(name->text(), QStringLiteral("ZELL-A2100"));
    QVERIFY(f.Trace().isEmpty());
}

// A factory band is sent whole, as type, gain, Q and frequency, in report 111 plus its number:
// band 2 uses 113. Left and right are written as a pair, each output selected by report 80 first,
// while the subwoofer is output 2 alone.
void FactoryMode::factoryControlWritesItsExchange_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QString>("logLine");
    const char* factoryEq = "Set Factory EQ successful";
    const char* crossover = "Set Factory Crossover Parameters successful";
    // Selecting the subwoofer reads its bands, so the trace is cleared before the click. One step
    // up is gain 01, half a decibel.
    QTest::newRow("subwoofer band 2 boost/cut: output 2 alone") << Action([](WindowFixture& f) {
        f.ChooseListEntry(ctl::SpeakerSelectList, 1);
        f.ClearTrace();
        f.ClickSpinner(ctl::FactoryEq(2).gain, true);
    }) << Lines({"set 80 02", "set 113 01010a012b"}) << factoryEq;
    QTest::newRow("left/right band 2 boost/cut: the pair")
        << Action([](WindowFixture& f) { f.ClickSpinner(ctl::FactoryEq(2).gain, true); })
        << Lines({"set 80 00", "set 113 01010a012b", "set 80 01", "set 113 01010a012b"})
        << factoryEq;
    // Only the type byte becomes 03; Q stays 0a, which is 1.0. The shelf in the next row replaces
    // Q instead.
    QTest::newRow("band 2 notch keeps Q")
        << Action([](WindowFixture& f) { f.ChooseListEntry(ctl::FactoryEq(2).type, 3); })
        << Lines({"set 80 00", "set 113 03000a012b", "set 80 01", "set 113 03000a012b"})
        << factoryEq;
    // Q goes from 0a to 07, which is 0.7, in the same write as the type; 037e is the band's
    // unchanged 894 Hz.
    QTest::newRow("band 3 low shelf sets Q 0.7")
        << Action([](WindowFixture& f) { f.ChooseListEntry(ctl::FactoryEq(3).type, 0); })
        << Lines({"set 80 00", "set 114 000007037e", "set 80 01", "set 114 000007037e"})
        << factoryEq;
    QTest::newRow("typed band 4 frequency") << Action([](WindowFixture& f) {
        f.TypeIntoEdit(ctl::EditOf(ctl::FactoryEq(4).frequency), QStringLiteral("3000"));
    }) << Lines({"set 80 00", "set 115 01000a0bb8", "set 80 01", "set 115 01000a0bb8"})
                                            << factoryEq;
    // The crossover settings travel together in one report without an output selection. In each of
    // these rows a single field differs from 00140000960096001400; here it is the type byte, now
    // 01.
    QTest::newRow("crossover type")
        << Action([](WindowFixture& f) { f.ChooseListEntry(ctl::CrossoverTypeList, 1); })
        << Lines({"set 129 00140100960096001400"}) << crossover;
    QTest::newRow("invert sub phase")
        << Action([](WindowFixture& f) { f.ClickButton(ctl::InvertSubPhaseCheck); })
        << Lines({"set 129 00140000960096001401"}) << crossover;
    // The leading 0014 is 20, so one click up gives 0015, or 21.
    QTest::newRow("stereo HPF up")
        << Action([](WindowFixture& f) { f.ClickSpinner(ctl::StereoHpfSpinner, true); })
        << Lines({"set 129 00150000960096001400"}) << crossover;
    // The typed 80 appears as 0050 in the second 0096 field; the first keeps its 150.
    QTest::newRow("sub LPF typed")
        << Action([](WindowFixture& f) { f.TypeIntoEdit(ctl::SubLpfEdit, QStringLiteral("80")); })
        << Lines({"set 129 00140000960050001400"}) << crossover;
    // One step down from 0 is -1, sent as the signed byte ff to both outputs.
    QTest::newRow("left/right limiter down")
        << Action([](WindowFixture& f) { f.ClickSpinner(ctl::LeftRightLimiterSpinner, false); })
        << Lines({"set 80 00", "set 91 ff", "set 80 01", "set 91 ff"})
        << "Set Front Limiter successful";
    QTest::newRow("subwoofer limiter down")
        << Action([](WindowFixture& f) { f.ClickSpinner(ctl::SubLimiterSpinner, false); })
        << Lines({"set 80 02", "set 91 ff"}) << "Set Subwoofer Limiter successful";
    QTest::newRow("mute L/R") << Action([](WindowFixture& f) {
        f.ClickButton(ctl::MuteLeftRightCheck);
    }) << Lines({"set 35 0100"})
                              << "Set Factory Mute successful";
    // Left/right is muted first and that write is cleared away. The sub's own write must then
    // carry both flags, 0101, or it would unmute left and right.
    QTest::newRow("mute sub sends both flags") << Action([](WindowFixture& f) {
        f.ClickButton(ctl::MuteLeftRightCheck);
        f.ClearTrace();
        f.ClickButton(ctl::MuteSubCheck);
    }) << Lines({"set 35 0101"}) << "Set Factory Mute successful";
    // The letters are sent as ASCII, 41 to 45, and zeros fill the report up to 12 bytes.
    QTest::newRow("model name of 5 characters") << Action([](WindowFixture& f) {
        f.TypeIntoEdit(ctl::ModelNameEdit, QStringLiteral("ABCDE"));
    }) << Lines({"set 130 414243444500000000000000"})
                                                << "Set Model Name successful";
    // Fourteen characters are typed, but the field stops at 12, so the payload ends with 4c, the
    // letter L, and no terminating zero follows.
    QTest::newRow("model name longer than 12 characters") << Action([](WindowFixture& f) {
        f.TypeIntoEdit(ctl::ModelNameEdit, QStringLiteral("ABCDEFGHIJKLMN"));
    }) << Lines({"set 130 4142434445464748494a4b4c"}) << "Set Model Name successful";
}

void FactoryMode::factoryControlWritesItsExchange() {
    QFETCH(Action, action);
    QFETCH(QStringList, trace);
    QFETCH(QString, logLine);
    WindowFixture f({}, FACTORY);
    // Removes the exchanges of the window's start-up, so the row's trace can be compared in full.
    f.ClearTrace();
    action(f);
    QCOMPARE(f.Trace(), trace);
    QCOMPARE(f.LogLines().last(), logLine);
    // A successful write is logged but must not interrupt the user with a message.
    QVERIFY(f.prompter.messages.empty());
}

void FactoryMode::factoryShelfTypeKeepsQEditable() {
    WindowFixture f({}, FACTORY);
    CDIDoruviDlg& w = f.Window();
    // Sets a Q other than the default, so that keeping it for the notch and replacing it for the
    // shelf can be told apart.
    f.TypeIntoEdit(ctl::EditOf(ctl::FactoryEq(3).q), QStringLiteral("4.5"));
    f.ChooseListEntry(ctl::FactoryEq(3).type, 3);  // Notch
    QCOMPARE(f.EditText(ctl::EditOf(ctl::FactoryEq(3).q)), QStringLiteral("4.5"));
    f.ChooseListEntry(ctl::FactoryEq(3).type, 0);  // Low Shelf
    QCOMPARE(f.EditText(ctl::EditOf(ctl::FactoryEq(3).q)), QStringLiteral("0.7"));
    QVERIFY(!w.Edit(ctl::EditOf(ctl::FactoryEq(3).q))->isReadOnly());
    QVERIFY(w.Spinner(ctl::FactoryEq(3).q)->isEnabled());
    f.ClearTrace();
    // Proves that the 0.7 is a starting value and not a lock: one step up sends 08, which is 0.8,
    // with the type still 00.
    f.ClickSpinner(ctl::FactoryEq(3).q, true);
    QCOMPARE(f.Trace(),
             Lines({"set 80 00", "set 114 000008037e", "set 80 01", "set 114 000008037e"}));
}

void FactoryMode::speakerSelectReadsTheFactoryEqualiser() {
    WindowFixture f({}, FACTORY);
    // The fields are type, gain in half decibels, Q in tenths and frequency. So {3, 4, 25, 63} is
    // read as 030419003f and shown as Notch, +2.0 dB, 2.5 and 63 Hz.
    f.amp.State().outputs[2].factoryEq[0] = {3, 4, 25, 63};
    // A negative gain checks the sign: -6 travels as fa and must appear as -3.0 dB, not as a large
    // boost.
    f.amp.State().outputs[2].factoryEq[4] = {2, -6, 7, 12000};
    f.ClearTrace();
    f.ChooseListEntry(ctl::SpeakerSelectList, 1);
    // The output is selected once, then the five bands are read in order from reports 112 to 116,
    // and nothing is written back while the rows fill.
    QCOMPARE(f.Trace(), Lines({"set 80 02", "get 112 030419003f", "get 113 01000a012b",
                               "get 114 01000a037e", "get 115 01000a0a73", "get 116 02fa072ee0"}));
    QCOMPARE(f.LogLines().last(), QStringLiteral("Get Factory EQ successful"));
    QCOMPARE(f.Window().DropDown(ctl::FactoryEq(1).type)->currentText(), QStringLiteral("Notch"));
    QCOMPARE(f.EditText(ctl::EditOf(ctl::FactoryEq(1).frequency)), QStringLiteral("63 Hz"));
    QCOMPARE(f.EditText(ctl::EditOf(ctl::FactoryEq(1).q)), QStringLiteral("2.5"));
    QCOMPARE(f.EditText(ctl::EditOf(ctl::FactoryEq(1).gain)), QStringLiteral("+2.0 dB"));
    QCOMPARE(f.EditText(ctl::EditOf(ctl::FactoryEq(5).frequency)), QStringLiteral("12000 Hz"));
    QCOMPARE(f.EditText(ctl::EditOf(ctl::FactoryEq(5).gain)), QStringLiteral("-3.0 dB"));
}

void FactoryMode::speakerSelectReadFailureKeepsTheRowsNotRead() {
    WindowFixture f({}, FACTORY);
    f.amp.State().outputs[2].factoryEq[1] = {1, 0, 10, 440};
    f.amp.State().outputs[2].factoryEq[2] = {1, 0, 10, 5000};
    f.ClearTrace();
    // The exchanges are counted from the output selection: selection, band 1, band 2, then band 3
    // as the fourth.
    f.amp.FailAt(4, ERROR_GEN_FAILURE);  // band 3
    f.ChooseListEntry(ctl::SpeakerSelectList, 1);
    // The failed exchange is the last one in the trace: bands 4 and 5 are not tried.
    QCOMPARE(f.Trace().size(), 4);
    const QString line = QString::fromStdString(
        FormatFailureLine("Get Factory EQ", "GenericGetReport", ERROR_GEN_FAILURE));
    QCOMPARE(f.LogLines().last(), line);
    // The user sees the failure once, in the same words as the log.
    QCOMPARE(f.prompter.MessageTexts(), QStringList{line});
    // Band 2 arrived before the failure and is shown. Band 3 keeps the 894 Hz it had, not the
    // amplifier's 5000 Hz, so the rows may mix both speakers' values after a failed read.
    QCOMPARE(f.EditText(ctl::EditOf(ctl::FactoryEq(2).frequency)), QStringLiteral("440 Hz"));
    QCOMPARE(f.EditText(ctl::EditOf(ctl::FactoryEq(3).frequency)), QStringLiteral("894 Hz"));
}

void FactoryMode::modelNameTypedWhenTheAmplifierGoesIsNotWritten() {
    WindowFixture f({}, FACTORY);
    ValueEdit* name = f.Window().Edit(ctl::ModelNameEdit);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("X"));
    // The typed letter is still uncommitted when the amplifier goes, as the focus has not been
    // moved out of the field.
    f.Unplug();
    f.ProcessEvents();
    // Matching the start of the line rules out a logged failure as well as a success, so not even
    // an attempt may be recorded.
    for (const QString& line : f.LogLines()) {
        QVERIFY2(!line.startsWith(QStringLiteral("Set Model Name")), qPrintable(line));
    }
    QVERIFY(f.prompter.messages.empty());
}

}  // namespace zell::test

QTEST_MAIN(zell::test::FactoryMode)
#include "tst_factorymode.moc"
