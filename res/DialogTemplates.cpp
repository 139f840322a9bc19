// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/DialogTemplates.h"

namespace zell::res {

// Finds a dialog template by comparing resource ids over the five templates in turn, and a control
// by searching the template found.
const DialogTemplate* FindDialogTemplate(int resourceId) {
    for (const DialogTemplate* dialog :
         {&AboutDialogTemplate(), &MainDialogTemplate(), &NetworkSetupDialogTemplate(),
          &NetworkStatusDialogTemplate(), &MicSetupDialogTemplate()}) {
        if (dialog->resourceId == resourceId) {
            return dialog;
        }
    }
    return nullptr;
}

// An unknown dialog has to stop here, since reading its controls would dereference null.
const ControlTemplate* FindTemplateControl(int resourceId, int controlId) {
    const DialogTemplate* dialog = FindDialogTemplate(resourceId);
    return dialog != nullptr ? FindControl(dialog->controls, controlId) : nullptr;
}

}  // namespace zell::res
