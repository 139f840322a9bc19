// SPDX-License-Identifier: GPL-3.0-or-later
// The main window writes every change of a control to the amplifier at once.
#include "ui/main/EditingSurface.h"

#include <QAbstractButton>
#include <QComboBox>

#include "protocol/Exchanges.h"
#include "protocol/PositionScales.h"
#include "protocol/Records.h"
#include "res/ControlIds.h"
#include "ui/common/ConfirmedValues.h"
#include "ui/common/EqRowControls.h"
#include "ui/common/ValueTextBinding.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/InputRows.h"
#include "ui/main/MainWindowValueControls.h"

namespace zell {

EditingSurface::EditingSurface(CDIDoruviDlg& window)
    : window_(window), values_(window, MainWindowValueKind) {}

void EditingSurface::Write(const Exchange& exchange) {
    window_.Writes().Write(exchange, confirmedValues_);
}

void EditingSurface::TakeConfirmedValues() {
    confirmedValues_->TakeAll();
}

// A write that failed has put its controls back: their value texts, and the rows that follow
// a control (the subwoofer level, a shelf band's Q), show them again.
void EditingSurface::ShowRestoredValues(const std::vector<int>& ids) {
    for (const int id : ids) {
        if (FindMainWindowValueControl(id)) {
            UpdateValueText(id);
        }
    }
    EnableControls();
}

void EditingSurface::UpdateValueText(int id) {
    values_.UpdateValueText(id);
}

void EditingSurface::CommitValueText(ValueEdit* edit) {
    // An edit that loses the focus because it is being disabled (the amplifier went) has
    // nothing left to write to: it only shows the current value again.
    values_.CommitValueText(
        *edit, true, [this](int control, int position) { ApplyPositionChange(control, position); });
}

std::int8_t EditingSurface::VolumeCodeOfSlider(int slider) const {
    return VolumeSliderCode(window_.Slider(slider)->Position());
}

// The sliders and the equaliser and crossover spinners write what the controls hold now; the
// delay, subwoofer level and limiters write the position the move reported.
void EditingSurface::ApplyPositionChange(int control, int position) {
    UpdateValueText(control);
    const std::optional<MainWindowValueControl> row = FindMainWindowValueControl(control);
    if (!row) {
        return;
    }
    switch (row->setting) {
        case ValueSetting::MasterVolume:
            Write(exchange::SetMasterVolume(VolumeCodeOfSlider(control)));
            return;
        case ValueSetting::InputLevels:
            WriteMix();
            return;
        case ValueSetting::EqBand:
            WriteEqBand(*ctl::FindEqBand(control));
            return;
        case ValueSetting::Delay:
            Write(exchange::SetDelay(static_cast<std::uint16_t>(position)));
            return;
        case ValueSetting::SubwooferLevel:
            Write(exchange::SetSubwooferLevel(static_cast<std::int8_t>(position)));
            return;
        case ValueSetting::FactoryCrossover:
            WriteFactoryCrossover();
            return;
        case ValueSetting::FrontLimiter:
            Write(exchange::SetFrontLimiter(static_cast<std::int8_t>(position)));
            return;
        case ValueSetting::SubwooferLimiter:
            Write(exchange::SetSubwooferLimiter(static_cast<std::int8_t>(position)));
            return;
    }
}

void EditingSurface::WriteEqBand(ctl::EqBand band) {
    const EqBandRecord record = ReadEqRow(window_, ctl::EqRow(band.family, band.band));
    if (band.family == ctl::EqFamily::Factory) {
        Write(exchange::SetFactoryEq(SelectedFactorySpeaker(), band.band, record));
    } else {
        Write(exchange::SetEq(band.band, record));
    }
}

void EditingSurface::WriteFactoryCrossover() {
    CrossoverRecord crossover;
    crossover.stereoHighPass =
        static_cast<std::uint16_t>(window_.Spinner(ctl::StereoHpfSpinner)->Position());
    crossover.crossoverType =
        static_cast<std::uint8_t>(window_.DropDown(ctl::CrossoverTypeList)->currentIndex());
    crossover.leftRightHighPass =
        static_cast<std::uint16_t>(window_.Spinner(ctl::LeftRightHpfSpinner)->Position());
    crossover.subwooferLowPass =
        static_cast<std::uint16_t>(window_.Spinner(ctl::SubLpfSpinner)->Position());
    crossover.twoPointOneHighPass =
        static_cast<std::uint16_t>(window_.Spinner(ctl::TwoPointOneHpfSpinner)->Position());
    crossover.invertSubwooferPhase = window_.Button(ctl::InvertSubPhaseCheck)->isChecked();
    Write(exchange::SetFactoryCrossoverParameters(crossover));
}

// The whole mix goes out whichever slider moved, built from all five sliders at once.
void EditingSurface::WriteMix() {
    exchange::InputLevels levels;
    for (const InputRow& row : INPUT_ROWS) {
        levels[row.pair] = VolumeCodeOfSlider(row.slider);
    }
    Write(exchange::SetMixerInputLevels(levels, window_.HasUsbInput()));
}

void EditingSurface::OnMuteClicked(int id) {
    const bool muted = window_.Button(id)->isChecked();
    if (id == ctl::MasterMuteCheck) {
        Write(exchange::SetMasterOutputMute(muted));
    } else if (const InputRow* row = FindInputRow(id)) {
        Write(exchange::SetInputMute(row->pair, muted));
    }
}

void EditingSurface::EnableSubwooferRow(bool enable) {
    for (int id : {ctl::SubwooferLevelLabel, ctl::SubwooferLevelEdit, ctl::SubwooferLevelSpinner}) {
        window_.Control(id)->setEnabled(enable);
    }
}

void EditingSurface::OnSpeakerConfigClicked(int id) {
    const bool twoPointOne = id == ctl::TwoPointOneRadio;
    EnableSubwooferRow(twoPointOne);
    Write(exchange::SetSpeakerConfig(twoPointOne));
}

void EditingSurface::OnSpeakerTypeChanged(int band) {
    const ctl::EqRowIds& row = ctl::SpeakerEq(band);
    const auto q =
        QOnTypeChange(static_cast<std::uint8_t>(window_.DropDown(row.type)->currentIndex()));
    window_.Edit(ctl::EditOf(row.q))->SetReadOnly(q.has_value());
    window_.Spinner(row.q)->setEnabled(!q);
    if (q) {
        SetSpinnerAndRefresh(row.q, *q);
    }
    WriteEqBand({ctl::EqFamily::Speaker, band});
}

}  // namespace zell
