// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace zell {

// A single-line edit that tells its window when it gains or loses the keyboard focus, selects
// its whole text when it gains it, and shows when it is read-only. Its modified flag is set only
// by typing (setting the text from code clears it).
class ValueEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ValueEdit(QWidget* parent = nullptr);

    // A read-only edit looks like the window behind it and is no Tab stop: there is nothing to
    // type into, though a click still gives it the focus so its text can be selected.
    void SetReadOnly(bool readOnly);

signals:
    void focusGained();
    void focusLost();

protected:
    void initStyleOption(QStyleOptionFrame* option) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace zell
