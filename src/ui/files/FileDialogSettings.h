// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/controls/Prompter.h"

namespace zell {

enum class ConfigurationDialog { Load, Save };

// The open or save dialog of a configuration file: its title, the extension added to a name
// typed without one, and its filters, for the amplifier file or (in factory mode) the factory
// file.
FileDialogOptions ConfigurationFileDialog(ConfigurationDialog dialog, bool factoryMode);

}  // namespace zell
