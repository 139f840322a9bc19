// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start-up, connection, hot-plug and bulk read.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <stdexcept>

#include "WindowFixture.h"
#include "device/ErrorCodes.h"
#include "res/ControlIds.h"
#include "ui/main/WindowCommands.h"

namespace zell::test {

// Runs the main window against a simulated amplifier and checks what a user would see together
// with what crosses the wire. Qt Test calls the private slots in turn, and a slot with a matching
// _data slot runs once for each row. A test usually sets the amplifier's state or arms a failure
// first and then plugs it in, because connecting is what makes the window read. Afterwards it
// compares control texts, log lines, prompts and the trace of report exchanges. One test builds
// the window itself on a platform whose second open fails, to reach errors in opening the session.
class MainWindowConnection : public QObject {
    Q_OBJECT

private slots:
    void startsDisconnectedWithInitialValues();
    void connectionFillsEveryControl_data();
    void connectionFillsEveryControl();
    void connectionReadsInOrder();
    void levelAboveASlidersTopShowsAndWritesAsTheTop_data();
    void levelAboveASlidersTopShowsAndWritesAsTheTop();
    void removalDisablesAndReplugReconnects();
    void otherDevicesChangeNothing();
    void modelWithUsbInputReplacesTheOther();
    void amplifierWithoutNetworkOption();
    void readFailureNamesItsStep_data();
    void readFailureNamesItsStep();
    void removalInsideTheReadWarningLeavesNoStalePath();
    void replugAtTheSameNodeWhileBusyReconnects();
    void onlyAFailedOpenCountsAsNoAmplifier();
    void debugModeShowsTheLogOnce();
    void logShowsTheNewestLineAtTheTop();
    void escapeDoesNothingAndCloseWithoutAmplifierDoesNotAsk();
};

namespace {

// Qt also reports a control as disabled when a parent is, so this holds whether the window
// disables single controls or a whole group.
bool Enabled(WindowFixture& f, int id) {
    return f.Window().Control(id)->isEnabled();
}

// The indicator has to remain a QLineEdit, since the cast result is used unchecked. Its Base
// colour carries the state: pure red without an amplifier, pure green with one.
QColor IndicatorColour(WindowFixture& f) {
    return qobject_cast<QLineEdit*>(f.Window().Control(ctl::ConnectionIndicator))
        ->palette()
        .color(QPalette::Base);
}

}  // namespace

void MainWindowConnection::startsDisconnectedWithInitialValues() {
    // Nothing is plugged in, so the texts below are the window's own starting values and not
    // something read from a device.
    WindowFixture f({}, false, /*plugged=*/false);
    CDIDoruviDlg& w = f.Window();
    QCOMPARE(w.windowTitle(), QStringLiteral("Velmora Audio Configuration 1.00.0000"));
    QCOMPARE(IndicatorColour(f), QColor(255, 0, 0));
    QCOMPARE(f.EditText(ctl::MasterVolumeEdit), QStringLiteral("-12.0 dB"));
    QCOMPARE(f.EditText(ctl::EditOf(ctl::SpeakerEq(4).frequency)), QStringLiteral("2675 Hz"));
    QCOMPARE(f.EditText(ctl::EditOf(ctl::SpeakerEq(1).q)), QStringLiteral("0.7"));
    QCOMPARE(f.EditText(ctl::Input12Edit), QStringLiteral("-INF dB"));
    QCOMPARE(f.EditText(ctl::DelayEdit), QStringLiteral("0.00 ms"));
    QVERIFY(w.Button(ctl::StereoRadio)->isChecked());
    for (int id : {ctl::MasterVolumeSlider, ctl::SpeakerEq(1).type, ctl::LoadFromFileButton,
                   ctl::MicSetupButton, ctl::SubwooferLevelLabel}) {
        // The loop shares one check, so the message carries the id; otherwise a failure would not
        // tell which control was still enabled.
        QVERIFY2(!Enabled(f, id), qPrintable(QString::number(id)));
    }
    QVERIFY(Enabled(f, ctl::ConnectionIndicator));
    // The factory column is hidden and the window ends just right of "Input Configuration".
    QVERIFY(!w.Control(ctl::FactoryEqGroup)->isVisible());
    QVERIFY(!w.Control(ctl::SpeakerSelectList)->isVisible());
    const QRect inputs = w.Control(ctl::InputConfigurationGroup)->geometry();
    // QRect::right() is left + width - 1, hence the extra 1: a group at 10 that is 100 wide has
    // right() 109, and in a window 120 wide the gap is 120 - 109 - 1 = 10 pixels. The expected gap
    // is the difference of two converted positions, so it carries the same rounding as positions
    // converted one by one.
    QCOMPARE(w.width() - inputs.right() - 1, w.Units().X(483) - w.Units().X(476));
    QVERIFY(f.LogLines().isEmpty());
}

// Each row repeats the whole connection and checks one text, so a failure names its control. The
// values come from the amplifier state set in the test below; a new row needs its state there too.
void MainWindowConnection::connectionFillsEveryControl_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("master volume") << ctl::MasterVolumeEdit << "-6.0 dB";
    QTest::newRow("speaker band 2 frequency")
        << ctl::EditOf(ctl::SpeakerEq(2).frequency) << "20000 Hz";
    QTest::newRow("speaker band 2 Q") << ctl::EditOf(ctl::SpeakerEq(2).q) << "4.5";
    QTest::newRow("speaker band 2 gain") << ctl::EditOf(ctl::SpeakerEq(2).gain) << "-3.5 dB";
    QTest::newRow("analog level") << ctl::AnalogEdit << "+6.0 dB";
    QTest::newRow("dante level") << ctl::DanteEdit << "-24.0 dB";
    QTest::newRow("usb level") << ctl::UsbEdit << "-INF dB";
    QTest::newRow("delay") << ctl::DelayEdit << "42.50 ms";
    QTest::newRow("subwoofer level") << ctl::SubwooferLevelEdit << "-2.5 dB";
    QTest::newRow("factory band 1 frequency")
        << ctl::EditOf(ctl::FactoryEq(1).frequency) << "63 Hz";
    QTest::newRow("crossover stereo HPF") << ctl::StereoHpfEdit << "45 Hz";
    QTest::newRow("front limiter") << ctl::LeftRightLimiterEdit << "-INF dB";
    QTest::newRow("sub limiter") << ctl::SubLimiterEdit << "-3.0 dB";
    QTest::newRow("model name, twelve characters") << ctl::ModelNameEdit << "ABCDEFGHIJKL";
}

void MainWindowConnection::connectionFillsEveryControl() {
    QFETCH(int, id);
    QFETCH(QString, text);
    WindowFixture f({}, false, false);
    sim::AmpState& s = f.amp.State();
    // Levels are in half dB: -12 shows as -6.0 dB, and -128 below stands for -INF.
    s.masterVolume = -12;
    // Index 1 is band 2, as the arrays count from 0 and the controls from 1. Gain is in half dB
    // and Q in tenths, so -7 shows as -3.5 dB and 45 as 4.5.
    s.outputs[0].speakerEq[1] = {3, -7, 45, 20000};
    s.mixLevels[0][2] = 12;
    s.mixLevels[0][7] = -48;
    s.mixLevels[0][9] = -128;
    // Delay is in hundredths of a millisecond: 4250 shows as 42.50 ms.
    s.outputs[0].delay = 4250;
    s.speakerConfig = 1;
    // The offset is a signed half-dB value kept in an unsigned byte: -5 is stored as 251 and must
    // come back as -2.5 dB, not as a large positive level.
    s.subOffset = {static_cast<std::uint8_t>(-5), 0x7F};
    s.outputs[0].factoryEq[0] = {0, 0, 7, 63};
    s.crossover = {0, 45, 1, 0, 150, 0, 150, 0, 20, 0};
    s.outputs[0].limiter = -128;
    s.outputs[2].limiter = -6;
    s.modelName = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'};
    // Plugging in comes after all the state is set, because the window takes its values from the
    // read made on connecting.
    f.Plug();
    QCOMPARE(f.EditText(id), text);
    QVERIFY(f.Window().Button(ctl::TwoPointOneRadio)->isChecked());
    QVERIFY(Enabled(f, ctl::SubwooferLevelSpinner));
    QVERIFY(!Enabled(f, ctl::SpeakerEq(1).q));  // band 1 is a shelf
    QCOMPARE(f.LogLines().last(), QStringLiteral("Get All Settings successful"));
}

void MainWindowConnection::connectionReadsInOrder() {
    WindowFixture f({}, false, false);
    f.Plug();
    const QStringList trace = f.Trace();
    // Two reads for the firmware and the options, then 38 exchanges for the settings. A setting
    // added to or dropped from the bulk read changes this sum here and in the other tests that
    // count a full connection.
    QCOMPARE(trace.size(), 2 + 38);
    // The order matters beyond this test: the failure rows further down count exchanges by it. The
    // third entry is the master volume, where e8 is -24 as a signed byte, or -12.0 dB. The 0105 of
    // the first is the firmware 1.05 shown in the title.
    QCOMPARE(trace.mid(0, 5),
             (QStringList{QStringLiteral("get 1 0105"), QStringLiteral("get 21 0100"),
                          QStringLiteral("get 32 e8"), QStringLiteral("get 33 00"),
                          QStringLiteral("set 80 00")}));
    QCOMPARE(f.Window().windowTitle(),
             QStringLiteral("Velmora Audio Configuration 1.00.0000 (Firmware 1.05)"));
    QCOMPARE(IndicatorColour(f), QColor(0, 255, 0));
    QCOMPARE(f.Window().DevicePath(), std::string(AMP_PATH));
}

void MainWindowConnection::levelAboveASlidersTopShowsAndWritesAsTheTop_data() {
    QTest::addColumn<int>("code");  // the analog input's level on bus 0, in half dB
    QTest::newRow("+10 dB, inside the taper") << 20;
    QTest::newRow("+24.5 dB, just past the taper") << 49;
    QTest::newRow("+30 dB") << 60;
}

// A level louder than the analog slider goes shows as its top (+6 dB), and moving another input
// writes the top back, never silence.
void MainWindowConnection::levelAboveASlidersTopShowsAndWritesAsTheTop() {
    QFETCH(int, code);
    WindowFixture f({}, false, false);
    f.amp.State().mixLevels[0][2] = static_cast<std::int8_t>(code);
    f.Plug();
    QCOMPARE(f.EditText(ctl::AnalogEdit), QStringLiteral("+6.0 dB"));
    // Drops the 40 exchanges of the connection, so that index 0 below is the first write caused by
    // the key.
    f.ClearTrace();
    f.PressSliderKey(ctl::Input12Slider, Qt::Key_Home);
    const QStringList trace = f.Trace();
    // value() gives an empty string when the trace is too short, so a missing write fails the
    // comparison instead of stopping on a bad index.
    QCOMPARE(trace.value(0), QStringLiteral("set 64 00"));
    // Report 65 carries the levels of several inputs at once, which is why moving one input
    // rewrites the analog level too. Each byte is two hex digits, so index 2 starts 4 characters
    // after the 7-character prefix, at 11. 0c is 12 half dB, the +6.0 dB shown above.
    QCOMPARE(trace.value(1).mid(QStringLiteral("set 65 ").size() + qsizetype{2} * 2, 2),
             QStringLiteral("0c"));  // the analog input's byte
}

void MainWindowConnection::removalDisablesAndReplugReconnects() {
    WindowFixture f;
    f.Unplug();
    QCOMPARE(IndicatorColour(f), QColor(255, 0, 0));
    QCOMPARE(f.Window().windowTitle(), QStringLiteral("Velmora Audio Configuration 1.00.0000"));
    QVERIFY(f.EditText(ctl::ModelNameEdit).isEmpty());
    QVERIFY(!Enabled(f, ctl::MasterVolumeSlider));
    QVERIFY(f.Window().Session() == nullptr);
    QVERIFY(f.Window().DevicePath().empty());
    // The simulated amplifier has to be brought back before it is plugged in again.
    f.amp.Reappear();
    f.Plug();
    QVERIFY(Enabled(f, ctl::MasterVolumeSlider));
    // One line from the fixture's own connection and one from the replug: the log outlives a
    // disconnection.
    QCOMPARE(f.LogLines().count(QStringLiteral("Get All Settings successful")), 2);
}

void MainWindowConnection::otherDevicesChangeNothing() {
    WindowFixture f;
    f.ClearTrace();
    const qsizetype lines = f.LogLines().size();
    // Neither event names the connected path, so the arrival must not start a new read and the
    // removal must not end the session.
    f.Window().OnDeviceChange(DeviceEvent{DeviceEvent::Arrival, "/dev/hidraw7"});
    f.Window().OnDeviceChange(DeviceEvent{DeviceEvent::Removal, "/dev/hidraw7"});
    QVERIFY(f.Trace().isEmpty());
    QCOMPARE(f.LogLines().size(), lines);
}

void MainWindowConnection::modelWithUsbInputReplacesTheOther() {
    WindowFixture f({.productId = 0x10C1}, false, true);
    QVERIFY(!f.Window().HasUsbInput());
    QVERIFY(!Enabled(f, ctl::UsbSlider));
    QCOMPARE(f.EditText(ctl::UsbEdit), QStringLiteral("-INF dB"));
    sim::SimulatedAmplifier withUsb({.productId = 0x10C2});
    // The first amplifier is still connected here; the newcomer takes over without a removal in
    // between.
    f.Plug(withUsb, "sim:test/usb.sock");
    QVERIFY(f.Window().HasUsbInput());
    QCOMPARE(f.Window().DevicePath(), std::string("sim:test/usb.sock"));
    QVERIFY(Enabled(f, ctl::UsbSlider));
    // This is the second amplifier's own trace, so the full read went to the new device and not to
    // the old one.
    QCOMPARE(withUsb.TraceSummary().size(), 2U + 38U);
}

void MainWindowConnection::amplifierWithoutNetworkOption() {
    WindowFixture f({.networkOption = false}, false, false);
    // The amplifier reports the Dante input at 0 dB and muted. Without the network option the
    // window must show -INF and an unticked mute instead, so these values prove that the missing
    // option wins over what was read.
    f.amp.State().mixLevels[0][7] = 0;
    f.amp.State().inputMute[7] = 1;
    f.Plug();
    CDIDoruviDlg& w = f.Window();
    QVERIFY(!w.Control(ctl::NetworkSetupButton)->isVisible());
    QVERIFY(!w.Control(ctl::NetworkStatusButton)->isVisible());
    QVERIFY(w.Control(ctl::NetworkNotInstalledText)->isVisible());
    QVERIFY(!Enabled(f, ctl::DanteSlider));
    QCOMPARE(f.EditText(ctl::DanteEdit), QStringLiteral("-INF dB"));
    QVERIFY(!w.Button(ctl::DanteMuteCheck)->isChecked());
}

void MainWindowConnection::readFailureNamesItsStep_data() {
    QTest::addColumn<int>("failingExchange");  // counted from the connection's first read
    QTest::addColumn<QString>("step");
    // The two reads for firmware and options count as 1 and 2, so the master volume is 3 and the
    // sub limiter, at 40, is the very last exchange. Adding or moving a step in the bulk read
    // shifts these numbers.
    QTest::newRow("master volume") << 3 << "GenericGetReport (master volume)";
    QTest::newRow("output select") << 5 << "GenericSetReport (output)";
    QTest::newRow("mix select") << 11 << "GenericSetReport (mix)";
    QTest::newRow("delay") << 24 << "GenericGetReport (delay)";
    QTest::newRow("factory eq") << 30 << "GenericGetReport (factory eq)";
    QTest::newRow("sub limiter") << 40 << "GenericGetReport (sub limiter)";
}

void MainWindowConnection::readFailureNamesItsStep() {
    QFETCH(int, failingExchange);
    QFETCH(QString, step);
    WindowFixture f({}, false, false);
    f.amp.FailAt(failingExchange, ERROR_IO_DEVICE);
    f.Plug();
    const QString line = QStringLiteral(
                             "Get All Settings: %1 failed: The request could not be performed "
                             "because of an I/O device error. (1117)")
                             .arg(step);
    // The whole log is compared: one line means the read stops at its first failure and reports no
    // success after it.
    QCOMPARE(f.LogLines(), QStringList{line});
    QCOMPARE(f.prompter.MessageTexts(), QStringList{line});  // the log is hidden: a warning box
    QVERIFY(Enabled(f, ctl::MasterVolumeSlider));            // still connected
}

void MainWindowConnection::removalInsideTheReadWarningLeavesNoStalePath() {
    WindowFixture f({}, false, false);
    f.amp.FailAt(3, ERROR_IO_DEVICE);
    // The warning box opens while the window is still handling the arrival, so this removal is
    // handled inside that call. When the box closes, the outer connection code resumes and must
    // not put back the path or session that the removal has cleared.
    f.prompter.whileShown = [&f](const ShownMessage&) { f.Unplug(); };
    f.Plug();
    QVERIFY(f.Window().Session() == nullptr);
    QVERIFY(f.Window().DevicePath().empty());
    QCOMPARE(IndicatorColour(f), QColor(255, 0, 0));
    // The same amplifier plugged back is a new connection.
    f.amp.Reappear();
    // The hook above is still set but does not run again: this read succeeds, so no warning is
    // shown.
    f.Plug();
    QVERIFY(f.Window().Session() != nullptr);
    QCOMPARE(f.LogLines().last(), QStringLiteral("Get All Settings successful"));
}

void MainWindowConnection::replugAtTheSameNodeWhileBusyReconnects() {
    WindowFixture f;
    // Unplugged and plugged back under the same path before the window heard of it.
    f.platform.Unplug(AMP_PATH);
    f.amp.Reappear();
    f.platform.Plug(f.amp, AMP_PATH);
    f.ClearTrace();
    // Only an arrival is delivered, for a path the window already holds. Comparing paths alone
    // would make it look like nothing new, so the window has to notice that its old session is
    // dead.
    f.Window().OnDeviceChange(DeviceEvent{DeviceEvent::Arrival, AMP_PATH});
    QVERIFY(f.Window().Session() != nullptr);
    // A new session: only a new connection reads the firmware, the options and every setting.
    // (Its address says nothing: the new session may well take the old one's memory.)
    QCOMPARE(f.Trace().size(), 2 + 38);
    QVERIFY(!f.Window().Session()->HasGone());
}

namespace {

// An amplifier that the search finds, whose opening for the session then fails as a device does
// (refused: null) or with a fault of the tool itself (an exception of another kind).
class FailingSessionOpen final : public HidPlatform {
public:
    enum class Failure { None, Refused, FaultInTheTool };

    explicit FailingSessionOpen(sim::SimulatedAmplifier& amp) { inner_.Plug(amp, AMP_PATH); }

    // The next search opens the amplifier to look at it; the open after that fails.
    void FailNextSessionOpen(Failure failure) {
        // Arming also restarts the count, so opens made earlier do not use up the one that is
        // meant to pass.
        failure_ = failure;
        opens_ = 0;
    }

    // The search still lists the amplifier while a failure is armed, so what is tested is a failed
    // open and not an absent device.
    bool Enumerate(std::vector<HidInterfaceInfo>& out) override { return inner_.Enumerate(out); }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        // With a failure armed, open 1 passes, open 2 fails and open 3 onwards passes again. The
        // count moves only while armed, because && skips the increment otherwise. If the window
        // came to open the device more or fewer times before its session, the failure would land
        // on the wrong open.
        if (failure_ != Failure::None && ++opens_ == 2) {
            if (failure_ == Failure::FaultInTheTool) {
                throw std::logic_error("a fault in the tool");
            }
            return nullptr;
        }
        return inner_.Open(path);
    }

private:
    sim::InProcessHidPlatform inner_;
    Failure failure_ = Failure::None;
    int opens_ = 0;
};

}  // namespace

// A device that cannot be opened counts as no amplifier until the next event; anything else
// going wrong is a fault to see, not an amplifier that seems absent.
void MainWindowConnection::onlyAFailedOpenCountsAsNoAmplifier() {
    // Amplifier, platform and prompter are declared before the window, so they are destroyed after
    // it.
    sim::SimulatedAmplifier amp;
    FailingSessionOpen platform(amp);
    // Armed before the window exists, so that a search made during construction already meets the
    // refusal.
    platform.FailNextSessionOpen(FailingSessionOpen::Failure::Refused);
    ScriptedPrompter prompter;
    CDIDoruviDlg window(MainWindowServices{platform, prompter, nullptr}, false);
    QVERIFY(!window.Connected());
    platform.FailNextSessionOpen(FailingSessionOpen::Failure::FaultInTheTool);
    // The exception has to come out of OnDeviceChange unchanged; a handler inside that caught
    // every exception would hide the fault as an absent amplifier.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             window.OnDeviceChange(DeviceEvent{DeviceEvent::Arrival, AMP_PATH}));
    QVERIFY(!window.Connected());
    platform.FailNextSessionOpen(FailingSessionOpen::Failure::None);
    // The same event that threw before now connects, so the fault left nothing behind that blocks
    // a later attempt.
    QVERIFY(window.OnDeviceChange(DeviceEvent{DeviceEvent::Arrival, AMP_PATH}));
    QVERIFY(window.Connected());
}

void MainWindowConnection::debugModeShowsTheLogOnce() {
    WindowFixture f;
    CDIDoruviDlg& w = f.Window();
    QWidget* log = w.Control(ctl::OperationLog);
    QVERIFY(!log->isVisible());
    // Both heights are taken before the log is shown, as showing it changes them.
    const int height = w.height();
    const int h = log->height();
    w.Commands().ShowDebugLog();
    QVERIFY(log->isVisible() && log->isEnabled());
    const int grown = w.height();
    // The log becomes five times as high, and the window grows by a further half log height twice.
    // The halves are integer divisions: with h = 25 the growth is 125 + 2 * 12 = 149, not 150.
    QCOMPARE(grown - height, 5 * h + 2 * (h / 2));
    QCOMPARE(log->height(), 5 * h);
    w.Commands().ShowDebugLog();
    QCOMPARE(w.height(), grown);
    // With the log shown, failures go to the log only.
    f.amp.FailAt(1, ERROR_IO_DEVICE);
    f.ClickButton(ctl::MasterMuteCheck);
    QVERIFY(f.prompter.messages.empty());
    QVERIFY(f.LogLines().last().startsWith(
        QStringLiteral("Set Master Output Mute: GenericSetReport failed")));
}

// The log view moves so that the line just written stands at its top, before and after the
// log is full and its first lines are dropped.
void MainWindowConnection::logShowsTheNewestLineAtTheTop() {
    WindowFixture f;
    f.Window().Commands().ShowDebugLog();
    auto* log = qobject_cast<QPlainTextEdit*>(f.Window().Control(ctl::OperationLog));
    // The point is in viewport coordinates, a few pixels inside the top left corner, so it falls
    // on the first line in view wherever the log is scrolled.
    const auto topLine = [log] { return log->cursorForPosition(QPoint(4, 4)).block().text(); };
    QCOMPARE(topLine(), QStringLiteral("Get All Settings successful"));
    // The rounds add up: the second check comes after 127 clicks in all, each writing a line.
    for (int clicks : {7, 120}) {
        for (int i = 0; i < clicks; ++i) {
            f.ClickButton(ctl::MasterMuteCheck);
        }
        QCOMPARE(topLine(), QStringLiteral("Set Master Output Mute successful"));
        // The clicks all log the same text, so the text alone cannot tell the newest line from an
        // older one. Block numbers count from 0, which makes the last one blockCount() - 1.
        QCOMPARE(log->cursorForPosition(QPoint(4, 4)).blockNumber(),
                 log->document()->blockCount() - 1);
    }
}

void MainWindowConnection::escapeDoesNothingAndCloseWithoutAmplifierDoesNotAsk() {
    WindowFixture f({}, false, false);
    QTest::keyClick(&f.Window(), Qt::Key_Escape);
    QVERIFY(f.Window().isVisible());
    f.Window().close();
    // A close that the window refused would leave it visible, so this shows that it went through,
    // and the empty message list shows that it did so without a question.
    QVERIFY(!f.Window().isVisible());
    QVERIFY(f.prompter.messages.empty());
}

}  // namespace zell::test

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(zell::test::MainWindowConnection)
#include "tst_mainwindow_connection.moc"
