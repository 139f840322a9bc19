// SPDX-License-Identifier: GPL-3.0-or-later
// The response view's room measurement: opened from a file, drawn normalised with the predicted
// result, fitted with the five bands; and filter sets taken in and written out.
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>
#include <memory>
#include <string_view>

#include "eq/BandFit.h"
#include "eq/FilterSetBands.h"
#include "eq/FilterSetText.h"
#include "eq/Measurement.h"
#include "eq/MeasurementCurve.h"
#include "eq/ResponseCurve.h"
#include "ui/controls/Prompter.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/eqview/EqBandEditing.h"
#include "ui/eqview/EqPlotColours.h"
#include "ui/eqview/EqResponsePlot.h"
#include "ui/eqview/EqResponseWindow.h"
#include "ui/eqview/EqViewFiles.h"
#include "ui/eqview/EqViewTexts.h"

namespace zell {

// Opens, draws and fits a room measurement, and moves filter sets in and out of the band controls.
// A measurement is parsed once and kept with its own levels; NormalisedLevels makes a shifted copy
// each time one is drawn or fitted, so a new range needs no second read of the file. A fit works
// on its copy in a worker thread and comes back through OnFitDone. Fitted and imported bands both
// end in ConfirmAndApply, which sets them only after a Yes. BuildMeasurementRow has to run before
// the first Refresh, which enables the buttons created there.
struct FitOutcome {
    eq::BandFitResult fit;
    // Kept with the result so that the report names the range that was fitted, even if the boxes
    // have been changed while the fit ran.
    eq::FitSettings settings;
};

namespace {

// Copies nothing: the view is valid only while `bytes` lives unchanged, so callers keep the array
// in a local until they are done with the parsed result.
std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString Hertz(int frequency) {
    return QStringLiteral("%1 Hz").arg(frequency);
}

// Flat caps keep dashes at their set length; Qt's default square cap would lengthen each one and
// narrow the gaps.
QPen MeasurementPen(const QColor& colour, Qt::PenStyle style) {
    QPen pen(colour, 1.8, style);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

}  // namespace

// Two short rows rather than one long one, so that the view fits beside its window.
QLayout* EqResponseWindow::BuildMeasurementRow() {
    // Has no parent yet: the constructor adds the returned layout to the window's own, which then
    // owns it. The widgets are given `this` as parent directly and so do not depend on that.
    auto* rows = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    auto* settings = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(settings);
    openMeasurement_ = new QPushButton(tr("Open &Measurement..."), this);
    openMeasurement_->setAccessibleDescription(
        tr("Draws a room measurement (a text export of a frequency response, or a table of "
           "frequency and level) and what it would read with the equaliser as it is."));
    connect(openMeasurement_, &QPushButton::clicked, this,
            [this] { AskFile(&EqResponseWindow::OpenMeasurement, tr("Open Measurement")); });
    row->addWidget(openMeasurement_);

    auto* rangeLabel = new QLabel(tr("&Normalise and fit over"), this);
    rangeLowest_ = new QSpinBox(this);
    rangeHighest_ = new QSpinBox(this);
    // A default-constructed range supplies the starting values, so the boxes open with the fit's
    // own defaults.
    const eq::FrequencyRange range;
    for (QSpinBox* box : {rangeLowest_, rangeHighest_}) {
        box->setRange(static_cast<int>(eq::RESPONSE_LOWEST_HZ),
                      static_cast<int>(eq::RESPONSE_HIGHEST_HZ));
        box->setSuffix(QStringLiteral(" Hz"));
        // Connected before the values are set below, so ScheduleRefresh can already run while the
        // window is being built. It asks plot_ whether a handle is being dragged, so plot_ must
        // exist by now; the Refresh that ends the constructor stops a timer started here.
        connect(box, &QSpinBox::valueChanged, this, &EqResponseWindow::ScheduleRefresh);
    }
    rangeLowest_->setValue(static_cast<int>(range.lowest));
    rangeHighest_->setValue(static_cast<int>(range.highest));
    rangeLowest_->setAccessibleName(tr("Lowest frequency of the range"));
    rangeHighest_->setAccessibleName(tr("Highest frequency of the range"));
    for (QSpinBox* box : {rangeLowest_, rangeHighest_}) {
        box->setAccessibleDescription(
            tr("The measurement is shifted so that its mean level over this range is 0 dB, "
               "and the fit brings it closest to flat over this range."));
    }
    rangeLabel->setBuddy(rangeLowest_);
    settings->addWidget(rangeLabel);
    settings->addWidget(rangeLowest_);
    settings->addWidget(new QLabel(tr("to"), this));
    settings->addWidget(rangeHighest_);

    auto* boostLabel = new QLabel(tr("Most &boost"), this);
    maxBoost_ = new QDoubleSpinBox(this);
    maxBoost_->setRange(0.0, 12.0);
    maxBoost_->setSingleStep(0.5);
    maxBoost_->setDecimals(1);
    // Not connected to ScheduleRefresh, unlike the range: the limit changes no drawn curve and is
    // read only when a fit starts.
    maxBoost_->setValue(eq::FitSettings{}.maxBoostDb);
    maxBoost_->setSuffix(QStringLiteral(" dB"));
    maxBoost_->setAccessibleDescription(
        tr("The fit never lifts any frequency by more than this. Boosting into a room's nulls "
           "only wastes the amplifier's headroom: the reflection that cancels the sound there "
           "cancels the boost too."));
    maxBoost_->setToolTip(maxBoost_->accessibleDescription());
    boostLabel->setBuddy(maxBoost_);
    settings->addSpacing(fontMetrics().averageCharWidth() * 2);
    settings->addWidget(boostLabel);
    settings->addWidget(maxBoost_);
    settings->addStretch();

    fit_ = new QPushButton(tr("Fi&t to Measurement..."), this);
    fit_->setAccessibleDescription(
        tr("Chooses the five bands that bring the measurement closest to flat over the range, "
           "shows them with the error before and after, and sets them once you agree."));
    connect(fit_, &QPushButton::clicked, this, &EqResponseWindow::FitToMeasurement);
    row->addWidget(fit_);
    row->addStretch();

    import_ = new QPushButton(tr("&Import..."), this);
    import_->setAccessibleDescription(
        tr("Sets the bands from a filter set file (\"Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q "
           "1.41\"), exactly where the bands can hold it, fitted where they cannot."));
    connect(import_, &QPushButton::clicked, this,
            [this] { AskFile(&EqResponseWindow::ImportFilterSet, tr("Import Filter Set")); });
    export_ = new QPushButton(tr("E&xport..."), this);
    export_->setAccessibleDescription(tr("Writes the five bands as a filter set file."));
    // Asks for a path to write to, so it cannot share AskFile, which asks for one to open.
    connect(export_, &QPushButton::clicked, this, [this] {
        FileDialogOptions options{tr("Export Filter Set"),
                                  QStringLiteral("txt"),
                                  {{tr("Filter sets"), QStringLiteral("*.txt")}}};
        if (const std::optional<QString> path = source_.prompter.AskSaveFile(this, options)) {
            ExportFilterSet(*path);
        }
    });
    row->addWidget(import_);
    row->addWidget(export_);
    // Runs after both rows are filled; a widget added to them later would miss these size and
    // focus settings.
    for (QLayout* line : {static_cast<QLayout*>(row), static_cast<QLayout*>(settings)}) {
        for (int i = 0; i < line->count(); ++i) {
            QWidget* part = line->itemAt(i)->widget();
            // Spacings and stretches are layout items without a widget.
            if (part == nullptr) {
                continue;
            }
            // The view narrows down to these rows and no further, with some air beside each
            // text: a clipped label or button would be unreadable in a longer language.
            part->setSizePolicy(QSizePolicy::Minimum, part->sizePolicy().verticalPolicy());
            if (qobject_cast<QLabel*>(part) != nullptr ||
                qobject_cast<QPushButton*>(part) != nullptr) {
                // With a size hint of 80 pixels and an average character of 7, the part gets at
                // least 94.
                part->setMinimumWidth(part->sizeHint().width() +
                                      2 * part->fontMetrics().averageCharWidth());
            }
            // A spin box takes the focus and hands the keys to its edit; the edit is no stop
            // of its own in the focus chain.
            if (auto* box = qobject_cast<QAbstractSpinBox*>(part)) {
                // Read before the loop, because setting the edit's policy overwrites the box's as
                // well. Without putting it back afterwards the box would be left with NoFocus and
                // could not be reached by Tab.
                const Qt::FocusPolicy boxPolicy = box->focusPolicy();
                for (QWidget* edit : box->findChildren<QWidget*>()) {
                    edit->setFocusPolicy(Qt::NoFocus);  // passed on to the box, its proxy
                }
                box->setFocusPolicy(boxPolicy);
            }
        }
    }
    return rows;
}

// Takes the action as a member pointer so that opening a measurement and importing a filter set
// share one dialog. A cancelled dialog gives no path and nothing happens. The action's result is
// dropped because it has already told the user of a failure.
void EqResponseWindow::AskFile(bool (EqResponseWindow::*action)(const QString&),
                               const QString& title) {
    FileDialogOptions options{title,
                              QStringLiteral("txt"),
                              {{tr("Text files"), QStringLiteral("*.txt *.csv *.frd *.tsv")},
                               {tr("All files"), QStringLiteral("*")}}};
    if (const std::optional<QString> path = source_.prompter.AskOpenFile(this, options)) {
        (this->*action)(*path);
    }
}

// The cast is needed because the prompter is handed the window itself, and a const method has only
// a const `this`.
void EqResponseWindow::ShowProblem(const QString& text) const {
    source_.prompter.ShowMessage(const_cast<EqResponseWindow*>(this), text, MessageIcon::Warning,
                                 MessageButtons::Ok, MessageResult::Ok);
}

// Import waits for a running fit, since both end by asking to set the same bands. Export only
// reads the controls, so a fit does not hold it up.
void EqResponseWindow::UpdateMeasurementButtons(bool connected) {
    fit_->setEnabled(connected && measurement_.has_value() && !fitRunning_);
    import_->setEnabled(connected && !fitRunning_);
    export_->setEnabled(connected);
}

// The members are assigned only after the last check, so a file that fails leaves the previous
// measurement and its name in place.
bool EqResponseWindow::OpenMeasurement(const QString& path) {
    QString reason;
    const std::optional<QByteArray> content = ReadSmallTextFile(path, reason);
    if (!content) {
        ShowProblem(reason);
        return false;
    }
    const eq::MeasurementRead read = eq::ReadMeasurement(View(*content));
    if (read.problem != eq::MeasurementProblem::None) {
        ShowProblem(MeasurementProblemText(read.problem, QFileInfo(path).fileName(), read.line));
        return false;
    }
    std::vector<double> levels = eq::LevelsAtResponsePoints(read.points);
    // A file can parse well and still cover none of the response points, for instance one whose
    // first point is at 25 kHz. All its levels would then be NaN, with nothing to draw or
    // normalise.
    if (std::none_of(levels.begin(), levels.end(), eq::Covered)) {
        ShowProblem(tr("%1 does not reach into 20 Hz to 20 kHz.").arg(QFileInfo(path).fileName()));
        return false;
    }
    measurement_ = std::move(levels);
    measurementName_ = QFileInfo(path).fileName();
    // Called directly rather than scheduled, so that the curves and the Fit button are up to date
    // when this returns.
    Refresh();
    return true;
}

// Empty when there is no measurement or it cannot be normalised over the chosen range; callers
// then draw or fit nothing.
std::optional<std::vector<double>> EqResponseWindow::NormalisedLevels() const {
    if (!measurement_) {
        return std::nullopt;
    }
    // Works on a copy, so that shifts do not add up from one call to the next. If the mean over
    // the range is 72 dB, a point at 75 dB becomes 3 dB.
    std::vector<double> levels = *measurement_;
    const eq::FrequencyRange range{static_cast<double>(rangeLowest_->value()),
                                   static_cast<double>(rangeHighest_->value())};
    // Each box can take any value of the full span, so the limits may be equal or crossed. The
    // order is tested first, and NormaliseOver sees only a range with some width.
    if (range.lowest >= range.highest || !eq::NormaliseOver(levels, range)) {
        return std::nullopt;
    }
    return levels;
}

void EqResponseWindow::AddMeasurementCurves(std::vector<PlotCurve>& curves,
                                            const std::vector<eq::Biquad>& chain,
                                            const QColor& background) {
    // Without usable levels `curves` stays as it was, and the equaliser's curves are still drawn.
    const std::optional<std::vector<double>> levels = NormalisedLevels();
    if (!levels) {
        return;
    }
    const QColor text = palette().color(QPalette::Text);
    // Levels between the measured points are drawn from the points nearest them.
    const auto levelAt = [levels = *levels](double frequency) {
        // Turns a frequency into an index on a logarithmic scale. From 20 Hz to 20 kHz, 632 Hz
        // lies half way (log 31.6 / log 1000 = 0.5) and so falls on the middle point.
        const double position = std::log(frequency / eq::RESPONSE_LOWEST_HZ) /
                                std::log(eq::RESPONSE_HIGHEST_HZ / eq::RESPONSE_LOWEST_HZ) *
                                (eq::RESPONSE_POINT_COUNT - 1);
        // Clamped while still signed: a frequency below the lowest point gives a negative
        // position, which would become a huge index once cast. Frequencies beyond either end read
        // the end point.
        const auto index = static_cast<std::size_t>(
            std::clamp(std::lround(position), 0L, long{eq::RESPONSE_POINT_COUNT - 1}));
        return levels[index];
    };
    // The functions hold their levels and chain by value, because the curves outlive this call:
    // Refresh hands them to the plot.
    PlotCurve measured{tr("Measurement (%1)").arg(measurementName_),
                       MeasurementPen(ReadableOn(text, background), Qt::SolidLine),
                       eq::CoveredCurve(*levels), levelAt};
    PlotCurve predicted{
        tr("Predicted with the EQ"),
        MeasurementPen(ReadableOn(QColor(0xc0, 0x1c, 0x6b), background), Qt::DashLine),
        eq::PredictedCurve(*levels, chain), [levelAt, chain](double frequency) {
            // Decibels add: a level of 4 dB where the chain gives -3 dB is predicted as 1 dB.
            // Where the measurement does not reach, NaN plus the gain stays NaN.
            return levelAt(frequency) + eq::ChainGainDb(chain, frequency);
        }};
    curves.push_back(std::move(measured));
    curves.push_back(std::move(predicted));
}

void EqResponseWindow::FitToMeasurement() {
    std::optional<std::vector<double>> levels = NormalisedLevels();
    // Tested here as well as by the button's state, since the method is public and a second fit
    // must not start beside the first.
    if (!levels || fitRunning_) {
        return;
    }
    // The microphone's high-pass stays where it is: the bands are fitted to what comes past it.
    if (source_.equaliser == ctl::EqFamily::Microphone) {
        if (const std::optional<eq::Biquad> highPass = ReadMicHighPass(source_.dialog)) {
            // Index i of the levels belongs to ResponseFrequency(i), so the filter's gain is added
            // point by point. At a Butterworth corner, about -3 dB, a level of 1 dB becomes -2 dB.
            // Points not covered stay NaN.
            for (int i = 0; i < eq::RESPONSE_POINT_COUNT; ++i) {
                (*levels)[static_cast<std::size_t>(i)] +=
                    eq::ChainGainDb({&*highPass, 1}, eq::ResponseFrequency(i));
            }
        }
    }
    // Shared by the worker and the finished handler, so it outlives whichever goes first. The
    // settings are filled in before the thread starts, and the window reads the fit only after it
    // has finished.
    auto outcome = std::make_shared<FitOutcome>();
    outcome->settings.range = {static_cast<double>(rangeLowest_->value()),
                               static_cast<double>(rangeHighest_->value())};
    outcome->settings.maxBoostDb = maxBoost_->value();
    fitRunning_ = true;
    UpdateMeasurementButtons(source_.connected());
    // The thread owns itself: a view closed meanwhile takes its connection along, and the
    // thread ends and goes on its own.
    QThread* thread = QThread::create([outcome, deviation = std::move(*levels)] {
        // Runs in the worker thread and so uses only its own copy of the levels and the shared
        // outcome, no widget or member of the window.
        outcome->fit = eq::FitBands(deviation, outcome->settings);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // With `this` as the context the call is queued to the window's thread, where OnFitDone may
    // use widgets.
    connect(thread, &QThread::finished, this, [this, outcome] { OnFitDone(*outcome); });
    thread->start();
}

// The running flag is cleared before the question opens, so the buttons come back whatever the
// answer is.
void EqResponseWindow::OnFitDone(const FitOutcome& outcome) {
    fitRunning_ = false;
    UpdateMeasurementButtons(source_.connected());
    QStringList lines;
    for (std::size_t i = 0; i < outcome.fit.bands.size(); ++i) {
        lines << BandLineText(static_cast<int>(i + 1), outcome.fit.bands[i]);
    }
    // The empty string becomes a blank line between the bands and the error once the lines are
    // joined.
    lines << QString()
          << tr("Error over %1 to %2: before %3, after %4.")
                 .arg(Hertz(static_cast<int>(outcome.settings.range.lowest)),
                      Hertz(static_cast<int>(outcome.settings.range.highest)),
                      FitErrorText(outcome.fit.before), FitErrorText(outcome.fit.after));
    ConfirmAndApply(lines.join(QLatin1Char('\n')), outcome.fit.bands);
}

void EqResponseWindow::ConfirmAndApply(const QString& report,
                                       const std::array<EqBandRecord, 5>& bands) {
    const QString question =
        report + QStringLiteral("\n\n") + tr("Set the %1 to these bands?").arg(EqualiserName());
    const MessageResult answer = source_.prompter.ShowMessage(
        this, question, MessageIcon::Question, MessageButtons::YesNo, MessageResult::No);
    // The amplifier may have gone while the question was open; the controls then take nothing.
    if (answer == MessageResult::Yes && source_.connected()) {
        // The curves need no refresh here: the bands are set through the controls, whose changes
        // Watch has connected to ScheduleRefresh.
        SetBands(source_.dialog, source_.equaliser, bands);
    }
}

// True means that the file was read and the question was put, even if the user then answered No.
bool EqResponseWindow::ImportFilterSet(const QString& path) {
    QString reason;
    const std::optional<QByteArray> content = ReadSmallTextFile(path, reason);
    if (!content) {
        ShowProblem(reason);
        return false;
    }
    const eq::FilterSetRead read = eq::ReadFilterSet(View(*content));
    if (read.problem != eq::FilterSetProblem::None) {
        ShowProblem(FilterSetProblemText(read.problem, QFileInfo(path).fileName(), read.line));
        return false;
    }
    // The set may have more or fewer filters than there are bands, so the number read is passed to
    // the summary text along with what the bands hold.
    const eq::HeldFilterSet held = eq::HoldFilterSet(read.filters);
    QStringList lines;
    for (std::size_t i = 0; i < held.bands.size(); ++i) {
        lines << BandLineText(static_cast<int>(i + 1), held.bands[i]);
    }
    lines << QString() << HeldFilterSetText(held, read.filters.size());
    if (read.preampDb) {
        lines << tr("The set's preamp of %1 dB is not taken: the bands have no overall level.")
                     .arg(*read.preampDb, 0, 'f', 1);
    }
    ConfirmAndApply(lines.join(QLatin1Char('\n')), held.bands);
    return true;
}

bool EqResponseWindow::ExportFilterSet(const QString& path) {
    // Takes the bands from the controls as they stand now. A microphone's high-pass is read
    // separately, by ReadMicHighPass, and so is not part of the file.
    const std::string text = eq::FilterSetText(ReadEqualiser(source_.dialog, source_.equaliser));
    QString reason;
    if (!WriteTextFile(path, QByteArray::fromStdString(text), reason)) {
        ShowProblem(reason);
        return false;
    }
    return true;
}

}  // namespace zell
