// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>

#include "protocol/Records.h"

namespace zell {

class EqResponsePlot;

// What the user asked of a band's handle: a place to go (dragged with the pointer), or steps of
// its values (keys and the wheel). Each is brought into the band's ranges and steps by the
// band's own controls.
struct BandMove {
    int band = 0;                     // 1..5
    std::optional<double> frequency;  // Hz
    std::optional<double> gainDb;     //
    int frequencySteps = 0;           // a 48th of an octave each
    int gainSteps = 0;                // the gain control's steps (half dB)
    int qSteps = 0;                   // the Q control's steps (tenths)
};

// The numbered handle of one band on the response plot, at the band's frequency and gain (a
// notch's on its frequency at 0 dB, as its gain plays no part). Dragged left or right it asks
// for another frequency, up or down another gain; the wheel, or Shift with Up and Down, steps
// the Q. It takes the focus like any control, so all of it works from the keyboard too.
class EqBandHandle : public QWidget {
    Q_OBJECT
public:
    EqBandHandle(int number, EqResponsePlot& plot);

    int Number() const { return number_; }
    const EqBandRecord& Band() const { return band_; }
    void SetBand(const EqBandRecord& band, const QColor& colour, bool editable);

    // "Band 2, Peak/Dip" and "1.00 kHz, Q 1.0, +6.0 dB": what a screen reader says of it.
    QString Title() const;
    QString ValueText() const;

    bool Dragged() const { return grabOffset_.has_value(); }

    // Where the handle's centre belongs on the plot.
    QPointF Spot() const;

    QSize sizeHint() const override;

signals:
    void moveRequested(const BandMove& move);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool IsNotch() const;
    void Request(BandMove move);
    void DragToPointer();

    int number_;
    EqResponsePlot& plot_;
    EqBandRecord band_{};
    QColor colour_;
    bool editable_ = false;
    std::optional<QPointF> grabOffset_;  // pointer to centre, while dragged
    QPointF pointer_;                    // in the plot's pixels
    QBasicTimer frame_;                  // runs while the drag has moved within a frame
    bool dragPending_ = false;           // a move not yet made
    int wheelEighths_ = 0;               // of a degree, not yet a whole notch
    QPixmap face_;                       // the disc and its number, as last drawn
    QString faceKey_;                    // what they were drawn with
};

}  // namespace zell
