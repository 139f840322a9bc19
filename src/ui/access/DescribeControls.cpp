// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/DescribeControls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "ui/access/AccessibleNames.h"
#include "ui/controls/Ipv4AddressField.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"
#include "ui/help/HoverHelpTexts.h"

namespace zell {
namespace {

bool IsValueControl(const QWidget* widget) {
    return qobject_cast<const TrackBar*>(widget) != nullptr ||
           qobject_cast<const UpDownSpinner*>(widget) != nullptr;
}

QString NameOf(const TemplateDialog& dialog, const QWidget* control, int id) {
    QString name = AccessibleName(dialog.TemplateId(), id);
    if (name.isEmpty() && qobject_cast<const ValueEdit*>(control) != nullptr &&
        IsValueControl(dialog.Control(id + 1))) {
        return QCoreApplication::translate("AccessibleNames", "%1 value")
            .arg(AccessibleName(dialog.TemplateId(), id + 1));
    }
    return name;
}

void NameOctets(Ipv4AddressField& field, const QString& name) {
    int part = 0;
    for (QLineEdit* octet : field.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        octet->setAccessibleName(
            QCoreApplication::translate("AccessibleNames", "%1 octet %2").arg(name).arg(++part));
    }
}

// Whether `label` says the name of the control with id `id` beside it ("Velmora Model:"; for a
// value edit, its slider's or spinner's name), so a screen reader may read it as the control's
// label. A short row label ("1:", "Dante:") does not: read in the name's place it would hide it.
// A label with a mnemonic stays the control's buddy whatever it says, so that its key still
// reaches the control, and so does a label beside a control without a name of its own.
bool LabelNamesControl(const QLabel& label, const TemplateDialog& dialog, const QWidget& control,
                       int id) {
    QString text = label.text();
    if (text.contains(QLatin1Char('&'))) {
        return true;
    }
    text.chop(1);  // the colon
    text = text.trimmed();
    QString name = AccessibleName(dialog.TemplateId(), id);
    if (name.isEmpty() && qobject_cast<const ValueEdit*>(&control) != nullptr) {
        name = AccessibleName(dialog.TemplateId(), id + 1);
    }
    return name.isEmpty() || text.compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

void DescribeControls(TemplateDialog& dialog, bool factoryMode) {
    const QList<QWidget*>& controls = dialog.Controls();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* control = controls.at(i);
        auto* label = qobject_cast<QLabel*>(control);
        if (label != nullptr && label->text().endsWith(QLatin1Char(':')) &&
            i + 1 < controls.size()) {
            QWidget* next = controls.at(i + 1);
            const std::optional<int> nextId = dialog.IdOf(next);
            if (!nextId || LabelNamesControl(*label, dialog, *next, *nextId)) {
                label->setBuddy(next);
            }
        }
        const std::optional<int> id = dialog.IdOf(control);
        if (!id) {
            continue;
        }
        const QString name = NameOf(dialog, control, *id);
        if (!name.isEmpty()) {
            control->setAccessibleName(name);
        }
        if (auto* field = qobject_cast<Ipv4AddressField*>(control)) {
            NameOctets(*field, name);
        }
        const QString help = HoverHelpText(dialog.TemplateId(), *id, factoryMode);
        if (!help.isEmpty()) {
            control->setAccessibleDescription(help);
        }
    }
}

}  // namespace zell
