// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogTemplate.h"

namespace zell::res {

const DialogTemplate& AboutDialogTemplate();          // 100
const DialogTemplate& MainDialogTemplate();           // 102
const DialogTemplate& NetworkSetupDialogTemplate();   // 132
const DialogTemplate& NetworkStatusDialogTemplate();  // 133
const DialogTemplate& MicSetupDialogTemplate();       // 134

}  // namespace zell::res
