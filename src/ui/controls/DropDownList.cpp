// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/DropDownList.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QItemSelectionModel>

namespace zell {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, &DropDownList::ReportShownEntry);
}

QAbstractItemView* DropDownList::Entries() {
    if (entries_ == nullptr) {
        entries_ = view();
        // Assistive technology reaches the entries through the list's popup view, also while it
        // is closed; selecting one there is a choice like a click on it.
        connect(entries_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection& selected) { OnEntrySelected(selected); });
    }
    return entries_;
}

bool DropDownList::PopupShown() const {
    return entries_ != nullptr && entries_->isVisible();
}

void DropDownList::showPopup() {
    Entries();
    QComboBox::showPopup();
}

void DropDownList::ReportShownEntry() {
    // The closed list with the focus shows a new entry (an arrow key, a choice made through its
    // entries): the entry is its text, new and selected as a whole, which a screen reader
    // speaks. In the open list the reader follows the entries themselves.
    if (!hasFocus() || PopupShown() || currentText().isEmpty()) {
        return;
    }
    QAccessibleTextInsertEvent shown(this, 0, currentText());
    QAccessible::updateAccessibility(&shown);
}

void DropDownList::ChooseByUser(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    setCurrentIndex(index);
    emit activated(index);
}

void DropDownList::OnEntrySelected(const QItemSelection& selected) {
    // While the popup is open its selection only follows the pointer and the arrow keys; the
    // choice comes when the user clicks or presses Enter. Opening it selects the current entry.
    if (PopupShown() || selected.indexes().isEmpty() || !isEnabled()) {
        return;
    }
    const int row = selected.indexes().constFirst().row();
    if (row == currentIndex()) {
        return;
    }
    // Queued: the request that selected the entry returns first, and a warning box raised by
    // the write runs outside it.
    QMetaObject::invokeMethod(
        this, [this, row] { ChooseByUser(row); }, Qt::QueuedConnection);
}

}  // namespace zell
