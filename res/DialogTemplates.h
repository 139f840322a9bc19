// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogTemplate.h"

namespace zell::res {

const DialogTemplate& AboutDialogTemplate();          // 100
const DialogTemplate& MainDialogTemplate();           // 102
const DialogTemplate& NetworkSetupDialogTemplate();   // 132
const DialogTemplate& NetworkStatusDialogTemplate();  // 133
const DialogTemplate& MicSetupDialogTemplate();       // 134

// The template with resource id `resourceId`, or null.
const DialogTemplate* FindDialogTemplate(int resourceId);

// Control `controlId` of the template with resource id `resourceId`, or null where there is no
// such template or no such control in it.
const ControlTemplate* FindTemplateControl(int resourceId, int controlId);

}  // namespace zell::res
