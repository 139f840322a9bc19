// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/TrackBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include "protocol/VolumeTaper.h"

namespace zell {

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::NoTicks);
    setPageStep(1);
    setSingleStep(1);
    setFocusPolicy(Qt::StrongFocus);
    // Qt reports every action of the mouse, the keyboard and the wheel here, before the value
    // follows; changes made from code trigger no action.
    connect(this, &QAbstractSlider::actionTriggered, this, &TrackBar::OnAction);
    connect(this, &QAbstractSlider::sliderReleased, this, &TrackBar::userFinished);
}

void TrackBar::OnAction(int action) {
    if (action == SliderNoAction) {
        return;
    }
    // The value still holds the position before the action; moving the handle here is what Qt
    // offers for adjusting an action before it takes effect.
    const int from = value();
    const bool up = action == SliderSingleStepAdd || action == SliderPageStepAdd;
    if (stepRule_ && (action == SliderSingleStepAdd || action == SliderSingleStepSub)) {
        setSliderPosition(stepRule_(from, up ? +1 : -1));
    } else if (pageRule_ && (action == SliderPageStepAdd || action == SliderPageStepSub)) {
        setSliderPosition(pageRule_(from, up ? +1 : -1));
    }
    // A key that leaves the value as it was (at an end, or onto a position of the same level)
    // writes nothing. A drag reports every position it passes, as it always has.
    if (action != SliderMove && !ValueDiffers(from, sliderPosition())) {
        return;
    }
    ReportUserChange(sliderPosition());
}

void TrackBar::SetValueKind(ValueKind kind) {
    valueKind_ = kind;
    if (kind != ValueKind::dBSlider) {
        return;
    }
    SetStepRule([this](int position, int direction) {
        return SliderStepPosition(position, direction, minimum(), maximum());
    });
    SetPageRule([this](int position, int direction) {
        return SliderPagePosition(position, direction, minimum(), maximum());
    });
}

bool TrackBar::ValueDiffers(int from, int to) const {
    if (valueKind_ == ValueKind::dBSlider) {
        return PositionToVolumeCode(from) != PositionToVolumeCode(to);
    }
    return from != to;
}

void TrackBar::MoveByUser(int position) {
    // With tracking on, a new handle position is a move action of its own.
    setSliderPosition(position);
}

void TrackBar::SetTicks(std::vector<int> positions) {
    ticks_ = std::move(positions);
    // Room above the groove for the marks; the style's own evenly spaced marks are not drawn.
    setTickPosition(ticks_.empty() ? QSlider::NoTicks : QSlider::TicksAbove);
    update();
}

void TrackBar::ReportUserChange(int position) {
    emit userChanged(position);
}

int TrackBar::PixelForPosition(int position) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int span = groove.width() - handle.width();
    const int offset = QStyle::sliderPositionFromValue(minimum(), maximum(), position, span);
    return x() + groove.x() + offset + handle.width() / 2;
}

bool TrackBar::event(QEvent* event) {
    // A modal window took over while the slider was held (the wait for a busy amplifier, a
    // warning box): the release now goes to that window, so the slider lets go here, as on a
    // release, and stops paging.
    if (event->type() == QEvent::WindowBlocked &&
        (isSliderDown() || repeatAction() != SliderNoAction)) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        mouseReleaseEvent(&release);
    }
    return QSlider::event(event);
}

void TrackBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int tickLength = std::max(3, height() / 6);
    for (int tick : ticks_) {
        const int x = PixelForPosition(tick) - this->x();
        painter.drawLine(x, 1, x, tickLength);
    }
}

}  // namespace zell
