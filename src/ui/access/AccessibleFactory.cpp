// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/AccessibleFactory.h"

#include <QAccessible>
#include <QCheckBox>
#include <QRadioButton>

#include "ui/access/AccessibleChoice.h"
#include "ui/access/AccessibleLineEdit.h"
#include "ui/access/AccessibleValueControl.h"
#include "ui/access/AccessibleWindow.h"
#include "ui/access/Announcement.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Ipv4AddressField.h"
#include "ui/controls/StatusIndicator.h"
#include "ui/controls/TemplateDialog.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"

namespace zell {
namespace {

template <typename Widget>
bool Is(const QString& className) {
    return className == QLatin1String(Widget::staticMetaObject.className());
}

// Qt asks for each class of an object, from its own class up; the first answer counts.
QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (Is<TrackBar>(className)) {
        return CreateAccessibleTrackBar(static_cast<TrackBar*>(object));
    }
    if (Is<UpDownSpinner>(className)) {
        return CreateAccessibleSpinner(static_cast<UpDownSpinner*>(object));
    }
    if (Is<DropDownList>(className)) {
        return CreateAccessibleDropDown(static_cast<DropDownList*>(object));
    }
    if (Is<QCheckBox>(className) || Is<QRadioButton>(className)) {
        return CreateAccessibleToggleButton(static_cast<QAbstractButton*>(object));
    }
    if (Is<StatusIndicator>(className)) {
        return CreateAccessibleStatusIndicator(static_cast<StatusIndicator*>(object));
    }
    if (Is<Ipv4AddressField>(className)) {
        return CreateAccessibleAddressField(static_cast<Ipv4AddressField*>(object));
    }
    // The value edits and the octets of an address field; other edits (a file dialog's) keep
    // Qt's own answer.
    if (Is<ValueEdit>(className) ||
        (Is<QLineEdit>(className) &&
         qobject_cast<Ipv4AddressField*>(object->parent()) != nullptr)) {
        return CreateAccessibleLineEdit(static_cast<QLineEdit*>(object));
    }
    if (Is<Announcement>(className)) {
        return CreateAccessibleAnnouncement(static_cast<Announcement*>(object));
    }
    if (Is<TemplateDialog>(className)) {
        return CreateAccessibleTemplateDialog(static_cast<TemplateDialog*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
    // Installed last, asked first: before Qt's own answers for the classes it knows.
    QAccessible::removeFactory(CreateAccessible);
    QAccessible::installFactory(CreateAccessible);
}

}  // namespace zell
