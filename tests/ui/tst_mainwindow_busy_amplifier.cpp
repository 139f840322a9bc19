// SPDX-License-Identifier: GPL-3.0-or-later
// The main window while another program is busy with the amplifier: the window goes on painting,
// says after a moment that it waits, and lets the user give the wait up; changes made meanwhile
// reach the amplifier in order, once each.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "DialogDriver.h"
#include "SimProcess.h"
#include "WindowFixture.h"
#include "device/DeviceWatcher.h"
#include "device/SystemHidPlatform.h"
#include "protocol/VolumeTaper.h"
#include "res/ControlIds.h"
#include "ui/controls/ProgressDialog.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/dialogs/SecondaryDialog.h"
#include "ui/main/BusyAmplifierWait.h"

namespace zell::test {

using namespace std::chrono_literals;

class MainWindowBusyAmplifier : public QObject {
    Q_OBJECT

private slots:
    void waitEndsWithNothingSent_data();
    void waitEndsWithNothingSent();
    void changesMadeDuringTheWaitLandInOrderOnce();
    void changeMadeWhileADialogReadsLandsAfterTheRead();
    void heldControlLetsGo_data();
    void heldControlLetsGo();
    void givenUpWriteShowsWhatTheAmplifierHolds_data();
    void givenUpWriteShowsWhatTheAmplifierHolds();
    void givenUpMicSetupWriteShowsWhatTheAmplifierHolds();
    void closingWhileWaitingKeepsTheSession();
    void removalDuringTheWaitIsHandledAfterIt();
    void connectionReadsWaitForTheLock();
};

namespace {

const QString CANCELLED_DELAY = QStringLiteral(
    "Set Delay: GenericSetReport failed: The operation was canceled by the user. (1223)");

// The main window against its amplifier, which another program holds busy until Release().
class BusyAmplifier {
public:
    BusyAmplifier() {
        held_.emplace(&otherProgram_);
        f.ClearTrace();
    }
    void Release() { held_.reset(); }
    void Hold() { held_.emplace(&otherProgram_); }
    bool Held() const { return held_ && held_->Held(); }

    WindowFixture f;

private:
    CAudioControllerHid otherProgram_{f.platform, AMP_PATH};
    std::optional<ActionLock> held_;
};

// A point of the slider's groove halfway between its left end and the handle.
QPoint GrooveLeftOfHandle(const TrackBar& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.Position();
    option.orientation = slider.orientation();
    option.tickPosition = slider.tickPosition();
    const QRect groove = slider.style()->subControlRect(QStyle::CC_Slider, &option,
                                                        QStyle::SC_SliderGroove, &slider);
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option,
                                                        QStyle::SC_SliderHandle, &slider);
    return {(groove.left() + handle.left()) / 2, groove.center().y()};
}

// The dialog of a wait for the busy amplifier, while it shows.
ProgressDialog* ShownBusyDialog() {
    auto* dialog = qobject_cast<ProgressDialog*>(QApplication::activeModalWidget());
    return dialog != nullptr && dialog->Mode() == ProgressMode::Waiting ? dialog : nullptr;
}

// What the window did while it waited: a timer of its own kept ticking, the window was painted,
// and the waiting dialog showed (when, since this was made). `onShown` runs once the dialog has
// been on screen for a moment.
class WaitWatch : public QObject {
public:
    explicit WaitWatch(QWidget& window) : window_(window) {
        window_.installEventFilter(this);
        connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
        clock_.start();
        tick_.start(10);
    }

    int ticks = 0;
    int paints = 0;
    qint64 shownAfterMs = -1;
    std::function<void(ProgressDialog&)> onShown;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    void Tick() {
        // A repaint now and then: painting the whole window on every tick would slow the timer.
        if (ticks++ % 5 == 0) {
            window_.update();
        }
        ProgressDialog* dialog = ShownBusyDialog();
        if (dialog == nullptr || shownAfterMs >= 0) {
            return;
        }
        shownAfterMs = clock_.elapsed();
        QTimer::singleShot(100, dialog, [this, dialog] {
            if (onShown) {
                onShown(*dialog);
            }
        });
    }

    QWidget& window_;
    QTimer tick_;
    QElapsedTimer clock_;
};

}  // namespace

void MainWindowBusyAmplifier::waitEndsWithNothingSent_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("line");
    QTest::newRow("Cancel button") << "button" << CANCELLED_DELAY;
    QTest::newRow("Escape") << "escape" << CANCELLED_DELAY;
    QTest::newRow("lock wait over") << "deadline"
                                    << "Set Delay: GenericSetReport failed: The requested "
                                       "resource is in use. (170)";
}

// The wait ends by the user's Cancel or by the end of the lock wait: the write fails at its
// first step with one log line, nothing is sent, and the window painted and ran its timers all
// along. The dialog shows only after a moment, can be used from the keyboard, and goes with the
// wait.
void MainWindowBusyAmplifier::waitEndsWithNothingSent() {
    QFETCH(QString, how);
    QFETCH(QString, line);
    BusyAmplifier busy;
    WindowFixture& f = busy.f;
    if (how == QStringLiteral("deadline")) {
        f.Window().Session()->SetActionLockWait(900ms);
    }
    const int logBefore = static_cast<int>(f.LogLines().size());
    WaitWatch watch(f.Window());
    QString focused;
    QString name;
    int paintsWhileWaiting = -1;
    watch.onShown = [&](ProgressDialog& dialog) {
        paintsWhileWaiting = watch.paints;
        QWidget* focus = QApplication::focusWidget();
        auto* cancel = qobject_cast<QPushButton*>(focus);
        focused = cancel != nullptr ? cancel->text() : QString();
        name = dialog.accessibleName();
        if (how == QStringLiteral("button") && cancel != nullptr) {
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else if (how == QStringLiteral("escape")) {
            QTest::keyClick(focus, Qt::Key_Escape);
        }
    };
    const int paintsBefore = watch.paints;
    QElapsedTimer waited;
    waited.start();
    f.ClickSpinner(ctl::DelaySpinner, true);

    QCOMPARE(f.LogLines().mid(logBefore), QStringList{line});
    QVERIFY(f.Trace().isEmpty());
    QVERIFY2(watch.shownAfterMs >= BusyAmplifierWait::DIALOG_DELAY.count(),
             qPrintable(QString::number(watch.shownAfterMs)));
    QCOMPARE(focused, QStringLiteral("Cancel"));
    QVERIFY(!name.isEmpty());
    QVERIFY(ShownBusyDialog() == nullptr);
    QVERIFY(f.Window().findChildren<ProgressDialog*>().isEmpty());  // gone with the wait
    // Waiting on the window's thread without its event loop would leave the 10 ms timer at one
    // tick at most; a loaded machine slows it down, though not this far.
    QVERIFY2(
        watch.ticks >= 5,
        qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(watch.ticks).arg(waited.elapsed())));
    QVERIFY(paintsWhileWaiting > paintsBefore);
    QCOMPARE(f.prompter.waitCursorDepth, 0);

    // The spinner is back at the delay the amplifier holds: the next click is one step from it.
    busy.Release();
    f.ClickSpinner(ctl::DelaySpinner, true);
    QCOMPARE(f.Trace(), Lines({"set 80 00", "set 88 0001", "set 80 01", "set 88 0001"}));
    QCOMPARE(f.LogLines().last(), QStringLiteral("Set Delay successful"));
}

// Two clicks on a spinner: the first one's write waits, the second one's handler runs during
// that wait. Once the other program lets go (after a second), both land, in order, once each,
// and the amplifier holds what the spinner shows.
void MainWindowBusyAmplifier::changesMadeDuringTheWaitLandInOrderOnce() {
    BusyAmplifier busy;
    WindowFixture& f = busy.f;
    const int logBefore = static_cast<int>(f.LogLines().size());
    QString shownDuringTheWait;
    QStringList sentDuringTheWait;
    QTimer::singleShot(600, &f.Window(), [&] {
        shownDuringTheWait = f.EditText(ctl::DelayEdit);
        sentDuringTheWait = f.Trace();
    });
    QTimer::singleShot(1000, &f.Window(), [&busy] { busy.Release(); });
    UpDownSpinner* spinner = f.Window().Spinner(ctl::DelaySpinner);
    const QPoint up(spinner->width() / 2, 2);
    QElapsedTimer waited;
    waited.start();
    QTest::mouseClick(spinner, Qt::LeftButton, {}, up);
    QTest::mouseClick(spinner, Qt::LeftButton, {}, up);
    f.ProcessEvents();
    QTRY_COMPARE(f.LogLines().mid(logBefore),
                 Lines({"Set Delay successful", "Set Delay successful"}));

    QVERIFY(waited.elapsed() >= 1000);
    QCOMPARE(shownDuringTheWait, f.EditText(ctl::DelayEdit));  // the second click was taken
    QVERIFY(sentDuringTheWait.isEmpty());
    QCOMPARE(f.Trace(), Lines({"set 80 00", "set 88 0001", "set 80 01", "set 88 0001", "set 80 00",
                               "set 88 0002", "set 80 01", "set 88 0002"}));
    for (int output : {0, 1}) {
        QCOMPARE(int{f.amp.State().outputs[output].delay}, spinner->Position());
    }
    QVERIFY(ShownBusyDialog() == nullptr);
}

// A spinner click whose handler has not run yet, then Network Status, whose read finds the
// amplifier busy. The click's write, made during the read's wait, lands once the read has had
// its turn, while the dialog shows.
void MainWindowBusyAmplifier::changeMadeWhileADialogReadsLandsAfterTheRead() {
    BusyAmplifier busy;
    WindowFixture& f = busy.f;
    const int logBefore = static_cast<int>(f.LogLines().size());
    QTimer::singleShot(800, &f.Window(), [&busy] { busy.Release(); });
    // Closes the dialog once both lines are in (or, failing that, after a while).
    QStringList logWhileShown;
    QElapsedTimer shown;
    shown.start();
    QTimer closer;
    connect(&closer, &QTimer::timeout, &f.Window(), [&] {
        auto* dialog = qobject_cast<SecondaryDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr ||
            (f.LogLines().size() < logBefore + 2 && shown.elapsed() < 10'000)) {
            return;
        }
        logWhileShown = f.LogLines().mid(logBefore);
        dialog->done(QDialog::Accepted);
        closer.stop();
    });
    closer.start(20);
    UpDownSpinner* spinner = f.Window().Spinner(ctl::DelaySpinner);
    QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, 2));
    f.ClickButton(ctl::NetworkStatusButton);

    QCOMPARE(logWhileShown, Lines({"Get Network Status successful", "Set Delay successful"}));
    QCOMPARE(f.LogLines().mid(logBefore), logWhileShown);
    const QStringList trace = f.Trace();
    QCOMPARE(trace.mid(trace.size() - 4),
             Lines({"set 80 00", "set 88 0001", "set 80 01", "set 88 0001"}));
    QVERIFY(trace.size() > 4);  // the status read came first
}

void MainWindowBusyAmplifier::heldControlLetsGo_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("line");
    QTest::newRow("spinner arrow") << ctl::DelaySpinner << CANCELLED_DELAY;
    QTest::newRow("slider groove") << ctl::MasterVolumeSlider
                                   << "Set Master Volume: GenericSetReport failed: The operation "
                                      "was canceled by the user. (1223)";
}

// The user holds a spinner's arrow (or the slider's groove) down when the write of its first
// step finds the amplifier busy. The waiting dialog takes the window over and the control lets
// go, so it stops stepping: after Cancel nothing else is written.
void MainWindowBusyAmplifier::heldControlLetsGo() {
    QFETCH(int, control);
    QFETCH(QString, line);
    BusyAmplifier busy;
    WindowFixture& f = busy.f;
    const int logBefore = static_cast<int>(f.LogLines().size());
    QWidget* held = f.Window().Control(control);
    auto position = [&f, control] {
        return control == ctl::DelaySpinner ? f.Window().Spinner(control)->Position()
                                            : f.Window().Slider(control)->Position();
    };
    const int start = position();
    // The up arrow (one step up), or the groove well left of the handle (one page down).
    const bool spinner = control == ctl::DelaySpinner;
    const QPoint press =
        spinner ? QPoint(held->width() / 2, 2) : GrooveLeftOfHandle(*f.Window().Slider(control));
    WaitWatch watch(f.Window());
    // Long enough for the held control to repeat many times, had it not let go.
    watch.onShown = [](ProgressDialog& dialog) {
        QTimer::singleShot(800, &dialog, [&dialog] {
            QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
        });
    };
    QTest::mousePress(held, Qt::LeftButton, {}, press);
    f.ProcessEvents();
    QTest::mouseRelease(held, Qt::LeftButton, {}, press);
    f.ProcessEvents();

    QCOMPARE(f.LogLines().mid(logBefore), QStringList{line});
    // One step, whose write was given up: the control is back where the amplifier still is.
    QCOMPARE(position(), start);
    QVERIFY(f.Trace().isEmpty());
}

// What a value control shows: its position (or check) and the text beside it.
struct Shown {
    int value = 0;
    QString text;
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(TemplateDialog& d, int control) {
    if (TrackBar* slider = d.Slider(control)) {
        return {slider->Position(), d.Edit(ctl::EditOf(control))->text()};
    }
    if (UpDownSpinner* spinner = d.Spinner(control)) {
        return {spinner->Position(), d.Edit(ctl::EditOf(control))->text()};
    }
    if (QComboBox* list = d.DropDown(control)) {
        return {list->currentIndex(), list->currentText()};
    }
    return {d.Button(control)->isChecked() ? 1 : 0, {}};
}

// Cancels the waiting dialog by `how` (the button, Escape) once it shows; "deadline" lets the
// lock wait run out instead.
void GiveUpBy(WaitWatch& watch, const QString& how) {
    watch.onShown = [how](ProgressDialog& dialog) {
        if (how == QStringLiteral("button")) {
            QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
        } else if (how == QStringLiteral("escape")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    };
}

void MainWindowBusyAmplifier::givenUpWriteShowsWhatTheAmplifierHolds_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("label");
    QTest::newRow("master volume Page Up, Cancel")
        << "button" << ctl::MasterVolumeSlider << "Set Master Volume";
    QTest::newRow("master volume Page Up, Escape")
        << "escape" << ctl::MasterVolumeSlider << "Set Master Volume";
    QTest::newRow("delay, lock wait over") << "deadline" << ctl::DelaySpinner << "Set Delay";
    QTest::newRow("master mute, Cancel")
        << "button" << ctl::MasterMuteCheck << "Set Master Output Mute";
    QTest::newRow("2.1 output, Cancel")
        << "button" << ctl::TwoPointOneRadio << "Set Speaker Config 2.1";
}

// A change whose write is given up, or finds the amplifier busy to the end, sent nothing: the
// control, its value text and the rows that follow it show what the amplifier holds again. Once
// the other program lets go, the same change is written and shown.
void MainWindowBusyAmplifier::givenUpWriteShowsWhatTheAmplifierHolds() {
    QFETCH(QString, how);
    QFETCH(int, control);
    QFETCH(QString, label);
    BusyAmplifier busy;
    WindowFixture& f = busy.f;
    CDIDoruviDlg& w = f.Window();
    if (how == QStringLiteral("deadline")) {
        w.Session()->SetActionLockWait(900ms);
    }
    const Shown before = ShownBy(w, control);
    const bool subwooferRowBefore = w.Control(ctl::SubwooferLevelSpinner)->isEnabled();
    const int logBefore = static_cast<int>(f.LogLines().size());
    WaitWatch watch(w);
    GiveUpBy(watch, how);
    const auto change = [&] {
        if (control == ctl::MasterVolumeSlider) {
            f.PressSliderKey(control, Qt::Key_PageUp);
        } else if (control == ctl::DelaySpinner) {
            f.ClickSpinner(control, true);
        } else {
            f.ClickButton(control);
        }
    };

    change();

    QCOMPARE(f.LogLines().size(), logBefore + 1);
    QVERIFY2(f.LogLines().last().startsWith(label + QStringLiteral(": GenericSetReport failed")),
             qPrintable(f.LogLines().last()));
    QVERIFY(f.Trace().isEmpty());
    QCOMPARE(ShownBy(w, control), before);
    QCOMPARE(w.Control(ctl::SubwooferLevelSpinner)->isEnabled(), subwooferRowBefore);
    QCOMPARE(w.Button(ctl::StereoRadio)->isChecked(),
             !w.Button(ctl::TwoPointOneRadio)->isChecked());

    busy.Release();
    change();
    QCOMPARE(f.LogLines().last(), label + QStringLiteral(" successful"));
    QVERIFY(ShownBy(w, control) != before);
    QVERIFY(!f.Trace().isEmpty());
}

// Microphone Setup shares the main window's writes: its gain list, changed while another
// program holds the amplifier and given up, shows the gain the amplifier holds again.
void MainWindowBusyAmplifier::givenUpMicSetupWriteShowsWhatTheAmplifierHolds() {
    BusyAmplifier busy;
    WindowFixture& f = busy.f;
    busy.Release();  // Microphone Setup reads as it opens
    const std::uint8_t gainHeld = f.amp.State().micGain;
    Shown before;
    Shown after;
    QStringList log;
    const QStringList logBefore = f.LogLines();
    WaitWatch watch(f.Window());
    GiveUpBy(watch, QStringLiteral("button"));
    QVERIFY(RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        before = ShownBy(d, ctl::MicGainList);
        busy.Hold();
        f.ClearTrace();
        QComboBox* list = d.DropDown(ctl::MicGainList);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTRY_COMPARE(f.LogLines().size(), logBefore.size() + 2);  // the read, then the write
        after = ShownBy(d, ctl::MicGainList);
    }));

    QCOMPARE(f.LogLines().last(), QStringLiteral("Set Mic Gain: GenericSetReport failed: The "
                                                 "operation was canceled by the user. (1223)"));
    QVERIFY(f.Trace().isEmpty());
    QCOMPARE(after, before);
    QCOMPARE(f.amp.State().micGain, gainHeld);
}

// The title bar's close button while a write waits, before the dialog has come up: the window
// stays, and so does the session the write is waiting with.
void MainWindowBusyAmplifier::closingWhileWaitingKeepsTheSession() {
    BusyAmplifier busy;
    WindowFixture& f = busy.f;
    f.Window().Session()->SetActionLockWait(600ms);
    CAudioControllerHid* const session = f.Window().Session();
    QTimer::singleShot(50, &f.Window(), [&f] { f.Window().close(); });
    f.ClickSpinner(ctl::DelaySpinner, true);

    // The write's failure, and no question whether to save before closing.
    QCOMPARE(f.prompter.MessageTexts(),
             QStringList{QStringLiteral(
                 "Set Delay: GenericSetReport failed: The requested resource is in use. (170)")});
    QVERIFY(f.Window().isVisible());
    QCOMPARE(f.Window().Session(), session);
    QVERIFY(f.Window().Connected());
}

// The amplifier goes away while a write waits for it: the window takes the removal in only once
// the wait is over, so that the waiting write keeps the session it began with to the end.
void MainWindowBusyAmplifier::removalDuringTheWaitIsHandledAfterIt() {
    const testproc::TempDir folder;
    testproc::SimProcess simulator(folder.Path(), {"--name", "amp"});
    QVERIFY(!simulator.FirstLine().empty());
    qputenv("ZELL_SIM_DIR", folder.Path().c_str());
    qputenv("ZELL_DEVICE_BACKEND", "sim");
    const std::unique_ptr<HidPlatform> platform = CreateSystemHidPlatform();
    ScriptedPrompter prompter;
    const auto watch = [](CDIDoruviDlg& window) -> std::unique_ptr<QObject> {
        auto watcher = std::make_unique<DeviceWatcher>();
        QObject::connect(watcher.get(), &DeviceWatcher::deviceChanged, &window,
                         [&window](const DeviceEvent& event) { window.OnDeviceChange(event); });
        return watcher;
    };
    CDIDoruviDlg window(MainWindowServices{*platform, prompter, watch}, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With a device watcher the window connects once its search has answered.
    QVERIFY(QTest::qWaitFor([&window] { return window.Connected(); }, 5000));
    CAudioControllerHid otherProgram(*platform, simulator.FirstLine());
    std::optional<ActionLock> held(&otherProgram);
    QVERIFY(held->Held());
    CAudioControllerHid* const session = window.Session();
    session->SetActionLockWait(1500ms);
    bool keptDuringTheWait = false;
    QTimer::singleShot(200, &window, [&simulator] { simulator.Signal(SIGTERM); });
    QTimer::singleShot(1000, &window, [&] {
        keptDuringTheWait = window.Connected() && window.Session() == session;
    });
    UpDownSpinner* spinner = window.Spinner(ctl::DelaySpinner);
    QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, 2));
    QCoreApplication::processEvents();

    QVERIFY(keptDuringTheWait);
    QCOMPARE(prompter.MessageTexts(),
             QStringList{QStringLiteral(
                 "Set Delay: GenericSetReport failed: The requested resource is in use. (170)")});
    QTRY_VERIFY(!window.Connected());
    QVERIFY(window.Session() == nullptr);
}

// The reads of a new connection are one action under the amplifier's lock: while another
// program holds it, not even the firmware is asked for, so none of them can land between that
// program's selector write and the report it selects for.
void MainWindowBusyAmplifier::connectionReadsWaitForTheLock() {
    WindowFixture f;
    f.Unplug();
    f.platform.Plug(f.amp, AMP_PATH);
    CAudioControllerHid otherProgram(f.platform, AMP_PATH);
    std::optional<ActionLock> held(&otherProgram);
    QVERIFY(held->Held());
    f.ClearTrace();
    QStringList traceAtRelease{QStringLiteral("not released")};
    QTimer::singleShot(400, &f.Window(), [&] {
        traceAtRelease = f.Trace();
        held.reset();
    });

    f.Window().OnDeviceChange(DeviceEvent{DeviceEvent::Arrival, AMP_PATH});

    QCOMPARE(traceAtRelease, QStringList());
    QVERIFY(f.Window().Connected());
    QCOMPARE(f.Window().windowTitle(),
             QStringLiteral("Velmora Audio Configuration 1.00.0000 (Firmware 1.05)"));
    QCOMPARE(f.Trace().first(), QStringLiteral("get 1 0105"));
}

}  // namespace zell::test

QTEST_MAIN(zell::test::MainWindowBusyAmplifier)
#include "tst_mainwindow_busy_amplifier.moc"
