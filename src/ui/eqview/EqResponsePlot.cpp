// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqResponsePlot.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "ui/eqview/EqBandHandle.h"

namespace zell {
namespace {

// Keeps the state behind a plot of gain over frequency and turns it into pixel positions, readout
// text and an accessible description. New curves go through the dB range, then the layout, then
// the texts, since later stages use what earlier ones set. Pointer and keys both end in SetCursor,
// which refreshes the readout and repaints. The conversions between values and pixels share area_
// and the dB limits, so the handles must be placed again after either changes.
constexpr double SMALLEST_RANGE_DB = 18.0;  // the grid always holds -18..+18 dB
constexpr double HIGHEST_TOP_DB = 60.0;     // five bands of +12 dB on one frequency
// Deep notches and crossover slopes run off the bottom rather than squeezing the equaliser.
constexpr double LOWEST_BOTTOM_DB = -30.0;
constexpr double CURSOR_START_HZ = 1000.0;
constexpr int PAGE_POINTS = 16;  // a third of an octave

// 0 at the lowest frequency and 1 at the highest, with equal ratios taking equal widths: on a 20
// Hz..20 kHz axis, 200 Hz lies at a third. Frequencies outside the axis give values outside 0..1.
double LogPosition(double frequency) {
    return std::log(frequency / eq::RESPONSE_LOWEST_HZ) /
           std::log(eq::RESPONSE_HIGHEST_HZ / eq::RESPONSE_LOWEST_HZ);
}

// The response point nearest to `frequency`.
int NearestPoint(double frequency) {
    // Takes the response points as evenly spaced on the logarithmic axis, with the first and last
    // at its ends.
    const double index = LogPosition(frequency) * (eq::RESPONSE_POINT_COUNT - 1);
    return std::clamp(static_cast<int>(std::lround(index)), 0, eq::RESPONSE_POINT_COUNT - 1);
}

}  // namespace

QString FrequencyText(double frequency) {
    if (frequency < 1000.0) {
        return QStringLiteral("%1 Hz").arg(std::lround(frequency));
    }
    // Two decimals below 10 kHz and one from there on: 1020 gives "1.02 kHz", 12500 gives "12.5
    // kHz".
    return QStringLiteral("%1 kHz").arg(frequency / 1000.0, 0, 'f', frequency < 10000.0 ? 2 : 1);
}

// One decimal, and a level that rounds to nothing is "+0.0 dB", never "-0.0 dB".
QString GainText(double gainDb) {
    // Rounding comes before the sign is chosen: -0.04 becomes -0.0 tenths, which compares equal to
    // 0.0 and so prints with a plus.
    const double tenths = std::round(gainDb * 10.0);
    return QString::asprintf("%+.1f dB", tenths == 0.0 ? 0.0 : tenths / 10.0);
}

EqResponsePlot::EqResponsePlot(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and the cursor could not
    // follow a hovering pointer.
    setMouseTracking(true);
    // Holds because paintEvent fills the whole widget before it draws anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Equaliser response curve"));
    Relayout();
}

void EqResponsePlot::SetCurves(std::vector<PlotCurve> curves) {
    curves_ = std::move(curves);
    message_.clear();
    // Must come before Relayout, which places the handles, and after curves_ is replaced, since
    // the range is taken from the curves.
    FitGainRange();
    Relayout();
    UpdateReadout();
    UpdateDescription();
    update();
}

void EqResponsePlot::SetBands(const std::vector<PlotBand>& bands) {
    bands_ = bands;
    // Handles are created on demand and then kept: with fewer bands the surplus ones are hidden
    // below and reused later, so handles_ can be longer than bands_.
    while (handles_.size() < bands_.size()) {
        auto* handle = new EqBandHandle(static_cast<int>(handles_.size()) + 1, *this);
        connect(handle, &EqBandHandle::moveRequested, this, &EqResponsePlot::bandMoveRequested);
        // Tab goes from the plot through the handles in band order.
        setTabOrder(handles_.empty() ? static_cast<QWidget*>(this) : handles_.back(), handle);
        handles_.push_back(handle);
    }
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        if (i < bands_.size()) {
            handles_[i]->SetBand(bands_[i].band, bands_[i].colour, bands_[i].editable);
        }
        // Also needed for new handles, as a child widget added to a parent already on screen stays
        // hidden until it is shown.
        handles_[i]->setVisible(i < bands_.size());
    }
    PlaceHandles();
}

bool EqResponsePlot::Dragging() const {
    return std::any_of(handles_.begin(), handles_.end(),
                       [](const EqBandHandle* handle) { return handle->Dragged(); });
}

void EqResponsePlot::ShowMessage(const QString& message) {
    curves_.clear();
    message_ = message;
    // Hides every handle but deletes none, so the next SetBands can use them again.
    SetBands({});
    Relayout();
    UpdateReadout();
    UpdateDescription();
    update();
}

QString EqResponsePlot::ReadoutAt(double frequency) const {
    QStringList gains;
    for (const PlotCurve& curve : curves_) {
        if (!curve.name.isEmpty() && curve.readOut && curve.gainAt) {
            gains << curve.name + QLatin1Char(' ') + GainText(curve.gainAt(frequency));
        }
    }
    // With nothing to read out the result is empty rather than a frequency on its own.
    if (gains.isEmpty()) {
        return {};
    }
    return FrequencyText(frequency) + QStringLiteral(": ") + gains.join(QStringLiteral(", "));
}

// The frequency labels and their title under the plot, then the legend; the level labels and
// their title on the left.
void EqResponsePlot::Relayout() {
    const QFontMetrics metrics = fontMetrics();
    const double left =
        metrics.height() + 6.0 + metrics.horizontalAdvance(QStringLiteral("-60 dB")) + 6.0;
    // Two text rows, the frequency labels and the axis title, plus gaps, then as many legend rows
    // as the current names need at this width.
    const double bottom = 2.0 * metrics.height() + 10.0 + LegendHeight();
    // Room above and right for a handle at the plot's edge.
    const double margin = metrics.height() / 2.0 + 6.0;
    // At least one pixel each way, even in a tiny widget, since FrequencyAtX and GainAtY divide by
    // the width and height.
    area_ = QRectF(left, margin, std::max(1.0, width() - left - margin),
                   std::max(1.0, height() - margin - bottom));
    PlaceHandles();
}

void EqResponsePlot::PlaceHandles() {
    for (EqBandHandle* handle : handles_) {
        const QPointF spot = handle->Spot();
        // move() sets the top left corner, so half the size is taken off to centre the handle on
        // its spot.
        handle->move(qRound(spot.x() - handle->width() / 2.0),
                     qRound(spot.y() - handle->height() / 2.0));
    }
}

void EqResponsePlot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void EqResponsePlot::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Relayout();
    }
}

double EqResponsePlot::XForFrequency(double frequency) const {
    return area_.left() + LogPosition(frequency) * area_.width();
}

double EqResponsePlot::FrequencyAtX(double x) const {
    // Positions beside the plot give the frequency at its nearer end. Halfway across 20 Hz..20 kHz
    // gives about 632 Hz, the geometric mean.
    const double fraction = std::clamp((x - area_.left()) / area_.width(), 0.0, 1.0);
    return eq::RESPONSE_LOWEST_HZ *
           std::pow(eq::RESPONSE_HIGHEST_HZ / eq::RESPONSE_LOWEST_HZ, fraction);
}

// Levels grow upwards while y grows downwards: with -18..+18 dB, +6 dB lies (18 - 6) / 36, a third
// of the height, below the top. Nothing is clamped, so levels off the scale land outside the area.
double EqResponsePlot::YForGain(double gainDb) const {
    return area_.top() + (topDb_ - gainDb) / (topDb_ - bottomDb_) * area_.height();
}

double EqResponsePlot::GainAtY(double y) const {
    return topDb_ - (y - area_.top()) / area_.height() * (topDb_ - bottomDb_);
}

void EqResponsePlot::FitGainRange() {
    // Starting from 0 keeps the 0 dB line within the range even if every curve lies on one side of
    // it.
    double highest = 0.0;
    double lowest = 0.0;
    for (const PlotCurve& curve : curves_) {
        if (curve.name.isEmpty()) {
            continue;
        }
        for (const eq::ResponsePoint& point : curve.points) {
            highest = std::max(highest, point.gainDb);
            lowest = std::min(lowest, point.gainDb);
        }
    }
    // Rounded outwards to a grid line, then limited: a peak of +19.5 dB gives 4 steps, so +24, and
    // a dip of -40 dB gives -42, which the limit turns into -30.
    topDb_ = std::clamp(std::ceil(highest / GRID_STEP_DB) * GRID_STEP_DB, SMALLEST_RANGE_DB,
                        HIGHEST_TOP_DB);
    bottomDb_ = std::clamp(std::floor(lowest / GRID_STEP_DB) * GRID_STEP_DB, LOWEST_BOTTOM_DB,
                           -SMALLEST_RANGE_DB);
}

void EqResponsePlot::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    SetCursor(PlotArea().contains(at) ? std::optional(FrequencyAtX(at.x())) : std::nullopt);
}

void EqResponsePlot::leaveEvent(QEvent* /*event*/) {
    // With the focus, the cursor belongs to the keyboard too and stays where the pointer left it.
    if (!hasFocus()) {
        SetCursor(std::nullopt);
    }
}

void EqResponsePlot::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A cursor already set by the pointer is kept, so the arrow keys go on from there.
    if (!cursor_) {
        SetCursor(CURSOR_START_HZ);
    }
    update();
}

// Left and Right step by one response point, Page Up and Page Down by a third of an octave,
// Home and End go to the ends of the band.
void EqResponsePlot::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            StepCursor(-1);
            return;
        case Qt::Key_Right:
            StepCursor(1);
            return;
        case Qt::Key_PageDown:
            StepCursor(-PAGE_POINTS);
            return;
        case Qt::Key_PageUp:
            StepCursor(PAGE_POINTS);
            return;
        case Qt::Key_Home:
            SetCursor(eq::RESPONSE_LOWEST_HZ);
            return;
        case Qt::Key_End:
            SetCursor(eq::RESPONSE_HIGHEST_HZ);
            return;
        default:
            // Keys not used here go to the base class, which leaves them for the parent widget.
            QWidget::keyPressEvent(event);
    }
}

void EqResponsePlot::StepCursor(int points) {
    // A pointer's cursor may lie between two points: it is first rounded to the nearest one, so
    // steps land on response points and stop at the ends.
    const int from = NearestPoint(cursor_.value_or(CURSOR_START_HZ));
    SetCursor(eq::ResponseFrequency(std::clamp(from + points, 0, eq::RESPONSE_POINT_COUNT - 1)));
}

void EqResponsePlot::SetCursor(std::optional<double> frequency) {
    cursor_ = frequency;
    UpdateReadout();
    update();
}

void EqResponsePlot::UpdateReadout() {
    spokenReadout_.clear();
    if (cursor_) {
        for (const PlotCurve& curve : curves_) {
            if (!curve.name.isEmpty() && curve.readOut && curve.gainAt) {
                // Only the first curve that can be read out is spoken, and without its name.
                spokenReadout_ = FrequencyText(*cursor_) + QStringLiteral(", ") +
                                 GainText(curve.gainAt(*cursor_));
                break;
            }
        }
    }
    const QString readout = cursor_ ? ReadoutAt(*cursor_) : QString();
    // Listeners hear only of changed text. The spoken form is already up to date here, so a slot
    // can fetch it along with the new readout.
    if (readout == readout_) {
        return;
    }
    readout_ = readout;
    emit readoutChanged(readout_);
    if (hasFocus()) {
        UpdateDescription();
    }
}

// A screen reader gets in words what the picture shows: each curve's extremes, and the
// readout at the cursor while the plot has the focus.
void EqResponsePlot::UpdateDescription() {
    QStringList parts;
    if (!message_.isEmpty()) {
        parts << message_;
    }
    for (const PlotCurve& curve : curves_) {
        if (curve.name.isEmpty() || !curve.readOut || curve.points.empty()) {
            continue;
        }
        // Among equal levels this picks the first lowest and the last highest point, so a flat
        // curve is described from one end of its points to the other.
        const auto [lowest, highest] =
            std::minmax_element(curve.points.begin(), curve.points.end(),
                                [](const auto& a, const auto& b) { return a.gainDb < b.gainDb; });
        parts << tr("%1 from %2 at %3 to %4 at %5")
                     .arg(curve.name, GainText(lowest->gainDb), FrequencyText(lowest->frequency),
                          GainText(highest->gainDb), FrequencyText(highest->frequency));
    }
    if (hasFocus() && !readout_.isEmpty()) {
        parts << readout_;
    }
    setAccessibleDescription(parts.join(QStringLiteral(". ")));
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QSize EqResponsePlot::sizeHint() const {
    // Sizes follow the font, so the labels keep their share of the plot when the text is larger.
    return {fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 24};
}

QSize EqResponsePlot::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 50, fontMetrics().height() * 12};
}

}  // namespace zell
