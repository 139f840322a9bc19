// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/controls/TemplateDialog.h"

namespace zell {

// The About box: the icon, the tool's name and an OK button.
class CAboutDlg : public TemplateDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent);
};

}  // namespace zell
