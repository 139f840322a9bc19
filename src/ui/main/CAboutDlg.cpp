// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/CAboutDlg.h"

#include <QAbstractButton>
#include <QLabel>

#include "res/DialogTemplates.h"
#include "ui/main/AppIcon.h"

namespace zell {

// Builds the About box from its template, then adds the icon and the OK button's action.
CAboutDlg::CAboutDlg(QWidget* parent) : TemplateDialog(res::AboutDialogTemplate(), parent) {
    for (QWidget* control : Controls()) {
        // A label without text counts as the icon's place, so a second blank one would show it
        // too.
        if (auto* label = qobject_cast<QLabel*>(control);
            label != nullptr && label->text().isEmpty()) {
            label->setPixmap(AppIcon().pixmap(label->size()));
        }
    }
    connect(Button(res::IDOK), &QAbstractButton::clicked, this, &QDialog::accept);
}

}  // namespace zell
