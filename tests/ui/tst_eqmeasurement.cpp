// SPDX-License-Identifier: GPL-3.0-or-later
// A room measurement in the EQ response view: opened through the file dialog, drawn normalised
// with the predicted result, fitted with the five bands once the user agrees; filter sets in
// and out.
#include <sys/stat.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "WindowFixture.h"
#include "eq/BandFit.h"
#include "eq/FilterSetText.h"
#include "eq/Measurement.h"
#include "eq/MeasurementCurve.h"
#include "res/ControlIds.h"
#include "ui/eqview/EqBandControls.h"
#include "ui/eqview/EqResponsePlot.h"
#include "ui/eqview/EqResponseWindow.h"

namespace zell::test {

// Drives the EQ response window as a user would, with file dialogs and questions answered from
// queues in the fixture's prompter. What happened is read back from four places: the plot's
// curves, the main window's speaker bands, the trace of amplifier traffic and the text of the
// messages shown. Answers have to be queued before the click that asks for them, and events
// processed before the bands or curves are read. Each test builds its own window, so no band
// setting passes from one test to the next; only the temporary directory is shared.
class EqMeasurement : public QObject {
    Q_OBJECT

private slots:
    void measurementIsDrawnWithItsPrediction();
    // Qt Test pairs this with the slot of the same name without `_data` and runs that slot once
    // per row; rename both together.
    void aFileThatIsNoMeasurementSaysWhereAndKeepsTheCurve_data();
    void aFileThatIsNoMeasurementSaysWhereAndKeepsTheCurve();
    void fitAppliesOnlyAfterTheUserAgrees();
    void filterSetsGoOutAndComeBack();
    void aFilterSetTheBandsCannotHoldIsFitted();

private:
    // Lives as long as the test object, so a path from it stays usable through a whole test.
    // `bad.txt` is rewritten for each data row.
    QTemporaryDir dir_;
};

namespace {

// The macro has to be a string literal, because it is joined to the file name at compile time. The
// file name itself turns up again in the curve's name.
const QString ROOM_MODE = QStringLiteral(ZELL_MEASUREMENT_DIR "/room-mode.txt");

// The item is found by its text, mnemonic ampersand included, so a renamed menu entry has to be
// changed here too. The main window is made active again after the view opens. The view is found
// among the main window's children, so the reference is good only while the fixture lives.
EqResponseWindow& OpenView(WindowFixture& f) {
    for (QAction* menu : f.Window().findChild<QMenuBar*>()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == QStringLiteral("EQ &Response")) {
                item->trigger();
            }
        }
    }
    f.ProcessEvents();
    QApplication::setActiveWindow(&f.Window());
    f.ProcessEvents();
    return *f.Window().findChild<EqResponseWindow*>();
}

// Gives the first curve whose name starts with `prefix`, or null. The pointer leads into the
// plot's own curves: look the curve up again after anything that redraws them, and keep plain
// numbers for comparing across a change.
const PlotCurve* Named(const EqResponseWindow& view, const QString& prefix) {
    for (const PlotCurve& curve : view.Plot().Curves()) {
        if (curve.name.startsWith(prefix)) {
            return &curve;
        }
    }
    return nullptr;
}

// Returns an empty path if the file can't be opened or is written short. The file is closed on
// return, which flushes it, so the caller can hand the path to a reader at once.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return {};
    }
    return path;
}

// Opens `path` as the user would: the button, then the file dialog's answer.
void OpenThroughDialog(WindowFixture& f, EqResponseWindow& view, const QString& path) {
    f.prompter.openAnswers.push_back(path);
    view.OpenMeasurementButton()->click();
    f.ProcessEvents();
}

std::array<EqBandRecord, 5> SpeakerBands(WindowFixture& f) {
    return ReadEqualiser(f.Window(), ctl::EqFamily::Speaker);
}

// Compares exactly, with no tolerance: the records hold the controls' whole steps, such as 14 for
// Q 1.4.
bool SameBands(const std::array<EqBandRecord, 5>& a, const std::array<EqBandRecord, 5>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type || a[i].frequency != b[i].frequency || a[i].q != b[i].q ||
            a[i].gain != b[i].gain) {
            return false;
        }
    }
    return true;
}

}  // namespace

void EqMeasurement::measurementIsDrawnWithItsPrediction() {
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    QVERIFY(!view.FitButton()->isEnabled());  // nothing to fit yet
    OpenThroughDialog(f, view, ROOM_MODE);
    QCOMPARE(f.prompter.openDialogs.size(), std::size_t(1));
    QVERIFY(f.prompter.messages.empty());
    const PlotCurve* measured = Named(view, QStringLiteral("Measurement (room-mode.txt)"));
    const PlotCurve* predicted = Named(view, QStringLiteral("Predicted"));
    QVERIFY(measured != nullptr && predicted != nullptr);
    QVERIFY(view.FitButton()->isEnabled());
    // Normalised over the chosen range: its mean there is 0 dB, not the measured SPL.
    double sum = 0.0;
    int count = 0;
    for (const eq::ResponsePoint& point : measured->points) {
        // Both ends belong to the range, and each point counts the same in the mean.
        if (point.frequency >= 40.0 && point.frequency <= 16000.0) {
            sum += point.gainDb;
            ++count;
        }
    }
    // Guards the division below against a count of zero, and a mean of a few points would prove
    // little.
    QVERIFY(count > 100);
    QVERIFY2(qAbs(sum / count) < 1e-9, qPrintable(QString::number(sum / count)));
    // The prediction is the measurement plus the equaliser, and follows the controls (which
    // replace the curves).
    const double measuredAt1k = measured->gainAt(1000.0);
    const double measuredAt100 = measured->gainAt(100.0);
    // The untouched equaliser adds nothing at 1 kHz, so both curves must agree there.
    QVERIFY(qAbs(predicted->gainAt(1000.0) - measuredAt1k) < 1e-9);
    f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(3).frequency), QStringLiteral("1000"));
    f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(3).gain), QStringLiteral("-6"));
    // At its centre frequency the band gives its full gain, so the prediction drops by just 6 dB:
    // a measured level of 2.0 would be predicted as -4.0.
    QVERIFY(qAbs(Named(view, QStringLiteral("Predicted"))->gainAt(1000.0) - (measuredAt1k - 6.0)) <
            1e-6);
    // Another range shifts the measurement by a constant.
    view.RangeLowest()->setValue(500);
    view.RangeHighest()->setValue(2000);
    view.Refresh();
    const PlotCurve* renormalised = Named(view, QStringLiteral("Measurement"));
    const double shift = renormalised->gainAt(1000.0) - measuredAt1k;
    // 100 Hz lies outside the new range of 500 to 2000 Hz, so this also shows that points beyond
    // the range move by the same amount as those within it.
    QVERIFY(qAbs(renormalised->gainAt(100.0) - measuredAt100 - shift) < 1e-9);
}

void EqMeasurement::aFileThatIsNoMeasurementSaysWhereAndKeepsTheCurve_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("words") << QByteArray("* REW\n20 80\n30 81\nhello world\n")
                           << QStringLiteral("bad.txt, line 4: expected numbers");
    QTest::newRow("falling frequency")
        << QByteArray("100,80\n200,81\n150,82\n")
        << QStringLiteral("bad.txt, line 3: the frequency must rise");
    QTest::newRow("four columns") << QByteArray("100 80 0\n200 81 0 7\n")
                                  << QStringLiteral("bad.txt, line 2: more columns");
    QTest::newRow("one point") << QByteArray("100 80\n")
                               << QStringLiteral("bad.txt: no measurement in it");
    // The length is given because the content has zero bytes, at the first of which a plain
    // literal would end.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)
                            << QStringLiteral(
                                   "bad.txt, line 2: expected numbers");  // line 1 may be a heading
}

void EqMeasurement::aFileThatIsNoMeasurementSaysWhereAndKeepsTheCurve() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    OpenThroughDialog(f, view, ROOM_MODE);
    // A copy, not a pointer, since opening the second file may replace the curves.
    const std::vector<eq::ResponsePoint> before =
        Named(view, QStringLiteral("Measurement"))->points;
    OpenThroughDialog(f, view, Write(dir_, QStringLiteral("bad.txt"), content));
    // The messages are not cleared in between, so a count of one also shows that the good file
    // raised none.
    QCOMPARE(f.prompter.messages.size(), std::size_t(1));
    QVERIFY2(f.prompter.messages[0].text.startsWith(message),
             qPrintable(f.prompter.messages[0].text));
    QCOMPARE(f.prompter.messages[0].icon, MessageIcon::Warning);
    // The measurement shown before stays.
    QCOMPARE(Named(view, QStringLiteral("Measurement (room-mode.txt)"))->points.size(),
             before.size());
}

void EqMeasurement::fitAppliesOnlyAfterTheUserAgrees() {
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    OpenThroughDialog(f, view, ROOM_MODE);
    const std::array<EqBandRecord, 5> start = SpeakerBands(f);

    // The fit the core gives for the measurement as the view normalises it.
    QFile file(ROOM_MODE);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    std::vector<double> levels = eq::LevelsAtResponsePoints(
        eq::ReadMeasurement({text.constData(), static_cast<std::size_t>(text.size())}).points);
    // Changes the levels in place. The range here and in the fit below has to be the one the view
    // starts with, or the expected bands differ from those it offers.
    QVERIFY(eq::NormaliseOver(levels, {40.0, 16000.0}));
    const eq::BandFitResult expected = eq::FitBands(levels, {{40.0, 16000.0}, 6.0});

    // No comes first: its check needs the bands still at their start, and Yes changes them. The
    // measurement stays the same, so the second click must offer the same fit.
    for (const MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
        f.prompter.messages.clear();
        f.prompter.answers = {answer};
        f.ClearTrace();
        view.FitButton()->click();
        // The click only starts the fit. The result comes later, so the next line waits for its
        // message instead of expecting it at once.
        QVERIFY(view.FitRunning());
        QTRY_COMPARE(f.prompter.messages.size(), std::size_t(1));
        f.ProcessEvents();
        const ShownMessage& shown = f.prompter.messages[0];
        QCOMPARE(shown.buttons, MessageButtons::YesNo);
        QCOMPARE(shown.defaultButton, MessageResult::No);
        QVERIFY2(shown.text.contains(QStringLiteral("Error over 40 Hz to 16000 Hz: before ")) &&
                     shown.text.contains(QStringLiteral(" dB RMS, ")),
                 qPrintable(shown.text));
        QVERIFY(shown.text.startsWith(QStringLiteral("Band 1: ")));
        if (answer == MessageResult::No) {
            QVERIFY(f.Trace().isEmpty());
            QVERIFY(SameBands(SpeakerBands(f), start));
        } else {
            QVERIFY(!f.Trace().isEmpty());
            QVERIFY(SameBands(SpeakerBands(f), expected.bands));
        }
    }
}

void EqMeasurement::filterSetsGoOutAndComeBack() {
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    f.TypeIntoEdit(ctl::EditOf(ctl::SpeakerEq(2).gain), QStringLiteral("+4.5"));
    f.ChooseListEntry(ctl::SpeakerEq(4).type, 3);
    const std::array<EqBandRecord, 5> set = SpeakerBands(f);
    const QString path = dir_.filePath(QStringLiteral("out.txt"));
    f.prompter.saveAnswers.push_back(path);
    view.ExportButton()->click();
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll().toStdString(), eq::FilterSetText(set));

    // Back to the start, then the file in again: the bands come back exactly.
    WindowFixture g;
    EqResponseWindow& other = OpenView(g);
    g.prompter.openAnswers.push_back(path);
    g.prompter.answers = {MessageResult::Yes};
    other.ImportButton()->click();
    g.ProcessEvents();
    QCOMPARE(g.prompter.messages.size(), std::size_t(1));
    QVERIFY2(g.prompter.messages[0].text.contains(QStringLiteral("hold the 5 filters exactly")),
             qPrintable(g.prompter.messages[0].text));
    QVERIFY(SameBands(SpeakerBands(g), set));

    // A set written by another program is rounded to the bands' steps, and says so.
    g.prompter.messages.clear();
    // Q goes in tenths and gain in half dB: 1.41 is 14.1 steps, held as 14 or 1.4, and -3.2 dB is
    // -6.4 steps, held as -6 or -3 dB.
    g.prompter.openAnswers.push_back(Write(
        dir_, QStringLiteral("apo.txt"),
        "Preamp: -3 dB\nFilter 1: ON PK Fc 100 Hz Gain -3.2 dB Q 1.41\nFilter 2: OFF PK Fc 300 Hz "
        "Gain 5 dB Q 1\n"));
    g.prompter.answers = {MessageResult::Yes};
    other.ImportButton()->click();
    g.ProcessEvents();
    const QString report = g.prompter.messages.at(0).text;
    QVERIFY2(report.contains(QStringLiteral("Q 1.41 held as 1.4")) &&
                 report.contains(QStringLiteral("Gain -3.2 held as -3")) &&
                 report.contains(QStringLiteral("preamp of -3.0 dB is not taken")),
             qPrintable(report));
    QCOMPARE(int(SpeakerBands(g)[0].q), 14);

    // A filter set with an error names its line, and changes nothing.
    g.prompter.messages.clear();
    // Taken after the import above, so the check is against the bands as they now stand, not the
    // defaults.
    const std::array<EqBandRecord, 5> kept = SpeakerBands(g);
    g.ClearTrace();
    g.prompter.openAnswers.push_back(Write(dir_, QStringLiteral("broken.txt"),
                                           "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 1\nFilter 2: ON "
                                           "XX Fc 200 Hz\n"));
    other.ImportButton()->click();
    g.ProcessEvents();
    QVERIFY2(g.prompter.messages.at(0).text.startsWith(QStringLiteral("broken.txt, line 2: ")),
             qPrintable(g.prompter.messages.at(0).text));
    QVERIFY(g.Trace().isEmpty());
    QVERIFY(SameBands(SpeakerBands(g), kept));
}

void EqMeasurement::aFilterSetTheBandsCannotHoldIsFitted() {
    WindowFixture f;
    EqResponseWindow& view = OpenView(f);
    QByteArray six;
    // The frequencies double from 100 Hz for the first filter to 3200 Hz for the sixth, one filter
    // more than there are bands.
    for (int i = 1; i <= 6; ++i) {
        six += QStringLiteral("Filter %1: ON PK Fc %2 Hz Gain -4 dB Q 2\n")
                   .arg(i)
                   .arg(50 * (1 << i))
                   .toUtf8();
    }
    f.prompter.openAnswers.push_back(Write(dir_, QStringLiteral("six.txt"), six));
    f.prompter.answers = {MessageResult::No};
    f.ClearTrace();
    view.ImportButton()->click();
    f.ProcessEvents();
    const QString report = f.prompter.messages.at(0).text;
    QVERIFY2(report.contains(QStringLiteral("6 filters, more than the five bands")) &&
                 report.contains(QStringLiteral("dB RMS")),
             qPrintable(report));
    QVERIFY(f.Trace().isEmpty());  // declined: nothing written
}

}  // namespace zell::test

// Supplies `main`, which creates the application object and runs the slots. The moc file is
// included below because the `Q_OBJECT` class is defined in this source file and not in a header.
QTEST_MAIN(zell::test::EqMeasurement)
#include "tst_eqmeasurement.moc"
