// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zell {

class TemplateDialog;

// Gives every control of `dialog` what assistive technology reads about it: its name, its
// description (the help line's sentence for it), and links each label that ends in a colon to
// the control it stands before. A value edit is named after its slider or spinner ("Master
// Volume value"), an address field's four parts after the field.
void DescribeControls(TemplateDialog& dialog, bool factoryMode);

}  // namespace zell
