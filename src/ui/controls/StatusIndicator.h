// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace zell {

// A borderless box filled with a colour that stands for a state, with a short word for the state
// inside it ("Yes", "No"), so it is not colour alone; the state's full words are its accessible
// name and value.
class StatusIndicator : public QLineEdit {
    Q_OBJECT
public:
    explicit StatusIndicator(QWidget* parent = nullptr);

    // `words` say the state whole (the indicator's accessible name); `shortWords` go inside the
    // box, for whoever does not tell the colours apart.
    void SetState(const QColor& colour, const QString& words, const QString& shortWords);
    // A state that none of the colours stands for, shown in the grey of a disabled control.
    void SetNeutralState(const QString& words, const QString& shortWords);
    QString Words() const { return words_; }

private:
    QString words_;
};

}  // namespace zell
