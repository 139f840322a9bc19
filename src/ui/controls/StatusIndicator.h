// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace zell {

// A borderless box filled with a colour that stands for a state; the state's words are its
// accessible name and value, so it is not colour alone, and a change is announced.
class StatusIndicator : public QLineEdit {
    Q_OBJECT
public:
    explicit StatusIndicator(QWidget* parent = nullptr);

    void SetState(const QColor& colour, const QString& words);
    // A state that none of the colours stands for, shown in the grey of a disabled control.
    void SetNeutralState(const QString& words);
    QString Words() const { return words_; }

private:
    QString words_;
};

}  // namespace zell
