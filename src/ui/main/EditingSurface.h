// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "protocol/Channels.h"
#include "protocol/ReadAllSettings.h"
#include "res/ControlIds.h"
#include "ui/common/ValueEditing.h"

namespace zell {

class CDIDoruviDlg;
class ConfirmedValues;
class ValueEdit;
struct Exchange;

// The main window's controls: what each change of one writes to the amplifier, how the values
// read from it are shown, and which controls the connection state leaves enabled.
class EditingSurface {
public:
    explicit EditingSurface(CDIDoruviDlg& window);

    // Ranges, initial positions and lists of every control, then the user's actions to their
    // handlers; once, while the window is made.
    void SetUp();
    void ConnectHandlers();

    // Writes through the window's queue; a failure puts the controls changed for it back.
    void Write(const Exchange& exchange);
    // What the amplifier holds, as the controls show it now.
    void TakeConfirmedValues();

    void UpdateValueText(int id);
    void CommitValueText(ValueEdit* edit);
    // The user moved slider or spinner `control` to `position` (or typed a value into its
    // edit): shows the value and writes the setting.
    void ApplyPositionChange(int control, int position);

    // Reads every setting into the controls; the outcome is not logged.
    ReadResult ReadSettingsIntoControls();
    bool ReadFactoryEq();
    FactorySpeaker SelectedFactorySpeaker() const;

    // Enables the controls as the window's connection state allows.
    void EnableControls();
    void ShowNetworkRows(bool installed);
    void EnableInputRow(InputPair pair, bool enable);
    // A row the amplifier does not have shows silence, unmuted.
    void SilenceRow(InputPair pair);
    void EnableSubwooferRow(bool enable);
    // Shows a level as the slider can represent it: the text is that of the slider's resulting
    // position, which may differ from the code read.
    void ShowLevel(int slider, int levelCode);
    void SetSpinnerAndRefresh(int spinner, int value);

private:
    void SetUpEqRow(ctl::EqBand band);
    void SetUpFactoryColumn();
    void ShowRestoredValues(const std::vector<int>& ids);

    void OnMuteClicked(int id);
    void OnSpeakerConfigClicked(int id);
    void OnSpeakerTypeChanged(int band);
    void OnFactoryTypeChanged(int band);
    void OnSpeakerSelectChanged();
    void OnFactoryMuteClicked();
    void OnModelNameCommitted();
    // Writes one speaker band to both main outputs, or one factory band to the speakers the
    // factory column's speaker list selects.
    void WriteEqBand(ctl::EqBand band);
    void WriteFactoryCrossover();
    void WriteMix();
    std::int8_t VolumeCodeOfSlider(int slider) const;

    CDIDoruviDlg& window_;
    ValueEditing values_;
    // What the amplifier holds, as the controls showed it after the last read or write.
    ConfirmedValues* confirmedValues_ = nullptr;
};

}  // namespace zell
