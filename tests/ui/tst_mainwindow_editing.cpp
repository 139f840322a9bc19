// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the main window writes its setting at once, and only when the user acts.
#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include "WindowFixture.h"
#include "device/ErrorCodes.h"
#include "res/ControlIds.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"

namespace zell::test {
using Action = std::function<void(WindowFixture&)>;
}  // namespace zell::test
// Drives the main window's controls against a simulated amplifier and compares the exchanges that
// reach it with expected text lines. Two data tables hold a user action or a typed text per row.
// Their test functions build a fresh WindowFixture, act, and then check trace, log or shown text.
// The other tests cover changes made by code, a refused write, a write that must first read, and
// the Return key. ClearTrace has to come after connecting and before acting, or the connection's
// own exchanges would be compared too. The macro makes std::function usable as a column and must
// stand at global scope.
Q_DECLARE_METATYPE(zell::test::Action)

namespace zell::test {

class MainWindowEditing : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs a table with its test by name, the test's name plus "_data", so the two must be
    // renamed together.
    void userActionWritesItsExchange_data();
    void userActionWritesItsExchange();
    void typedValue_data();
    void typedValue();
    void codeDrivenChangesWriteNothing();
    void failedFirstPairStopsAndLogsOnce();
    void subwooferLevelKeepsByteOne();
    void enterCommitsAndKeepsTheWindowOpen();
};

// A trace is compared whole and in order, so a row also proves that nothing else was sent.
void MainWindowEditing::userActionWritesItsExchange_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("master volume key")
        << Action([](WindowFixture& f) { f.PressSliderKey(ctl::MasterVolumeSlider, Qt::Key_End); })
        << Lines({"set 32 00"}) << "Set Master Volume successful";
    // 0xf4 is -12 as a signed byte, in half-dB steps -6.0 dB. A key that walked the slider step by
    // step would leave one write per step here.
    QTest::newRow("master volume page up: 6 dB, one write") << Action([](WindowFixture& f) {
        f.PressSliderKey(ctl::MasterVolumeSlider, Qt::Key_PageUp);
    }) << Lines({"set 32 f4"}) << "Set Master Volume successful";
    // Delay counts in 0.01 ms, so ten steps are 0x000a. The value goes to outputs 0 and 1, with
    // "set 80" choosing the output before each write.
    QTest::newRow("delay page up in its edit: ten steps, one write")
        << Action([](WindowFixture& f) { f.PressEditKey(ctl::DelayEdit, Qt::Key_PageUp); })
        << Lines({"set 80 00", "set 88 000a", "set 80 01", "set 88 000a"})
        << "Set Delay successful";
    QTest::newRow("master mute") << Action([](WindowFixture& f) {
        f.ClickButton(ctl::MasterMuteCheck);
    }) << Lines({"set 33 01"}) << "Set Master Output Mute successful";
    // One check box stands for two input channels, 5 and 6, so the select and mute pair is sent
    // twice.
    QTest::newRow("digital mute") << Action([](WindowFixture& f) {
        f.ClickButton(ctl::DigitalMuteCheck);
    }) << Lines({"set 48 05", "set 49 01", "set 48 06", "set 49 01"})
                                  << "Set Digital Mute successful";
    QTest::newRow("analog slider")
        << Action([](WindowFixture& f) { f.PressSliderKey(ctl::AnalogSlider, Qt::Key_Home); })
        << Lines({"set 64 00", "set 65 0080808080008000800080", "set 64 01",
                  "set 65 8000808080800080008000"})
        << "Set Mixer Input Levels successful";
    // The five bytes are type, gain, Q in tenths and a two-byte frequency: 02 is the list index
    // chosen, 07 is Q 0.7 and 0x037e is 894 Hz. Changing one field sends the whole band.
    QTest::newRow("band 3 high shelf")
        << Action([](WindowFixture& f) { f.ChooseListEntry(ctl::SpeakerEq(3).type, 2); })
        << Lines({"set 80 00", "set 85 020007037e", "set 80 01", "set 85 020007037e"})
        << "Set EQ successful";
    // Band 1 is written with 83 and band 3 with 85. The last two bytes, 0x0065, are 101 Hz.
    QTest::newRow("band 1 frequency up")
        << Action([](WindowFixture& f) { f.ClickSpinner(ctl::SpeakerEq(1).frequency, true); })
        << Lines({"set 80 00", "set 83 0000070065", "set 80 01", "set 83 0000070065"})
        << "Set EQ successful";
    QTest::newRow("delay up") << Action([](WindowFixture& f) {
        f.ClickSpinner(ctl::DelaySpinner, true);
    }) << Lines({"set 80 00", "set 88 0001", "set 80 01", "set 88 0001"})
                              << "Set Delay successful";
    QTest::newRow("2.1 radio") << Action([](WindowFixture& f) {
        f.ClickButton(ctl::TwoPointOneRadio);
    }) << Lines({"set 128 01"}) << "Set Speaker Config 2.1 successful";
    // The edit accepts a number beyond the slider's end and clamps it: +3 dB becomes 0 dB, the
    // value the End key writes above.
    QTest::newRow("typed master volume above the slider") << Action([](WindowFixture& f) {
        f.TypeIntoEdit(ctl::MasterVolumeEdit, QStringLiteral("3"));
    }) << Lines({"set 32 00"}) << "Set Master Volume successful";
}

void MainWindowEditing::userActionWritesItsExchange() {
    QFETCH(Action, action);
    QFETCH(QStringList, trace);
    QFETCH(QString, logLine);
    WindowFixture f;
    f.ClearTrace();
    action(f);
    QCOMPARE(f.Trace(), trace);
    QCOMPARE(f.LogLines().last(), logLine);
    // A setting that succeeds is reported in the log alone; a message box would interrupt the user
    // at each change.
    QVERIFY(f.prompter.messages.empty());
}

// Numbers are cut to the control's step toward zero. After that a value is taken, clamped or
// dropped, and a dropped one brings back the text shown before, without a write.
void MainWindowEditing::typedValue_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("writes");
    QTest::newRow("-inf") << ctl::MasterVolumeEdit << "-Inf"
                          << "-INF dB" << true;
    // In half-dB steps -64.4 is -128.8, cut to -128, which is shown as -INF. The next row's -64.5
    // is exactly -129 and falls outside the range.
    QTest::newRow("-64.4 truncates to -INF") << ctl::MasterVolumeEdit << "-64.4"
                                             << "-INF dB" << true;
    QTest::newRow("-64.5 is dropped") << ctl::MasterVolumeEdit << "-64.5"
                                      << "-6.0 dB" << false;
    QTest::newRow("+24.5 is dropped") << ctl::MasterVolumeEdit << "+24.5"
                                      << "-6.0 dB" << false;
    // "-Inf" alone is understood, but the unit after it makes the text unreadable, so the old
    // value returns.
    QTest::newRow("shown text is not a number") << ctl::MasterVolumeEdit << "-INF dB"
                                                << "-6.0 dB" << false;
    // The input levels end at +6.0 dB, yet +24 is clamped to that and written, unlike the
    // out-of-range frequencies below, which are dropped.
    QTest::newRow("input +24 clamps") << ctl::Input12Edit << "+24"
                                      << "+6.0 dB" << true;
    QTest::newRow("input -6.3 truncates") << ctl::Input12Edit << "-6.3"
                                          << "-6.0 dB" << true;
    QTest::newRow("frequency 25000 dropped") << ctl::EditOf(ctl::SpeakerEq(2).frequency) << "25000"
                                             << "299 Hz" << false;
    QTest::newRow("frequency 19 dropped") << ctl::EditOf(ctl::SpeakerEq(2).frequency) << "19"
                                          << "299 Hz" << false;
    // 4294967396 is 2^32 + 100. Parsed into 32 bits with wrap-around it would pass as a valid 100
    // Hz.
    QTest::newRow("huge frequency dropped")
        << ctl::EditOf(ctl::SpeakerEq(2).frequency) << "4294967396"
        << "299 Hz" << false;
    // 10.05 is 100.5 tenths, cut to 100.
    QTest::newRow("Q 10.05") << ctl::EditOf(ctl::SpeakerEq(2).q) << "10.05"
                             << "10.0" << true;
    QTest::newRow("gain 12.3") << ctl::EditOf(ctl::SpeakerEq(2).gain) << "12.3"
                               << "+12.0 dB" << true;
    QTest::newRow("delay 42.5") << ctl::DelayEdit << "42.5"
                                << "42.50 ms" << true;
    // 42.50 ms in the row above is still taken; one step of 0.01 ms more is not.
    QTest::newRow("delay 42.51 dropped") << ctl::DelayEdit << "42.51"
                                         << "0.00 ms" << false;
}

void MainWindowEditing::typedValue() {
    QFETCH(int, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, writes);
    // The fixture starts without an amplifier, so that the volume of -12 (-6.0 dB) is in place
    // before Plug lets the window read it.
    WindowFixture f({}, false, false);
    f.amp.State().masterVolume = -12;
    f.Plug();
    f.ClearTrace();
    f.TypeIntoEdit(edit, typed);
    QCOMPARE(f.EditText(edit), shown);
    QCOMPARE(!f.Trace().isEmpty(), writes);
    // Taken or dropped, the text has been dealt with. An edit still marked as modified could be
    // parsed again when it loses the focus.
    QVERIFY(!f.Window().Edit(edit)->isModified());
}

// Filling controls from the amplifier's values goes through setters like these. If a setter
// counted as a user action, reading the settings would write them back.
void MainWindowEditing::codeDrivenChangesWriteNothing() {
    WindowFixture f;
    f.ClearTrace();
    CDIDoruviDlg& w = f.Window();
    w.Slider(ctl::MasterVolumeSlider)->SetPosition(600);
    w.Spinner(ctl::DelaySpinner)->SetPosition(100);
    w.Button(ctl::MasterMuteCheck)->setChecked(true);
    w.Button(ctl::TwoPointOneRadio)->setChecked(true);
    // A QComboBox reports a changed index for code as well as for the user, so a handler tied to
    // that signal would write here.
    w.DropDown(ctl::SpeakerEq(2).type)->setCurrentIndex(3);
    w.Edit(ctl::DelayEdit)->setText(QStringLiteral("12"));
    w.setFocus();
    f.ProcessEvents();
    QVERIFY(f.Trace().isEmpty());
    // Leaving an edit that was not typed in neither parses nor writes.
    w.Edit(ctl::EditOf(ctl::SpeakerEq(1).gain))->setFocus();
    w.setFocus();
    f.ProcessEvents();
    QVERIFY(f.Trace().isEmpty());
}

void MainWindowEditing::failedFirstPairStopsAndLogsOnce() {
    WindowFixture f;
    f.ClearTrace();
    // The count starts at this call: exchange 1 is the select, exchange 2 the delay. Output 1 must
    // not be tried afterwards.
    f.amp.FailAt(2, ERROR_GEN_FAILURE);  // the delay of output 0
    f.ClickSpinner(ctl::DelaySpinner, true);
    QCOMPARE(f.Trace(), Lines({"set 80 00", "set 88 0001 error 31"}));
    const QString line = QStringLiteral(
        "Set Delay: GenericSetReport failed: A device attached to the system is not functioning. "
        "(31)");
    QCOMPARE(f.LogLines().last(), line);
    QCOMPARE(f.prompter.MessageTexts(), QStringList{line});
    // The refused write changed no delay: the control shows the one the amplifier still holds.
    QCOMPARE(f.EditText(ctl::DelayEdit), QStringLiteral("0.00 ms"));
    // Text and position are checked separately, since the next click counts from the position.
    QCOMPARE(f.Window().Spinner(ctl::DelaySpinner)->Position(), 0);
}

void MainWindowEditing::subwooferLevelKeepsByteOne() {
    WindowFixture f({}, false, false);
    f.amp.State().speakerConfig = 1;
    // Byte 0 is the level and byte 1 holds a marker value that the write has to carry along.
    f.amp.State().subOffset = {0, 0xA5};
    f.Plug();
    f.ClearTrace();
    f.ClickSpinner(ctl::SubwooferLevelSpinner, false);
    // One step down turns 00 into ff, which is -1. The read comes first because the two bytes are
    // written together and a5 is known to the amplifier alone.
    QCOMPARE(f.Trace(), Lines({"set 80 02", "get 90 00a5", "set 90 ffa5"}));
    QCOMPARE(f.LogLines().last(), QStringLiteral("Set Subwoofer Level successful"));
}

void MainWindowEditing::enterCommitsAndKeepsTheWindowOpen() {
    WindowFixture f;
    f.ClearTrace();
    ValueEdit* edit = f.Window().Edit(ctl::DelayEdit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("1.5"));
    // Return must commit while the focus stays put. The trace is compared before the focus leaves,
    // so the single pair of writes, 1.5 ms as 0x0096 = 150 steps, comes from the key.
    QTest::keyClick(edit, Qt::Key_Return);
    f.ProcessEvents();
    QVERIFY(f.Window().isVisible());
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("1.50 ms"));
    QCOMPARE(f.Trace(), Lines({"set 80 00", "set 88 0096", "set 80 01", "set 88 0096"}));
}

}  // namespace zell::test

QTEST_MAIN(zell::test::MainWindowEditing)
#include "tst_mainwindow_editing.moc"
