// SPDX-License-Identifier: GPL-3.0-or-later
// The names come with the controls in the dialog templates (res/); an equaliser band's controls
// carry the equaliser's name, which the band and the column complete here.
#include "ui/access/AccessibleNames.h"

#include <QCoreApplication>
#include <optional>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace zell {
namespace {

QString Translated(const char* name) {
    return QCoreApplication::translate("AccessibleNames", name);
}

// The column heading of band control `id` as the name reads it, or null for a band's edit.
const char* EqColumnOf(const ctl::EqRowIds& row, int id) {
    const struct {
        int id;
        const char* column;
    } columns[] = {{row.type, QT_TRANSLATE_NOOP("AccessibleNames", "type")},
                   {row.frequency, QT_TRANSLATE_NOOP("AccessibleNames", "frequency")},
                   {row.q, QT_TRANSLATE_NOOP("AccessibleNames", "Q")},
                   {row.gain, QT_TRANSLATE_NOOP("AccessibleNames", "boost/cut")}};
    for (const auto& column : columns) {
        if (column.id == id) {
            return column.column;
        }
    }
    return nullptr;
}

}  // namespace

QString AccessibleName(int templateId, int controlId) {
    const res::ControlTemplate* control = res::FindTemplateControl(templateId, controlId);
    if (control == nullptr || control->texts.accessibleName == nullptr) {
        return {};
    }
    const std::optional<ctl::EqBand> band = ctl::FindEqBand(controlId);
    if (!band) {
        return Translated(control->texts.accessibleName);
    }
    const char* column = EqColumnOf(ctl::EqRow(band->family, band->band), controlId);
    if (column == nullptr) {
        return {};
    }
    return Translated(QT_TRANSLATE_NOOP("AccessibleNames", "%1 band %2 %3"))
        .arg(Translated(control->texts.accessibleName))
        .arg(band->band)
        .arg(Translated(column));
}

}  // namespace zell
