// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

class QAbstractItemView;
class QItemSelection;

namespace zell {

// A drop-down list without typing. The user's choice is reported as `activated`, whether it is
// made with the mouse, the keyboard or an assistive technology that selects an entry of the
// closed list; choosing from code (setCurrentIndex) reports nothing.
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr);

    // Chooses entry `index` on the user's behalf: the list shows it and reports it.
    void ChooseByUser(int index);

    // The view of the entries, made with the popup that holds it on first use (opening the
    // list, assistive technology asking for the entries): a list nobody opens has none, so
    // enabling or disabling a window of lists sends no events for popups that never show.
    QAbstractItemView* Entries();
    bool PopupShown() const;

    void showPopup() override;

private:
    void OnEntrySelected(const QItemSelection& selected);
    void ReportShownEntry();

    QAbstractItemView* entries_ = nullptr;
};

}  // namespace zell
