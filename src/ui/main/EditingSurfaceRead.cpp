// SPDX-License-Identifier: GPL-3.0-or-later
// The bulk read into the main window's controls.
#include <QAbstractButton>
#include <QComboBox>

#include "protocol/ReadAllSettings.h"
#include "protocol/VolumeTaper.h"
#include "res/ControlIds.h"
#include "ui/common/ConfirmedValues.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/EditingSurface.h"
#include "ui/main/InputRows.h"

namespace zell {

// Puts every value of a read into the controls that show it.
class MainWindowSettingsSink final : public SettingsSink {
public:
    explicit MainWindowSettingsSink(CDIDoruviDlg& window, EditingSurface& surface)
        : w_(window), s_(surface) {}

    // The taper code is turned into a slider position by ShowLevel, so the slider and its text may
    // show a value close to `level` rather than exactly it.
    void OnMasterVolume(std::int8_t level) override {
        s_.ShowLevel(ctl::MasterVolumeSlider, level);
    }
    void OnMasterMute(bool muted) override { w_.Button(ctl::MasterMuteCheck)->setChecked(muted); }
    // `band` counts from 1, like the rows SetUp fills. ShowBand sets the values first, then the Q
    // controls take the state that OnSpeakerTypeChanged gives them after a user's choice: a shelf
    // type disables the spinner and makes the edit read-only, while any other type opens both
    // again.
    void OnSpeakerEqBand(int band, const EqBandRecord& record) override {
        const ctl::EqRowIds& row = ctl::SpeakerEq(band);
        ShowBand(row, record);
        const bool shelf = IsShelfType(record.type);
        w_.Spinner(row.q)->setEnabled(!shelf);
        w_.Edit(ctl::EditOf(row.q))->SetReadOnly(shelf);
    }
    void OnInput(InputPair pair, std::int8_t level, bool muted) override {
        const InputRow& row = RowOf(pair);
        s_.ShowLevel(row.slider, level);
        w_.Button(row.mute)->setChecked(muted);
    }
    void OnDelay(std::uint16_t delay) override {
        s_.SetSpinnerAndRefresh(ctl::DelaySpinner, delay);
    }
    // Only the chosen radio is checked here. The subwoofer row follows it as in
    // OnSpeakerConfigClicked, but without writing the setting back.
    void OnSpeakerConfig(bool twoPointOne) override {
        w_.Button(twoPointOne ? ctl::TwoPointOneRadio : ctl::StereoRadio)->setChecked(true);
        s_.EnableSubwooferRow(twoPointOne);
    }
    void OnSubwooferLevel(std::int8_t level) override {
        s_.SetSpinnerAndRefresh(ctl::SubwooferLevelSpinner, level);
    }
    void OnFactoryEqBand(int band, const EqBandRecord& record) override {
        ShowBand(ctl::FactoryEq(band), record);
    }
    // WriteFactoryCrossover builds its record from these same six controls, so each field has to
    // land in the control it is read from there. A mismatch would send one value under another's
    // name on the next edit.
    void OnCrossover(const CrossoverRecord& crossover) override {
        s_.SetSpinnerAndRefresh(ctl::StereoHpfSpinner, crossover.stereoHighPass);
        w_.DropDown(ctl::CrossoverTypeList)->setCurrentIndex(crossover.crossoverType);
        s_.SetSpinnerAndRefresh(ctl::LeftRightHpfSpinner, crossover.leftRightHighPass);
        s_.SetSpinnerAndRefresh(ctl::SubLpfSpinner, crossover.subwooferLowPass);
        s_.SetSpinnerAndRefresh(ctl::TwoPointOneHpfSpinner, crossover.twoPointOneHighPass);
        w_.Button(ctl::InvertSubPhaseCheck)->setChecked(crossover.invertSubwooferPhase);
    }
    void OnFactoryMute(bool leftRightMuted, bool subwooferMuted) override {
        w_.Button(ctl::MuteLeftRightCheck)->setChecked(leftRightMuted);
        w_.Button(ctl::MuteSubCheck)->setChecked(subwooferMuted);
    }
    // Latin-1 matches the toLatin1 in OnModelNameCommitted, so each byte read becomes one
    // character and goes back as the same byte. The length is passed, so the text does not depend
    // on a terminating zero.
    void OnModelName(const std::string& name) override {
        w_.Edit(ctl::ModelNameEdit)
            ->setText(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    }
    void OnFrontLimiter(std::int8_t level) override {
        s_.SetSpinnerAndRefresh(ctl::LeftRightLimiterSpinner, level);
    }
    void OnSubwooferLimiter(std::int8_t level) override {
        s_.SetSpinnerAndRefresh(ctl::SubLimiterSpinner, level);
    }

private:
    void ShowBand(const ctl::EqRowIds& row, const EqBandRecord& record) {
        // A type the list cannot show leaves the box without a selection: type 2 selects the third
        // entry, while 4 or more gives -1.
        w_.DropDown(row.type)->setCurrentIndex(record.type < EQ_TYPE_COUNT ? record.type : -1);
        s_.SetSpinnerAndRefresh(row.frequency, record.frequency);
        s_.SetSpinnerAndRefresh(row.q, record.q);
        s_.SetSpinnerAndRefresh(row.gain, record.gain);
    }

    // Has to agree with the number of entries SetUpEqRow puts in the type lists from
    // EQ_TYPE_NAMES.
    static constexpr int EQ_TYPE_COUNT = 4;
    CDIDoruviDlg& w_;
    EditingSurface& s_;
};

// Needs SetUp to have run, since confirmedValues_ is null until then. The values are confirmed
// whatever the result, so after a failed read they include those controls the read did not reach.
ReadResult EditingSurface::ReadSettingsIntoControls() {
    MainWindowSettingsSink sink(window_, *this);
    const ReadResult result = zell::ReadAllSettings(window_.Session(), window_.HasUsbInput(),
                                                    SelectedFactorySpeaker(), sink);
    confirmedValues_->TakeAll();  // before the log line, whose warning box runs an event loop
    return result;
}

// Refreshes the factory equaliser rows alone, for the speaker now selected; OnSpeakerSelectChanged
// calls it after the selection has moved.
bool EditingSurface::ReadFactoryEq() {
    MainWindowSettingsSink sink(window_, *this);
    const bool ok = zell::ReadFactoryEq(window_.Session(), SelectedFactorySpeaker(), sink);
    confirmedValues_->TakeAll();
    return ok;
}

// Index 0 is the first item SetUpFactoryColumn adds. Any other index, even -1 for no selection,
// counts as the subwoofer, so the order of the items there must not change.
FactorySpeaker EditingSurface::SelectedFactorySpeaker() const {
    return window_.DropDown(ctl::SpeakerSelectList)->currentIndex() == 0
               ? FactorySpeaker::LeftRight
               : FactorySpeaker::Subwoofer;
}

// Shows a level as the slider can represent it: the text is that of the slider's resulting
// position, which may differ from the code read.
void EditingSurface::ShowLevel(int slider, int levelCode) {
    TrackBar* const bar = window_.Slider(slider);
    // The slider's own limits scale the position, so its range must be set first. WriteMix later
    // sends the code of this position, not the code that was read.
    bar->SetPosition(SliderPositionForLevel(levelCode, bar->minimum(), bar->maximum()));
    UpdateValueText(slider);
}

void EditingSurface::SetSpinnerAndRefresh(int spinner, int value) {
    values_.SetSpinnerAndRefresh(spinner, value);
}

}  // namespace zell
