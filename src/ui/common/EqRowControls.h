// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "protocol/Records.h"
#include "res/ControlIds.h"

namespace zell {

class TemplateDialog;

// The band record an equaliser row's controls hold: the type list's selection and the
// positions of its frequency, Q and boost/cut spinners.
EqBandRecord ReadEqRow(const TemplateDialog& dialog, const ctl::EqRowIds& row);

}  // namespace zell
