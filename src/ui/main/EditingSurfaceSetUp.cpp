// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls as they start: ranges, lists and initial positions.
#include <QAbstractButton>
#include <QComboBox>

#include "protocol/ChoiceScales.h"
#include "protocol/PositionScales.h"
#include "protocol/VolumeTaper.h"
#include "res/ControlIds.h"
#include "ui/common/ChoiceNames.h"
#include "ui/common/ConfirmedValues.h"
#include "ui/common/ValueEditing.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/main/CDIDoruviDlg.h"
#include "ui/main/EditingSurface.h"
#include "ui/main/InputRows.h"

namespace zell {
namespace {

// Initial equaliser bands of the speaker and factory rows: type, Q and boost/cut; the
// frequencies are every equaliser's.
struct InitialBand {
    // Index into the type list filled from EQ_TYPE_NAMES.
    int type;
    // A spinner position within EQ_Q_RANGE, as `gain` is one within EQ_GAIN_RANGE.
    int q;
    int gain;
};
// Indexed by band number minus one: band 1 takes {0, 7, 0} and band 5 takes {2, 7, 0}. The index
// is not checked, so a larger EQ_BAND_COUNT needs more entries here.
constexpr InitialBand INITIAL_BANDS[] = {{0, 7, 0}, {1, 10, 0}, {1, 10, 0}, {1, 10, 0}, {2, 7, 0}};

struct InitialSpinner {
    int spinner;
    PositionRange range;
    int position;
};
// The factory column's spinners outside the equaliser rows; SetUpFactoryColumn gives each its
// range and start position in one loop.
constexpr InitialSpinner FACTORY_SPINNERS[] = {
    {ctl::StereoHpfSpinner, CROSSOVER_FREQUENCY_RANGE, 20},
    {ctl::LeftRightHpfSpinner, CROSSOVER_FREQUENCY_RANGE, 150},
    {ctl::SubLpfSpinner, CROSSOVER_FREQUENCY_RANGE, 150},
    {ctl::TwoPointOneHpfSpinner, CROSSOVER_FREQUENCY_RANGE, 20},
    {ctl::LeftRightLimiterSpinner, LIMITER_RANGE, 0},
    {ctl::SubLimiterSpinner, LIMITER_RANGE, 0},
};

// Page Up and Page Down move a volume slider by 6 dB, whatever stretch of the taper it is on.
void SetVolumePageSteps(TrackBar* slider) {
    // The limits are read on every page move, not when the rule is set. The rule can therefore be
    // installed before setRange, as SetUp does for the master slider, and one function serves
    // sliders with different ranges.
    slider->SetPageRule([slider](int position, int direction) {
        return SliderPagePosition(position, direction, slider->minimum(), slider->maximum());
    });
}

}  // namespace

// The speaker and factory rows start alike.
void EditingSurface::SetUpEqRow(ctl::EqBand band) {
    const ctl::EqRowIds& row = ctl::EqRow(band.family, band.band);
    // Bands count from 1 and the tables from 0. The frequency lookup below uses the same offset
    // but through at(), which throws for a band it does not have.
    const InitialBand& initial = INITIAL_BANDS[band.band - 1];
    // The list is filled before an entry is selected, because an index into an empty box selects
    // nothing.
    FillChoiceList(window_.DropDown(row.type), EQ_TYPE_NAMES);
    window_.DropDown(row.type)->setCurrentIndex(initial.type);
    const InitialSpinner spinners[] = {
        {row.frequency, EQ_FREQUENCY_RANGE, EQ_BAND_START_FREQUENCIES.at(band.band - 1)},
        {row.q, EQ_Q_RANGE, initial.q},
        {row.gain, EQ_GAIN_RANGE, initial.gain}};
    // Each spinner gets its range before its position, so the start value is taken against the
    // limits it belongs to.
    for (const InitialSpinner& s : spinners) {
        window_.Spinner(s.spinner)->SetRange(s.range.lower, s.range.upper);
        SetSpinnerAndRefresh(s.spinner, s.position);
    }
}

// These are only starting values and nothing here writes to the amplifier; a later
// ReadSettingsIntoControls replaces them with what it holds.
void EditingSurface::SetUp() {
    TrackBar* master = window_.Slider(ctl::MasterVolumeSlider);
    SetVolumePageSteps(master);
    master->setRange(MASTER_VOLUME_SLIDER_RANGE.lower, MASTER_VOLUME_SLIDER_RANGE.upper);
    master->SetTicks({MASTER_VOLUME_TICKS.begin(), MASTER_VOLUME_TICKS.end()});
    master->SetPosition(MASTER_VOLUME_START_POSITION);
    UpdateValueText(ctl::MasterVolumeSlider);
    for (int band = 1; band <= ctl::EQ_BAND_COUNT; ++band) {
        SetUpEqRow({ctl::EqFamily::Speaker, band});
    }
    for (const InputRow& row : INPUT_ROWS) {
        window_.Slider(row.slider)
            ->setRange(INPUT_VOLUME_SLIDER_RANGE.lower, INPUT_VOLUME_SLIDER_RANGE.upper);
        window_.Slider(row.slider)->SetPosition(INPUT_VOLUME_START_POSITION);
        SetVolumePageSteps(window_.Slider(row.slider));
        UpdateValueText(row.slider);
    }
    window_.Spinner(ctl::DelaySpinner)->SetRange(DELAY_RANGE.lower, DELAY_RANGE.upper);
    SetSpinnerAndRefresh(ctl::DelaySpinner, 0);
    window_.Spinner(ctl::SubwooferLevelSpinner)
        ->SetRange(SUBWOOFER_LEVEL_RANGE.lower, SUBWOOFER_LEVEL_RANGE.upper);
    SetSpinnerAndRefresh(ctl::SubwooferLevelSpinner, 0);
    window_.Button(ctl::StereoRadio)->setChecked(true);
    // Matches the stereo choice above. The row is enabled once 2.1 is clicked or read from the
    // amplifier.
    EnableSubwooferRow(false);
    SetUpFactoryColumn();
    // Comes last, when the controls have their ranges and start values. Write, TakeConfirmedValues
    // and both reads use this pointer, so none of them may run earlier. The callback receives the
    // ids of controls put back after a failed write and captures `this`, so the surface must live
    // as long as the callback can be called.
    confirmedValues_ = new ConfirmedValues(
        window_, [this](const std::vector<int>& ids) { ShowRestoredValues(ids); });
}

void EditingSurface::SetUpFactoryColumn() {
    QComboBox* speakers = window_.DropDown(ctl::SpeakerSelectList);
    speakers->clear();
    speakers->addItems({CDIDoruviDlg::tr("Left/Right"), CDIDoruviDlg::tr("Subwoofer")});
    // Starts on Left/Right, which SelectedFactorySpeaker recognises by index 0, so the first full
    // read fetches that speaker's equaliser unless the user has chosen the other.
    speakers->setCurrentIndex(0);
    for (int band = 1; band <= ctl::EQ_BAND_COUNT; ++band) {
        SetUpEqRow({ctl::EqFamily::Factory, band});
    }
    FillChoiceList(window_.DropDown(ctl::CrossoverTypeList), CROSSOVER_TYPE_NAMES);
    window_.DropDown(ctl::CrossoverTypeList)->setCurrentIndex(0);
    for (const InitialSpinner& s : FACTORY_SPINNERS) {
        // As in SetUpEqRow, the range precedes the position: the left/right high-pass, for
        // example, gets CROSSOVER_FREQUENCY_RANGE and then 150.
        window_.Spinner(s.spinner)->SetRange(s.range.lower, s.range.upper);
        SetSpinnerAndRefresh(s.spinner, s.position);
    }
    window_.Button(ctl::InvertSubPhaseCheck)->setChecked(false);
}

}  // namespace zell
