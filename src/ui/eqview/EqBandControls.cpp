// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqBandControls.h"

#include <QComboBox>
#include <algorithm>

#include "eq/MicHighPass.h"
#include "ui/common/EqRowControls.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"

namespace zell {

// Turns what a dialog's controls hold into equaliser records and a filter section, and lists the
// controls to watch for changes. Nothing is cached: each call looks its controls up by id, so a
// result is a snapshot that the next change can outdate. The crossover, high-pass and speaker
// functions use the controls they find without a null test, so they need a dialog that has them.
std::array<EqBandRecord, ctl::EQ_BAND_COUNT> ReadEqualiser(const TemplateDialog& dialog,
                                                           ctl::EqFamily family) {
    std::array<EqBandRecord, ctl::EQ_BAND_COUNT> bands{};
    const ctl::EqRows& rows = ctl::EqRowsOf(family);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        bands[i] = ReadEqRow(dialog, rows[i]);
    }
    return bands;
}

CrossoverRecord ReadCrossover(const TemplateDialog& dialog) {
    CrossoverRecord crossover;
    crossover.crossoverType =
        static_cast<std::uint8_t>(dialog.DropDown(ctl::CrossoverTypeList)->currentIndex());
    crossover.leftRightHighPass =
        static_cast<std::uint16_t>(dialog.Spinner(ctl::LeftRightHpfSpinner)->Position());
    crossover.subwooferLowPass =
        static_cast<std::uint16_t>(dialog.Spinner(ctl::SubLpfSpinner)->Position());
    return crossover;
}

// "Off" is passed on as frequency 0. If the spinner's range began at 19, position 19 would give 0
// and position 20 would give 20.
std::optional<eq::Biquad> ReadMicHighPass(const TemplateDialog& dialog) {
    const UpDownSpinner* highPass = dialog.Spinner(ctl::MicHpfSpinner);
    const int minimum = dialog.Spinner(ctl::MicMinHpfSpinner)->Position();
    // The spinner's lowest position is "Off", whatever the minimum.
    const int frequency = highPass->Position() == highPass->Lower() ? 0 : highPass->Position();
    // Negative positions become 0 before the cast, as -1 would otherwise wrap to 65535 in 16 bits.
    return eq::MicHighPassSection(static_cast<std::uint16_t>(std::max(frequency, 0)),
                                  static_cast<std::uint16_t>(std::max(minimum, 0)));
}

FactorySpeaker ShownFactorySpeaker(const TemplateDialog& dialog) {
    // Only the second entry means the subwoofer; the first, or no selection (-1), counts as
    // left/right.
    return dialog.DropDown(ctl::SpeakerSelectList)->currentIndex() == 1 ? FactorySpeaker::Subwoofer
                                                                        : FactorySpeaker::LeftRight;
}

QList<QWidget*> WatchedControls(const TemplateDialog& dialog, ctl::EqFamily family) {
    QList<QWidget*> watched;
    // The row tables hold spinner ids, so each is mapped to the id of its edit first.
    const auto addEdits = [&](std::initializer_list<int> spinners) {
        for (const int spinner : spinners) {
            watched << dialog.Edit(ctl::EditOf(spinner));
        }
    };
    for (const ctl::EqRowIds& row : ctl::EqRowsOf(family)) {
        watched << dialog.DropDown(row.type);
        addEdits({row.frequency, row.q, row.gain});
    }
    if (family == ctl::EqFamily::Microphone) {
        addEdits({ctl::MicHpfSpinner, ctl::MicMinHpfSpinner});
    }
    if (family == ctl::EqFamily::Factory) {
        watched << dialog.DropDown(ctl::SpeakerSelectList)
                << dialog.DropDown(ctl::CrossoverTypeList);
        addEdits({ctl::LeftRightHpfSpinner, ctl::SubLpfSpinner});
    }
    return watched;
}

}  // namespace zell
