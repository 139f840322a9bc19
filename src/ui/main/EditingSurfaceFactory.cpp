// SPDX-License-Identifier: GPL-3.0-or-later
// The factory column's own handlers: factory equaliser, crossover, factory mutes, model name.
#include <QAbstractButton>
#include <QComboBox>

#include "protocol/Exchanges.h"
#include "protocol/ReadAllSettings.h"
#include "protocol/Records.h"
#include "protocol/Reports.h"
#include "res/ControlIds.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/EditingSurface.h"

namespace zell {

void EditingSurface::OnFactoryTypeChanged(int band) {
    const ctl::EqRowIds& row = ctl::FactoryEq(band);
    // Unlike the speaker rows, a factory shelf band keeps an editable Q.
    if (const auto q =
            QOnTypeChange(static_cast<std::uint8_t>(window_.DropDown(row.type)->currentIndex()))) {
        SetSpinnerAndRefresh(row.q, *q);
    }
    WriteEqBand({ctl::EqFamily::Factory, band});
}

void EditingSurface::OnSpeakerSelectChanged() {
    window_.Log().LogResult(ReadFactoryEq(), GET_FACTORY_EQ, STEP_GENERIC_GET_REPORT);
}

void EditingSurface::OnFactoryMuteClicked() {
    Write(exchange::SetFactoryMute(window_.Button(ctl::MuteLeftRightCheck)->isChecked(),
                                   window_.Button(ctl::MuteSubCheck)->isChecked()));
}

void EditingSurface::OnModelNameCommitted() {
    ValueEdit* edit = window_.Edit(ctl::ModelNameEdit);
    if (!edit->isModified()) {
        return;
    }
    edit->setModified(false);
    // An edit that loses the focus because it is being disabled (the amplifier went) has
    // nothing left to write to.
    if (!edit->isEnabled()) {
        return;
    }
    const QByteArray name = edit->text().toLatin1();
    Write(exchange::SetModelName(
        std::string_view(name.constData(), static_cast<std::size_t>(name.size()))));
}

}  // namespace zell
