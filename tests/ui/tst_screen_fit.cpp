// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the factory window fit the screen they open on. The suite runs this on a
// desktop screen (the template's layout as it is, nothing scrolls), on a 1024 x 600 screen and on
// a 1366 x 768 screen at twice the scale; ZELL_SCROLLING names the windows that must scroll there
// ("main", "factory"). Where the layout is too large, the controls scroll between the menu bar and
// the help line, and each control the keyboard reaches is brought into view as it takes the focus.
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "DialogDriver.h"
#include "res/ControlIds.h"

namespace zell::test {

class ScreenFit : public QObject {
    Q_OBJECT

private slots:
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
};

namespace {

QRect InWindow(const QWidget* widget, const QWidget* window) {
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

void ScreenFit::windowFitsTheScreen_data() {
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << false << QStringLiteral("main");
    QTest::newRow("factory window") << true << QStringLiteral("factory");
}

void ScreenFit::windowFitsTheScreen() {
    QFETCH(bool, factoryMode);
    QFETCH(QString, window);
    const QStringList scrolling =
        qEnvironmentVariable("ZELL_SCROLLING").split(QLatin1Char(','), Qt::SkipEmptyParts);
    WindowFixture f({}, factoryMode);
    CDIDoruviDlg& w = f.Window();
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));

    const QRect available = w.screen()->availableGeometry();
    QVERIFY2(
        available.contains(w.frameGeometry()),
        qPrintable(Describe(w.frameGeometry()) + QStringLiteral(" on ") + Describe(available)));
    auto* scroll = w.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(scroll != nullptr, scrolling.contains(window));

    // The menu bar and the help line stay in view, whole.
    const auto* menuBar = w.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(menuBar != nullptr && menuBar->isVisible());
    QVERIFY(w.rect().contains(menuBar->geometry()));
    QVERIFY(w.Control(ctl::HelpLine)->isVisible());
    QVERIFY(w.rect().contains(InWindow(w.Control(ctl::HelpLine), &w)));

    // Round the Tab order once: each control that takes the focus is in view.
    const QRect view = scroll != nullptr ? InWindow(scroll->viewport(), &w) : w.rect();
    QWidget* first = QApplication::focusWidget();
    QVERIFY(first != nullptr);
    int stops = 0;
    QWidget* focused = first;
    do {
        QVERIFY2(view.contains(InWindow(focused, &w)),
                 qPrintable(focused->accessibleName() + QStringLiteral(" at ") +
                            Describe(InWindow(focused, &w)) + QStringLiteral(" outside ") +
                            Describe(view)));
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
    } while (focused != first && ++stops < 500);
    QVERIFY(stops > 20 && stops < 500);
}

}  // namespace zell::test

QTEST_MAIN(zell::test::ScreenFit)
#include "tst_screen_fit.moc"
