// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zell {

// The name assistive technology reads for control `controlId` of the window built from template
// `templateId`, made from the labels the window shows around it so that it is understood
// without seeing the layout ("Speaker EQ band 2 frequency", "Analog input level"). Empty for a
// control whose own text already names it (a button, a labelled check box) and for controls
// without a name of their own; a value edit is named after its slider or spinner.
QString AccessibleName(int templateId, int controlId);

}  // namespace zell
