// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered band handles of the EQ response view: dragged, stepped with the keys or the
// wheel, each move goes to the amplifier exactly as the same move of the band's controls.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>
#include <array>

#include "WindowFixture.h"
#include "res/ControlIds.h"
#include "ui/access/SpokenSliderRole.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/eqview/EqBandHandle.h"
#include "ui/eqview/EqReadout.h"
#include "ui/eqview/EqResponsePlot.h"
#include "ui/eqview/EqResponseWindow.h"

namespace zell::test {
// Band 3's spinner positions (frequency, Q, gain) that the handle's way reached, for a way by
// the controls that must reach the same.
using Reached = std::array<int, 3>;
using FixtureAction = std::function<void(WindowFixture&, EqResponseWindow&, const Reached&)>;
}  // namespace zell::test
Q_DECLARE_METATYPE(zell::test::FixtureAction)

namespace zell::test {

class EqHandles : public QObject {
    Q_OBJECT

private slots:
    void handleSitsAtItsBand();
    void handleMovesWriteAsTheControlsDo_data();
    void handleMovesWriteAsTheControlsDo();
    void keysStayWithinTheBandsRangesAndSteps_data();
    void keysStayWithinTheBandsRangesAndSteps();
    void handleAndReadoutSpeak();
    void aQuickDragEndsWhereThePointerLetGo();
    void aDiagonalMoveIsPaintedOnceWithBothChanges();
    void whatChangesDuringADragWithoutAMoveIsDrawnToo();
};

namespace {

EqResponseWindow& OpenView(WindowFixture& f) {
    QAction* open = nullptr;
    for (QAction* menu : f.Window().findChild<QMenuBar*>()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == QStringLiteral("EQ &Response")) {
                open = item;
            }
        }
    }
    // A fixture that returns a reference cannot fail the test; stopping it names the fault.
    if (open == nullptr) {
        qFatal("the window has no EQ Response item");
    }
    open->trigger();
    f.ProcessEvents();
    auto* view = f.Window().findChild<EqResponseWindow*>();
    if (view == nullptr) {
        qFatal("EQ Response opens no view");
    }
    view->Plot().resize(700, 400);
    // The main window has the keyboard back, as after a click into it.
    QApplication::setActiveWindow(&f.Window());
    f.ProcessEvents();
    return *view;
}

EqBandHandle& Handle(EqResponseWindow& view, int band) {
    return *view.Plot().Handles().at(static_cast<std::size_t>(band - 1));
}

QPoint Centre(EqBandHandle& handle) {
    return handle.rect().center();
}

// Takes a handle where its band is drawn and drags it to where `frequency` and `gainDb` are.
void DragTo(EqResponseWindow& view, int band, double frequency, double gainDb) {
    EqBandHandle& handle = Handle(view, band);
    const QPointF spot = handle.Spot();
    const QPoint by(qRound(view.Plot().XForFrequency(frequency) - spot.x()),
                    qRound(view.Plot().YForGain(gainDb) - spot.y()));
    const QPoint from = handle.mapFromParent(spot.toPoint());
    QTest::mousePress(&handle, Qt::LeftButton, {}, from);
    QTest::mouseMove(&handle, from + by);
    QTest::mouseRelease(&handle, Qt::LeftButton, {}, from + by);
}

void Wheel(EqBandHandle& handle, int notches) {
    QWheelEvent event(QPointF(Centre(handle)), handle.mapToGlobal(QPointF(Centre(handle))),
                      QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&handle, &event);
}

void Key(EqBandHandle& handle, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&handle, key, modifiers);
}

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

struct BandPositions {
    int frequency;
    int q;
    int gain;
};

BandPositions Positions(WindowFixture& f, int band) {
    const ctl::EqRowIds& row = ctl::SpeakerEq(band);
    return {f.Window().Spinner(row.frequency)->Position(), f.Window().Spinner(row.q)->Position(),
            f.Window().Spinner(row.gain)->Position()};
}

}  // namespace

void EqHandles::handleSitsAtItsBand() {
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    EqResponsePlot& plot = view.Plot();
    QCOMPARE(plot.Handles().size(), std::size_t(ctl::EQ_BAND_COUNT));
    const auto centreOf = [&](int band) { return QRectF(Handle(view, band).geometry()).center(); };
    QVERIFY(qAbs(centreOf(2).x() - plot.XForFrequency(299.0)) <= 1.0);
    QVERIFY(qAbs(centreOf(2).y() - plot.YForGain(0.0)) <= 1.0);
    f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(2).gain), QStringLiteral("+6"));
    QVERIFY(qAbs(centreOf(2).y() - plot.YForGain(6.0)) <= 1.0);
    // A notch sits on its frequency at 0 dB, whatever its gain; the curve goes to its depth.
    f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(4).gain), QStringLiteral("-6"));
    f.ChooseListEntry(ctl::SpeakerEq(4).type, 3);
    QVERIFY(qAbs(centreOf(4).x() - plot.XForFrequency(2675.0)) <= 1.0);
    QVERIFY(qAbs(centreOf(4).y() - plot.YForGain(0.0)) <= 1.0);
    // No amplifier, no curve and no handles to drag.
    f.Unplug();
    f.ProcessEvents();
    QVERIFY(!Handle(view, 1).isVisible());
}

// Each row makes one move with a handle and the same move with the band's controls, in two
// windows against two simulated amplifiers: the wire and the log must not tell them apart.
void EqHandles::handleMovesWriteAsTheControlsDo_data() {
    QTest::addColumn<FixtureAction>("byHandle");
    QTest::addColumn<FixtureAction>("byControls");
    const auto click = [](int spinner, bool up) {
        return FixtureAction([=](WindowFixture& f, EqResponseWindow&, const Reached&) {
            f.ClickSpinner(spinner, up);
        });
    };
    const ctl::EqRowIds& band2 = ctl::SpeakerEq(2);
    QTest::newRow("drag up half a dB")
        << FixtureAction([](WindowFixture&, EqResponseWindow& v, const Reached&) {
               DragTo(v, 2, 299.0, 0.5);
           })
        << click(band2.gain, true);
    QTest::newRow("drag to 1 kHz, +6 dB") << FixtureAction([](WindowFixture&, EqResponseWindow& v,
                                                              const Reached&) {
        DragTo(v, 3, 1000.0, 6.0);
    }) << FixtureAction([](WindowFixture& f, EqResponseWindow&, const Reached& reached) {
        QVERIFY(qAbs(reached[0] - 1000) <= 15);
        QCOMPARE(reached[2], 12);
        f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(3).frequency), QString::number(reached[0]));
        f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(3).gain), QStringLiteral("+6"));
    });
    QTest::newRow("Down key") << FixtureAction([](WindowFixture&, EqResponseWindow& v,
                                                  const Reached&) {
        Key(Handle(v, 2), Qt::Key_Down);
    }) << click(band2.gain, false);
    QTest::newRow("Shift+Up") << FixtureAction([](WindowFixture&, EqResponseWindow& v,
                                                  const Reached&) {
        Key(Handle(v, 2), Qt::Key_Up, Qt::ShiftModifier);
    }) << click(band2.q, true);
    QTest::newRow("wheel one notch down")
        << FixtureAction(
               [](WindowFixture&, EqResponseWindow& v, const Reached&) { Wheel(Handle(v, 2), -1); })
        << click(band2.q, false);
    QTest::newRow("Right key") << FixtureAction([](WindowFixture&, EqResponseWindow& v,
                                                   const Reached&) {
        Key(Handle(v, 2), Qt::Key_Right);
    }) << FixtureAction([](WindowFixture& f, EqResponseWindow&, const Reached&) {
        f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(2).frequency), QStringLiteral("303"));
    });
}

void EqHandles::handleMovesWriteAsTheControlsDo() {
    QFETCH(FixtureAction, byHandle);
    QFETCH(FixtureAction, byControls);
    QStringList traces[2];
    QStringList logs[2];
    BandPositions after[2][2]{};
    for (int way = 0; way < 2; ++way) {
        WindowFixture f;
        EqResponseWindow& view = OpenView(f);
        f.ClearTrace();
        const qsizetype logBefore = f.LogLines().size();
        const Reached reached{after[0][1].frequency, after[0][1].q, after[0][1].gain};
        (way == 0 ? byHandle : byControls)(f, view, reached);
        f.ProcessEvents();
        traces[way] = f.Trace();
        logs[way] = f.LogLines().mid(logBefore);
        after[way][0] = Positions(f, 2);
        after[way][1] = Positions(f, 3);
        if (way == 0) {
            // The view follows its own move: the handle is where the controls now say.
            const EqBandRecord shown2 = Handle(view, 2).Band();
            QCOMPARE(int(shown2.frequency), after[0][0].frequency);
            QCOMPARE(int(shown2.gain), after[0][0].gain);
        }
    }
    QVERIFY(!traces[0].isEmpty());
    QCOMPARE(traces[0], traces[1]);
    QCOMPARE(logs[0], logs[1]);
    for (int band = 0; band < 2; ++band) {
        QCOMPARE(after[0][band].frequency, after[1][band].frequency);
        QCOMPARE(after[0][band].q, after[1][band].q);
        QCOMPARE(after[0][band].gain, after[1][band].gain);
    }
}

void EqHandles::keysStayWithinTheBandsRangesAndSteps_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("q");
    QTest::addColumn<int>("gain");
    // Band 2 starts as a Peak/Dip at 299 Hz, Q 1.0, 0 dB; band 1 as a Low Shelf at 100 Hz.
    QTest::newRow("one step right") << 2 << int(Qt::Key_Right) << false << 1 << 303 << 10 << 0;
    QTest::newRow("one step left") << 2 << int(Qt::Key_Left) << false << 1 << 295 << 10 << 0;
    QTest::newRow("left to the end") << 2 << int(Qt::Key_Left) << false << 400 << 20 << 10 << 0;
    QTest::newRow("right to the end")
        << 2 << int(Qt::Key_Right) << false << 400 << 20000 << 10 << 0;
    QTest::newRow("gain up to +12 dB") << 2 << int(Qt::Key_Up) << false << 60 << 299 << 10 << 24;
    QTest::newRow("gain down to -12 dB")
        << 2 << int(Qt::Key_Down) << false << 60 << 299 << 10 << -24;
    QTest::newRow("Q up to 10.0") << 2 << int(Qt::Key_Up) << true << 120 << 299 << 100 << 0;
    QTest::newRow("Q down to 0.1") << 2 << int(Qt::Key_Down) << true << 20 << 299 << 1 << 0;
    // A shelf's Q is fixed by its type: its control takes no change.
    QTest::newRow("shelf keeps its Q") << 1 << int(Qt::Key_Up) << true << 3 << 100 << 7 << 0;
}

void EqHandles::keysStayWithinTheBandsRangesAndSteps() {
    QFETCH(int, band);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, presses);
    QFETCH(int, frequency);
    QFETCH(int, q);
    QFETCH(int, gain);
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    for (int i = 0; i < presses; ++i) {
        Key(Handle(view, band), static_cast<Qt::Key>(key),
            shift ? Qt::ShiftModifier : Qt::NoModifier);
        f.ProcessEvents();
    }
    const BandPositions now = Positions(f, band);
    QCOMPARE(now.frequency, frequency);
    QCOMPARE(now.q, q);
    QCOMPARE(now.gain, gain);
    QCOMPARE(int(Handle(view, band).Band().frequency), frequency);
}

void EqHandles::handleAndReadoutSpeak() {
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(2).frequency), QStringLiteral("1000"));
    f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(2).gain), QStringLiteral("+6"));
    QAccessibleInterface* handle = QAccessible::queryAccessibleInterface(&Handle(view, 2));
    QCOMPARE(handle->role(), SPOKEN_SLIDER_ROLE);  // spoken with its units, as the window's sliders
    QCOMPARE(
        handle->text(QAccessible::Name) + QStringLiteral(", ") + handle->text(QAccessible::Value),
        QStringLiteral("Band 2, Peak/Dip, 1.00 kHz, Q 1.0, +6.0 dB"));
    QCOMPARE(handle->textInterface()->text(0, -1), QStringLiteral("1.00 kHz, Q 1.0, +6.0 dB"));
    QCOMPARE(handle->valueInterface()->currentValue().toInt(), 1000);
    // The handles follow the plot in the focus chain.
    QApplication::setActiveWindow(&view);
    view.Plot().setFocus();
    QTRY_VERIFY(view.Plot().hasFocus());
    QTest::keyClick(&view.Plot(), Qt::Key_Tab);
    QTRY_VERIFY(Handle(view, 1).hasFocus());

    // The readout is a slider whose value is the level at the cursor, read from its text.
    QTest::mouseMove(&view.Plot(), QPoint(qRound(view.Plot().XForFrequency(1000.0)),
                                          qRound(view.Plot().PlotArea().center().y())));
    QAccessibleInterface* readout = QAccessible::queryAccessibleInterface(&view.Readout());
    QCOMPARE(readout->role(), SPOKEN_SLIDER_ROLE);
    QVERIFY2(QRegularExpression(QStringLiteral("^(1000 Hz|1.00 kHz), \\+6.0 dB$"))
                 .match(readout->text(QAccessible::Value))
                 .hasMatch(),
             qPrintable(readout->text(QAccessible::Value)));
    QCOMPARE(readout->valueInterface()->currentValue().toDouble(), *view.Plot().CursorFrequency());

    // A notch says no gain: it has none.
    f.ChooseListEntry(ctl::SpeakerEq(4).type, 3);
    QCOMPARE(QAccessible::queryAccessibleInterface(&Handle(view, 4))->text(QAccessible::Value),
             QStringLiteral("2.67 kHz, Q 1.0"));
}

// A pointer reports faster than the screen shows; the handle moves the band once a frame, but
// the band ends where the user let go.
void EqHandles::aQuickDragEndsWhereThePointerLetGo() {
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    EqBandHandle& handle = Handle(view, 3);
    const QPointF spot = handle.Spot();
    const QPoint from = handle.mapFromParent(spot.toPoint());
    // In the gain control's half dB.
    const int expected = qRound(view.Plot().GainAtY(spot.y() - 40.0) * 2.0);
    f.ClearTrace();
    QTest::mousePress(&handle, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(&handle, from + QPoint(0, -4 * step));  // all within one frame
    }
    QTest::mouseRelease(&handle, Qt::LeftButton, {}, from + QPoint(0, -40));
    f.ProcessEvents();
    QCOMPARE(Positions(f, 3).gain, expected);
    QCOMPARE(Positions(f, 3).frequency, 894);
    // The first move and the last, not the ten: one band write each (four exchanges, as a
    // spinner click makes).
    QCOMPARE(f.Trace().size(), 8);
}

// A diagonal move changes the frequency and then the gain, each written on its own: the curves
// and the handle show both in one paint, never the frequency alone in between.
void EqHandles::aDiagonalMoveIsPaintedOnceWithBothChanges() {
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    EqBandHandle& handle = Handle(view, 3);
    const QPoint from = handle.mapFromParent(handle.Spot().toPoint());
    const BandPositions before = Positions(f, 3);
    QTest::mousePress(&handle, Qt::LeftButton, {}, from);
    QTest::qWait(50);  // the press's own paints (the handle takes the focus) are over
    PaintCounter counter;
    view.Plot().installEventFilter(&counter);
    f.ClearTrace();
    QTest::mouseMove(&handle, from + QPoint(60, -40));
    QTRY_COMPARE(f.Trace().size(), 8);  // both writes made, four exchanges each
    QTest::qWait(50);                   // and every paint they asked for made
    QCOMPARE(counter.paints, 1);
    const BandPositions after = Positions(f, 3);
    QVERIFY(after.frequency > before.frequency);
    QVERIFY(after.gain > before.gain);
    QCOMPARE(int(handle.Band().frequency), after.frequency);
    QCOMPARE(int(handle.Band().gain), after.gain);
    QTest::mouseRelease(&handle, Qt::LeftButton, {}, from + QPoint(60, -40));
}

// While a handle is held the view draws when a move is made; the amplifier unplugged meanwhile
// is drawn all the same.
void EqHandles::whatChangesDuringADragWithoutAMoveIsDrawnToo() {
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    EqBandHandle& handle = Handle(view, 3);
    QTest::mousePress(&handle, Qt::LeftButton, {}, handle.mapFromParent(handle.Spot().toPoint()));
    QVERIFY(view.Plot().Dragging());
    f.Unplug();
    QTRY_VERIFY(!view.Plot().Message().isEmpty());
    QVERIFY(view.Plot().Curves().empty());
}

}  // namespace zell::test

QTEST_MAIN(zell::test::EqHandles)
#include "tst_eqhandles.moc"
