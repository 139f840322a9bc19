// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPen>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "eq/ResponseCurve.h"
#include "protocol/Records.h"

namespace zell {

class EqBandHandle;
struct BandMove;

// One curve of a response plot. Named curves appear in the legend; those that are also read out
// (an equaliser's sum, a measurement, a prediction) give their level at the cursor. Unnamed
// ones are drawn only.
struct PlotCurve {
    QString name;
    QPen pen;
    std::vector<eq::ResponsePoint> points;
    std::function<double(double)> gainAt;  // exact gain in dB at any frequency; read-out curves
    bool readOut = true;
};

// A band's handle on the plot: where the band is and what it is, in the band's colour.
struct PlotBand {
    int number = 0;  // 1..5
    EqBandRecord band{};
    QColor colour;
    bool editable = false;  // its controls take the user's changes now
};

// Magnitude curves over 20 Hz..20 kHz on a logarithmic frequency axis with a dB grid, and a
// numbered handle at each band. The pointer, or the arrow keys when the plot has the focus,
// moves a cursor whose frequency and gains the readout gives; a handle dragged, or moved with
// its keys, asks for its band to move (bandMoveRequested).
class EqResponsePlot : public QWidget {
    Q_OBJECT
public:
    explicit EqResponsePlot(QWidget* parent = nullptr);

    // Replaces every curve; the dB scale grows in 6 dB steps to hold the named curves' extremes.
    void SetCurves(std::vector<PlotCurve> curves);
    // Puts a handle at each band; no bands, no handles.
    void SetBands(const std::vector<PlotBand>& bands);
    // Drawn instead of any curve (the curves and handles are dropped), e.g. while no amplifier
    // is connected.
    void ShowMessage(const QString& message);

    const std::vector<PlotCurve>& Curves() const { return curves_; }
    QString Message() const { return message_; }
    const std::vector<EqBandHandle*>& Handles() const { return handles_; }
    // Whether the user is dragging a handle now.
    bool Dragging() const;

    // "299 Hz: Speaker EQ +6.0 dB" for every read-out curve; empty without curves.
    QString ReadoutAt(double frequency) const;
    QString Readout() const { return readout_; }
    // The first read-out curve's level at the cursor, as a screen reader speaks the readout:
    // "1.02 kHz, +3.5 dB"; empty without a cursor.
    QString SpokenReadout() const { return spokenReadout_; }
    std::optional<double> CursorFrequency() const { return cursor_; }

    // Where a frequency or a level is drawn, and the frequency or level drawn there; in widget
    // pixels.
    double XForFrequency(double frequency) const;
    double FrequencyAtX(double x) const;
    double YForGain(double gainDb) const;
    double GainAtY(double y) const;
    QRectF PlotArea() const { return area_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void readoutChanged(const QString& text);
    void bandMoveRequested(const BandMove& move);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    static constexpr double GRID_STEP_DB = 6.0;

    struct LegendEntry {
        const PlotCurve* curve;
        QRectF box;
    };

    void Relayout();
    std::vector<LegendEntry> LegendLayout(double top) const;
    double LegendHeight() const;
    void PlaceHandles();
    const QPixmap& Background() const;
    void PaintGrid(class QPainter& painter, const QRectF& area) const;
    void PaintFrequencyLabels(QPainter& painter, const QRectF& area) const;
    void PaintAxisTitles(QPainter& painter, const QRectF& area) const;
    void PaintCurves(QPainter& painter, const QRectF& area) const;
    void PaintLegend(QPainter& painter, const QRectF& area) const;
    void PaintCursor(QPainter& painter, const QRectF& area) const;
    void FitGainRange();
    void SetCursor(std::optional<double> frequency);
    void StepCursor(int points);
    void UpdateReadout();
    void UpdateDescription();

    std::vector<PlotCurve> curves_;
    std::vector<PlotBand> bands_;
    std::vector<EqBandHandle*> handles_;  // children, one per band
    QString message_;
    double bottomDb_ = -18.0;
    double topDb_ = 18.0;
    QRectF area_;
    std::optional<double> cursor_;  // frequency under the pointer or the keyboard's cursor
    QString readout_;
    QString spokenReadout_;
    mutable QPixmap background_;  // grid, scales and legend, drawn once while they stay
    mutable QString backgroundKey_;
};

// "1.00 kHz", "299 Hz"; "+6.0 dB", never "-0.0 dB".
QString FrequencyText(double frequency);
QString GainText(double gainDb);

}  // namespace zell
