// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/eqview/EqBandEditing.h"

#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "ui/controls/DropDownList.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/eqview/EqBandHandle.h"

namespace zell {
namespace {

// A frequency step of the keys: a 48th of an octave, as fine as the plotted curve, and at least
// one of the control's whole-Hz steps.
constexpr double FREQUENCY_STEPS_PER_OCTAVE = 48.0;
constexpr double GAIN_STEPS_PER_DB = 2.0;

void MoveSpinner(UpDownSpinner* spinner, int position) {
    if (spinner != nullptr && spinner->isEnabled()) {
        spinner->MoveByUser(std::clamp(position, spinner->Lower(), spinner->Upper()));
    }
}

int SteppedFrequency(int frequency, int steps) {
    const double moved = frequency * std::pow(2.0, steps / FREQUENCY_STEPS_PER_OCTAVE);
    const int rounded = static_cast<int>(std::lround(moved));
    if (rounded == frequency && steps != 0) {
        return frequency + (steps > 0 ? 1 : -1);
    }
    return rounded;
}

}  // namespace

bool BandEditable(const TemplateDialog& dialog, const ctl::EqRowIds& row) {
    const UpDownSpinner* frequency = dialog.Spinner(row.frequency);
    return frequency != nullptr && frequency->isEnabled() && frequency->isVisibleTo(&dialog);
}

void MoveBand(const TemplateDialog& dialog, ctl::EqFamily family, const BandMove& move,
              const std::function<void()>& made) {
    if (move.band < 1 || move.band > ctl::EQ_BAND_COUNT) {
        return;
    }
    const ctl::EqRowIds& row = ctl::EqRow(family, move.band);
    if (!BandEditable(dialog, row)) {
        return;
    }
    UpDownSpinner* frequency = dialog.Spinner(row.frequency);
    UpDownSpinner* q = dialog.Spinner(row.q);
    UpDownSpinner* gain = dialog.Spinner(row.gain);
    std::vector<std::pair<UpDownSpinner*, int>> moves;
    if (move.frequency) {
        moves.emplace_back(frequency, static_cast<int>(std::lround(*move.frequency)));
    } else if (move.frequencySteps != 0) {
        moves.emplace_back(frequency, SteppedFrequency(frequency->Position(), move.frequencySteps));
    }
    if (move.gainDb) {
        moves.emplace_back(gain, static_cast<int>(std::lround(*move.gainDb * GAIN_STEPS_PER_DB)));
    } else if (move.gainSteps != 0) {
        moves.emplace_back(gain, gain->Position() + move.gainSteps);
    }
    if (move.qSteps != 0) {
        moves.emplace_back(q, q->Position() + move.qSteps);
    }
    // A diagonal drag is a frequency change and then a gain change, each written on its own
    // as if the user had made them one after the other: the window writes a spinner's change
    // once its event is over, so the second change waits for the first one's write. `made`
    // waits likewise for the last one's.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto [spinner, position] = moves[i];
        const bool last = i + 1 == moves.size();
        const auto moveOne = [spinner = spinner, position = position,
                              made = last ? made : nullptr] {
            MoveSpinner(spinner, position);
            if (made) {
                QMetaObject::invokeMethod(spinner, made, Qt::QueuedConnection);
            }
        };
        if (i == 0) {
            moveOne();
        } else {
            QMetaObject::invokeMethod(spinner, moveOne, Qt::QueuedConnection);
        }
    }
}

void SetBands(const TemplateDialog& dialog, ctl::EqFamily family,
              std::span<const EqBandRecord> bands) {
    const int count = std::min(static_cast<int>(bands.size()), ctl::EQ_BAND_COUNT);
    for (int band = 1; band <= count; ++band) {
        const ctl::EqRowIds& row = ctl::EqRow(family, band);
        if (!BandEditable(dialog, row)) {
            continue;
        }
        const EqBandRecord& wanted = bands[static_cast<std::size_t>(band - 1)];
        auto* type = qobject_cast<DropDownList*>(dialog.DropDown(row.type));
        if (type != nullptr && type->isEnabled() && type->currentIndex() != wanted.type) {
            type->ChooseByUser(wanted.type);
        }
        MoveSpinner(dialog.Spinner(row.frequency), wanted.frequency);
        MoveSpinner(dialog.Spinner(row.q), wanted.q);
        MoveSpinner(dialog.Spinner(row.gain), wanted.gain);
    }
}

}  // namespace zell
