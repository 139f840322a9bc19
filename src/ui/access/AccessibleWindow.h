// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace zell {

class Announcement;
class TemplateDialog;
class Ipv4AddressField;
class StatusIndicator;

// A window built from a template. The scale labels over a volume slider ("-INF", "-36", ...)
// are drawings of where its levels lie, not items to be read out one by one: the slider says
// its level itself. They are left out of the window's accessible children.
QAccessibleInterface* CreateAccessibleTemplateDialog(TemplateDialog* dialog);

// An address field: one group named after it, whose four parts are its octets.
QAccessibleInterface* CreateAccessibleAddressField(Ipv4AddressField* field);

// A state indicator: its state's words are its name, its value and its text.
QAccessibleInterface* CreateAccessibleStatusIndicator(StatusIndicator* indicator);

// An announcement: a notification whose name is the message.
QAccessibleInterface* CreateAccessibleAnnouncement(Announcement* announcement);

}  // namespace zell
