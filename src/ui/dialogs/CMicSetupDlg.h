// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "ui/common/ValueEditing.h"
#include "ui/dialogs/SecondaryDialog.h"

class QCloseEvent;
class QKeyEvent;

namespace zell {

class ValueEdit;

// Microphone Setup (dialog 134): the microphone channel's five-band equaliser, preamplifier
// gain, mute, high-pass filter and, in factory mode, the high-pass filter's lowest frequency.
// It reads every setting when it opens and writes each change at once; OK only closes it.
class CMicSetupDlg final : public SecondaryDialog {
    Q_OBJECT
public:
    explicit CMicSetupDlg(DialogHost& owner);

    // Start values, the factory-only row, then ReadMicSettings; a failed read keeps it open.
    void OnInitDialog() override;

    // Reads every microphone setting into the controls; logged as "Get Mic Settings".
    void ReadMicSettings();
    // Writes band 1..5 from its four controls; logged as "Set Mic EQ".
    void WriteMicEqBand(int band);
    // The reaction to spinner `spinner` having moved to `position`, by the user or by a typed
    // value: shows the value and writes the setting.
    void ApplyMicControl(int spinner, int position);

    void UpdateValueText(int id);
    void CommitValueText(ValueEdit* edit);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MicSetupSettingsSink;

    void SetUpControls();
    void CloseUpMinimumHpfRow();
    void ConnectHandlers();
    void OnBandTypeChanged(int band);
    void OnGainChanged();
    void OnMuteClicked();
    void ApplyMinimumHpf(int position);
    void SetSpinnerAndRefresh(int spinner, int value);
    void SetQEditable(int band, bool editable);
    void ShowRestoredValues(const std::vector<int>& ids);
    // The HPF's lowest position means "off"; it sits one below the minimum HPF.
    void SetHpfLowerBound(int lower);

    ValueEditing values_;
};

}  // namespace zell
