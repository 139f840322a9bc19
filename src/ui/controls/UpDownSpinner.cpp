// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/UpDownSpinner.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace zell {
namespace {

constexpr int FIRST_REPEAT_DELAY_MS = 400;
constexpr int REPEAT_INTERVAL_MS = 60;

// Holding an arrow speeds up: one step at first, five after two seconds, twenty after five.
struct AccelerationStage {
    int afterMs;
    int step;
};
constexpr AccelerationStage ACCELERATION[] = {{5000, 20}, {2000, 5}, {0, 1}};

// Page Up and Page Down move ten steps, as in any spin box.
constexpr int PAGE_STEPS = 10;

int KeySteps(int key) {
    switch (key) {
        case Qt::Key_Up:
            return 1;
        case Qt::Key_Down:
            return -1;
        case Qt::Key_PageUp:
            return PAGE_STEPS;
        case Qt::Key_PageDown:
            return -PAGE_STEPS;
        default:
            return 0;
    }
}

}  // namespace

UpDownSpinner::UpDownSpinner(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void UpDownSpinner::SetBuddy(QLineEdit* buddy) {
    if (!buddy_.isNull()) {
        buddy_->removeEventFilter(this);
    }
    buddy_ = buddy;
    if (!buddy_.isNull()) {
        buddy_->installEventFilter(this);
    }
}

void UpDownSpinner::SetRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    position_ = std::clamp(position_, std::min(lower_, upper_), std::max(lower_, upper_));
    update();
}

void UpDownSpinner::SetPosition(int position) {
    const int before = position_;
    position_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
    update();
    if (position_ != before) {
        QAccessibleValueChangeEvent event(this, Position());
        QAccessible::updateAccessibility(&event);
        // The edit has the focus, and a screen reader speaks the value changes of the focused
        // control only: the edit reads as a spin box with this value. (Its text changes alone
        // are not spoken, and the selection that follows a typed value may look unchanged.)
        if (buddy_ != nullptr) {
            QAccessibleValueChangeEvent shown(buddy_, Position());
            QAccessible::updateAccessibility(&shown);
        }
    }
}

QSize UpDownSpinner::sizeHint() const {
    return {style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), 20};
}

void UpDownSpinner::MoveByUser(int position) {
    const int before = position_;
    SetPosition(position);
    if (position_ != before) {
        emit userChanged(Position());
    }
}

void UpDownSpinner::Step(int direction) {
    StepByUser(direction * Acceleration());
}

int UpDownSpinner::Acceleration() const {
    if (!heldFor_.isValid()) {
        return 1;
    }
    for (const AccelerationStage& stage : ACCELERATION) {
        if (heldFor_.elapsed() >= stage.afterMs) {
            return stage.step;
        }
    }
    return 1;
}

void UpDownSpinner::StopRepeat() {
    if (pressedDirection_ == 0) {
        return;
    }
    pressedDirection_ = 0;
    repeatTimer_.stop();
    heldFor_.invalidate();
    update();
    emit userFinished();
}

void UpDownSpinner::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pressedDirection_ = event->position().y() < height() / 2.0 ? +1 : -1;
    heldFor_.start();
    update();
    Step(pressedDirection_);
    repeatTimer_.start(FIRST_REPEAT_DELAY_MS, this);
}

void UpDownSpinner::mouseReleaseEvent(QMouseEvent* /*event*/) {
    StopRepeat();
}

void UpDownSpinner::timerEvent(QTimerEvent* event) {
    if (event->timerId() != repeatTimer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    repeatTimer_.start(REPEAT_INTERVAL_MS, this);
    Step(pressedDirection_);
}

void UpDownSpinner::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        StopRepeat();
    }
    QWidget::changeEvent(event);
}

bool UpDownSpinner::event(QEvent* event) {
    // A modal window took over while an arrow was held (the wait for a busy amplifier, a warning
    // box): the release now goes to that window, so the arrow is let go here.
    if (event->type() == QEvent::WindowBlocked) {
        StopRepeat();
    }
    return QWidget::event(event);
}

bool UpDownSpinner::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys in the buddy edit step the spinner, as its arrow buttons do; the page keys
    // take larger steps. The type is tested first: a buddy being destroyed still passes events
    // through here, and by then it is no longer a line edit to compare with.
    if (event->type() == QEvent::KeyPress && watched == buddy_ && isEnabled()) {
        const int steps = KeySteps(static_cast<QKeyEvent*>(event)->key());
        if (steps != 0) {
            StepByUser(steps);
            emit userFinished();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownSpinner::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        const int direction = i == 0 ? +1 : -1;
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        if (pressedDirection_ == direction) {
            button.state |= QStyle::State_Sunken;
        } else {
            button.state |= QStyle::State_Raised;
        }
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &painter, this);
    }
}

}  // namespace zell
