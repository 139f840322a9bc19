// SPDX-License-Identifier: GPL-3.0-or-later
// The control services: what a person's typing and clicking does to the controls, and that
// setting a control from code reports nothing.
#include <QSignalSpy>
#include <QTest>

#include "ui/controls/Ipv4AddressField.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/controls/ValueEdit.h"

namespace zell::test {

class Controls : public QObject {
    Q_OBJECT

private slots:
    void addressFieldTyping_data();
    void addressFieldTyping();
    void spinnerReportsOnlyUserSteps();
    void sliderReportsOnlyUserMoves();
    void readOnlyEditKeepsTheDisabledLook();
};

void Controls::addressFieldTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<quint32>("address");
    QTest::newRow("dots after three digits") << "255.0.255.0" << quint32(0xFF00FF00);
    QTest::newRow("three digits move on") << "255255255000" << quint32(0xFFFFFF00);
    QTest::newRow("short octets") << "10.0.0.1" << quint32(0x0A000001);
    QTest::newRow("mixed") << "192.168.1.20" << quint32(0xC0A80114);
}

void Controls::addressFieldTyping() {
    QFETCH(QString, typed);
    QFETCH(quint32, address);
    Ipv4AddressField field;
    field.resize(160, 24);
    field.show();
    QApplication::setActiveWindow(&field);
    field.SetAddress(0);
    field.setFocus();
    for (QChar c : typed) {
        QCoreApplication::processEvents();  // the octet that gains the focus selects its text
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QCOMPARE(field.Address(), address);
}

void Controls::spinnerReportsOnlyUserSteps() {
    ValueEdit buddy;
    UpDownSpinner spinner;
    spinner.SetBuddy(&buddy);
    spinner.SetRange(20, 22);
    spinner.resize(16, 24);
    QSignalSpy scrolled(&spinner, &UpDownSpinner::userScrolled);
    spinner.SetPosition(25);  // from code: clamped, silent
    QCOMPARE(spinner.Position(), 22);
    QCOMPARE(scrolled.count(), 0);
    QTest::mouseClick(&spinner, Qt::LeftButton, {}, QPoint(8, 20));  // the lower arrow
    QCOMPARE(spinner.Position(), 21);
    QCOMPARE(scrolled.count(), 2);
    QCOMPARE(scrolled.at(0), (QVariantList{SB_THUMBPOSITION, 21}));
    QCOMPARE(scrolled.at(1), (QVariantList{SB_ENDSCROLL, 21}));
    QTest::keyClick(&buddy, Qt::Key_Up);  // the arrow keys of the buddy edit step it too
    QCOMPARE(spinner.Position(), 22);
    QVERIFY(buddy.text().isEmpty());  // the spinner never writes its edit's text
}

void Controls::sliderReportsOnlyUserMoves() {
    TrackBar slider;
    slider.setRange(88, 664);
    QSignalSpy scrolled(&slider, &TrackBar::userScrolled);
    slider.SetPosition(455);
    QCOMPARE(scrolled.count(), 0);
    QTest::keyClick(&slider, Qt::Key_Right);
    QCOMPARE(scrolled.count(), 1);
    QCOMPARE(scrolled.at(0), (QVariantList{SB_LINEDOWN, 456}));
}

void Controls::readOnlyEditKeepsTheDisabledLook() {
    ValueEdit edit;
    const QColor disabledBase = edit.palette().color(QPalette::Disabled, QPalette::Base);
    edit.SetReadOnly(true);
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Base),
             edit.palette().color(QPalette::Active, QPalette::Window));
    QCOMPARE(edit.palette().color(QPalette::Disabled, QPalette::Base), disabledBase);
    edit.SetReadOnly(false);
    QCOMPARE(edit.palette().color(QPalette::Active, QPalette::Base),
             QPalette().color(QPalette::Active, QPalette::Base));
}

}  // namespace zell::test

QTEST_MAIN(zell::test::Controls)
#include "tst_controls.moc"
