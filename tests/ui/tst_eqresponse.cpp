// SPDX-License-Identifier: GPL-3.0-or-later
// The EQ response view: opened from the main window and from Microphone Setup, it draws the
// equaliser from the controls as they are now and follows every change of them.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include "DialogDriver.h"
#include "res/ControlIds.h"
#include "ui/eqview/EqBandControls.h"
#include "ui/eqview/EqPlotColours.h"
#include "ui/eqview/EqResponsePlot.h"
#include "ui/eqview/EqResponseWindow.h"
#include "ui/eqview/EqViewPlacement.h"

namespace zell::test {
using ViewAction = std::function<void(WindowFixture&)>;
}  // namespace zell::test
// Declared at global scope because the macro specialises a Qt template, which is why the namespace
// is closed above and opened again below. The metatype lets a std::function travel through a test
// table, so the declaration has to come before the first addColumn or QFETCH that names
// ViewAction.
Q_DECLARE_METATYPE(zell::test::ViewAction)

namespace zell::test {

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot it is named after. Each test builds its own WindowFixture, opens the view through OpenView,
// changes a control or the fixture's amplifier, then reads the result from the plot's curves,
// readout or message. The fixture carries nothing over to the next test; the application palette
// would, so the contrast test puts it back.
class EqResponse : public QObject {
    Q_OBJECT

private slots:
    void createdOnlyWhenOpened();
    void bandTwoPlusSixChangesTheCurveAtItsFrequency();
    void followsEveryChangeOfTheControls_data();
    void followsEveryChangeOfTheControls();
    void disconnectedSaysSoAndDrawsNothing();
    void hoverAndKeyboardGiveTheReadout();
    void microphoneViewFollowsTheMicrophoneEqualiser();
    void factoryBuildAddsTheFactoryEqualiserAndTheCrossover();
    void curvesStandOutFromTheBackground_data();
    void curvesStandOutFromTheBackground();
    void viewGoesBesideItsWindow_data();
    void viewGoesBesideItsWindow();
    void viewLeavesTheBandRowsInSight();
};

namespace {

// Searches one level deep, through the items directly inside the menus of the menu bar. The text
// is compared with its mnemonic ampersand, so moving the shortcut letter makes this return null.
QAction* ResponseAction(CDIDoruviDlg& window) {
    for (QAction* action : window.findChild<QMenuBar*>()->actions()) {
        // A menu bar entry without a menu contributes an empty list, so the inner loop passes over
        // it instead of dereferencing null.
        for (QAction* item :
             action->menu() != nullptr ? action->menu()->actions() : QList<QAction*>()) {
            if (item->text() == QStringLiteral("EQ &Response")) {
                return item;
            }
        }
    }
    return nullptr;
}

// Opens the view, then gives the main window back the keyboard, as a click into it would.
EqResponseWindow* OpenView(WindowFixture& f) {
    // The action has to exist here, as its pointer is used unchecked; createdOnlyWhenOpened tests
    // for it before it calls this.
    ResponseAction(f.Window())->trigger();
    f.ProcessEvents();
    QApplication::setActiveWindow(&f.Window());
    f.ProcessEvents();
    return f.Window().findChild<EqResponseWindow*>();
}

// The result points into the plot's own list of curves and is null when no curve has that name.
// Tests look the name up again after changing a control, since a redraw may replace the list.
const PlotCurve* Named(const EqResponseWindow& view, const QString& name) {
    for (const PlotCurve& curve : view.Plot().Curves()) {
        if (curve.name == name) {
            return &curve;
        }
    }
    return nullptr;
}

// The drawn curve at the response point nearest to `frequency`, and the exact value there.
double DrawnAt(const PlotCurve& curve, double frequency) {
    // Distance is measured as a ratio, to suit a logarithmic frequency axis: 500 Hz and 2000 Hz
    // are equally far from 1000 Hz, while plain subtraction would call 500 Hz nearer. The curve
    // needs at least one point, because the iterator is dereferenced below, and the frequencies
    // must be above zero for the logarithm.
    const auto nearest = std::min_element(curve.points.begin(), curve.points.end(),
                                          [frequency](const auto& a, const auto& b) {
                                              return std::abs(std::log(a.frequency / frequency)) <
                                                     std::abs(std::log(b.frequency / frequency));
                                          });
    return nearest->gainDb;
}

// Evaluates the curve's function at the exact frequency, whereas DrawnAt takes the nearest plotted
// point. A missing curve gives NaN, for which each range or tolerance check is false, so the test
// fails with a message instead of crashing on a null pointer.
double SpeakerGainAt(const EqResponseWindow& view, double frequency) {
    const PlotCurve* curve = Named(view, QStringLiteral("Speaker EQ"));
    return curve != nullptr ? curve->gainAt(frequency) : qQNaN();
}

// Allows for floating-point rounding only. It suits a band read at its own frequency, where the
// response should equal the set gain; looser limits are used for plotted points and for shelves
// read far from their corner.
constexpr double EXACT = 1e-9;

}  // namespace

void EqResponse::createdOnlyWhenOpened() {
    WindowFixture f;
    // The view must not be built along with the main window, so this lookup has to come before the
    // first OpenView.
    QVERIFY(f.Window().findChild<EqResponseWindow*>() == nullptr);
    QVERIFY(ResponseAction(f.Window()) != nullptr);
    EqResponseWindow* view = OpenView(f);
    if (view == nullptr) {
        QFAIL("the view does not open");
    }
    QVERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), QStringLiteral("EQ Response"));
    // Opening it again brings the same view forward; a closed one is gone.
    QCOMPARE(OpenView(f), view);
    // Escape closes the view and the pointer must not be used after this. The next check polls
    // while events run, because the object may be destroyed only once control returns to the event
    // loop.
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(f.Window().findChild<EqResponseWindow*>() == nullptr);
    // Closing must not leave the menu item dead: a further trigger has to produce a view again.
    QVERIFY(OpenView(f) != nullptr);
}

void EqResponse::bandTwoPlusSixChangesTheCurveAtItsFrequency() {
    WindowFixture f;
    EqResponseWindow* view = OpenView(f);
    // With the fixture's starting values the equaliser is flat, so the 6 dB found later comes from
    // the typed gain alone.
    QCOMPARE(SpeakerGainAt(*view, 299.0), 0.0);
    // Drops the exchanges made so far, leaving only what the typed gain causes in the comparison
    // below.
    f.ClearTrace();
    f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(2).gain), QStringLiteral("+6"));
    // One edit goes to both speaker outputs, each selected by report 80 before its band is
    // written. The payload holds type, gain, Q and frequency: 01, then 0c = 12 half-decibel steps
    // = +6 dB, 0a = Q 1.0, and 012b = 299 Hz.
    QCOMPARE(f.Trace(),
             Lines({"set 80 00", "set 84 010c0a012b", "set 80 01", "set 84 010c0a012b"}));
    QVERIFY(qAbs(SpeakerGainAt(*view, 299.0) - 6.0) < EXACT);
    const PlotCurve* curve = Named(*view, QStringLiteral("Speaker EQ"));
    QVERIFY(qAbs(DrawnAt(*curve, 299.0) - 6.0) < 0.02);
    // Far above the band the bell has died away, which shows that the whole curve was not simply
    // raised by 6 dB.
    QVERIFY(qAbs(DrawnAt(*curve, 20000.0)) < 0.05);
    // Each band is drawn too, named in the legend after its handle but not read out.
    QCOMPARE(view->Plot().Curves().size(), std::size_t(6));
    // The list counts from 0 and the names from 1, so band 2 sits at index 1.
    QCOMPARE(view->Plot().Curves()[1].name, QStringLiteral("Band 2"));
    QVERIFY(!view->Plot().Curves()[1].readOut);
    QVERIFY(!view->Plot().ReadoutAt(299.0).contains(QStringLiteral("Band")));
    // With the other four bands flat, band 2's own curve and the sum have the same height here.
    QVERIFY(qAbs(DrawnAt(view->Plot().Curves()[1], 299.0) - 6.0) < 0.02);
}

// Each row makes one change, then gives the frequency to read and the inclusive limits for the
// gain there. An exact expectation is written as a value plus and minus EXACT.
void EqResponse::followsEveryChangeOfTheControls_data() {
    QTest::addColumn<ViewAction>("change");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    // One click on the arrow is one step of 0.5 dB, read at band 3's own frequency.
    QTest::newRow("spinner arrow")
        << ViewAction([](WindowFixture& f) { f.ClickSpinner(ctl::SpeakerEq(3).gain, true); })
        << 894.0 << 0.5 - EXACT << 0.5 + EXACT;
    // List entry 3 is the notch. An ideal notch has zero amplitude at its centre, which is minus
    // infinity in decibels, so the row asks for a deep but finite value: below -40 dB, yet no
    // lower than -200 dB.
    QTest::newRow("type to notch")
        << ViewAction([](WindowFixture& f) { f.ChooseListEntry(ctl::SpeakerEq(4).type, 3); })
        << 2675.0 << -200.0 << -40.0;
    // The gain is typed while the band is still at its old frequency. Finding the full -6 dB at
    // 5000 Hz then proves that the curve moved with the band.
    QTest::newRow("typed frequency") << ViewAction([](WindowFixture& f) {
        f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(2).gain), QStringLiteral("-6"));
        f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(2).frequency), QStringLiteral("5000"));
    }) << 5000.0 << -6.0 - EXACT << -6.0 + EXACT;
    // Changes the fixture's amplifier behind the window's back, so the controls learn of it only
    // from the full read. Gain 24 is +12 dB in half-decibel steps, and a shelf reaches half its
    // decibel gain at its own frequency, hence 6 dB at 8000 Hz.
    QTest::newRow("read refills") << ViewAction([](WindowFixture& f) {
        f.amp.State().outputs[0].speakerEq[4].gain = 24;  // high shelf +12 dB
        f.Window().ReadAllSettings();
        f.ProcessEvents();
    }) << 8000.0 << 6.0 - EXACT << 6.0 + EXACT;
}

void EqResponse::followsEveryChangeOfTheControls() {
    QFETCH(ViewAction, change);
    QFETCH(double, frequency);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    WindowFixture f;
    EqResponseWindow* view = OpenView(f);
    // The view is already open when the change is made, so this tests that it follows, not that it
    // starts with the right values.
    change(f);
    // Read only after the change, and looked up by name afresh, as the redraw may have replaced
    // the curves.
    const double gain = SpeakerGainAt(*view, frequency);
    QVERIFY2(gain >= lowest && gain <= highest, qPrintable(QString::number(gain)));
    // The drawn curve has a point at the band's own frequency: a notch is drawn to its depth.
    const double drawn = DrawnAt(*Named(*view, QStringLiteral("Speaker EQ")), frequency);
    QVERIFY2(qAbs(drawn - gain) < EXACT, qPrintable(QString::number(drawn)));
}

void EqResponse::disconnectedSaysSoAndDrawsNothing() {
    WindowFixture f;
    EqResponseWindow* view = OpenView(f);
    // Makes sure there is something to clear; without it the empty list after unplugging would
    // prove nothing.
    QVERIFY(!view->Plot().Curves().empty());
    f.Unplug();
    f.ProcessEvents();
    QVERIFY(view->Plot().Curves().empty());
    QVERIFY(view->Plot().Message().startsWith(QStringLiteral("Disconnected")));
    // The same notice has to reach the accessible description, so that a screen reader does not go
    // on describing curves that are no longer drawn.
    QVERIFY(view->Plot().accessibleDescription().startsWith(QStringLiteral("Disconnected")));
    // Altered while unplugged, so the new value can show only if plugging in reads the amplifier
    // again and the view redraws from the refilled controls.
    f.amp.State().outputs[0].speakerEq[0].gain = -24;  // low shelf -12 dB
    f.Plug();
    f.ProcessEvents();
    // A low shelf reaches its full gain only well below its corner, so it is read at 0.5 Hz, under
    // the plotted range. The approach is gradual, hence a tolerance of 0.01 dB.
    QVERIFY(qAbs(SpeakerGainAt(*view, 0.5) + 12.0) < 0.01);
    // No curves were drawn here beforehand: the plot must be empty from its first opening, not
    // just after a disconnection has cleared it.
    WindowFixture never({}, false, false);
    QVERIFY(OpenView(never)->Plot().Curves().empty());
}

void EqResponse::hoverAndKeyboardGiveTheReadout() {
    WindowFixture f;
    EqResponseWindow* view = OpenView(f);
    EqResponsePlot& plot = view->Plot();
    // A fixed size settles how many pixels the frequency axis has, and with it how finely the
    // pointer can choose a frequency below.
    plot.resize(600, 300);
    QLabel* readout = nullptr;
    // Found by accessible name, which ties the test to what assistive software sees and not to the
    // label's place in the layout.
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (label->accessibleName() == QStringLiteral("Readout at the cursor")) {
            readout = label;
        }
    }
    QVERIFY(readout != nullptr);
    QTest::mouseMove(&plot, QPoint(qRound(plot.XForFrequency(1000.0)), 150));
    // The pointer sits on a whole pixel, about 1.3 % of frequency wide here, so the pixel of
    // 1 kHz may read one hundredth either side, depending on the font's margins.
    const QStringList nearOneKilohertz = {QStringLiteral("0.99 kHz: Speaker EQ +0.0 dB"),
                                          QStringLiteral("1.00 kHz: Speaker EQ +0.0 dB"),
                                          QStringLiteral("1.01 kHz: Speaker EQ +0.0 dB")};
    QVERIFY2(nearOneKilohertz.contains(readout->text()), qPrintable(readout->text()));
    // Strong focus means that both Tab and a click can focus the plot, without which the arrow,
    // Home and End keys could not reach it.
    QCOMPARE(plot.focusPolicy(), Qt::StrongFocus);
    QVERIFY(!plot.accessibleName().isEmpty());
    QVERIFY(plot.accessibleDescription().contains(QStringLiteral("Speaker EQ from")));
    // OpenView left the main window active, and a widget gains keyboard focus only in the active
    // window. The view is activated first, and the wait below allows for the focus change arriving
    // later.
    QApplication::setActiveWindow(view);
    plot.setFocus();
    QTRY_VERIFY(plot.hasFocus());
    // Home and End jump to the ends of the plotted range, 20 Hz and 20 kHz, so neither reading
    // depends on where the pointer was left.
    QTest::keyClick(&plot, Qt::Key_Home);
    QCOMPARE(readout->text(), QStringLiteral("20 Hz: Speaker EQ +0.0 dB"));
    QTest::keyClick(&plot, Qt::Key_End);
    QCOMPARE(readout->text(), QStringLiteral("20.0 kHz: Speaker EQ +0.0 dB"));
    // The cursor's reading closes the accessible description, so keyboard movement is reported in
    // the same words as the visible label.
    QVERIFY(plot.accessibleDescription().endsWith(readout->text()));
    // One step left of 20 kHz must read 19.7 kHz. That text covers 19.65 to 19.75 kHz, so a step
    // is roughly 1.25 to 1.75 % of the frequency.
    QTest::keyClick(&plot, Qt::Key_Left);
    QVERIFY(readout->text().startsWith(QStringLiteral("19.7 kHz")));
}

void EqResponse::microphoneViewFollowsTheMicrophoneEqualiser() {
    // Both builds are tried because the dialog may show different rows in each, which affects
    // where the button ends up.
    for (const bool factory : {false, true}) {
        WindowFixture f({}, factory);
        // A failing QVERIFY inside the lambda returns from the lambda only. The flag is set on its
        // last line, so the check after the dialog stops the test both when a step failed and when
        // the dialog never ran.
        bool seen = false;
        RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
            // Whichever rows show, the new button sits inside the dialog beside OK.
            const QRect button = d.Control(ctl::MicEqResponseButton)->geometry();
            QCOMPARE(button.top(), d.Control(ctl::MicOkButton)->geometry().top());
            QVERIFY(button.bottom() < d.height());
            DialogDriver driver(d);
            driver.ClickButton(ctl::MicEqResponseButton);
            // Opening the view may have taken the keyboard, so the dialog is made active again
            // before anything is typed into it.
            QApplication::setActiveWindow(&d);
            auto* view = d.findChild<EqResponseWindow*>();
            QVERIFY(view != nullptr && view->isVisible());
            QCOMPARE(view->windowTitle(), QStringLiteral("Microphone EQ Response"));
            // The factory equaliser belongs to the speaker outputs, so its check box must be
            // absent here even in the factory build.
            QVERIFY(view->FactoryEqCheck() == nullptr);
            driver.TypeIntoEdit(ctl::EditOf(ctl::MicEq(3).gain), QStringLiteral("-4.5"));
            const PlotCurve* curve = Named(*view, QStringLiteral("Microphone EQ"));
            QVERIFY(curve != nullptr);
            QVERIFY(qAbs(curve->gainAt(894.0) + 4.5) < EXACT);
            // The high-pass runs ahead of the bands: at 500 Hz a bass boost never reaches 20 Hz.
            driver.TypeIntoEdit(ctl::EditOf(ctl::MicEq(1).gain), QStringLiteral("12"));
            // The reference level at 20 Hz, taken with the bass boost in place and before the
            // high-pass is typed. The other bands count equally in the later readings, so only the
            // filter can make a difference.
            const double open = Named(*view, QStringLiteral("Microphone EQ"))->gainAt(20.0);
            driver.TypeIntoEdit(ctl::MicHpfEdit, QStringLiteral("500"));
            // 20 Hz is a factor of 25 below 500 Hz. A first-order slope would lose only about 28
            // dB there, so a drop of more than 40 dB calls for a steeper filter.
            QVERIFY2(Named(*view, QStringLiteral("Microphone EQ"))->gainAt(20.0) < open - 40.0,
                     qPrintable(QString::number(open)));
            // Switching the filter off must bring back the very same value, with no trace of the
            // 500 Hz setting left in the curve.
            driver.TypeIntoEdit(ctl::MicHpfEdit, QStringLiteral("off"));
            QVERIFY(qAbs(Named(*view, QStringLiteral("Microphone EQ"))->gainAt(20.0) - open) <
                    EXACT);
            seen = true;
        });
        QVERIFY(seen);
        // The view went with the dialog.
        QVERIFY(f.Window().findChildren<EqResponseWindow*>().isEmpty());
    }
}

void EqResponse::factoryBuildAddsTheFactoryEqualiserAndTheCrossover() {
    WindowFixture f({}, true);
    EqResponseWindow* view = OpenView(f);
    QVERIFY(view->FactoryEqCheck() != nullptr && view->CrossoverCheck() != nullptr);
    QCOMPARE(view->Plot().Curves().size(), std::size_t(6));  // off until asked for
    // The two boxes add their curves independently, and the names looked up below exist only once
    // both are ticked.
    view->FactoryEqCheck()->click();
    view->CrossoverCheck()->click();
    f.ProcessEvents();
    const PlotCurve* highPass = Named(*view, QStringLiteral("L/R high-pass (Butterworth)"));
    const PlotCurve* lowPass = Named(*view, QStringLiteral("Sub low-pass (Butterworth)"));
    if (highPass == nullptr || lowPass == nullptr) {
        QFAIL("the crossover curves are not drawn");
    }
    // A Butterworth filter passes half the power at its corner: 10 log10(1/2) = -3.0103 dB. Both
    // slopes start at 150 Hz, so they cross there at that level.
    QVERIFY(qAbs(highPass->gainAt(150.0) + 3.0103) < 1e-3);
    QVERIFY(qAbs(lowPass->gainAt(150.0) + 3.0103) < 1e-3);
    // A slope's last hundredths below 0 dB read as +0.0 dB, never as "-0.0 dB".
    QVERIFY(highPass->gainAt(10000.0) < 0.0);
    QVERIFY2(view->Plot().ReadoutAt(10000.0).contains(
                 QStringLiteral("L/R high-pass (Butterworth) +0.0 dB")),
             qPrintable(view->Plot().ReadoutAt(10000.0)));
    // Changes the left/right pair, since the subwoofer is not selected yet. The shelf is read at 1
    // Hz, far below its corner, where practically all of the -3 dB applies.
    f.TypeIntoEdit(ctl::EditOf(ctl::FactoryEq(1).gain), QStringLiteral("-3"));
    const PlotCurve* factory = Named(*view, QStringLiteral("Factory EQ (Left/Right)"));
    QVERIFY(factory != nullptr);
    QVERIFY(qAbs(factory->gainAt(1.0) + 3.0) < 0.01);  // a low shelf
    // Index 2 is the subwoofer output and index 1 its second band. Gain 10 in half-decibel steps
    // is the +5 dB expected at 299 Hz, and the value reaches the screen only through the read that
    // follows.
    f.amp.State().outputs[2].factoryEq[1].gain = 10;
    f.ChooseListEntry(ctl::SpeakerSelectList, 1);  // reads the subwoofer's rows
    factory = Named(*view, QStringLiteral("Factory EQ (Subwoofer)"));
    QVERIFY(factory != nullptr);
    QVERIFY(qAbs(factory->gainAt(299.0) - 5.0) < EXACT);
    QCOMPARE(view->FactoryEqCheck()->text(), QStringLiteral("&Factory EQ (Subwoofer)"));
    // Entry 1 selects Linkwitz/Riley, which passes half the amplitude at its corner: 20 log10(1/2)
    // = -6.0206 dB. The curve's name changes with the type, so it is looked up under the new one.
    f.ChooseListEntry(ctl::CrossoverTypeList, 1);
    QVERIFY(qAbs(Named(*view, QStringLiteral("L/R high-pass (Linkwitz/Riley)"))->gainAt(150.0) +
                 6.0206) < 1e-3);
}

// The palette's Base is the plot's background; its Highlight draws the equaliser's sum.
void EqResponse::curvesStandOutFromTheBackground_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("highlight");
    // The rows put the highlight on either side of the base: darker than a light one, lighter than
    // a dark one. Mid-grey is the tight case, with limited room towards both black and white.
    QTest::newRow("light") << QColor(255, 255, 255) << QColor(0, 0, 0) << QColor(48, 140, 198);
    QTest::newRow("dark") << QColor(30, 30, 30) << QColor(240, 240, 240) << QColor(42, 130, 218);
    QTest::newRow("dark, pale highlight")
        << QColor(20, 22, 24) << QColor(255, 255, 255) << QColor(160, 200, 255);
    QTest::newRow("grey") << QColor(128, 128, 128) << QColor(0, 0, 0) << QColor(0, 90, 200);
}

void EqResponse::curvesStandOutFromTheBackground() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(QColor, highlight);
    // The palette belongs to the application and outlives the fixture, so the old one is kept to
    // put back at the end.
    const QPalette before = QApplication::palette();
    QPalette palette = before;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Highlight, highlight);
    // Set before the fixture is built, so the windows start out with these colours. The inner
    // block below then destroys them before the old palette returns.
    QApplication::setPalette(palette);
    {
        WindowFixture f({}, true);
        EqResponseWindow* view = OpenView(f);
        view->FactoryEqCheck()->click();
        view->CrossoverCheck()->click();
        f.ProcessEvents();
        std::vector<QColor> drawn;
        for (const PlotCurve& curve : view->Plot().Curves()) {
            QVERIFY(!curve.name.isEmpty());  // every curve is in the legend
            drawn.push_back(curve.pen.color());
        }
        // The sum, five bands (their handles take their colours), the factory EQ, two slopes.
        QCOMPARE(drawn.size(), std::size_t(9));
        // Taken from the plot itself and compared with the row's base, because a palette that
        // failed to reach the plot would have the contrast measured against the wrong colour.
        const QColor background = view->Plot().palette().color(QPalette::Base);
        QCOMPARE(background, base);
        for (const QColor& colour : drawn) {
            const double ratio = ContrastRatio(colour, background);
            QVERIFY2(ratio >= CURVE_MINIMUM_CONTRAST,
                     qPrintable(colour.name() + QStringLiteral(": ") + QString::number(ratio)));
            // A translucent curve would blend with the background and look fainter than the ratio
            // computed from its plain colour, so each must be fully opaque.
            QCOMPARE(colour.alpha(), 255);
        }
    }
    QApplication::setPalette(before);
}

void EqResponse::viewGoesBesideItsWindow_data() {
    QTest::addColumn<QList<QRect>>("screens");  // the owner's first
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QList<QRect>>("plotted");
    QTest::addColumn<QRect>("expected");
    // A view of 800 x 500 that may shrink to 400 x 300. The main window is 846 x 560 with its
    // speaker EQ rows on its left; Microphone Setup is 430 x 460 with its EQ rows at the top
    // and the high-pass below them.
    const QList<QRect> large{QRect(0, 0, 1920, 1080)};
    const QList<QRect> laptop{QRect(0, 0, 1366, 768)};
    const QList<QRect> netbook{QRect(0, 0, 1024, 576)};  // 1024 x 600 less a panel
    const QRect centredOnLaptop(260, 104, 846, 560);
    const QList<QRect> eqRowsCentred{QRect(272, 284, 402, 230)};
    // 100 + 900 = 1000 is the window's right edge, and 1000 + 800 = 1800 still fits in 1920. The
    // view keeps its full size and shares the window's top.
    QTest::newRow("room on the right")
        << large << QRect(100, 100, 900, 700) << QList<QRect>() << QRect(1000, 100, 800, 500);
    QTest::newRow("room on the left only")
        << large << QRect(900, 100, 900, 700) << QList<QRect>() << QRect(100, 100, 800, 500);
    // Level with the window's top the view would end at 800 + 500 = 1300, so it moves up to 1080 -
    // 500 = 580.
    QTest::newRow("kept on the screen's height")
        << large << QRect(0, 800, 900, 280) << QList<QRect>() << QRect(900, 580, 800, 500);
    QTest::newRow("below a wide window")
        << large << QRect(0, 0, 1800, 500) << QList<QRect>() << QRect(0, 500, 800, 500);
    // Only 20 pixels are free on the right, 100 on the left and none below, so the view goes
    // above, at 560 - 500 = 60.
    QTest::newRow("above a wide window")
        << large << QRect(100, 560, 1800, 520) << QList<QRect>() << QRect(100, 60, 800, 500);
    // The right side offers 1920 - 1400 = 520 pixels, under the wanted 800 but over the minimum of
    // 400. Only the width shrinks.
    QTest::newRow("shrunk to the most room")
        << large << QRect(300, 200, 1100, 800) << QList<QRect>() << QRect(1400, 200, 520, 500);
    // No side offers the minimum size, so the smallest view goes into a corner. The top left one
    // covers 200 x 200 of the window, less than each of the other three; the top right, for
    // example, covers 280 x 200.
    QTest::newRow("no room anywhere: in the corner that hides the least of the window")
        << large << QRect(200, 100, 1600, 950) << QList<QRect>() << QRect(0, 0, 400, 300);
    // Every corner would cover the same 140 x 196 of the centred window, so the plotted rows
    // decide. The left corners touch them, the right ones do not, and of those two the upper is
    // expected.
    QTest::newRow("1366x768, window centred: over its part away from the EQ rows")
        << laptop << centredOnLaptop << eqRowsCentred << QRect(966, 0, 400, 300);
    QTest::newRow("1024x600, window at the left edge: over its right part")
        << netbook << QRect(0, 0, 846, 576) << QList<QRect>{QRect(12, 180, 402, 230)}
        << QRect(624, 0, 400, 300);
    QTest::newRow("window partly off the screen's left edge")
        << laptop << QRect(-300, 50, 846, 560) << QList<QRect>() << QRect(546, 50, 800, 500);
    QTest::newRow("3840x2160 at scale 2, window centred: shrunk beside it")
        << large << QRect(537, 260, 846, 560) << eqRowsCentred << QRect(1383, 260, 537, 500);
    // The window's own screen has just 260 pixels on either side. A full-size place on another
    // screen is preferred to a shrunken one over the window.
    QTest::newRow("two screens: whole on the other one, at the edge next to the window")
        << QList<QRect>{laptop.front(), QRect(1366, 0, 1920, 1080)} << centredOnLaptop
        << eqRowsCentred << QRect(1366, 104, 800, 500);
    // The left screen ends at x = 0, 260 pixels from the window. The upper right one is also 260
    // away sideways, but a further 104 above it, so the left one is nearer: 0 - 800 = -800.
    QTest::newRow("three screens: on the nearest, left of the window's")
        << QList<QRect>{laptop.front(), QRect(1366, -1080, 1920, 1080), QRect(-1280, 0, 1280, 1024)}
        << centredOnLaptop << QList<QRect>() << QRect(-800, 104, 800, 500);
    QTest::newRow("Microphone Setup centred on 1366x768: shrunk beside it")
        << laptop << QRect(468, 154, 430, 460)
        << QList<QRect>{QRect(480, 190, 402, 230), QRect(480, 430, 200, 30)}
        << QRect(898, 154, 468, 500);
    // Some overlap with the rows is unavoidable here. The bottom right corner covers 87 x 48 of
    // the band rows and none of the high-pass row; the bottom left would cover 91 x 48 and part of
    // the high-pass row too.
    QTest::newRow("Microphone Setup centred on 1024x600: hides the least of its controls")
        << netbook << QRect(297, 58, 430, 460)
        << QList<QRect>{QRect(309, 94, 402, 230), QRect(309, 334, 200, 30)}
        << QRect(624, 276, 400, 300);
}

void EqResponse::viewGoesBesideItsWindow() {
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, owner);
    QFETCH(QList<QRect>, plotted);
    QFETCH(QRect, expected);
    // The first screen is the owner's and the rest are the alternatives, an empty list when the
    // row has one screen. The view wants 800 x 500 and accepts 400 x 300.
    const PlacementScene scene{owner,           QSize(800, 500), QSize(400, 300),
                               screens.front(), screens.mid(1),  plotted};
    const QRect placed = BesideRect(scene);
    QCOMPARE(placed, expected);
    // Catches a row whose expected rectangle itself hangs off a screen, which the comparison alone
    // would accept.
    QVERIFY(std::any_of(screens.begin(), screens.end(),
                        [&](const QRect& screen) { return screen.contains(placed); }));
}

// The controls of an equaliser's five band rows.
QList<const QWidget*> BandRows(const TemplateDialog& dialog, ctl::EqFamily family) {
    QList<const QWidget*> controls;
    for (const ctl::EqRowIds& row : ctl::EqRowsOf(family)) {
        controls << dialog.DropDown(row.type);
        // The row stores the ids of spinners; EditOf turns each into the id of the edit field
        // beside it, which is where the value can be read.
        for (const int spinner : {row.frequency, row.q, row.gain}) {
            controls << dialog.Edit(ctl::EditOf(spinner));
        }
    }
    return controls;
}

// Compares screen coordinates: the view's frame, title bar included, against each control mapped
// from its own origin. It is pure geometry, so stacking order plays no part, and an empty list
// counts as nothing hidden.
bool HidesNone(const QWidget& view, const QList<const QWidget*>& controls) {
    const QRect placed = view.frameGeometry();
    return std::none_of(controls.begin(), controls.end(), [&](const QWidget* control) {
        return placed.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
    });
}

// The test screen (800 x 800) is narrower than the main window and has no room beside
// Microphone Setup for the view: each view goes over its window, where it hides none of the
// band rows it plots (Microphone Setup is too small for the high-pass filter's to stay in sight
// as well).
void EqResponse::viewLeavesTheBandRowsInSight() {
    WindowFixture f;
    EqResponseWindow* view = OpenView(f);
    QVERIFY(HidesNone(*view, BandRows(f.Window(), ctl::EqFamily::Speaker)));
    bool seen = false;
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        DialogDriver(d).ClickButton(ctl::MicEqResponseButton);
        auto* micView = d.findChild<EqResponseWindow*>();
        QVERIFY(micView != nullptr);
        // Besides sparing the rows, the view must leave at least some part of the dialog
        // uncovered.
        QVERIFY(!micView->frameGeometry().contains(d.frameGeometry()));
        QVERIFY(HidesNone(*micView, BandRows(d, ctl::EqFamily::Microphone)));
        seen = true;
    });
    // Fails when the dialog never ran or when a check in the lambda returned early.
    QVERIFY(seen);
}

}  // namespace zell::test

// Supplies main with an application object and runs the slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(zell::test::EqResponse)
#include "tst_eqresponse.moc"
