// SPDX-License-Identifier: GPL-3.0-or-later
// How the response plot draws itself: grid and scales, curves, legend and cursor.
#include "ui/eqview/EqResponsePlot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zell {
namespace {

constexpr double LABELLED_HZ[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
constexpr double UNLABELLED_HZ[] = {30,  40,  60,  70,   80,   90,   300,  400,  600,
                                    700, 800, 900, 3000, 4000, 6000, 7000, 8000, 9000};

QString AxisFrequencyText(double frequency) {
    return frequency < 1000.0 ? QString::number(std::lround(frequency))
                              : QStringLiteral("%1k").arg(std::lround(frequency / 1000.0));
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
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = PlotArea();
    PaintGrid(painter, area);
    PaintCurves(painter, area);
    PaintLegend(painter, area);
    PaintCursor(painter, area);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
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
    for (const double hz : LABELLED_HZ) {
        const double x = XForFrequency(hz);
        painter.setPen(QPen(major, 1.0));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        painter.setPen(text);
        const QString label = AxisFrequencyText(hz);
        const double half = metrics.horizontalAdvance(label) / 2.0;
        const double left = std::clamp(x - half, 0.0, width() - 2.0 * half);
        painter.drawText(QPointF(left, area.bottom() + metrics.ascent() + 3.0), label);
    }
    for (double db = bottomDb_; db <= topDb_ + 0.01; db += GRID_STEP_DB) {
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
        painter.drawPolyline(line);
    }
    painter.restore();
}

void EqResponsePlot::PaintLegend(QPainter& painter, const QRectF& area) const {
    const QFontMetrics metrics = fontMetrics();
    const double sample = 2.0 * metrics.height();
    double y = area.top() + 4.0;
    for (const PlotCurve& curve : curves_) {
        if (curve.name.isEmpty()) {
            continue;
        }
        const double textWidth = metrics.horizontalAdvance(curve.name);
        const double left = area.right() - 6.0 - textWidth - sample - 6.0;
        const QRectF box(left - 4.0, y - 2.0, textWidth + sample + 14.0, metrics.height() + 4.0);
        QColor backing = palette().color(QPalette::Base);
        backing.setAlpha(220);
        painter.fillRect(box, backing);
        painter.setPen(curve.pen);
        const double middle = y + metrics.height() / 2.0;
        painter.drawLine(QPointF(left, middle), QPointF(left + sample, middle));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPointF(left + sample + 6.0, y + metrics.ascent()), curve.name);
        y += metrics.height() + 4.0;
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
        if (curve.name.isEmpty() || !curve.gainAt) {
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
