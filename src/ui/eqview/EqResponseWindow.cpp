// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqResponseWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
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
#include "ui/eqview/EqResponsePlot.h"

namespace zell {
namespace {

const char* const VIEW_NAME = "EqResponseWindow";

// Colour and dash tell the curves apart, so that they differ also for colour-blind eyes.
QPen CurvePen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, width, style);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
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

// The five bands faintly, then their sum behind `ahead` (the microphone's high-pass).
void AddEqualiser(std::vector<PlotCurve>& curves, const QString& name, const QPen& pen,
                  const std::array<EqBandRecord, ctl::EQ_BAND_COUNT>& bands, bool withBands,
                  std::optional<eq::Biquad> ahead = std::nullopt) {
    if (withBands) {
        QColor faint = pen.color();
        faint.setAlpha(110);
        for (const EqBandRecord& band : bands) {
            curves.push_back(
                ChainCurve({}, CurvePen(faint, 1.2), eq::EqualiserChain({&band, 1}), {&band, 1}));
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

    auto* layout = new QVBoxLayout(this);
    plot_ = new EqResponsePlot(this);
    layout->addWidget(plot_, 1);

    readout_ = new QLabel(this);
    readout_->setAccessibleName(tr("Readout at the cursor"));
    readout_->setWordWrap(true);
    readout_->setMinimumHeight(fontMetrics().height());
    connect(plot_, &EqResponsePlot::readoutChanged, readout_, &QLabel::setText);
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
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &EqResponseWindow::Refresh);
    Watch(WatchedControls(source_.dialog, source_.equaliser));
    Refresh();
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
    const bool connected = source_.connected();
    for (QCheckBox* check : {showFactoryEq_, showCrossover_}) {
        if (check != nullptr) {
            check->setEnabled(connected);
        }
    }
    if (!connected) {
        plot_->ShowMessage(tr("Disconnected: no amplifier is connected, so there is no curve."));
        return;
    }
    const QColor main = palette().color(QPalette::Highlight);
    std::vector<PlotCurve> curves;
    const bool microphone = source_.equaliser == ctl::EqFamily::Microphone;
    AddEqualiser(curves, EqualiserName(), CurvePen(main, 2.5),
                 ReadEqualiser(source_.dialog, source_.equaliser), true,
                 microphone ? ReadMicHighPass(source_.dialog) : std::nullopt);
    if (showFactoryEq_ != nullptr) {
        const bool subwoofer = ShownFactorySpeaker(source_.dialog) == FactorySpeaker::Subwoofer;
        const QString name =
            subwoofer ? tr("Factory EQ (Subwoofer)") : tr("Factory EQ (Left/Right)");
        showFactoryEq_->setText(QLatin1Char('&') + name);
        if (showFactoryEq_->isChecked()) {
            AddEqualiser(curves, name, CurvePen(QColor(200, 110, 0), 2.0, Qt::DashLine),
                         ReadEqualiser(source_.dialog, ctl::EqFamily::Factory), false);
        }
    }
    if (showCrossover_ != nullptr && showCrossover_->isChecked()) {
        const CrossoverRecord crossover = ReadCrossover(source_.dialog);
        const std::uint8_t type = crossover.crossoverType;
        const QString kind =
            type < CROSSOVER_TYPE_NAMES.size()
                ? QStringLiteral(" (%1)").arg(ChoiceName(CROSSOVER_TYPE_NAMES[type]))
                : QString();
        curves.push_back(ChainCurve(tr("L/R high-pass") + kind,
                                    CurvePen(QColor(0, 140, 70), 2.0, Qt::DashDotLine),
                                    {eq::MainSpeakerHighPass(crossover)}));
        curves.push_back(ChainCurve(tr("Sub low-pass") + kind,
                                    CurvePen(QColor(140, 60, 170), 2.0, Qt::DotLine),
                                    {eq::SubwooferLowPass(crossover)}));
    }
    plot_->SetCurves(std::move(curves));
}

EqResponseWindow& OpenEqResponseView(const EqViewSource& source) {
    auto* view = source.dialog.findChild<EqResponseWindow*>(QLatin1String(VIEW_NAME),
                                                            Qt::FindDirectChildrenOnly);
    if (view == nullptr) {
        view = new EqResponseWindow(source);
    }
    view->show();
    view->raise();
    view->activateWindow();
    return *view;
}

}  // namespace zell
