// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the main window's controls the connection state and the amplifier's options enable.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>

#include "protocol/Records.h"
#include "res/ControlIds.h"
#include "ui/controls/ValueEdit.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/EditingSurface.h"
#include "ui/main/InputRows.h"

namespace zell {
namespace {

// The speaker band row whose Q edit or Q spinner is control `id`, or null.
const ctl::EqRowIds* SpeakerRowOfQ(int id) {
    const auto band = ctl::FindEqBand(id);
    if (!band || band->family != ctl::EqFamily::Speaker) {
        return nullptr;
    }
    const ctl::EqRowIds& row = ctl::EqRow(band->family, band->band);
    return id == row.q || id == ctl::EditOf(row.q) ? &row : nullptr;
}

}  // namespace

void EditingSurface::ShowNetworkRows(bool installed) {
    window_.Control(ctl::NetworkNotInstalledText)->setVisible(!installed);
    for (int id : {ctl::NetworkSetupButton, ctl::NetworkStatusButton}) {
        window_.Control(id)->setEnabled(installed);
        window_.Control(id)->setVisible(installed);
    }
    EnableInputRow(InputPair::Dante, installed);
}

void EditingSurface::EnableInputRow(InputPair pair, bool enable) {
    const InputRow& row = RowOf(pair);
    for (int id : {row.slider, ctl::EditOf(row.slider), row.mute}) {
        window_.Control(id)->setEnabled(enable);
    }
}

// A row the amplifier does not have shows silence, unmuted.
void EditingSurface::SilenceRow(InputPair pair) {
    const InputRow& row = RowOf(pair);
    ShowLevel(row.slider, LEVEL_CODE_MINUS_INF);
    window_.Button(row.mute)->setChecked(false);
}

void EditingSurface::EnableControls() {
    const bool connected = window_.Connected();
    const int factoryLeft = window_.Control(ctl::FactoryEqGroup)->x();
    const auto follows = [this, factoryLeft](const QWidget* control) {
        if (!window_.FactoryMode() && control->x() >= factoryLeft) {
            return false;  // the hidden factory column is never enabled
        }
        const int id = window_.IdOf(control).value_or(-1);
        if (id == ctl::ConnectionIndicator || id == ctl::OperationLog || id == ctl::HelpLine) {
            return false;
        }
        // Plain labels keep their state.
        return qobject_cast<const QLabel*>(control) == nullptr || id == ctl::SubwooferLevelLabel;
    };
    // Disabling the focused control hands the focus on to the next, which this loop disables in
    // turn: parked on the window, the focus moves once, not through every control (each move a
    // burst of events in which a screen reader drops the announcement of the change). The
    // focused control is disabled first, so that its losing the focus writes nothing.
    QWidget* const focused = window_.focusWidget();
    const bool parkFocus = !connected && focused != nullptr &&
                           window_.Controls().contains(focused) && follows(focused);
    if (parkFocus) {
        focused->setEnabled(false);
        window_.setFocus(Qt::OtherFocusReason);
    }
    const auto moveFocusOn = qScopeGuard([this, parkFocus] {
        if (parkFocus && window_.focusWidget() == &window_) {
            window_.FocusNextControl();
        }
    });
    for (QWidget* control : window_.Controls()) {
        if (!follows(control)) {
            continue;
        }
        const int id = window_.IdOf(control).value_or(-1);
        control->setEnabled(connected);
        if (!connected) {
            continue;
        }
        if (const ctl::EqRowIds* row = SpeakerRowOfQ(id)) {
            // A shelf band's Q is fixed: its edit is read-only and its spinner disabled.
            const bool shelf =
                IsShelfType(static_cast<std::uint8_t>(window_.DropDown(row->type)->currentIndex()));
            if (id == row->q) {
                control->setEnabled(!shelf);
            } else {
                window_.Edit(id)->SetReadOnly(shelf);
            }
        } else if (id == ctl::SubwooferLevelLabel || id == ctl::SubwooferLevelEdit ||
                   id == ctl::SubwooferLevelSpinner) {
            control->setEnabled(window_.Button(ctl::TwoPointOneRadio)->isChecked());
        }
    }
}

}  // namespace zell
