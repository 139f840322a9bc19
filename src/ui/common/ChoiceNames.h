// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QString>
#include <string_view>

namespace zell {

// An entry of the drop-down lists (protocol/ChoiceScales.h) in the user's language; values
// with a unit ("+8 dB") stay as they are.
QString ChoiceName(std::string_view name);

// Fills `list` with `names` in the user's language; an entry's index stays its code.
template <typename Names>
void FillChoiceList(QComboBox* list, const Names& names) {
    list->clear();
    for (std::string_view name : names) {
        list->addItem(ChoiceName(name));
    }
}

}  // namespace zell
