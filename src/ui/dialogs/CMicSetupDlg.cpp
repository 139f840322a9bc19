// SPDX-License-Identifier: GPL-3.0-or-later
// Microphone Setup: set-up, keyboard conventions and which user action runs which handler.
#include "ui/dialogs/CMicSetupDlg.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include "protocol/ChoiceScales.h"
#include "protocol/Records.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/common/ChoiceNames.h"
#include "ui/common/ValueTextBinding.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/dialogs/MicSetupValueKinds.h"
#include "ui/eqview/EqResponseWindow.h"

namespace zell {
namespace {

constexpr int PEAK_DIP = 1;
constexpr int START_Q = 10;  // 1.0
constexpr int START_GAIN = 0;
constexpr int START_HPF_LOWER = MIC_MIN_HPF_RANGE.lower - 1;  // off

}  // namespace

CMicSetupDlg::CMicSetupDlg(DialogHost& owner)
    : SecondaryDialog(res::MicSetupDialogTemplate(), owner), values_(*this, MicSetupValueKind) {
    AssignValueKinds(*this, MicSetupValueKind);
    ConnectHandlers();
    KeepConfirmedValues([this](const std::vector<int>& ids) { ShowRestoredValues(ids); });
}

// A write that failed has put its controls back: their value texts, and a band's Q as its type
// allows, show them again.
void CMicSetupDlg::ShowRestoredValues(const std::vector<int>& ids) {
    for (const int id : ids) {
        if (MicSetupValueKind(id)) {
            UpdateValueText(id);
        }
        for (int band = 1; band <= ctl::EQ_BAND_COUNT; ++band) {
            if (id == ctl::MicEq(band).type) {
                SetQEditable(band,
                             !IsShelfType(static_cast<std::uint8_t>(DropDown(id)->currentIndex())));
            }
        }
    }
}

void CMicSetupDlg::OnInitDialog() {
    SetUpControls();
    if (!Owner().FactoryMode()) {
        for (int id : {ctl::MicMinHpfEdit, ctl::MicMinHpfSpinner}) {
            Control(id)->setEnabled(false);
        }
        for (int id : {ctl::MicMinHpfLabel, ctl::MicMinHpfEdit, ctl::MicMinHpfSpinner}) {
            Control(id)->hide();
        }
        CloseUpMinimumHpfRow();
    }
    ReadMicSettings();
}

// The hidden factory row would leave an empty line at the bottom of its group: the group, the
// buttons below it and the dialog close up over it.
void CMicSetupDlg::CloseUpMinimumHpfRow() {
    const QWidget* row = Control(ctl::MicMinHpfEdit);
    const int rowHeight = row->y() - Control(ctl::MicHpfEdit)->y();
    for (QGroupBox* group : findChildren<QGroupBox*>()) {
        if (group->geometry().contains(row->geometry().center())) {
            group->resize(group->width(), group->height() - rowHeight);
        }
    }
    for (const int id : {ctl::MicOkButton, ctl::MicEqResponseButton}) {
        QWidget* button = Control(id);
        button->move(button->x(), button->y() - rowHeight);
    }
    setFixedSize(width(), height() - rowHeight);
}

void CMicSetupDlg::SetUpControls() {
    for (int band = 1; band <= ctl::EQ_BAND_COUNT; ++band) {
        const ctl::EqRowIds& row = ctl::MicEq(band);
        FillChoiceList(DropDown(row.type), EQ_TYPE_NAMES);
        DropDown(row.type)->setCurrentIndex(PEAK_DIP);
        const struct {
            int spinner;
            PositionRange range;
            int position;
        } spinners[] = {{row.frequency, EQ_FREQUENCY_RANGE, EQ_BAND_START_FREQUENCIES.at(band - 1)},
                        {row.q, EQ_Q_RANGE, START_Q},
                        {row.gain, EQ_GAIN_RANGE, START_GAIN}};
        for (const auto& s : spinners) {
            Spinner(s.spinner)->SetRange(s.range.lower, s.range.upper);
            SetSpinnerAndRefresh(s.spinner, s.position);
        }
    }
    FillChoiceList(DropDown(ctl::MicGainList), MIC_GAIN_NAMES);
    DropDown(ctl::MicGainList)->setCurrentIndex(0);
    Spinner(ctl::MicHpfSpinner)->SetRange(START_HPF_LOWER, MIC_HPF_MAX);
    SetSpinnerAndRefresh(ctl::MicHpfSpinner, START_HPF_LOWER);
    Spinner(ctl::MicMinHpfSpinner)->SetRange(MIC_MIN_HPF_RANGE.lower, MIC_MIN_HPF_RANGE.upper);
    SetSpinnerAndRefresh(ctl::MicMinHpfSpinner, MIC_MIN_HPF_RANGE.lower);
}

void CMicSetupDlg::ConnectHandlers() {
    for (QWidget* control : Controls()) {
        const int id = IdOf(control).value_or(-1);
        if (auto* spinner = qobject_cast<UpDownSpinner*>(control)) {
            // Handled once the spinner has finished its own click: a write may raise a
            // warning box, which must not interrupt the click midway.
            connect(
                spinner, &UpDownSpinner::userChanged, this,
                [this, id](int position) {
                    if (!Ended()) {
                        ApplyMicControl(id, position);
                    }
                },
                Qt::QueuedConnection);
        } else if (auto* edit = qobject_cast<ValueEdit*>(control)) {
            connect(edit, &ValueEdit::focusLost, this, [this, edit] { CommitValueText(edit); });
        }
    }
    for (int band = 1; band <= ctl::EQ_BAND_COUNT; ++band) {
        connect(DropDown(ctl::MicEq(band).type), &QComboBox::activated, this,
                [this, band] { OnBandTypeChanged(band); });
    }
    connect(DropDown(ctl::MicGainList), &QComboBox::activated, this, &CMicSetupDlg::OnGainChanged);
    connect(Button(ctl::MicMuteCheck), &QAbstractButton::clicked, this,
            &CMicSetupDlg::OnMuteClicked);
    connect(Button(ctl::MicOkButton), &QAbstractButton::clicked, this, &QDialog::accept);
    connect(Button(ctl::MicEqResponseButton), &QAbstractButton::clicked, this, [this] {
        OpenEqResponseView({*this, ctl::EqFamily::Microphone, false,
                            [this] { return !Ended() && Owner().Connected(); },
                            Owner().WindowPrompter()});
    });
}

void CMicSetupDlg::UpdateValueText(int id) {
    values_.UpdateValueText(id);
}

void CMicSetupDlg::CommitValueText(ValueEdit* edit) {
    // An edit that loses the focus because the dialog is ending has nothing left to write to.
    // "off" is the lowest HPF position, which always lies one below the minimum HPF.
    values_.CommitValueText(
        *edit, !Ended(), [this](int control, int position) { ApplyMicControl(control, position); },
        Spinner(ctl::MicMinHpfSpinner)->Position() - 1);
}

void CMicSetupDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            QWidget* focused = focusWidget();
            // Enter on a focused button presses it, as everywhere on the desktop.
            if (auto* button = qobject_cast<QPushButton*>(focused)) {
                button->click();
                return;
            }
            // Otherwise Enter commits the focused edit.
            CommitFocusedEdit(*this, [this] { return !Ended(); });
            return;
        }
        case Qt::Key_Escape:
            return;  // there is nothing to cancel: every change is already written
        default:
            TemplateDialog::keyPressEvent(event);
    }
}

void CMicSetupDlg::closeEvent(QCloseEvent* event) {
    // The dialog offers no close box, yet a window manager may draw one all the same: closing
    // then ends the dialog as OK does, since every change has been written already.
    event->ignore();
    accept();
}

void CMicSetupDlg::SetSpinnerAndRefresh(int spinner, int value) {
    values_.SetSpinnerAndRefresh(spinner, value);
}

void CMicSetupDlg::SetQEditable(int band, bool editable) {
    const int q = ctl::MicEq(band).q;
    Edit(ctl::EditOf(q))->SetReadOnly(!editable);
    Spinner(q)->setEnabled(editable);
}

void CMicSetupDlg::SetHpfLowerBound(int lower) {
    UpDownSpinner* hpf = Spinner(ctl::MicHpfSpinner);
    hpf->SetRange(lower, hpf->Upper());
}

}  // namespace zell
