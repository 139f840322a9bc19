// SPDX-License-Identifier: GPL-3.0-or-later
// Microphone Setup reads the microphone channel when it opens and writes every change at once.
#include <QTest>

#include "DialogDriver.h"
#include "device/ErrorCodes.h"
#include "res/ControlIds.h"
#include "ui/dialogs/CMicSetupDlg.h"

namespace zell::test {
using MicAction = std::function<void(DialogDriver&)>;
}  // namespace zell::test
// Opens Microphone Setup over a main window connected to a simulated amplifier and checks what the
// dialog reads, shows, writes and logs. Amplifier values are set before the dialog opens, because
// it reads them at that moment; RunInsideDialog then runs a lambda while the dialog is up. Tests
// that look at a change clear the trace inside the lambda, after the opening reads, and act
// through a DialogDriver. The last ones cover how the dialog ends, by key, button, close or
// removal. The macro lets a std::function be a table column and needs global scope.
Q_DECLARE_METATYPE(zell::test::MicAction)

namespace zell::test {

// The opening exchanges have a fixed order that several tests count on: the select, five bands,
// gain, mute, minimum HPF and HPF, ten in total. Adding or moving a read in the dialog changes the
// expected trace and the failAt numbers as well.
class MicSetup : public QObject {
    Q_OBJECT

private slots:
    void openingReadsTheMicrophoneChannel();
    void opensWithTheAmplifiersValues_data();
    void opensWithTheAmplifiersValues();
    void readFailureNamesItsStepAndKeepsTheDialog_data();
    void readFailureNamesItsStepAndKeepsTheDialog();
    void userChangeWritesItsExchange_data();
    void userChangeWritesItsExchange();
    void failedSelectSkipsTheWrite();
    void shelfTypeLocksQAtPointSeven();
    void minimumHpfRowOnlyInFactoryMode_data();
    void minimumHpfRowOnlyInFactoryMode();
    void enterCommitsEscapeStaysOkCloses();
    void removalCancelsTheOpenDialog();
    void amplifierGoneInsideTheMinimumHpfWarningWritesNoHpf();
};

namespace {

// The amplifier's microphone HPF settings, then the dialog opened over the main window.
struct MicState {
    // 0 stands for "off" in the amplifier; the dialog shows it as a position one below the
    // minimum.
    std::uint16_t hpf = 0;
    // 20 Hz is also the lowest minimum the dialog can show, so a smaller value here tests its
    // clamping.
    std::uint16_t minHpf = 20;
};

// Changes the simulated amplifier directly and so leaves no exchange in the trace. Call it before
// the dialog opens; an open dialog would not see the new values.
void SetMicState(WindowFixture& f, const MicState& mic) {
    f.amp.State().micHpf = mic.hpf;
    f.amp.State().micMinHpf = mic.minHpf;
}

// The cast is unchecked, so it is valid just for a dialog opened with MicSetupButton.
CMicSetupDlg& Mic(SecondaryDialog& dialog) {
    return static_cast<CMicSetupDlg&>(dialog);
}

}  // namespace

void MicSetup::openingReadsTheMicrophoneChannel() {
    WindowFixture f;
    f.ClearTrace();
    // A QCOMPARE or QVERIFY that fails in the lambda leaves the lambda, not the test function. The
    // failure is still recorded, but the lines after the call run all the same. The outer QVERIFY
    // catches a dialog that was not shown.
    QVERIFY(RunInsideDialog(f, ctl::MicSetupButton, [](SecondaryDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Microphone Setup"));
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    }));
    // Channel 4 is selected once, ahead of the reads. A band reads as type, gain, Q in tenths and
    // a two-byte frequency: 51 gives type 0, 0 dB, Q 0.7 and 100 Hz. The minimum, 0x0014 = 20, is
    // read before the HPF it limits.
    QCOMPARE(f.Trace(), Lines({"set 48 04", "get 51 0000070064", "get 52 01000a012b",
                               "get 53 01000a037e", "get 54 01000a0a73", "get 55 0200071f40",
                               "get 34 00", "get 49 00", "get 56 0014", "get 50 0000"}));
    QCOMPARE(f.LogLines().last(), QStringLiteral("Get Mic Settings successful"));
}

// Each row picks one edit to look at; the equalizer, gain and mute values are the same for all
// rows and set in the test function.
void MicSetup::opensWithTheAmplifiersValues_data() {
    QTest::addColumn<int>("hpf");
    QTest::addColumn<int>("minHpf");
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::newRow("band 2 frequency")
        << 0 << 20 << ctl::EditOf(ctl::MicEq(2).frequency) << "20000 Hz";
    QTest::newRow("band 2 Q") << 0 << 20 << ctl::EditOf(ctl::MicEq(2).q) << "4.5";
    QTest::newRow("band 2 boost/cut") << 0 << 20 << ctl::EditOf(ctl::MicEq(2).gain) << "-3.5 dB";
    // A low shelf reporting Q 2.5 is shown as it is. The fixed 0.7 is applied when the user picks
    // a shelf, not when the dialog reads one.
    QTest::newRow("shelf band shows its own Q") << 0 << 20 << ctl::EditOf(ctl::MicEq(1).q) << "2.5";
    QTest::newRow("HPF 0 is off") << 0 << 20 << ctl::MicHpfEdit << "Off";
    // 40 Hz lies under a minimum of 50 Hz, so the filter counts as off; the next row shows that 50
    // itself is a working frequency.
    QTest::newRow("HPF below the minimum is off") << 40 << 50 << ctl::MicHpfEdit << "Off";
    QTest::newRow("HPF at the minimum") << 50 << 50 << ctl::MicHpfEdit << "50 Hz";
    QTest::newRow("minimum HPF") << 120 << 50 << ctl::MicMinHpfEdit << "50 Hz";
    // The amplifier's minimum of 5 is raised to 20 for display. An HPF of 10 is then compared with
    // the 20 shown, not with the 5 stored, and reads as off.
    QTest::newRow("minimum below the range shows the range's end")
        << 10 << 5 << ctl::MicMinHpfEdit << "20 Hz";
    QTest::newRow("HPF under a minimum below the range is off")
        << 10 << 5 << ctl::MicHpfEdit << "Off";
}

void MicSetup::opensWithTheAmplifiersValues() {
    QFETCH(int, hpf);
    QFETCH(int, minHpf);
    QFETCH(int, edit);
    QFETCH(QString, text);
    // Factory mode brings up the minimum's row, which one of the table's rows looks at.
    WindowFixture f({}, /*factoryMode=*/true);
    SetMicState(f, {static_cast<std::uint16_t>(hpf), static_cast<std::uint16_t>(minHpf)});
    f.amp.State().micEq[0] = {0, 0, 25, 100};
    // Type 3 is Notch, -7 half-dB steps are -3.5 dB and 45 tenths are Q 4.5. These differ from the
    // start values, so a band left unread would be noticed.
    f.amp.State().micEq[1] = {3, -7, 45, 20000};
    f.amp.State().micGain = 4;
    // Index 4 is the microphone's place in the mutes, the same number the select sends as "set 48
    // 04".
    f.amp.State().inputMute[4] = 1;
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        QCOMPARE(d.Edit(edit)->text(), text);
        QCOMPARE(d.DropDown(ctl::MicGainList)->currentText(), QStringLiteral("+20 dB"));
        QVERIFY(d.Button(ctl::MicMuteCheck)->isChecked());
        QCOMPARE(d.DropDown(ctl::MicEq(2).type)->currentText(), QStringLiteral("Notch"));
        // A shelf keeps the Q it reports, read-only; a notch has a Q of its own.
        QVERIFY(d.Edit(ctl::EditOf(ctl::MicEq(1).q))->isReadOnly());
        QVERIFY(!d.Spinner(ctl::MicEq(1).q)->isEnabled());
        QVERIFY(!d.Edit(ctl::EditOf(ctl::MicEq(2).q))->isReadOnly());
        QVERIFY(d.Spinner(ctl::MicEq(2).q)->isEnabled());
        // The lowest HPF position, "off", always lies one below the minimum shown.
        QCOMPARE(d.Spinner(ctl::MicHpfSpinner)->Lower(),
                 d.Spinner(ctl::MicMinHpfSpinner)->Position() - 1);
    });
}

// failAt counts the opening exchanges from 1: the select is 1, bands 1 to 5 are 2 to 6, and the
// rest follow in reading order. Band 5's text tells whether the dialog got that far, 8000 Hz being
// its start value and 440 Hz the amplifier's.
void MicSetup::readFailureNamesItsStepAndKeepsTheDialog_data() {
    QTest::addColumn<int>("failAt");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("untouchedText");  // band 5's frequency, read at exchange 6
    QTest::newRow("select") << 1 << "GenericSetReport (input)"
                            << "8000 Hz";
    QTest::newRow("band 1") << 2 << "GenericGetReport (mic eq)"
                            << "8000 Hz";
    // The failing read is band 5's own, so its start value must stay. From exchange 7 on the band
    // has been read, and a later failure must not take it back.
    QTest::newRow("band 5") << 6 << "GenericGetReport (mic eq)"
                            << "8000 Hz";
    QTest::newRow("gain") << 7 << "GenericGetReport (mic gain)"
                          << "440 Hz";
    QTest::newRow("mute") << 8 << "GenericGetReport (mic mute)"
                          << "440 Hz";
    QTest::newRow("minimum HPF") << 9 << "GenericGetReport (mic min HPF)"
                                 << "440 Hz";
    QTest::newRow("HPF") << 10 << "GenericGetReport (mic HPF)"
                         << "440 Hz";
}

void MicSetup::readFailureNamesItsStepAndKeepsTheDialog() {
    QFETCH(int, failAt);
    QFETCH(QString, step);
    QFETCH(QString, untouchedText);
    WindowFixture f;
    // Both values differ from what the dialog starts with, so the texts tell a setting that was
    // read from one that was not.
    f.amp.State().micEq[4] = {1, 0, 10, 440};
    f.amp.State().micHpf = 300;
    f.ClearTrace();
    // Set after ClearTrace and before opening, so that the count begins with the dialog's select.
    f.amp.FailAt(failAt, ERROR_GEN_FAILURE);
    QString hpfText;
    QString band5Text;
    const bool shown = RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        hpfText = d.Edit(ctl::MicHpfEdit)->text();
        band5Text = d.Edit(ctl::EditOf(ctl::MicEq(5).frequency))->text();
    });
    QVERIFY(shown);
    // The trace includes the refused exchange, so its size equals failAt when reading stops right
    // there.
    QCOMPARE(f.Trace().size(), failAt);
    const QString line = QStringLiteral(
                             "Get Mic Settings: %1 failed: A device attached to the "
                             "system is not functioning. (31)")
                             .arg(step);
    QCOMPARE(f.LogLines().last(), line);
    // The same line goes to the log and to one message box; reading on after a failure could
    // produce more of them.
    QCOMPARE(f.prompter.MessageTexts(), QStringList{line});
    QCOMPARE(band5Text, untouchedText);
    QCOMPARE(hpfText, QStringLiteral("Off"));  // the HPF, read last, keeps its start value
}

// Columns hpf and minHpf are what the amplifier holds before opening. Later columns give the
// action, the exchanges it must cause, the last log line, and one edit with the text it must show.
void MicSetup::userChangeWritesItsExchange_data() {
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<int>("hpf");
    QTest::addColumn<int>("minHpf");
    QTest::addColumn<MicAction>("action");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<int>("edit");  // an edit to look at afterwards, and its text
    QTest::addColumn<QString>("text");

    // The helpers return a MicAction, not a bare lambda, because QTest checks a value's type
    // against its column. They capture by copy, as the action runs after this function has
    // returned.
    auto click = [](int id, bool up) {
        return MicAction([id, up](DialogDriver& d) { d.ClickSpinner(id, up); });
    };
    // The pointer itself is captured, not the characters. That works for string literals, which
    // live as long as the program; text from a local buffer would be gone when the row runs.
    auto type = [](int id, const char* text) {
        return MicAction(
            [id, text](DialogDriver& d) { d.TypeIntoEdit(id, QString::fromLatin1(text)); });
    };
    auto choose = [](int id, int index) {
        return MicAction([id, index](DialogDriver& d) { d.ChooseListEntry(id, index); });
    };
    const char* eq = "Set Mic EQ successful";
    const char* hpfOk = "Set Mic HPF frequency successful";
    const char* minOk = "Set Mic minimum HPF frequency successful";

    // The frequency goes from 0x012b = 299 to 0x012c = 300, and the type, gain and Q travel with
    // it unchanged.
    QTest::newRow("band 2 frequency up") << false << 0 << 20 << click(ctl::MicEq(2).frequency, true)
                                         << Lines({"set 48 04", "set 52 01000a012c"}) << eq
                                         << ctl::EditOf(ctl::MicEq(2).frequency) << "300 Hz";
    // One step down is -1, byte ff, which is half a dB.
    QTest::newRow("band 1 boost/cut down") << false << 0 << 20 << click(ctl::MicEq(1).gain, false)
                                           << Lines({"set 48 04", "set 51 00ff070064"}) << eq
                                           << ctl::EditOf(ctl::MicEq(1).gain) << "-0.5 dB";
    QTest::newRow("band 3 Q up") << false << 0 << 20 << click(ctl::MicEq(3).q, true)
                                 << Lines({"set 48 04", "set 53 01000b037e"}) << eq
                                 << ctl::EditOf(ctl::MicEq(3).q) << "1.1";
    // Index 0 is the low shelf. Type and Q change in a single write, from 0a to 07; sent apart,
    // the shelf would run with the old Q for a moment.
    QTest::newRow("band 4 low shelf sets Q 0.7")
        << false << 0 << 20 << choose(ctl::MicEq(4).type, 0)
        << Lines({"set 48 04", "set 54 0000070a73"}) << eq << ctl::EditOf(ctl::MicEq(4).q) << "0.7";
    // Leaving a shelf for a notch frees the Q for editing but does not restore an earlier value.
    QTest::newRow("band 5 notch keeps its Q")
        << false << 0 << 20 << choose(ctl::MicEq(5).type, 3)
        << Lines({"set 48 04", "set 55 0300071f40"}) << eq << ctl::EditOf(ctl::MicEq(5).q) << "0.7";
    QTest::newRow("typed band 2 frequency")
        << false << 0 << 20 << type(ctl::EditOf(ctl::MicEq(2).frequency), "1000")
        << Lines({"set 48 04", "set 52 01000a03e8"}) << eq << ctl::EditOf(ctl::MicEq(2).frequency)
        << "1000 Hz";
    // An empty trace with the opening's log line still last shows that the dropped text caused
    // neither an exchange nor a message.
    QTest::newRow("typed Q out of range is dropped")
        << false << 0 << 20 << type(ctl::EditOf(ctl::MicEq(2).q), "0.05") << QStringList()
        << "Get Mic Settings successful" << ctl::EditOf(ctl::MicEq(2).q) << "1.0";
    // The gain is written without a select before it, unlike the equalizer, mute and HPF writes.
    QTest::newRow("gain") << false << 0 << 20 << choose(ctl::MicGainList, 3) << Lines({"set 34 03"})
                          << "Set Mic Gain successful" << ctl::MicHpfEdit << "Off";
    QTest::newRow("mute") << false << 0 << 20
                          << MicAction([](DialogDriver& d) { d.ClickButton(ctl::MicMuteCheck); })
                          << Lines({"set 48 04", "set 49 01"}) << "Set Microphone Mute successful"
                          << ctl::MicHpfEdit << "Off";
    // "Off" is position 19 here, so one step up lands on the minimum, 20 = 0x0014.
    QTest::newRow("HPF up from off")
        << false << 0 << 20 << click(ctl::MicHpfSpinner, true)
        << Lines({"set 48 04", "set 50 0014"}) << hpfOk << ctl::MicHpfEdit << "20 Hz";
    // The position becomes 19, but 0 is what the amplifier gets. Sending the position would set a
    // 19 Hz filter.
    QTest::newRow("HPF down to off writes 0")
        << false << 20 << 20 << click(ctl::MicHpfSpinner, false)
        << Lines({"set 48 04", "set 50 0000"}) << hpfOk << ctl::MicHpfEdit << "Off";
    QTest::newRow("typed OFF writes 0")
        << false << 100 << 20 << type(ctl::MicHpfEdit, "OFF") << Lines({"set 48 04", "set 50 0000"})
        << hpfOk << ctl::MicHpfEdit << "Off";
    // With a minimum of 50, the number 49 is the "off" position, so it is taken as off and written
    // as 0. The 48 tried further down lies below the range and is dropped.
    QTest::newRow("typed one below the minimum writes 0")
        << false << 100 << 50 << type(ctl::MicHpfEdit, "49") << Lines({"set 48 04", "set 50 0000"})
        << hpfOk << ctl::MicHpfEdit << "Off";
    QTest::newRow("typed HPF") << false << 0 << 20 << type(ctl::MicHpfEdit, "150")
                               << Lines({"set 48 04", "set 50 0096"}) << hpfOk << ctl::MicHpfEdit
                               << "150 Hz";
    QTest::newRow("typed HPF below off is dropped")
        << false << 100 << 50 << type(ctl::MicHpfEdit, "48") << QStringList()
        << "Get Mic Settings successful" << ctl::MicHpfEdit << "100 Hz";
    QTest::newRow("off under a minimum below the range writes 0")
        << false << 10 << 5 << type(ctl::MicHpfEdit, "off") << Lines({"set 48 04", "set 50 0000"})
        << hpfOk << ctl::MicHpfEdit << "Off";
    // The step starts from 19, one below the 20 shown, so it writes 20 and not a value near the
    // stored minimum of 5.
    QTest::newRow("up from off under a minimum below the range")
        << false << 10 << 5 << click(ctl::MicHpfSpinner, true)
        << Lines({"set 48 04", "set 50 0014"}) << hpfOk << ctl::MicHpfEdit << "20 Hz";
    // The "off" position moves from 19 to 20 along with the minimum, now 21 = 0x15. The HPF must
    // follow silently: left at its number or written, it could turn into a real frequency.
    QTest::newRow("minimum up while off keeps the HPF off")
        << true << 0 << 20 << click(ctl::MicMinHpfSpinner, true)
        << Lines({"set 48 04", "set 56 0015"}) << minOk << ctl::MicHpfEdit << "Off";
    // A minimum of 120 overtakes the HPF of 100, so the HPF is raised to 120 = 0x78 and written
    // too. The minimum goes first, and each write has its own select; the last log line is
    // therefore the HPF's.
    QTest::newRow("minimum above the HPF raises and writes it")
        << true << 100 << 20 << type(ctl::MicMinHpfEdit, "120")
        << Lines({"set 48 04", "set 56 0078", "set 48 04", "set 50 0078"}) << hpfOk
        << ctl::MicHpfEdit << "120 Hz";
    // Equal is still allowed: 100 is not below the new minimum, so there is no second write.
    QTest::newRow("minimum at the HPF leaves it")
        << true << 100 << 20 << type(ctl::MicMinHpfEdit, "100")
        << Lines({"set 48 04", "set 56 0064"}) << minOk << ctl::MicHpfEdit << "100 Hz";
    // "Off" has to drop from 49 to 29 with the minimum. Staying at 49 it would be above the new
    // minimum of 30 and count as a 49 Hz filter.
    QTest::newRow("minimum lowered while off follows down")
        << true << 0 << 50 << type(ctl::MicMinHpfEdit, "30") << Lines({"set 48 04", "set 56 001e"})
        << minOk << ctl::MicHpfEdit << "Off";
}

void MicSetup::userChangeWritesItsExchange() {
    QFETCH(bool, factoryMode);
    QFETCH(int, hpf);
    QFETCH(int, minHpf);
    QFETCH(MicAction, action);
    QFETCH(QStringList, trace);
    QFETCH(QString, logLine);
    QFETCH(int, edit);
    QFETCH(QString, text);
    WindowFixture f({}, factoryMode);
    // The table holds plain ints because its rows are written with int literals; the narrowing to
    // the amplifier's 16-bit fields happens here.
    SetMicState(f, {static_cast<std::uint16_t>(hpf), static_cast<std::uint16_t>(minHpf)});
    QVERIFY(RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        // Drops the opening reads, so that the trace compared below begins with the action.
        f.ClearTrace();
        DialogDriver driver(d);
        action(driver);
        QCOMPARE(d.Edit(edit)->text(), text);
        // Neither a written change nor a dropped text may close the dialog.
        QVERIFY(d.isVisible());
    }));
    QCOMPARE(f.Trace(), trace);
    QCOMPARE(f.LogLines().last(), logLine);
    QVERIFY(f.prompter.messages.empty());
}

void MicSetup::failedSelectSkipsTheWrite() {
    WindowFixture f;
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        f.ClearTrace();
        // Exchange 1 is now the select that precedes the band's write. If the write went ahead
        // after a refused select, it would land on whichever channel was selected last.
        f.amp.FailAt(1, ERROR_GEN_FAILURE);
        DialogDriver(d).ClickSpinner(ctl::MicEq(2).frequency, true);
        QVERIFY(d.isVisible());
    });
    QCOMPARE(f.Trace(), Lines({"set 48 04 error 31"}));
    QCOMPARE(f.LogLines().last(),
             QStringLiteral("Set Mic EQ: GenericSetReport failed: A device attached to the system "
                            "is not functioning. (31)"));
}

void MicSetup::shelfTypeLocksQAtPointSeven() {
    WindowFixture f;
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        DialogDriver driver(d);
        driver.ChooseListEntry(ctl::MicEq(3).type, 2);  // High Shelf
        // Band 3 opened with Q 1.0, so 0.7 comes from choosing the shelf.
        QCOMPARE(driver.EditText(ctl::EditOf(ctl::MicEq(3).q)), QStringLiteral("0.7"));
        QVERIFY(d.Edit(ctl::EditOf(ctl::MicEq(3).q))->isReadOnly());
        QVERIFY(!d.Spinner(ctl::MicEq(3).q)->isEnabled());
        driver.ChooseListEntry(ctl::MicEq(3).type, 1);  // back to Peak/Dip
        QCOMPARE(driver.EditText(ctl::EditOf(ctl::MicEq(3).q)), QStringLiteral("0.7"));
        QVERIFY(!d.Edit(ctl::EditOf(ctl::MicEq(3).q))->isReadOnly());
        QVERIFY(d.Spinner(ctl::MicEq(3).q)->isEnabled());
    });
    // The amplifier's own state is checked besides the dialog: after both choices it holds
    // Peak/Dip with Q 7 tenths, so the earlier 1.0 is not written back.
    QCOMPARE(f.amp.State().micEq[2].type, 1);
    QCOMPARE(f.amp.State().micEq[2].q, 7);
}

void MicSetup::minimumHpfRowOnlyInFactoryMode_data() {
    QTest::addColumn<bool>("factoryMode");
    QTest::newRow("delivered") << false;
    QTest::newRow("factory") << true;
}

void MicSetup::minimumHpfRowOnlyInFactoryMode() {
    QFETCH(bool, factoryMode);
    WindowFixture f({}, factoryMode);
    // An HPF of 40 under a minimum of 50 makes the limit visible: it can read "Off" just when the
    // minimum was applied.
    SetMicState(f, {40, 50});
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        for (int id : {ctl::MicMinHpfLabel, ctl::MicMinHpfEdit, ctl::MicMinHpfSpinner}) {
            QCOMPARE(d.Control(id)->isVisible(), factoryMode);
        }
        // Hiding the row is not enough for a control that could still be reached, so it is
        // disabled as well.
        QCOMPARE(d.Control(ctl::MicMinHpfSpinner)->isEnabled(), factoryMode);
        // Hidden or not, the minimum is read and limits the HPF.
        QCOMPARE(d.Spinner(ctl::MicMinHpfSpinner)->Position(), 50);
        QCOMPARE(d.Spinner(ctl::MicHpfSpinner)->Lower(), 49);
        QCOMPARE(d.Edit(ctl::MicHpfEdit)->text(), QStringLiteral("Off"));
        // Whichever rows show, the OK button sits below them and inside the dialog.
        const QRect ok = d.Control(ctl::MicOkButton)->geometry();
        QVERIFY(ok.bottom() < d.height());
        for (int id : {ctl::MicHpfEdit, ctl::MicMinHpfEdit}) {
            // The minimum's edit is skipped in delivered mode, where its hidden place may overlap
            // the button's.
            if (d.Control(id)->isVisible()) {
                QVERIFY(d.Control(id)->geometry().bottom() < ok.top());
            }
        }
    });
}

void MicSetup::enterCommitsEscapeStaysOkCloses() {
    WindowFixture f;
    int result = -1;
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        f.ClearTrace();
        DialogDriver driver(d);
        // Committing with Return must leave the focus here, so that Escape below reaches the same
        // edit and is tested there.
        ValueEdit* edit = d.Edit(ctl::EditOf(ctl::MicEq(2).gain));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("3"));
        driver.PressKey(edit, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->text(), QStringLiteral("+3.0 dB"));
        // By default a QDialog is rejected on Escape, which would look like undoing changes that
        // have already been written.
        driver.PressKey(edit, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        driver.ClickButton(ctl::MicOkButton);
        QVERIFY(!d.isVisible());
        // Read inside the lambda, while the dialog object is certain to exist.
        result = d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // +3.0 dB is six half-dB steps, byte 06. One pair in the trace means that Escape and OK sent
    // nothing further. The check comes before the second dialog, whose opening reads would add to
    // the trace.
    QCOMPARE(f.Trace(), Lines({"set 48 04", "set 52 01060a012b"}));
    // A close box, should the window manager draw one, ends it as OK does: all is written.
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        result = -1;
        // A plain QDialog treats close() as a rejection, so Accepted here depends on the dialog's
        // own handling.
        d.close();
        DialogDriver::Settle();
        QVERIFY(!d.isVisible());
        result = d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
}

void MicSetup::removalCancelsTheOpenDialog() {
    WindowFixture f;
    int result = -1;
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        // A value typed but not yet committed goes nowhere once the amplifier has gone.
        d.Edit(ctl::EditOf(ctl::MicEq(2).gain))->setFocus();
        // No Return follows, so the text is still pending when the amplifier goes. Closing takes
        // the focus away from the edit, which must not commit it.
        QTest::keyClicks(d.Edit(ctl::EditOf(ctl::MicEq(2).gain)), QStringLiteral("3"));
        f.ClearTrace();
        f.Unplug();
        DialogDriver::Settle();
        QVERIFY(!d.isVisible());
        result = d.result();
    });
    // Rejected sets a removal apart from OK and the close box, which both end with Accepted.
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(f.Trace().isEmpty());
    QVERIFY(f.prompter.messages.empty());
}

// The failed write shows a message, and the removal arrives while that message is up, with the
// handler for the new minimum still waiting beneath it. When the message returns, the dialog has
// already ended, and the handler must notice this before it goes on to raise the HPF.
void MicSetup::amplifierGoneInsideTheMinimumHpfWarningWritesNoHpf() {
    WindowFixture f({}, /*factoryMode=*/true);
    // 120 typed over an HPF of 100 is the case that would normally write the HPF as well.
    SetMicState(f, {100, 20});
    bool ended = false;
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        f.ClearTrace();
        f.amp.VanishAfter(1);  // the select goes through, the minimum finds the device gone
        // Unplugs from within the message, so that the main window deals with the removal before
        // the handler continues.
        f.prompter.whileShown = [&f](const ShownMessage&) { f.Unplug(); };
        DialogDriver(d).TypeIntoEdit(ctl::MicMinHpfEdit, QStringLiteral("120"));
        ended = Mic(d).Ended();
        // Still 100 Hz: the raise to 120 was not carried out in the control either.
        QCOMPARE(d.Edit(ctl::MicHpfEdit)->text(), QStringLiteral("100 Hz"));
    });
    QVERIFY(ended);
    // Error 1167 is ERROR_DEVICE_NOT_CONNECTED. A third entry would mean that the HPF step was
    // tried after the dialog had ended.
    QCOMPARE(f.Trace(), Lines({"set 48 04", "set 56 0078 error 1167"}));
    QCOMPARE(f.prompter.messages.size(), std::size_t{1});
    QVERIFY(f.LogLines().last().startsWith(
        QStringLiteral("Set Mic minimum HPF frequency: GenericSetReport failed:")));
    QVERIFY(!f.Window().Connected());
}

}  // namespace zell::test

QTEST_MAIN(zell::test::MicSetup)
#include "tst_micsetup.moc"
