// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSlider>
#include <vector>

namespace zell {

// Scroll notification codes carried with every slider or spinner change. End-of-scroll (8)
// follows a finished drag or click and carries no new position.
enum ScrollCode : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// A horizontal slider with tick marks at chosen positions on its top edge. It reports only the
// user's own moves (mouse, keyboard, wheel); setting the position from code stays silent.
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
    void userScrolled(int code, int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnAction(int action);

    std::vector<int> ticks_;
};

}  // namespace zell
