// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/AccessibleWindow.h"

#include "ui/access/Announcement.h"
#include "ui/access/ReadOnlyText.h"
#include "ui/controls/Ipv4AddressField.h"
#include "ui/controls/StatusIndicator.h"
#include "ui/controls/TemplateDialog.h"

namespace zell {
namespace {

// Count, lookup and index all work from the one filtered list in Children(), so they agree with
// each other. With children A, a scale mark and B, the count is 2, child 1 is B and the index of B
// is 1. A filter applied in just one of them would make a reader land on the wrong control.
class AccessibleTemplateDialog final : public QAccessibleWidget {
public:
    explicit AccessibleTemplateDialog(TemplateDialog* dialog)
        : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    // An index out of range gives null.
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The check for a widget makes the cast below valid. A widget that the filter leaves out
        // is not in the list and gets -1 too.
        if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) {
            return -1;
        }
        return static_cast<int>(Children().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    // Keeps the order of the QObject children. Child windows are left out, as they are top-level
    // windows of their own. Hidden widgets stay in the list, so showing or hiding one doesn't
    // shift the indexes of the others.
    QList<QWidget*> Children() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && !TemplateDialog::IsScaleMark(child)) {
                children.append(child);
            }
        }
        return children;
    }
};

class AccessibleStatusIndicator final : public QAccessibleWidget, public ReadOnlyText {
public:
    // The value text of the text interface stays reachable beside the accessible texts.
    using ReadOnlyText::text;
    explicit AccessibleStatusIndicator(StatusIndicator* indicator)
        : QAccessibleWidget(indicator, QAccessible::StatusBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    // The words stand in for the name as well, so a name set on the widget is not used.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name || t == QAccessible::Value ? ShownText()
                                                                 : QAccessibleWidget::text(t);
    }

protected:
    QString ShownText() const override { return static_cast<StatusIndicator*>(widget())->Words(); }
};

}  // namespace

QAccessibleInterface* CreateAccessibleTemplateDialog(TemplateDialog* dialog) {
    return new AccessibleTemplateDialog(dialog);
}

// The octets are child widgets of the field, so the base class finds them without help.
QAccessibleInterface* CreateAccessibleAddressField(Ipv4AddressField* field) {
    return new QAccessibleWidget(field, QAccessible::Grouping);
}

// The base class takes the name from the widget's accessible name, which Say() sets before the
// widget is shown.
QAccessibleInterface* CreateAccessibleAnnouncement(Announcement* announcement) {
    return new QAccessibleWidget(announcement, QAccessible::Notification);
}

QAccessibleInterface* CreateAccessibleStatusIndicator(StatusIndicator* indicator) {
    return new AccessibleStatusIndicator(indicator);
}

}  // namespace zell
