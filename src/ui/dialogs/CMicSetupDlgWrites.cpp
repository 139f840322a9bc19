// SPDX-License-Identifier: GPL-3.0-or-later
// Microphone Setup writes every change at once, and reads everything when it opens.
#include <QAbstractButton>
#include <QComboBox>

#include "protocol/Exchanges.h"
#include "protocol/MicSettings.h"
#include "protocol/Records.h"
#include "res/ControlIds.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/dialogs/CMicSetupDlg.h"
#include "ui/main/CDIDoruviDlg.h"

namespace zell {
namespace {

// The band (1..5) a microphone equaliser spinner belongs to, or 0.
int BandOfSpinner(int id) {
    for (int band = 1; band <= 5; ++band) {
        if (id == ctl::MicEqFrequencySpinner(band) || id == ctl::MicEqQSpinner(band) ||
            id == ctl::MicEqGainSpinner(band)) {
            return band;
        }
    }
    return 0;
}

// Peak/dip and notch bands have a Q of their own; shelves do not.
bool HasOwnQ(int type) {
    return type == 1 || type == 3;
}

}  // namespace

// Puts what the amplifier reports into the dialog's controls.
class MicSetupSettingsSink final : public MicSettingsSink {
public:
    explicit MicSetupSettingsSink(CMicSetupDlg& dialog) : d_(dialog) {}

    void OnMicEqBand(int band, const EqBandRecord& record) override {
        d_.DropDown(ctl::MicEqTypeList(band))->setCurrentIndex(record.type);
        d_.SetSpinnerAndRefresh(ctl::MicEqFrequencySpinner(band), record.frequency);
        d_.SetSpinnerAndRefresh(ctl::MicEqQSpinner(band), record.q);
        d_.SetQEditable(band, HasOwnQ(record.type));
        d_.SetSpinnerAndRefresh(ctl::MicEqGainSpinner(band), record.gain);
    }
    void OnMicGain(std::uint8_t index) override {
        d_.DropDown(ctl::MicGainList)->setCurrentIndex(index);
    }
    void OnMicMute(bool muted) override { d_.Button(ctl::MicMuteCheck)->setChecked(muted); }
    void OnMicMinHpf(std::uint16_t frequency) override {
        d_.SetSpinnerAndRefresh(ctl::MicMinHpfSpinner, frequency);
        // From the spinner's own position: a minimum outside its range has been brought to the
        // range, and "off" (typed, or the lowest HPF position) must stay one below what it
        // shows.
        d_.SetHpfLowerBound(d_.Spinner(ctl::MicMinHpfSpinner)->Position() - 1);
        d_.UpdateValueText(ctl::MicHpfSpinner);
    }
    void OnMicHpf(std::uint16_t frequency) override {
        // 0 (off), and anything below the minimum, lands on the lowest position: "Off".
        d_.SetSpinnerAndRefresh(ctl::MicHpfSpinner, frequency);
    }

private:
    CMicSetupDlg& d_;
};

void CMicSetupDlg::ReadMicSettings() {
    MicSetupSettingsSink sink(*this);
    GetMicSettings(Session(), Log(), sink);
}

void CMicSetupDlg::WriteMicEqBand(int band) {
    EqBandRecord record;
    record.type = static_cast<std::uint8_t>(DropDown(ctl::MicEqTypeList(band))->currentIndex());
    record.gain = static_cast<std::int8_t>(Spinner(ctl::MicEqGainSpinner(band))->Position());
    record.q = static_cast<std::uint8_t>(Spinner(ctl::MicEqQSpinner(band))->Position());
    record.frequency =
        static_cast<std::uint16_t>(Spinner(ctl::MicEqFrequencySpinner(band))->Position());
    RunExchange(Session(), Log(), exchange::SetMicEq(band, record));
}

void CMicSetupDlg::ApplyMicControl(int spinner, int position) {
    UpdateValueText(spinner);
    if (const int band = BandOfSpinner(spinner)) {
        WriteMicEqBand(band);
    } else if (spinner == ctl::MicHpfSpinner) {
        const int value = position == Spinner(ctl::MicHpfSpinner)->Lower() ? 0 : position;
        RunExchange(Session(), Log(),
                    exchange::SetMicHpfFrequency(static_cast<std::uint16_t>(value)));
    } else if (spinner == ctl::MicMinHpfSpinner) {
        ApplyMinimumHpf(position);
    }
}

void CMicSetupDlg::ApplyMinimumHpf(int position) {
    RunExchange(Session(), Log(),
                exchange::SetMicMinimumHpfFrequency(static_cast<std::uint16_t>(position)));
    // The log line's warning box runs an event loop: if the amplifier went meanwhile, the main
    // window has ended this dialog and the HPF is left alone.
    if (Ended() || Session() == nullptr) {
        return;
    }
    UpDownSpinner* hpf = Spinner(ctl::MicHpfSpinner);
    const int h = hpf->Position();
    const int oldLower = hpf->Lower();
    SetHpfLowerBound(position - 1);
    if (h == oldLower) {
        // The HPF was off and stays off; the amplifier's HPF is not touched.
        SetSpinnerAndRefresh(ctl::MicHpfSpinner, position - 1);
    } else if (h < position) {
        hpf->SetPosition(position);
        ApplyMicControl(ctl::MicHpfSpinner, position);
    }
}

void CMicSetupDlg::OnBandTypeChanged(int band) {
    const int type = DropDown(ctl::MicEqTypeList(band))->currentIndex();
    const bool shelf = IsShelfType(static_cast<std::uint8_t>(type));
    SetQEditable(band, !shelf);
    if (shelf) {
        SetSpinnerAndRefresh(ctl::MicEqQSpinner(band), SHELF_Q);
    }
    WriteMicEqBand(band);
}

void CMicSetupDlg::OnGainChanged() {
    const int index = DropDown(ctl::MicGainList)->currentIndex();
    RunExchange(Session(), Log(), exchange::SetMicGain(static_cast<std::uint8_t>(index)));
}

void CMicSetupDlg::OnMuteClicked() {
    RunExchange(Session(), Log(),
                exchange::SetMicrophoneMute(Button(ctl::MicMuteCheck)->isChecked()));
}

}  // namespace zell
