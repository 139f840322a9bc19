// SPDX-License-Identifier: GPL-3.0-or-later
// The main window writes every change of a control to the amplifier at once.
#include <QAbstractButton>
#include <QComboBox>

#include "protocol/Exchanges.h"
#include "protocol/Records.h"
#include "protocol/Reports.h"
#include "protocol/VolumeTaper.h"
#include "res/ControlIds.h"
#include "ui/common/ValueTextBinding.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/MainWindowValueKinds.h"

namespace zell {
namespace {

// Turns a change in one control into the matching amplifier write. Slider moves, spinner moves and
// typed values all meet in ApplyPositionChange, which picks the write by control id; mute, speaker
// layout and equaliser type changes have handlers of their own. What the amplifier takes as one
// record (an equaliser band, the crossover, the input mix) is gathered afresh from the controls,
// so they must hold the new value before the write starts. The exchanges go through RunExchange
// with the current session and the log.
constexpr int NO_SECOND_OUTPUT = 0xFF;

// The band (1..5) a speaker or factory equaliser spinner belongs to, or 0.
int SpeakerBandOfSpinner(int id) {
    for (int band = 1; band <= 5; ++band) {
        if (id == ctl::SpeakerEqFrequencySpinner(band) || id == ctl::SpeakerEqQSpinner(band) ||
            id == ctl::SpeakerEqGainSpinner(band)) {
            return band;
        }
    }
    // Zero is no band number, so ApplyPositionChange can use the result as its condition and go on
    // to the next kind of control.
    return 0;
}

// Both equalisers number their bands from 1 to 5, so a band number alone does not tell them apart:
// this lookup has to stay separate from the speaker one.
int FactoryBandOfSpinner(int id) {
    for (int band = 1; band <= 5; ++band) {
        if (id == ctl::FactoryEqFrequencySpinner(band) || id == ctl::FactoryEqQSpinner(band) ||
            id == ctl::FactoryEqGainSpinner(band)) {
            return band;
        }
    }
    return 0;
}

// Ties a mute check box to the input pair its exchange names; OnMuteClicked searches the rows by
// check box id.
struct MuteRow {
    int check;
    InputPair pair;
};
constexpr MuteRow INPUT_MUTES[] = {{ctl::Input12MuteCheck, InputPair::Input12},
                                   {ctl::AnalogMuteCheck, InputPair::Analog},
                                   {ctl::DigitalMuteCheck, InputPair::Digital},
                                   {ctl::DanteMuteCheck, InputPair::Dante},
                                   {ctl::UsbMuteCheck, InputPair::Usb}};

}  // namespace

void CDIDoruviDlg::UpdateValueText(int id) {
    ShowValueText(*this, id, MainWindowValueKind(id));
}

// Relies on the numbering of the controls: the spinner or slider an edit belongs to has the edit's
// id plus one. An edit without an id gives -2 + 1 = -1.
void CDIDoruviDlg::CommitValueText(ValueEdit* edit) {
    if (!edit->isModified()) {
        return;
    }
    // Cleared before the write, so that losing the focus again without new typing writes nothing.
    edit->setModified(false);
    const int companion = IdOf(edit).value_or(-2) + 1;
    // An edit that loses the focus because it is being disabled (the amplifier went) has
    // nothing left to write to: it only shows the current value again.
    if (edit->isEnabled()) {
        if (const auto position = AcceptTypedValue(*this, *edit, MainWindowValueKind(companion))) {
            // The companion moves first because most branches of ApplyPositionChange read the
            // control and not the position passed to them.
            SetCompanionPosition(*this, companion, *position);
            ApplyPositionChange(companion, SB_THUMBPOSITION, *position);
        }
    }
    // Runs for rejected text too, which puts the current value back in place of what was typed.
    UpdateValueText(companion);
}

// The cast reads the low byte as signed: a code of 0xF6 comes back as -10.
int CDIDoruviDlg::VolumeCodeOfSlider(int slider) const {
    return static_cast<std::int8_t>(PositionToVolumeCode(Slider(slider)->Position()));
}

// The position argument serves only the delay, subwoofer level and limiter writes; the others read
// their controls. For example, the gain spinner of factory band 2 gives 0 in the speaker lookup,
// then 2 in the factory one, and ends in WriteFactoryBand(2). A control that no branch knows has
// its text refreshed and writes nothing.
void CDIDoruviDlg::ApplyPositionChange(int control, int code, int position) {
    if (code == SB_ENDSCROLL) {
        return;
    }
    UpdateValueText(control);
    if (control == ctl::MasterVolumeSlider) {
        RunExchange(session.get(), log_, exchange::SetMasterVolume(VolumeCodeOfSlider(control)));
    } else if (control == ctl::Input12Slider || control == ctl::AnalogSlider ||
               control == ctl::DigitalSlider || control == ctl::DanteSlider ||
               control == ctl::UsbSlider) {
        WriteMix();
    } else if (const int band = SpeakerBandOfSpinner(control)) {
        WriteSpeakerBand(band);
    } else if (control == ctl::DelaySpinner) {
        RunExchange(session.get(), log_, exchange::SetDelay(static_cast<std::uint16_t>(position)));
    } else if (control == ctl::SubwooferLevelSpinner) {
        RunExchange(session.get(), log_,
                    exchange::SetSubwooferLevel(static_cast<std::int8_t>(position)));
    } else if (const int factoryBand = FactoryBandOfSpinner(control)) {
        WriteFactoryBand(factoryBand);
    } else if (control == ctl::StereoHpfSpinner || control == ctl::LeftRightHpfSpinner ||
               control == ctl::SubLpfSpinner || control == ctl::TwoPointOneHpfSpinner) {
        WriteFactoryCrossover();
    } else if (control == ctl::LeftRightLimiterSpinner) {
        RunExchange(session.get(), log_,
                    exchange::SetFrontLimiter(static_cast<std::int8_t>(position)));
    } else if (control == ctl::SubLimiterSpinner) {
        RunExchange(session.get(), log_,
                    exchange::SetSubwooferLimiter(static_cast<std::int8_t>(position)));
    }
}

// Sends all four values of a band even when one changed. The report number selects the equaliser
// and the band: FactoryEqBand1 + 2 is factory band 3. This needs the speaker band reports to be
// numbered below FactoryEqBand1.
void CDIDoruviDlg::WriteEqBand(int dataReport, int firstOutput, int secondOutput, int typeList,
                               int frequencySpinner, int qSpinner, int gainSpinner) {
    EqBandRecord record;
    // The list index itself is the type code sent, so the order of the entries is part of the
    // protocol.
    record.type = static_cast<std::uint8_t>(DropDown(typeList)->currentIndex());
    record.gain = static_cast<std::int8_t>(Spinner(gainSpinner)->Position());
    record.q = static_cast<std::uint8_t>(Spinner(qSpinner)->Position());
    record.frequency = static_cast<std::uint16_t>(Spinner(frequencySpinner)->Position());
    if (dataReport >= report::FactoryEqBand1) {
        // Only the subwoofer output without a second output means the subwoofer; every other pair
        // is written as left and right.
        const FactorySpeaker speaker =
            secondOutput == NO_SECOND_OUTPUT && firstOutput == OUTPUT_SUBWOOFER
                ? FactorySpeaker::Subwoofer
                : FactorySpeaker::LeftRight;
        RunExchange(
            session.get(), log_,
            exchange::SetFactoryEq(speaker, dataReport - report::FactoryEqBand1 + 1, record));
    } else {
        RunExchange(session.get(), log_,
                    exchange::SetEq(dataReport - report::SpeakerEqBand1 + 1, record));
    }
}

// The crossover travels as one record, so a change to any of its controls sends the other five
// values as well.
void CDIDoruviDlg::WriteFactoryCrossover() {
    CrossoverRecord crossover;
    crossover.stereoHighPass =
        static_cast<std::uint16_t>(Spinner(ctl::StereoHpfSpinner)->Position());
    crossover.crossoverType =
        static_cast<std::uint8_t>(DropDown(ctl::CrossoverTypeList)->currentIndex());
    crossover.leftRightHighPass =
        static_cast<std::uint16_t>(Spinner(ctl::LeftRightHpfSpinner)->Position());
    crossover.subwooferLowPass =
        static_cast<std::uint16_t>(Spinner(ctl::SubLpfSpinner)->Position());
    crossover.twoPointOneHighPass =
        static_cast<std::uint16_t>(Spinner(ctl::TwoPointOneHpfSpinner)->Position());
    crossover.invertSubwooferPhase = Button(ctl::InvertSubPhaseCheck)->isChecked();
    RunExchange(session.get(), log_, exchange::SetFactoryCrossoverParameters(crossover));
}

// Moving one input slider sends the levels of all five, so the other sliders must already show
// what the amplifier holds.
void CDIDoruviDlg::WriteMix() {
    exchange::InputLevels levels;
    levels.input12 = static_cast<std::int8_t>(VolumeCodeOfSlider(ctl::Input12Slider));
    levels.analog = static_cast<std::int8_t>(VolumeCodeOfSlider(ctl::AnalogSlider));
    levels.digital = static_cast<std::int8_t>(VolumeCodeOfSlider(ctl::DigitalSlider));
    levels.dante = static_cast<std::int8_t>(VolumeCodeOfSlider(ctl::DanteSlider));
    levels.usb = static_cast<std::int8_t>(VolumeCodeOfSlider(ctl::UsbSlider));
    RunExchange(session.get(), log_, exchange::SetMixerInputLevels(levels, hasUsbInput));
}

// Reads the check box after the click has toggled it, so the new state is what gets written.
void CDIDoruviDlg::OnMuteClicked(int id) {
    const bool muted = Button(id)->isChecked();
    if (id == ctl::MasterMuteCheck) {
        RunExchange(session.get(), log_, exchange::SetMasterOutputMute(muted));
        return;
    }
    for (const MuteRow& row : INPUT_MUTES) {
        if (row.check == id) {
            RunExchange(session.get(), log_, exchange::SetInputMute(row.pair, muted));
            return;
        }
    }
}

void CDIDoruviDlg::EnableSubwooferRow(bool enable) {
    for (int id : {ctl::SubwooferLevelLabel, ctl::SubwooferLevelEdit, ctl::SubwooferLevelSpinner}) {
        Control(id)->setEnabled(enable);
    }
}

// Any id other than the 2.1 radio button counts as stereo. The subwoofer level row is usable only
// in 2.1.
void CDIDoruviDlg::OnSpeakerConfigClicked(int id) {
    const bool twoPointOne = id == ctl::TwoPointOneRadio;
    EnableSubwooferRow(twoPointOne);
    RunExchange(session.get(), log_, exchange::SetSpeakerConfig(twoPointOne));
}

void CDIDoruviDlg::OnSpeakerTypeChanged(int band) {
    const int type = DropDown(ctl::SpeakerEqTypeList(band))->currentIndex();
    const bool shelf = IsShelfType(static_cast<std::uint8_t>(type));
    Edit(ctl::SpeakerEqQEdit(band))->SetReadOnly(shelf);
    Spinner(ctl::SpeakerEqQSpinner(band))->setEnabled(!shelf);
    if (shelf) {
        // Must come before the write below, which takes Q from the spinner. Changing back to a
        // type that is no shelf unlocks Q but leaves it at SHELF_Q.
        SetSpinnerAndRefresh(ctl::SpeakerEqQSpinner(band), SHELF_Q);
    }
    WriteSpeakerBand(band);
}

void CDIDoruviDlg::WriteSpeakerBand(int band) {
    WriteEqBand(report::SpeakerEqBand1 + band - 1, OUTPUT_LEFT, OUTPUT_RIGHT,
                ctl::SpeakerEqTypeList(band), ctl::SpeakerEqFrequencySpinner(band),
                ctl::SpeakerEqQSpinner(band), ctl::SpeakerEqGainSpinner(band));
}

// Factory bands go to both main outputs, or to the subwoofer alone, as the speaker list says.
void CDIDoruviDlg::WriteFactoryBand(int band) {
    const bool leftRight = SelectedFactorySpeaker() == FactorySpeaker::LeftRight;
    // With the subwoofer selected, band 2 passes FactoryEqBand1 + 1, OUTPUT_SUBWOOFER and
    // NO_SECOND_OUTPUT, which WriteEqBand turns into a write of subwoofer band 2.
    WriteEqBand(report::FactoryEqBand1 + band - 1, leftRight ? OUTPUT_LEFT : OUTPUT_SUBWOOFER,
                leftRight ? OUTPUT_RIGHT : NO_SECOND_OUTPUT, ctl::FactoryEqTypeList(band),
                ctl::FactoryEqFrequencySpinner(band), ctl::FactoryEqQSpinner(band),
                ctl::FactoryEqGainSpinner(band));
}

}  // namespace zell
