// SPDX-License-Identifier: GPL-3.0-or-later
// Which user action of which control runs which handler of the main window.
#include <QAbstractButton>
#include <QComboBox>

#include "res/ControlIds.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/InputRows.h"
#include "ui/main/MainWindowValueControls.h"

namespace zell {

// Connects the controls' signals to the window's handlers: first a pass over all controls that
// sorts sliders, spinners and edits by class, then the buttons and lists by id. The controls must
// exist before this runs, and it must run once, since a second run would double every write.
// Buttons use clicked and lists use activated, which Qt does not emit when code sets a state or an
// index, so filling the window from the amplifier does not write the values back through them.
void CDIDoruviDlg::ConnectHandlers() {
    for (QWidget* control : Controls()) {
        const int id = IdOf(control).value_or(-1);
        // Slider and spinner moves are handled once the control has finished its own event
        // handling: a write may raise a warning box, which must not interrupt a drag midway.
        // The end of a drag or click writes nothing: the last move has written already.
        const auto apply = [this, id](int position) { ApplyPositionChange(id, position); };
        if (auto* slider = qobject_cast<TrackBar*>(control)) {
            // The queued call carries the position at the time of the move, and apply is copied
            // with its id, so neither depends on this loop.
            connect(slider, &TrackBar::userChanged, this, apply, Qt::QueuedConnection);
        } else if (auto* spinner = qobject_cast<UpDownSpinner*>(control)) {
            connect(spinner, &UpDownSpinner::userChanged, this, apply, Qt::QueuedConnection);
        } else if (auto* edit = qobject_cast<ValueEdit*>(control)) {
            // The model name is text without a companion control, so it has a commit handler of
            // its own.
            if (id == ctl::ModelNameEdit) {
                connect(edit, &ValueEdit::focusLost, this, &CDIDoruviDlg::OnModelNameCommitted);
            } else if (MainWindowValueKind(id + 1)) {
                // The same id plus one that CommitValueText uses to find the companion; an edit
                // whose neighbour has no value kind stays unconnected.
                connect(edit, &ValueEdit::focusLost, this, [this, edit] { CommitValueText(edit); });
            }
        }
    }
    connect(Button(ctl::MasterMuteCheck), &QAbstractButton::clicked, this,
            [this] { OnMuteClicked(ctl::MasterMuteCheck); });
    for (const InputRow& row : INPUT_ROWS) {
        // The id is copied into the handler because row is gone once the loop ends.
        connect(Button(row.mute), &QAbstractButton::clicked, this,
                [this, id = row.mute] { OnMuteClicked(id); });
    }
    for (int id : {ctl::StereoRadio, ctl::TwoPointOneRadio}) {
        connect(Button(id), &QAbstractButton::clicked, this,
                [this, id] { OnSpeakerConfigClicked(id); });
    }
    for (int band = 1; band <= ctl::EQ_BAND_COUNT; ++band) {
        // Choosing the entry already shown also emits activated, so it writes the band again.
        connect(DropDown(ctl::SpeakerEq(band).type), &QComboBox::activated, this,
                [this, band] { OnSpeakerTypeChanged(band); });
        connect(DropDown(ctl::FactoryEq(band).type), &QComboBox::activated, this,
                [this, band] { OnFactoryTypeChanged(band); });
    }
    connect(DropDown(ctl::SpeakerSelectList), &QComboBox::activated, this,
            &CDIDoruviDlg::OnSpeakerSelectChanged);
    // Qt drops the index that activated passes, so the list and the phase check box can share a
    // handler without parameters.
    connect(DropDown(ctl::CrossoverTypeList), &QComboBox::activated, this,
            &CDIDoruviDlg::WriteFactoryCrossover);
    connect(Button(ctl::InvertSubPhaseCheck), &QAbstractButton::clicked, this,
            &CDIDoruviDlg::WriteFactoryCrossover);
    for (int id : {ctl::MuteLeftRightCheck, ctl::MuteSubCheck}) {
        connect(Button(id), &QAbstractButton::clicked, this, &CDIDoruviDlg::OnFactoryMuteClicked);
    }
    connect(Button(ctl::MicSetupButton), &QAbstractButton::clicked, this,
            &CDIDoruviDlg::OnMicSetup);
    connect(Button(ctl::NetworkSetupButton), &QAbstractButton::clicked, this,
            &CDIDoruviDlg::OnNetworkSetup);
    connect(Button(ctl::NetworkStatusButton), &QAbstractButton::clicked, this,
            &CDIDoruviDlg::OnNetworkStatus);
    connect(Button(ctl::LoadFromFileButton), &QAbstractButton::clicked, this,
            &CDIDoruviDlg::OnLoadFromFile);
    connect(Button(ctl::SaveToFileButton), &QAbstractButton::clicked, this,
            &CDIDoruviDlg::OnSaveToFile);
    connect(Button(ctl::FactoryResetButton), &QAbstractButton::clicked, this,
            &CDIDoruviDlg::OnFactoryReset);
}

}  // namespace zell
