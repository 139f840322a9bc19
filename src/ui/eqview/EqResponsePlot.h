// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPen>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "eq/ResponseCurve.h"

namespace zell {

// One curve of a response plot. Named curves appear in the legend and the readout; unnamed ones
// (the single bands under their equaliser's sum) are drawn only.
struct PlotCurve {
    QString name;
    QPen pen;
    std::vector<eq::ResponsePoint> points;
    std::function<double(double)> gainAt;  // exact gain in dB at any frequency; named curves
};

// Magnitude curves over 20 Hz..20 kHz on a logarithmic frequency axis with a dB grid. The
// pointer, or the arrow keys when the plot has the focus, moves a cursor whose frequency and
// gains the readout gives.
class EqResponsePlot : public QWidget {
    Q_OBJECT
public:
    explicit EqResponsePlot(QWidget* parent = nullptr);

    // Replaces every curve; the dB scale grows in 6 dB steps to hold the named curves' extremes.
    void SetCurves(std::vector<PlotCurve> curves);
    // Drawn instead of any curve (the curves are dropped), e.g. while no amplifier is connected.
    void ShowMessage(const QString& message);

    const std::vector<PlotCurve>& Curves() const { return curves_; }
    QString Message() const { return message_; }

    // "299 Hz: Speaker EQ +6.0 dB" for every named curve; empty without curves.
    QString ReadoutAt(double frequency) const;
    QString Readout() const { return readout_; }
    // Where a frequency is drawn, and the frequency drawn at x; both in widget pixels.
    double XForFrequency(double frequency) const;
    double FrequencyAtX(double x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void readoutChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    static constexpr double GRID_STEP_DB = 6.0;

    QRectF PlotArea() const;
    double YForGain(double gainDb) const;
    void PaintGrid(class QPainter& painter, const QRectF& area) const;
    void PaintCurves(QPainter& painter, const QRectF& area) const;
    void PaintLegend(QPainter& painter, const QRectF& area) const;
    void PaintCursor(QPainter& painter, const QRectF& area) const;
    void FitGainRange();
    void SetCursor(std::optional<double> frequency);
    void StepCursor(int points);
    void UpdateReadout();
    void UpdateDescription();

    std::vector<PlotCurve> curves_;
    QString message_;
    double bottomDb_ = -18.0;
    double topDb_ = 18.0;
    std::optional<double> cursor_;  // frequency under the pointer or the keyboard's cursor
    QString readout_;
};

}  // namespace zell
