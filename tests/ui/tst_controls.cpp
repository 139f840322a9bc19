// SPDX-License-Identifier: GPL-3.0-or-later
// The control services: what a person's typing and clicking does to the controls, and that
// setting a control from code reports nothing.
#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "protocol/PositionScales.h"
#include "protocol/ValueText.h"
#include "protocol/VolumeTaper.h"
#include "ui/controls/DropDownList.h"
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
    void volumeSliderKeysStepByLevel();
    void listReportsOnlyTheUsersChoice();
    void readOnlyEditFollowsThePaletteAndIsNoTabStop();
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
    QSignalSpy changed(&spinner, &UpDownSpinner::userChanged);
    QSignalSpy finished(&spinner, &UpDownSpinner::userFinished);
    spinner.SetPosition(25);  // from code: clamped, silent
    QCOMPARE(spinner.Position(), 22);
    QCOMPARE(changed.count(), 0);
    QTest::mouseClick(&spinner, Qt::LeftButton, {}, QPoint(8, 20));  // the lower arrow
    QCOMPARE(spinner.Position(), 21);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 21);
    QCOMPARE(finished.count(), 1);
    QTest::keyClick(&buddy, Qt::Key_Up);  // the arrow keys of the buddy edit step it too
    QCOMPARE(spinner.Position(), 22);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 22);
    QCOMPARE(finished.count(), 2);
    QTest::keyClick(&buddy, Qt::Key_PageDown);  // ten steps, down to the range's end
    QCOMPARE(spinner.Position(), 20);
    QCOMPARE(changed.count(), 3);
    spinner.MoveByUser(21);  // assistive technology's way in
    QCOMPARE(changed.count(), 4);
    spinner.MoveByUser(21);  // no change, nothing to report
    QCOMPARE(changed.count(), 4);
    QVERIFY(buddy.text().isEmpty());  // the spinner never writes its edit's text
}

void Controls::sliderReportsOnlyUserMoves() {
    TrackBar slider;
    slider.setRange(88, 664);
    slider.resize(200, 24);
    QSignalSpy changed(&slider, &TrackBar::userChanged);
    QSignalSpy finished(&slider, &TrackBar::userFinished);
    slider.SetPosition(455);
    QCOMPARE(changed.count(), 0);
    QTest::keyClick(&slider, Qt::Key_Right);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 456);
    slider.SetPageRule([](int position, int direction) { return position + 100 * direction; });
    QTest::keyClick(&slider, Qt::Key_PageUp);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 556);
    QCOMPARE(slider.value(), 556);
    slider.MoveByUser(600);
    slider.StepByUser(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(changed.at(3).at(0).toInt(), 599);
    // Letting go of the handle finishes the move.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.Position();
    option.orientation = slider.orientation();
    const QPoint handle =
        slider.style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
            .center();
    QTest::mousePress(&slider, Qt::LeftButton, {}, handle);
    QCOMPARE(finished.count(), 0);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, handle);
    QCOMPARE(finished.count(), 1);
}

// On a volume slider an arrow key moves half a decibel and a page key 6 dB; a key that changes
// no level (at an end of the slider) reports nothing, so nothing is written.
void Controls::volumeSliderKeysStepByLevel() {
    TrackBar slider;
    slider.setRange(MASTER_VOLUME_SLIDER_RANGE.lower, MASTER_VOLUME_SLIDER_RANGE.upper);
    slider.SetValueKind(ValueKind::dBSlider);
    slider.SetPosition(VolumeCodeToPosition(-24));  // -12 dB
    QSignalSpy changed(&slider, &TrackBar::userChanged);
    QStringList levels;
    for (int press = 0; press < 6; ++press) {
        QTest::keyClick(&slider, Qt::Key_Right);
        levels << QString::fromStdString(FormatValueText(ValueKind::dBSlider, slider.Position()));
    }
    QCOMPARE(levels.join(QLatin1Char(' ')),
             QStringLiteral("-11.5 dB -11.0 dB -10.5 dB -10.0 dB -9.5 dB -9.0 dB"));
    QCOMPARE(changed.count(), 6);
    QTest::keyClick(&slider, Qt::Key_PageDown);
    QCOMPARE(PositionToVolumeCode(slider.Position()), -30);
    QTest::keyClick(&slider, Qt::Key_Left);
    QCOMPARE(PositionToVolumeCode(slider.Position()), -31);
    QCOMPARE(changed.count(), 8);
    QTest::keyClick(&slider, Qt::Key_End);
    QCOMPARE(changed.count(), 9);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_PageUp, Qt::Key_End}) {
        QTest::keyClick(&slider, key);
    }
    QCOMPARE(slider.Position(), MASTER_VOLUME_SLIDER_RANGE.upper);
    QCOMPARE(changed.count(), 9);
}

// The list reports a choice made by the user, also by selecting an entry of the closed list as
// assistive technology does; a selection from code, or of the entry already shown, is silent.
void Controls::listReportsOnlyTheUsersChoice() {
    DropDownList list;
    list.addItems(
        {QStringLiteral("Low Shelf"), QStringLiteral("Peak/Dip"), QStringLiteral("High Shelf")});
    QSignalSpy activated(&list, &QComboBox::activated);
    list.setCurrentIndex(1);
    QCOMPARE(activated.count(), 0);
    list.ChooseByUser(2);
    QCOMPARE(list.currentIndex(), 2);
    QCOMPARE(activated.count(), 1);
    QItemSelectionModel* selection = list.Entries()->selectionModel();
    selection->select(list.model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(activated.count(), 1);  // reported once the selecting request has returned
    QCoreApplication::processEvents();
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.at(1).at(0).toInt(), 0);
    QCOMPARE(list.currentIndex(), 0);
    selection->select(list.model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    QCoreApplication::processEvents();
    QCOMPARE(activated.count(), 2);
}

namespace {

// The colour the edit's background is drawn in, a few pixels inside its frame.
QColor Background(QLineEdit& edit) {
    return edit.grab().toImage().pixelColor(edit.width() - 6, edit.height() / 2);
}

QPalette DarkPalette() {
    QPalette dark(QColor(53, 53, 53));  // window grey, the rest derived from it
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, Qt::white);
    return dark;
}

}  // namespace

// A read-only edit takes the window's colour from the palette in use, also after the theme
// changes while it is open, and the Tab key passes it by.
void Controls::readOnlyEditFollowsThePaletteAndIsNoTabStop() {
    const QPalette light = QApplication::palette();
    QWidget window;
    auto* readOnly = new ValueEdit(&window);
    auto* writable = new ValueEdit(&window);
    readOnly->resize(80, 24);
    readOnly->setText(QStringLiteral("0.7"));
    readOnly->SetReadOnly(true);
    window.show();
    QCOMPARE(readOnly->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(Background(*readOnly), light.color(QPalette::Window));
    QApplication::setPalette(DarkPalette());
    QCoreApplication::processEvents();  // the change reaches the widgets as posted events
    QCOMPARE(Background(*readOnly), QColor(53, 53, 53));
    QCOMPARE(readOnly->palette().color(QPalette::Text), QColor(Qt::white));
    readOnly->SetReadOnly(false);
    QCOMPARE(readOnly->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(Background(*readOnly), QColor(30, 30, 30));
    QCOMPARE(Background(*writable), QColor(30, 30, 30));
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
}

}  // namespace zell::test

QTEST_MAIN(zell::test::Controls)
#include "tst_controls.moc"
