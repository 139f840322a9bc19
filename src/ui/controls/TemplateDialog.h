// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QHash>
#include <optional>

#include "res/DialogTemplate.h"
#include "ui/controls/DialogUnits.h"

class QComboBox;
class QAbstractButton;
class QLabel;
class QMenuBar;

namespace zell {

class TrackBar;
class UpDownSpinner;
class ValueEdit;
class Ipv4AddressField;

// A dialog whose controls are built from a template. Controls are reached by id (the registry
// the window logic's id arithmetic relies on) and placed by converting the template's dialog
// units with the dialog font's metrics.
class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* parent);
    ~TemplateDialog() override;

    QWidget* Control(int id) const { return controls_.value(id, nullptr); }
    const DialogUnits& Units() const { return units_; }
    int TemplateId() const { return templateId_; }

    // Typed access; null when the id has no control of that kind.
    TrackBar* Slider(int id) const;
    UpDownSpinner* Spinner(int id) const;
    ValueEdit* Edit(int id) const;
    QComboBox* DropDown(int id) const;
    QAbstractButton* Button(int id) const;
    Ipv4AddressField* AddressField(int id) const;
    QLabel* Label(int id) const;

    // The id of a control, or nothing for widgets that are not template controls.
    std::optional<int> IdOf(const QWidget* widget) const;
    // Every template control in creation order.
    const QList<QWidget*>& Controls() const { return ordered_; }

    // Makes room for every fixed text that does not fit its control, widening the control and
    // opening up the layout (and the window) where the room beside it is taken. The dialog does
    // this once its controls are made; call it again after changing a text.
    void MakeRoomForTexts();

    // Puts a menu bar above the template's controls; they move down by its height and the
    // window grows by as much.
    void AttachMenuBar(QMenuBar* menuBar);

    // Centres the scale labels over the slider positions they mark; call after the sliders'
    // ranges are set.
    void PlaceScaleMarks();
    // Whether `widget` is a scale label over a slider.
    static bool IsScaleMark(const QWidget* widget);

private:
    QWidget* CreateControl(const res::ControlTemplate& row);

    DialogUnits units_;
    int templateId_;
    const char* textContext_;  // where the catalogue keeps this window's texts
    QHash<int, QWidget*> controls_;
    QList<QWidget*> ordered_;
};

}  // namespace zell
