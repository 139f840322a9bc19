// SPDX-License-Identifier: GPL-3.0-or-later
// Microphone Setup writes every change at once, and reads everything when it opens.
#include <QAbstractButton>
#include <QComboBox>

#include "protocol/Exchanges.h"
#include "protocol/MicSettings.h"
#include "protocol/Records.h"
#include "res/ControlIds.h"
#include "ui/common/EqRowControls.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/dialogs/CMicSetupDlg.h"

namespace zell {
namespace {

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
        const ctl::EqRowIds& row = ctl::MicEq(band);
        d_.DropDown(row.type)->setCurrentIndex(record.type);
        d_.SetSpinnerAndRefresh(row.frequency, record.frequency);
        d_.SetSpinnerAndRefresh(row.q, record.q);
        d_.SetQEditable(band, HasOwnQ(record.type));
        d_.SetSpinnerAndRefresh(row.gain, record.gain);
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
    TakeConfirmedValues();
}

void CMicSetupDlg::WriteMicEqBand(int band) {
    const EqBandRecord record = ReadEqRow(*this, ctl::MicEq(band));
    Write(exchange::SetMicEq(band, record));
}

void CMicSetupDlg::ApplyMicControl(int spinner, int position) {
    UpdateValueText(spinner);
    if (const auto band = ctl::FindEqBand(spinner)) {
        WriteMicEqBand(band->band);
    } else if (spinner == ctl::MicHpfSpinner) {
        const int value = position == Spinner(ctl::MicHpfSpinner)->Lower() ? 0 : position;
        Write(exchange::SetMicHpfFrequency(static_cast<std::uint16_t>(value)));
    } else if (spinner == ctl::MicMinHpfSpinner) {
        ApplyMinimumHpf(position);
    }
}

void CMicSetupDlg::ApplyMinimumHpf(int position) {
    Write(exchange::SetMicMinimumHpfFrequency(static_cast<std::uint16_t>(position)));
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
    const ctl::EqRowIds& row = ctl::MicEq(band);
    const auto q = QOnTypeChange(static_cast<std::uint8_t>(DropDown(row.type)->currentIndex()));
    SetQEditable(band, !q);
    if (q) {
        SetSpinnerAndRefresh(row.q, *q);
    }
    WriteMicEqBand(band);
}

void CMicSetupDlg::OnGainChanged() {
    const int index = DropDown(ctl::MicGainList)->currentIndex();
    Write(exchange::SetMicGain(static_cast<std::uint8_t>(index)));
}

void CMicSetupDlg::OnMuteClicked() {
    Write(exchange::SetMicrophoneMute(Button(ctl::MicMuteCheck)->isChecked()));
}

}  // namespace zell
