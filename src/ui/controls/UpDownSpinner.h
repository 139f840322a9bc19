// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "protocol/ValueText.h"

namespace zell {

// An up-down control: two arrow buttons at the right edge of its buddy edit. It holds a position
// within a range and reports the user's clicks (and the arrow and page keys pressed in the
// buddy), but it never writes the buddy's text: the window does that from the position. Every
// user change passes through one place (MoveByUser), also one made by assistive technology.
class UpDownSpinner : public QWidget {
    Q_OBJECT
public:
    explicit UpDownSpinner(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);
    QLineEdit* Buddy() const { return buddy_; }

    void SetRange(int lower, int upper);
    int Lower() const { return lower_; }
    int Upper() const { return upper_; }

    // How the position reads as text and as a number, as the buddy shows it; what assistive
    // technology reports. Set by the window.
    void SetValueKind(ValueKind kind) { valueKind_ = kind; }
    std::optional<ValueKind> Kind() const { return valueKind_; }

    // Positions set outside the range are brought to its nearest end.
    void SetPosition(int position);
    // The position as the signed 16-bit value the window logic reads.
    int Position() const { return static_cast<std::int16_t>(position_); }

    // Changes the position on the user's behalf and reports it (when it changed).
    void MoveByUser(int position);
    void StepByUser(int steps) { MoveByUser(position_ + steps); }

    QSize sizeHint() const override;

signals:
    // The user stepped the spinner to `position` (a click, a repeat while held, an arrow key).
    void userChanged(int position);
    // The user's click or key press has ended.
    void userFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Step(int direction);
    int Acceleration() const;
    void StopRepeat();

    QPointer<QLineEdit> buddy_;
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    int pressedDirection_ = 0;  // +1 up arrow held, -1 down arrow held
    QBasicTimer repeatTimer_;
    QElapsedTimer heldFor_;
    std::optional<ValueKind> valueKind_;
};

}  // namespace zell
