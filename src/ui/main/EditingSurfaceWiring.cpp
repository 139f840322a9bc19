// SPDX-License-Identifier: GPL-3.0-or-later
// Which user action of which control runs which handler of the main window.
#include <QAbstractButton>
#include <QComboBox>

#include "res/ControlIds.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/EditingSurface.h"
#include "ui/main/InputRows.h"
#include "ui/main/MainWindowValueControls.h"

namespace zell {

// Walks the window's controls once and ties each user action to a handler of this class, then
// connects buttons and lists by id. Sliders and spinners share one handler that takes the
// control's id and position, while edits commit when they lose the focus. The window is the
// context of each connection, so its destruction ends them, but the lambdas hold this object,
// which must live as long as they can fire. A second call would connect the handlers again, and
// one action would then write twice.
void EditingSurface::ConnectHandlers() {
    for (QWidget* control : window_.Controls()) {
        const std::optional<int> id = window_.IdOf(control);
        if (!id) {
            continue;
        }
        // Slider and spinner moves are handled once the control has finished its own event
        // handling: a write may raise a warning box, which must not interrupt a drag midway.
        // The end of a drag or click writes nothing: the last move has written already.
        const auto apply = [this, id = *id](int position) { ApplyPositionChange(id, position); };
        if (auto* slider = qobject_cast<TrackBar*>(control)) {
            // Queued, so each move carries the position it was emitted with, and several moves are
            // handled in the order they were made.
            QObject::connect(slider, &TrackBar::userChanged, &window_, apply, Qt::QueuedConnection);
        } else if (auto* spinner = qobject_cast<UpDownSpinner*>(control)) {
            QObject::connect(spinner, &UpDownSpinner::userChanged, &window_, apply,
                             Qt::QueuedConnection);
        } else if (auto* edit = qobject_cast<ValueEdit*>(control)) {
            // The model name is text with no slider or spinner beside it, so it is picked out
            // before the lookup by value kind and has its own commit.
            if (*id == ctl::ModelNameEdit) {
                QObject::connect(edit, &ValueEdit::focusLost, &window_,
                                 [this] { OnModelNameCommitted(); });
            } else if (MainWindowValueKind(ctl::ValueControlOf(*id))) {
                // Reached only when the slider or spinner paired with this edit has a value kind;
                // other edits get no handler here. Not queued, the commit runs while the edit is
                // still reporting the loss of focus.
                QObject::connect(edit, &ValueEdit::focusLost, &window_,
                                 [this, edit] { CommitValueText(edit); });
            }
        }
    }
    // QAbstractButton emits clicked for the user's clicks but not for setChecked, so showing a
    // state, as SilenceRow does, writes nothing back.
    QObject::connect(window_.Button(ctl::MasterMuteCheck), &QAbstractButton::clicked, &window_,
                     [this] { OnMuteClicked(ctl::MasterMuteCheck); });
    for (const InputRow& row : INPUT_ROWS) {
        QObject::connect(window_.Button(row.mute), &QAbstractButton::clicked, &window_,
                         [this, id = row.mute] { OnMuteClicked(id); });
    }
    for (int id : {ctl::StereoRadio, ctl::TwoPointOneRadio}) {
        QObject::connect(window_.Button(id), &QAbstractButton::clicked, &window_,
                         [this, id] { OnSpeakerConfigClicked(id); });
    }
    // Bands count from 1, up to and including EQ_BAND_COUNT.
    for (int band = 1; band <= ctl::EQ_BAND_COUNT; ++band) {
        // QComboBox emits activated only for a choice by the user, even of the entry already
        // current, and not when code sets the index.
        QObject::connect(window_.DropDown(ctl::SpeakerEq(band).type), &QComboBox::activated,
                         &window_, [this, band] { OnSpeakerTypeChanged(band); });
        QObject::connect(window_.DropDown(ctl::FactoryEq(band).type), &QComboBox::activated,
                         &window_, [this, band] { OnFactoryTypeChanged(band); });
    }
    QObject::connect(window_.DropDown(ctl::SpeakerSelectList), &QComboBox::activated, &window_,
                     [this] { OnSpeakerSelectChanged(); });
    QObject::connect(window_.DropDown(ctl::CrossoverTypeList), &QComboBox::activated, &window_,
                     [this] { WriteFactoryCrossover(); });
    QObject::connect(window_.Button(ctl::InvertSubPhaseCheck), &QAbstractButton::clicked, &window_,
                     [this] { WriteFactoryCrossover(); });
    for (int id : {ctl::MuteLeftRightCheck, ctl::MuteSubCheck}) {
        QObject::connect(window_.Button(id), &QAbstractButton::clicked, &window_,
                         [this] { OnFactoryMuteClicked(); });
    }
}

}  // namespace zell
