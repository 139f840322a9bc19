// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <array>
#include <optional>

#include "eq/Biquad.h"
#include "protocol/Channels.h"
#include "protocol/Records.h"
#include "res/ControlIds.h"

class QWidget;

namespace zell {

class TemplateDialog;

// The response view reads an equaliser from the controls that hold it, never from the amplifier:
// the controls are the copy of the settings.

// The five bands of `family` as the controls of `dialog` hold them now.
std::array<EqBandRecord, ctl::EQ_BAND_COUNT> ReadEqualiser(const TemplateDialog& dialog,
                                                           ctl::EqFamily family);

// The factory column's crossover as its controls hold it, and the speaker its factory
// equaliser rows are showing.
CrossoverRecord ReadCrossover(const TemplateDialog& dialog);
FactorySpeaker ShownFactorySpeaker(const TemplateDialog& dialog);

// Microphone Setup's high-pass filter as its spinners hold it: none while it shows "Off".
std::optional<eq::Biquad> ReadMicHighPass(const TemplateDialog& dialog);

// The controls whose change can move a curve: the type lists, the lists of the factory column,
// and the value edits. The window rewrites an edit after every change of its spinner, whoever
// made it (the user, a typed value, a read or a load), so watching the edits misses nothing.
QList<QWidget*> WatchedControls(const TemplateDialog& dialog, ctl::EqFamily family);

}  // namespace zell
