// SPDX-License-Identifier: GPL-3.0-or-later
// The windows without a mouse: Tab reaches every enabled control in reading order and nothing
// else, and the help line follows the keyboard as it follows the pointer.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "DialogDriver.h"
#include "res/ControlIds.h"
#include "ui/controls/TrackBar.h"
#include "ui/help/HoverHelpTexts.h"

namespace zell::test {
using Setup = std::function<void(sim::AmpState&)>;
}  // namespace zell::test
Q_DECLARE_METATYPE(zell::test::Setup)
Q_DECLARE_METATYPE(zell::sim::AmpVariant)

namespace zell::test {

class Keyboard : public QObject {
    Q_OBJECT

private slots:
    void tabFollowsTheReadingOrder_data();
    void tabFollowsTheReadingOrder();
    void tabInTheSecondaryDialogs_data();
    void tabInTheSecondaryDialogs();
    void helpLineFollowsTheKeyboard();
    void unplugMovesTheFocusOnce();
};

namespace {

using ctl::EditOf;
using ctl::SpeakerEq;

// The controls Tab visits from the focused one until it comes back to it, as template ids
// (an address field's octets as the field's).
QList<int> TabStops(TemplateDialog& d) {
    QList<int> stops;
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < 200; ++i) {
        int id = -1;
        for (const QWidget* w = QApplication::focusWidget(); w != nullptr && id == -1;
             w = w->parentWidget()) {
            id = d.IdOf(w).value_or(-1);
        }
        stops << id;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        DialogDriver::Settle();
        if (QApplication::focusWidget() == start) {
            break;
        }
    }
    return stops;
}

// A band row's stops: the type list, then the edits; a shelf's Q is read-only.
QList<int> Band(int band, bool shelf, ctl::EqFamily family = ctl::EqFamily::Speaker) {
    const ctl::EqRowIds& row = ctl::EqRow(family, band);
    if (shelf) {
        return {row.type, EditOf(row.frequency), EditOf(row.gain)};
    }
    return {row.type, EditOf(row.frequency), EditOf(row.q), EditOf(row.gain)};
}

QList<int> Input(int slider, int mute) {
    return {slider, EditOf(slider), mute};
}

QList<int> Join(std::initializer_list<QList<int>> parts) {
    QList<int> all;
    for (const QList<int>& part : parts) {
        all << part;
    }
    return all;
}

}  // namespace

void Keyboard::tabFollowsTheReadingOrder_data() {
    QTest::addColumn<sim::AmpVariant>("variant");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QList<int>>("stops");
    const QList<int> master{ctl::MasterVolumeSlider, ctl::MasterVolumeEdit, ctl::MasterMuteCheck};
    const QList<int> files{ctl::LoadFromFileButton, ctl::SaveToFileButton, ctl::FactoryResetButton};
    // Column by column, each top to bottom and row by row; a radio group is one stop.
    QTest::newRow("as delivered") << sim::AmpVariant{} << Setup([](sim::AmpState&) {})
                                  << Join({master,
                                           Band(1, true),
                                           Band(2, false),
                                           Band(3, false),
                                           Band(4, false),
                                           Band(5, true),
                                           {ctl::NetworkSetupButton, ctl::NetworkStatusButton},
                                           Input(ctl::Input12Slider, ctl::Input12MuteCheck),
                                           Input(ctl::AnalogSlider, ctl::AnalogMuteCheck),
                                           Input(ctl::DigitalSlider, ctl::DigitalMuteCheck),
                                           Input(ctl::UsbSlider, ctl::UsbMuteCheck),
                                           Input(ctl::DanteSlider, ctl::DanteMuteCheck),
                                           {ctl::MicSetupButton, ctl::DelayEdit, ctl::StereoRadio},
                                           files});
    // Without the network option and the USB input their rows are disabled and passed by; in
    // 2.1 the subwoofer level follows its radio button; band 2 as a shelf has no Q to type.
    sim::AmpVariant plain;
    plain.productId = 0x10C1;
    plain.networkOption = false;
    QTest::newRow("smaller model, 2.1") << plain << Setup([](sim::AmpState& s) {
        s.speakerConfig = 1;
        s.outputs[0].speakerEq[1].type = 2;
    })
                                        << Join({master,
                                                 Band(1, true),
                                                 Band(2, true),
                                                 Band(3, false),
                                                 Band(4, false),
                                                 Band(5, true),
                                                 Input(ctl::Input12Slider, ctl::Input12MuteCheck),
                                                 Input(ctl::AnalogSlider, ctl::AnalogMuteCheck),
                                                 Input(ctl::DigitalSlider, ctl::DigitalMuteCheck),
                                                 {ctl::MicSetupButton, ctl::DelayEdit,
                                                  ctl::TwoPointOneRadio, ctl::SubwooferLevelEdit},
                                                 files});
}

void Keyboard::tabFollowsTheReadingOrder() {
    QFETCH(sim::AmpVariant, variant);
    QFETCH(Setup, setup);
    QFETCH(QList<int>, stops);
    WindowFixture f(variant, false, /*plugged=*/false);
    setup(f.amp.State());
    f.Plug();
    f.Window().Slider(ctl::MasterVolumeSlider)->setFocus();
    QCOMPARE(TabStops(f.Window()), stops);
}

// The amplifier goes while the focus is in a band's frequency edit: the focus moves on to a
// control that stays enabled in a few steps, not through every control being disabled (each
// step is a burst of events for a screen reader), and nothing is written.
void Keyboard::unplugMovesTheFocusOnce() {
    WindowFixture f;
    f.Window().show();
    QVERIFY(QTest::qWaitForWindowActive(&f.Window()));
    f.Window().Edit(EditOf(SpeakerEq(1).frequency))->setFocus();
    QTRY_VERIFY(f.Window().Edit(EditOf(SpeakerEq(1).frequency))->hasFocus());
    int moves = 0;
    // Counted only while this test runs: the focus moves again as the window goes.
    const QObject counting;
    connect(qApp, &QApplication::focusChanged, &counting, [&moves] { ++moves; });
    f.ClearTrace();
    f.Unplug();
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    QVERIFY(focused->isEnabled());
    QVERIFY2(moves <= 3, qPrintable(QString::number(moves)));
    QVERIFY(f.Trace().isEmpty());
}

void Keyboard::tabInTheSecondaryDialogs_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("stops");
    const auto band = [](int n, bool shelf) { return Band(n, shelf, ctl::EqFamily::Microphone); };
    QTest::newRow("Microphone Setup")
        << int(ctl::MicSetupButton)
        << Join({band(1, true),
                 band(2, false),
                 band(3, false),
                 band(4, false),
                 band(5, true),
                 {ctl::MicGainList, ctl::MicMuteCheck, ctl::MicHpfEdit, ctl::MicMinHpfEdit,
                  ctl::MicEqResponseButton, ctl::MicOkButton}});
    // Static addressing is off: the address fields are disabled.
    QTest::newRow("Network Setup")
        << int(ctl::NetworkSetupButton)
        << QList<int>{ctl::TelnetPortList, ctl::UseStaticIpCheck, res::IDOK, res::IDCANCEL};
    // The read-only fields are read, not typed into: OK is the only stop.
    QTest::newRow("Network Status") << int(ctl::NetworkStatusButton) << QList<int>{res::IDOK};
}

void Keyboard::tabInTheSecondaryDialogs() {
    QFETCH(int, button);
    QFETCH(QList<int>, stops);
    WindowFixture f({}, /*factoryMode=*/true);
    QVERIFY(RunInsideDialog(f, button, [&](SecondaryDialog& d) {
        d.Control(stops.first())->setFocus();
        DialogDriver::Settle();
        QCOMPARE(TabStops(d), stops);
    }));
}

void Keyboard::helpLineFollowsTheKeyboard() {
    WindowFixture f;
    CDIDoruviDlg& w = f.Window();
    const auto line = [&w] { return w.Label(ctl::HelpLine)->text(); };
    w.Edit(ctl::DelayEdit)->setFocus();
    f.ProcessEvents();
    QCOMPARE(line(), HoverHelpText(102, ctl::DelayEdit, false));
    QTest::keyClick(w.Edit(ctl::DelayEdit), Qt::Key_Tab);
    f.ProcessEvents();
    QCOMPARE(line(), HoverHelpText(102, ctl::StereoRadio, false));
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    f.ProcessEvents();
    QCOMPARE(line(),
             QStringLiteral("Loads entire amplifier configuration from a file on your computer."));
}

}  // namespace zell::test

QTEST_MAIN(zell::test::Keyboard)
#include "tst_keyboard.moc"
