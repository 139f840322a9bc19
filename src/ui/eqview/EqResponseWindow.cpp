// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqResponseWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <span>
#include <utility>

#include "eq/CrossoverShapes.h"
#include "eq/ResponseCurve.h"
#include "protocol/ChoiceScales.h"
#include "ui/common/ChoiceNames.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/eqview/EqBandEditing.h"
#include "ui/eqview/EqBandHandle.h"
#include "ui/eqview/EqPlotColours.h"
#include "ui/eqview/EqReadout.h"
#include "ui/eqview/EqResponsePlot.h"
#include "ui/eqview/EqViewAccessible.h"
#include "ui/eqview/EqViewPlacement.h"

namespace zell {
namespace {

const char* const VIEW_NAME = "EqResponseWindow";
// Two frames: how long a control changed during a drag, not by the drag's own move, may wait.
constexpr int DRAG_REFRESH_LATEST_MS = 33;

// Colour and dash tell the curves apart, so that they differ also for colour-blind eyes. Bevel
// joins: at 48 points an octave a round join looks the same and costs far more to draw, which a
// dragged handle would feel.
QPen CurvePen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, width, style);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

// Drawn at each band's own frequency too, so that a notch shows its true depth and a narrow
// peak its top.
PlotCurve ChainCurve(QString name, QPen pen, std::vector<eq::Biquad> chain,
                     std::span<const EqBandRecord> bands = {}) {
    PlotCurve curve{std::move(name), std::move(pen), eq::ChainCurveWithBands(chain, bands), {}};
    if (!curve.name.isEmpty()) {
        curve.gainAt = [chain = std::move(chain)](double f) { return eq::ChainGainDb(chain, f); };
    }
    return curve;
}

// The five bands, each thin in its own colour (solid: a dashed curve takes several times as long
// to draw while a handle is dragged) and named after its handle, then
// their sum behind `ahead` (the microphone's high-pass).
void AddEqualiser(std::vector<PlotCurve>& curves, const QString& name, const QPen& pen,
                  const std::array<EqBandRecord, ctl::EQ_BAND_COUNT>& bands,
                  const QColor* bandBackground, BandCurveCache* cache,
                  std::optional<eq::Biquad> ahead = std::nullopt) {
    if (bandBackground != nullptr && cache != nullptr) {
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const EqBandRecord& band = bands[i];
            auto& cached = (*cache)[i];
            if (!cached || cached->first != band) {
                cached.emplace(band,
                               eq::ChainCurveWithBands(eq::EqualiserChain({&band, 1}), {&band, 1}));
            }
            const int number = static_cast<int>(i) + 1;
            PlotCurve curve{EqResponseWindow::tr("Band %1").arg(number),
                            CurvePen(BandColour(number, *bandBackground), 1.5),
                            cached->second,
                            {}};
            curve.readOut = false;
            curves.push_back(std::move(curve));
        }
    }
    std::vector<eq::Biquad> chain;
    if (ahead) {
        chain.push_back(*ahead);
    }
    const std::vector<eq::Biquad> equaliser = eq::EqualiserChain(bands);
    chain.insert(chain.end(), equaliser.begin(), equaliser.end());
    curves.push_back(ChainCurve(name, pen, std::move(chain), bands));
}

}  // namespace

EqResponseWindow::EqResponseWindow(EqViewSource source)
    : QDialog(&source.dialog, Qt::Window), source_(std::move(source)) {
    setObjectName(QLatin1String(VIEW_NAME));
    setWindowTitle(source_.equaliser == ctl::EqFamily::Microphone ? tr("Microphone EQ Response")
                                                                  : tr("EQ Response"));
    // A view closed is a view gone: opening it again builds a fresh one.
    connect(this, &QDialog::finished, this, [this] {
        setObjectName(QString());
        deleteLater();
    });

    InstallAccessibleEqView();
    auto* layout = new QVBoxLayout(this);
    plot_ = new EqResponsePlot(this);
    layout->addWidget(plot_, 1);
    connect(plot_, &EqResponsePlot::bandMoveRequested, this, [this](const BandMove& move) {
        // The curves show all of the move at once.
        MoveBand(source_.dialog, source_.equaliser, move, [view = QPointer(this)] {
            if (!view.isNull()) {
                view->ShowMove();
            }
        });
    });

    readout_ = new EqReadout(this);
    connect(plot_, &EqResponsePlot::readoutChanged, this, [this](const QString& text) {
        readout_->SetReading(text, plot_->SpokenReadout(), plot_->CursorFrequency());
    });
    layout->addWidget(readout_);

    if (source_.factoryMode && source_.equaliser == ctl::EqFamily::Speaker) {
        auto* choices = new QHBoxLayout;
        showFactoryEq_ = new QCheckBox(this);
        showCrossover_ = new QCheckBox(tr("&Crossover (L/R high-pass, Sub low-pass)"), this);
        showFactoryEq_->setAccessibleDescription(
            tr("Draws the Factory EQ of the speaker selected in the factory column as well."));
        showCrossover_->setAccessibleDescription(
            tr("Draws the 2.1 crossover's high-pass and low-pass filters as well."));
        for (QCheckBox* check : {showFactoryEq_, showCrossover_}) {
            connect(check, &QCheckBox::toggled, this, &EqResponseWindow::ScheduleRefresh);
            choices->addWidget(check);
        }
        choices->addStretch();
        layout->addLayout(choices);
        Watch(WatchedControls(source_.dialog, ctl::EqFamily::Factory));
    }

    QString captionText =
        tr("Computed from standard filter shapes (second-order sections at "
           "an assumed 48 kHz sample rate), not measured: the amplifier's "
           "own filters may differ.");
    if (source_.equaliser == ctl::EqFamily::Microphone) {
        captionText += QLatin1Char(' ') + tr("The high-pass filter is taken to be a second-order "
                                             "Butterworth (12 dB per octave).");
    }
    layout->addLayout(BuildMeasurementRow());

    auto* caption = new QLabel(captionText, this);
    caption->setWordWrap(true);
    QFont small = caption->font();
    if (small.pointSizeF() > 0) {  // a font sized in pixels has no point size to scale
        small.setPointSizeF(small.pointSizeF() * 0.85);
        caption->setFont(small);
    }
    layout->addWidget(caption);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Close)->setAccessibleDescription(tr("Closes this view."));
    layout->addWidget(buttons);

    refresh_.setSingleShot(true);
    refresh_.setTimerType(Qt::PreciseTimer);
    connect(&refresh_, &QTimer::timeout, this, &EqResponseWindow::Refresh);
    Watch(WatchedControls(source_.dialog, source_.equaliser));
    Refresh();
}

// At once after the event that changed a control. While a handle is dragged, once its move is
// made (ShowMove): a diagonal drag changes the frequency and then the gain, each written on its
// own, and a curve computed and painted between the two is one the user never needs to see.
// Should the move not come (a control changed by something else meanwhile), a little later.
void EqResponseWindow::ScheduleRefresh() {
    if (plot_->Dragging()) {
        curvesStale_ = true;
        if (!refresh_.isActive()) {
            refresh_.start(DRAG_REFRESH_LATEST_MS);
        }
        return;
    }
    if (!refresh_.isActive() || refresh_.remainingTime() > 0) {
        refresh_.start(0);
    }
}

void EqResponseWindow::ShowMove() {
    if (curvesStale_) {
        Refresh();
    }
}

void EqResponseWindow::Watch(const QList<QWidget*>& controls) {
    for (QWidget* control : controls) {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            connect(edit, &QLineEdit::textChanged, this, &EqResponseWindow::ScheduleRefresh);
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            connect(list, &QComboBox::currentIndexChanged, this,
                    &EqResponseWindow::ScheduleRefresh);
        }
        // The window enables and disables its controls as the amplifier comes and goes.
        control->installEventFilter(this);
    }
}

void EqResponseWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ScheduleRefresh();  // the curves' colours follow the background
    }
}

bool EqResponseWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        ScheduleRefresh();
    }
    return QDialog::eventFilter(watched, event);
}

QString EqResponseWindow::EqualiserName() const {
    return source_.equaliser == ctl::EqFamily::Microphone ? tr("Microphone EQ") : tr("Speaker EQ");
}

void EqResponseWindow::Refresh() {
    refresh_.stop();
    curvesStale_ = false;
    const bool connected = source_.connected();
    UpdateMeasurementButtons(connected);
    for (QCheckBox* check : {showFactoryEq_, showCrossover_}) {
        if (check != nullptr) {
            check->setEnabled(connected);
        }
    }
    if (!connected) {
        plot_->ShowMessage(tr("Disconnected: no amplifier is connected, so there is no curve."));
        return;
    }
    const QColor background = plot_->palette().color(QPalette::Base);
    const QColor main = ReadableOn(palette().color(QPalette::Highlight), background);
    std::vector<PlotCurve> curves;
    const bool microphone = source_.equaliser == ctl::EqFamily::Microphone;
    const std::array<EqBandRecord, ctl::EQ_BAND_COUNT> bands =
        ReadEqualiser(source_.dialog, source_.equaliser);
    AddEqualiser(curves, EqualiserName(), CurvePen(main, 2.5), bands, &background, &bandCurves_,
                 microphone ? ReadMicHighPass(source_.dialog) : std::nullopt);
    if (showFactoryEq_ != nullptr) {
        const bool subwoofer = ShownFactorySpeaker(source_.dialog) == FactorySpeaker::Subwoofer;
        const QString name =
            subwoofer ? tr("Factory EQ (Subwoofer)") : tr("Factory EQ (Left/Right)");
        showFactoryEq_->setText(QLatin1Char('&') + name);
        if (showFactoryEq_->isChecked()) {
            AddEqualiser(
                curves, name,
                CurvePen(ReadableOn(QColor(200, 110, 0), background), 2.0, Qt::DashDotDotLine),
                ReadEqualiser(source_.dialog, ctl::EqFamily::Factory), nullptr, nullptr);
        }
    }
    if (showCrossover_ != nullptr && showCrossover_->isChecked()) {
        const CrossoverRecord crossover = ReadCrossover(source_.dialog);
        const std::uint8_t type = crossover.crossoverType;
        const QString kind =
            type < CROSSOVER_TYPE_NAMES.size()
                ? QStringLiteral(" (%1)").arg(ChoiceName(CROSSOVER_TYPE_NAMES[type]))
                : QString();
        curves.push_back(
            ChainCurve(tr("L/R high-pass") + kind,
                       CurvePen(ReadableOn(QColor(0, 140, 70), background), 2.0, Qt::DashDotLine),
                       {eq::MainSpeakerHighPass(crossover)}));
        curves.push_back(
            ChainCurve(tr("Sub low-pass") + kind,
                       CurvePen(ReadableOn(QColor(140, 60, 170), background), 2.0, Qt::DotLine),
                       {eq::SubwooferLowPass(crossover)}));
    }
    AddMeasurementCurves(curves, EqualiserChainNow(), background);
    plot_->SetCurves(std::move(curves));
    std::vector<PlotBand> handles;
    for (int number = 1; number <= ctl::EQ_BAND_COUNT; ++number) {
        const ctl::EqRowIds& row = ctl::EqRow(source_.equaliser, number);
        if (source_.dialog.Spinner(row.frequency)->isVisibleTo(&source_.dialog)) {
            handles.push_back({number, bands[static_cast<std::size_t>(number - 1)],
                               BandColour(number, background), BandEditable(source_.dialog, row)});
        }
    }
    plot_->SetBands(handles);
}

std::vector<eq::Biquad> EqResponseWindow::EqualiserChainNow() const {
    std::vector<eq::Biquad> chain;
    if (source_.equaliser == ctl::EqFamily::Microphone) {
        if (const std::optional<eq::Biquad> highPass = ReadMicHighPass(source_.dialog)) {
            chain.push_back(*highPass);
        }
    }
    const std::vector<eq::Biquad> bands =
        eq::EqualiserChain(ReadEqualiser(source_.dialog, source_.equaliser));
    chain.insert(chain.end(), bands.begin(), bands.end());
    return chain;
}

EqResponseWindow& OpenEqResponseView(const EqViewSource& source) {
    auto* view = source.dialog.findChild<EqResponseWindow*>(QLatin1String(VIEW_NAME),
                                                            Qt::FindDirectChildrenOnly);
    if (view == nullptr) {
        view = new EqResponseWindow(source);
        QList<QWidget*> plotted = WatchedControls(source.dialog, source.equaliser);
        if (source.factoryMode && source.equaliser == ctl::EqFamily::Speaker) {
            plotted << WatchedControls(source.dialog, ctl::EqFamily::Factory);
        }
        PlaceBeside(*view, source.dialog, plotted);
    }
    view->show();
    view->raise();
    view->activateWindow();
    return *view;
}

}  // namespace zell
