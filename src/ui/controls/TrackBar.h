// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSlider>
#include <functional>
#include <optional>
#include <vector>

#include "protocol/ValueText.h"

namespace zell {

// A horizontal slider with tick marks at chosen positions on its top edge. It reports only the
// user's own moves (mouse, keyboard, wheel, assistive technology); setting the position from
// code stays silent. Every user move passes through one place (ReportUserChange).
class TrackBar : public QSlider {
    Q_OBJECT
public:
    // Where a page step (Page Up, Page Down, a click beside the handle) goes from `position`;
    // `direction` is +1 or -1.
    using PageRule = std::function<int(int position, int direction)>;

    explicit TrackBar(QWidget* parent = nullptr);

    void SetTicks(std::vector<int> positions);
    void SetPageRule(PageRule rule) { pageRule_ = std::move(rule); }
    // Where an arrow key (or assistive technology's increase and decrease) goes from
    // `position`; by default the next position.
    void SetStepRule(PageRule rule) { stepRule_ = std::move(rule); }
    // How the position reads as text and as a number, as the edit beside the slider shows it;
    // what assistive technology reports. Set by the window. A volume slider (dB) steps by the
    // level: half a decibel per arrow key, 6 dB per page.
    void SetValueKind(ValueKind kind);
    std::optional<ValueKind> Kind() const { return valueKind_; }
    int Position() const { return sliderPosition(); }
    void SetPosition(int position) { setValue(position); }

    // Moves the handle on the user's behalf, as a drag to `position` or as the keyboard's
    // `action` would: reported like every other user move.
    void MoveByUser(int position);
    void StepByUser(SliderAction action) { triggerAction(action); }

    // Pixel x (in parent coordinates) of the centre of the handle at `position`.
    int PixelForPosition(int position) const;

signals:
    // The user moved the handle to `position` (the value follows right after this signal).
    void userChanged(int position);
    // The user let go of the handle after dragging it.
    void userFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void OnAction(int action);
    void ReportUserChange(int position);
    // Whether the handle at `to` shows another value than at `from` (for a volume slider, another
    // level: neighbouring positions of the taper can share one).
    bool ValueDiffers(int from, int to) const;

    std::vector<int> ticks_;
    PageRule pageRule_;
    PageRule stepRule_;
    std::optional<ValueKind> valueKind_;
};

}  // namespace zell
