// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqReadout.h"

#include <QAccessible>

namespace zell {

// Shows the levels at the cursor as a text label and tells assistive technology only about updates
// that change the spoken value.
EqReadout::EqReadout(QWidget* parent) : QLabel(parent) {
    setAccessibleName(tr("Readout at the cursor"));
    setAccessibleDescription(
        tr("The frequency under the pointer, or under the plot's cursor that the arrow keys "
           "move, and the levels there."));
    setWordWrap(true);
    setMinimumHeight(fontMetrics().height());
}

void EqReadout::SetReading(const QString& shown, const QString& spoken,
                           std::optional<double> frequency) {
    setText(shown);
    if (spoken == spoken_) {
        return;
    }
    // Both fields are stored before the event goes out, so a query made in response already reads
    // the new value.
    spoken_ = spoken;
    frequency_ = frequency;
    QAccessibleValueChangeEvent event(this, frequency_.value_or(0.0));
    QAccessible::updateAccessibility(&event);
}

}  // namespace zell
