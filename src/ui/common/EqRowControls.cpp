// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/EqRowControls.h"

#include <QComboBox>

#include "ui/controls/TemplateDialog.h"
#include "ui/controls/UpDownSpinner.h"

namespace zell {

// Packs the positions of one row's controls into a band record, narrowing each to its field's
// type, and needs every id in `row` to exist in the dialog.
EqBandRecord ReadEqRow(const TemplateDialog& dialog, const ctl::EqRowIds& row) {
    EqBandRecord record;
    // The list must have a selection: an index of -1 would turn into 255.
    record.type = static_cast<std::uint8_t>(dialog.DropDown(row.type)->currentIndex());
    record.gain = static_cast<std::int8_t>(dialog.Spinner(row.gain)->Position());
    record.q = static_cast<std::uint8_t>(dialog.Spinner(row.q)->Position());
    record.frequency = static_cast<std::uint16_t>(dialog.Spinner(row.frequency)->Position());
    return record;
}

}  // namespace zell
