// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' tables of controls against the dialog templates the windows are built from: a
// row that names a wrong id, or a value control without a row, would write the wrong setting
// or none at all.
#include <QTest>
#include <map>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/main/InputRows.h"
#include "ui/main/MainWindowValueControls.h"

namespace zell::test {
namespace {

using res::ControlKind;

// Control id -> kind, for the controls the code addresses.
std::map<int, ControlKind> KindsOf(const res::DialogTemplate& dialog) {
    std::map<int, ControlKind> kinds;
    for (const res::ControlTemplate& control : dialog.controls) {
        if (control.id != res::IDC_STATIC && (control.flags & res::ScaleMark) == 0) {
            kinds.emplace(control.id, control.kind);
        }
    }
    return kinds;
}

}  // namespace

class ControlTables : public QObject {
    Q_OBJECT

private slots:
    void equaliserRows_data();
    void equaliserRows();
    void everyValueControlOfTheMainWindowWrites();
    void inputRowsNameTheirControls();
};

void ControlTables::equaliserRows_data() {
    QTest::addColumn<int>("family");
    QTest::newRow("speaker") << int(ctl::EqFamily::Speaker);
    QTest::newRow("factory") << int(ctl::EqFamily::Factory);
    QTest::newRow("microphone") << int(ctl::EqFamily::Microphone);
}

// Each band's list, edits and spinners are controls of that kind in the family's window, and
// each of them, and nothing else there, leads back to its band.
void ControlTables::equaliserRows() {
    QFETCH(int, family);
    const auto eqFamily = static_cast<ctl::EqFamily>(family);
    const res::DialogTemplate& dialog = eqFamily == ctl::EqFamily::Microphone
                                            ? res::MicSetupDialogTemplate()
                                            : res::MainDialogTemplate();
    const std::map<int, ControlKind> kinds = KindsOf(dialog);
    int rowControls = 0;
    for (int band = 1; band <= ctl::EQ_BAND_COUNT; ++band) {
        const ctl::EqRowIds& row = ctl::EqRow(eqFamily, band);
        const std::pair<int, ControlKind> controls[] = {
            {row.type, ControlKind::DropDown},
            {row.frequency, ControlKind::Spinner},
            {ctl::EditOf(row.frequency), ControlKind::Edit},
            {row.q, ControlKind::Spinner},
            {ctl::EditOf(row.q), ControlKind::Edit},
            {row.gain, ControlKind::Spinner},
            {ctl::EditOf(row.gain), ControlKind::Edit}};
        for (const auto& [id, kind] : controls) {
            QVERIFY2(kinds.count(id) == 1 && kinds.at(id) == kind, qPrintable(QString::number(id)));
            QCOMPARE(ctl::FindEqBand(id), std::optional(ctl::EqBand{eqFamily, band}));
            ++rowControls;
        }
    }
    int inFamily = 0;
    for (const auto& [id, kind] : kinds) {
        const auto band = ctl::FindEqBand(id);
        inFamily += band && band->family == eqFamily ? 1 : 0;
    }
    QCOMPARE(inFamily, rowControls);
}

void ControlTables::everyValueControlOfTheMainWindowWrites() {
    const std::map<int, ControlKind> kinds = KindsOf(res::MainDialogTemplate());
    for (const auto& [id, kind] : kinds) {
        const auto row = FindMainWindowValueControl(id);
        const bool valueControl = kind == ControlKind::Slider || kind == ControlKind::Spinner;
        QVERIFY2(row.has_value() == valueControl, qPrintable(QString::number(id)));
        if (row) {
            QCOMPARE(row->kind == ValueKind::dBSlider, kind == ControlKind::Slider);
        }
    }
}

void ControlTables::inputRowsNameTheirControls() {
    const std::map<int, ControlKind> kinds = KindsOf(res::MainDialogTemplate());
    for (const InputRow& row : INPUT_ROWS) {
        QCOMPARE(kinds.at(row.slider), ControlKind::Slider);
        QCOMPARE(kinds.at(ctl::EditOf(row.slider)), ControlKind::Edit);
        QCOMPARE(kinds.at(row.mute), ControlKind::CheckBox);
        QCOMPARE(FindMainWindowValueControl(row.slider)->setting, ValueSetting::InputLevels);
    }
}

}  // namespace zell::test

QTEST_MAIN(zell::test::ControlTables)
#include "tst_control_tables.moc"
