// SPDX-License-Identifier: GPL-3.0-or-later
// How the response plot draws itself: grid and scales, curves, legend and cursor.
#include "ui/eqview/EqResponsePlot.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zell {
namespace {

// Major lines, labelled in this order as long as the labels do not run into each other: the
// ends and the decades first, so that a narrow plot still reads.
constexpr double LABELLED_HZ[] = {20, 100, 1000, 10000, 20000, 50, 200, 500, 2000, 5000};
constexpr double UNLABELLED_HZ[] = {30,  40,  60,  70,   80,   90,   300,  400,  600,
                                    700, 800, 900, 3000, 4000, 6000, 7000, 8000, 9000};
constexpr double LABEL_GAP = 6.0;

QString AxisFrequencyText(double frequency) {
    return frequency < 1000.0 ? QStringLiteral("%1 Hz").arg(std::lround(frequency))
                              : QStringLiteral("%1 kHz").arg(std::lround(frequency / 1000.0));
}

// A legend entry's sample line and the gap after it, in multiples of the font's height.
constexpr double LEGEND_SAMPLE = 2.0;

// How far a drawn curve may stray from its points, in pixels: less than antialiasing shows.
constexpr double CURVE_TOLERANCE_PX = 0.2;

double DistanceFromLine(const QPointF& point, const QPointF& from, const QPointF& to) {
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    if (length == 0.0) {
        return std::hypot(point.x() - from.x(), point.y() - from.y());
    }
    return std::abs(along.x() * (from.y() - point.y()) - along.y() * (from.x() - point.x())) /
           length;
}

// The points that a line through them needs to stay within the tolerance of all of them
// (Douglas-Peucker). A band is flat over most of the axis: its hundreds of points there make
// one segment, and drawing the curves while a handle is dragged costs a fraction.
QPolygonF Simplified(const QPolygonF& line) {
    if (line.size() < 3) {
        return line;
    }
    std::vector<char> keep(static_cast<std::size_t>(line.size()), 0);
    keep.front() = 1;
    keep.back() = 1;
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, line.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        double farthest = 0.0;
        qsizetype at = -1;
        for (qsizetype i = first + 1; i < last; ++i) {
            const double distance = DistanceFromLine(line[i], line[first], line[last]);
            if (distance > farthest) {
                farthest = distance;
                at = i;
            }
        }
        if (at >= 0 && farthest > CURVE_TOLERANCE_PX) {
            keep[static_cast<std::size_t>(at)] = 1;
            spans.emplace_back(first, at);
            spans.emplace_back(at, last);
        }
    }
    QPolygonF kept;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (keep[static_cast<std::size_t>(i)] != 0) {
            kept << line[i];
        }
    }
    return kept;
}

}  // namespace

void EqResponsePlot::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    if (curves_.empty()) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    const QRectF area = PlotArea();
    painter.drawPixmap(0, 0, Background());
    painter.setRenderHint(QPainter::Antialiasing);
    PaintCurves(painter, area);
    PaintCursor(painter, area);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// Grid, scales, titles and legend change only with the size, the dB range, the palette and the
// curves' names and pens: drawn once for all the repaints of a drag.
const QPixmap& EqResponsePlot::Background() const {
    QString key = QStringLiteral("%1x%2@%3 %4..%5 %6 %7")
                      .arg(width())
                      .arg(height())
                      .arg(devicePixelRatioF())
                      .arg(bottomDb_)
                      .arg(topDb_)
                      .arg(palette().cacheKey())
                      .arg(font().key());
    for (const PlotCurve& curve : curves_) {
        if (!curve.name.isEmpty()) {
            key += QLatin1Char('|') + curve.name + curve.pen.color().name(QColor::HexArgb) +
                   QString::number(static_cast<int>(curve.pen.style())) +
                   QString::number(curve.pen.widthF());
        }
    }
    if (key != backgroundKey_) {
        backgroundKey_ = key;
        background_ = QPixmap(size() * devicePixelRatioF());
        background_.setDevicePixelRatio(devicePixelRatioF());
        background_.fill(palette().color(QPalette::Base));
        QPainter painter(&background_);
        painter.setFont(font());
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = PlotArea();
        PaintGrid(painter, area);
        PaintFrequencyLabels(painter, area);
        PaintAxisTitles(painter, area);
        PaintLegend(painter, area);
    }
    return background_;
}

void EqResponsePlot::PaintGrid(QPainter& painter, const QRectF& area) const {
    const QColor text = palette().color(QPalette::Text);
    QColor minor = text;
    minor.setAlpha(30);
    QColor major = text;
    major.setAlpha(70);
    painter.setPen(QPen(minor, 1.0));
    for (const double hz : UNLABELLED_HZ) {
        painter.drawLine(QPointF(XForFrequency(hz), area.top()),
                         QPointF(XForFrequency(hz), area.bottom()));
    }
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(QPen(major, 1.0));
    for (const double hz : LABELLED_HZ) {
        const double x = XForFrequency(hz);
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    // Counted in whole lines: a sum of steps in floating point could miss the top one.
    const auto lines = static_cast<int>(std::floor((topDb_ - bottomDb_) / GRID_STEP_DB + 1e-6));
    for (int line = 0; line <= lines; ++line) {
        const double db = bottomDb_ + line * GRID_STEP_DB;
        const double y = YForGain(db);
        painter.setPen(QPen(db == 0.0 ? text : major, 1.0));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(text);
        const QString label = QStringLiteral("%1 dB").arg(std::lround(db));
        painter.drawText(
            QRectF(0.0, y - metrics.height() / 2.0, area.left() - 4.0, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

void EqResponsePlot::PaintFrequencyLabels(QPainter& painter, const QRectF& area) const {
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(QPalette::Text));
    std::vector<QRectF> taken;
    for (const double hz : LABELLED_HZ) {
        const QString label = AxisFrequencyText(hz);
        const double labelWidth = metrics.horizontalAdvance(label);
        const double left =
            std::clamp(XForFrequency(hz) - labelWidth / 2.0, 0.0, width() - labelWidth);
        const QRectF box(left, area.bottom() + 3.0, labelWidth, metrics.height());
        const bool clear = std::none_of(taken.begin(), taken.end(), [&](const QRectF& other) {
            return other.adjusted(-LABEL_GAP, 0.0, LABEL_GAP, 0.0).intersects(box);
        });
        if (clear) {
            painter.drawText(box, Qt::AlignCenter, label);
            taken.push_back(box);
        }
    }
}

void EqResponsePlot::PaintAxisTitles(QPainter& painter, const QRectF& area) const {
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(palette().color(QPalette::Text));
    const QRectF frequencyTitle(area.left(), area.bottom() + 5.0 + metrics.height(), area.width(),
                                metrics.height());
    painter.drawText(frequencyTitle, Qt::AlignCenter, tr("Frequency (Hz)"));
    painter.save();
    painter.translate(2.0, area.center().y());
    painter.rotate(-90.0);
    painter.drawText(QRectF(-area.height() / 2.0, 0.0, area.height(), metrics.height()),
                     Qt::AlignCenter, tr("Level (dB)"));
    painter.restore();
}

void EqResponsePlot::PaintCurves(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setClipRect(area);
    painter.setBrush(Qt::NoBrush);
    for (const PlotCurve& curve : curves_) {
        QPolygonF line;
        line.reserve(static_cast<qsizetype>(curve.points.size()));
        for (const eq::ResponsePoint& point : curve.points) {
            // Depths far below the grid are drawn just below it, where the clip hides them.
            line << QPointF(XForFrequency(point.frequency),
                            YForGain(std::max(point.gainDb, bottomDb_ - GRID_STEP_DB)));
        }
        painter.setPen(curve.pen);
        painter.drawPolyline(Simplified(line));
    }
    painter.restore();
}

// The legend runs in rows under the axis title, outside the plot, so that it never hides a
// curve or a handle.
std::vector<EqResponsePlot::LegendEntry> EqResponsePlot::LegendLayout(double top) const {
    const QFontMetrics metrics = fontMetrics();
    const double sample = LEGEND_SAMPLE * metrics.height();
    const double rowHeight = metrics.height() + 4.0;
    const double left = metrics.height() + 6.0;
    const double right = std::max(left + 1.0, width() - 6.0);
    std::vector<LegendEntry> entries;
    double x = left;
    double y = top;
    for (const PlotCurve& curve : curves_) {
        if (curve.name.isEmpty()) {
            continue;
        }
        const double entryWidth = sample + 6.0 + metrics.horizontalAdvance(curve.name) + 16.0;
        if (x > left && x + entryWidth > right) {
            x = left;
            y += rowHeight;
        }
        entries.push_back({&curve, QRectF(x, y, entryWidth, rowHeight)});
        x += entryWidth;
    }
    return entries;
}

double EqResponsePlot::LegendHeight() const {
    const std::vector<LegendEntry> entries = LegendLayout(0.0);
    return entries.empty() ? 0.0 : entries.back().box.bottom() + 4.0;
}

void EqResponsePlot::PaintLegend(QPainter& painter, const QRectF& area) const {
    const QFontMetrics metrics = fontMetrics();
    const double sample = LEGEND_SAMPLE * metrics.height();
    for (const LegendEntry& entry : LegendLayout(area.bottom() + 2.0 * metrics.height() + 10.0)) {
        const double middle = entry.box.center().y();
        painter.setPen(entry.curve->pen);
        painter.drawLine(QPointF(entry.box.left(), middle),
                         QPointF(entry.box.left() + sample, middle));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(
            QPointF(entry.box.left() + sample + 6.0, entry.box.top() + 2.0 + metrics.ascent()),
            entry.curve->name);
    }
}

void EqResponsePlot::PaintCursor(QPainter& painter, const QRectF& area) const {
    if (!cursor_) {
        return;
    }
    const double x = XForFrequency(*cursor_);
    QColor line = palette().color(QPalette::Text);
    line.setAlpha(140);
    painter.setPen(QPen(line, 1.0, Qt::DashLine));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    for (const PlotCurve& curve : curves_) {
        if (curve.name.isEmpty() || !curve.readOut || !curve.gainAt) {
            continue;
        }
        const double y = YForGain(curve.gainAt(*cursor_));
        if (y >= area.top() && y <= area.bottom()) {
            painter.setPen(curve.pen.color());
            painter.setBrush(curve.pen.color());
            painter.drawEllipse(QPointF(x, y), 3.5, 3.5);
        }
    }
}

}  // namespace zell
