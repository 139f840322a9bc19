// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSlider>
#include <vector>

namespace zell {

// A horizontal slider with tick marks at chosen positions on its top edge. It reports only the
// user's own moves (mouse, keyboard, wheel); setting the position from code stays silent.
// Every user move passes through one place (ReportUserChange), which is where another way of
// moving it on the user's behalf joins.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    explicit TrackBar(QWidget* parent = nullptr);

    void SetTicks(std::vector<int> positions);
    int Position() const { return sliderPosition(); }
    void SetPosition(int position) { setValue(position); }

    // Pixel x (in parent coordinates) of the centre of the handle at `position`.
    int PixelForPosition(int position) const;

signals:
    // The user moved the handle to `position` (the value follows right after this signal).
    void userChanged(int position);
    // The user let go of the handle after dragging it.
    void userFinished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ReportUserChange(int position);

    std::vector<int> ticks_;
};

}  // namespace zell
