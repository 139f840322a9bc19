// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows read on the screen: every fixed text and every value an edit can show fits
// its control in the font in use (the suite also runs this at 1.5x and 2x scale), message boxes
// keep their sentences whole and their caption readable, the title bars offer only what each
// window can do, and Debug mode never pushes the window off the screen.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <memory>
#include <optional>

#include "DialogDriver.h"
#include "TextFit.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/TextRoom.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDownSpinner.h"
#include "ui/dialogs/CMicSetupDlg.h"
#include "ui/dialogs/CNetworkConfigDlg.h"
#include "ui/dialogs/CNetworkStatusDlg.h"
#include "ui/files/FileActionTexts.h"
#include "ui/main/CAboutDlg.h"
#include "ui/main/WindowCommands.h"

namespace zell::test {
using Window = std::function<std::unique_ptr<TemplateDialog>(WindowFixture&)>;
}  // namespace zell::test
Q_DECLARE_METATYPE(zell::test::Window)
Q_DECLARE_METATYPE(const zell::res::DialogTemplate*)

namespace zell::test {

class WindowLayout : public QObject {
    Q_OBJECT

private slots:
    void fixedTextsFitTheirControls_data();
    void fixedTextsFitTheirControls();
    void valuesFitTheirEdits_data();
    void valuesFitTheirEdits();
    void longTextsOpenUpTheLayout_data();
    void longTextsOpenUpTheLayout();
    void englishLayoutIsTheTemplates_data();
    void englishLayoutIsTheTemplates();
    void messageBoxesKeepSentencesWholeAndCaptionsReadable_data();
    void messageBoxesKeepSentencesWholeAndCaptionsReadable();
    void titleBarsOfferWhatTheWindowCanDo();
    void debugModeKeepsTheWindowOnTheScreen();
};

namespace {

std::unique_ptr<TemplateDialog> MainWindowOf(WindowFixture& /*f*/) {
    return nullptr;
}

struct WindowCase {
    const char* name;
    Window window;
    bool factoryMode;
    bool networkOption;
};

const QList<WindowCase>& Windows() {
    static const QList<WindowCase> windows = {
        {"main window", MainWindowOf, false, true},
        {"main window, no network option", MainWindowOf, false, false},
        {"factory main window", MainWindowOf, true, true},
        {"Microphone Setup",
         [](WindowFixture& f) {
             return std::unique_ptr<TemplateDialog>(new CMicSetupDlg(f.Window()));
         },
         true, true},
        {"Network Setup",
         [](WindowFixture& f) {
             return std::unique_ptr<TemplateDialog>(new CNetworkConfigDlg(f.Window()));
         },
         false, true},
        {"Network Status",
         [](WindowFixture& f) {
             return std::unique_ptr<TemplateDialog>(new CNetworkStatusDlg(f.Window()));
         },
         false, true},
        {"About",
         [](WindowFixture& f) {
             return std::unique_ptr<TemplateDialog>(new CAboutDlg(&f.Window()));
         },
         false, true},
    };
    return windows;
}

void AddWindowRows() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<bool>("networkOption");
    for (const WindowCase& c : Windows()) {
        QTest::newRow(c.name) << c.window << c.factoryMode << c.networkOption;
    }
}

// The width left for text inside an edit's frame, minus half a character of air on each side.
int TextRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QRect inside = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    constexpr int LINE_EDIT_MARGIN = 2;  // each side, inside the contents rectangle
    const QMargins text = edit.textMargins();
    return inside.width() - 2 * LINE_EDIT_MARGIN - text.left() - text.right() -
           edit.fontMetrics().averageCharWidth();
}

}  // namespace

void WindowLayout::fixedTextsFitTheirControls_data() {
    AddWindowRows();
}

void WindowLayout::fixedTextsFitTheirControls() {
    QFETCH(Window, window);
    QFETCH(bool, factoryMode);
    QFETCH(bool, networkOption);
    sim::AmpVariant variant;
    variant.networkOption = networkOption;
    WindowFixture f(variant, factoryMode);
    const std::unique_ptr<TemplateDialog> dialog = window(f);
    TemplateDialog& d = dialog ? *dialog : f.Window();
    int measured = 0;
    for (QWidget* control : d.Controls()) {
        const TextFit fit = FitOf(control);
        if (fit.room == 0 || control->isHidden()) {
            continue;
        }
        ++measured;
        QVERIFY2(fit.needed <= fit.room, qPrintable(QStringLiteral("\"%1\": %2 px in %3 px")
                                                        .arg(fit.text)
                                                        .arg(fit.needed)
                                                        .arg(fit.room)));
        // Grown to fit, a text stays inside its window.
        QVERIFY2(QRect(QPoint(), d.size()).contains(control->geometry()), qPrintable(fit.text));
    }
    QVERIFY(measured > 0);
}

void WindowLayout::valuesFitTheirEdits_data() {
    AddWindowRows();
}

// Every position of every slider and spinner, as its edit shows it.
void WindowLayout::valuesFitTheirEdits() {
    QFETCH(Window, window);
    QFETCH(bool, factoryMode);
    QFETCH(bool, networkOption);
    sim::AmpVariant variant;
    variant.networkOption = networkOption;
    WindowFixture f(variant, factoryMode);
    const std::unique_ptr<TemplateDialog> dialog = window(f);
    TemplateDialog& d = dialog ? *dialog : f.Window();
    for (QWidget* control : d.Controls()) {
        const QLineEdit* edit = nullptr;
        QStringList texts;
        if (const auto* slider = qobject_cast<TrackBar*>(control)) {
            edit = d.Edit(d.IdOf(slider).value() - 1);
            for (int position = slider->minimum(); position <= slider->maximum(); ++position) {
                texts << QString::fromStdString(FormatValueText(ValueKind::dBSlider, position));
            }
        } else if (const auto* spinner = qobject_cast<UpDownSpinner*>(control)) {
            edit = spinner->Buddy();
            for (int position = spinner->Lower(); position <= spinner->Upper(); ++position) {
                texts << QString::fromStdString(
                    FormatValueText(spinner->Kind().value(), position, spinner->Lower()));
            }
        }
        if (edit == nullptr) {
            continue;
        }
        const int room = TextRoom(*edit);
        for (const QString& text : std::as_const(texts)) {
            const int needed = edit->fontMetrics().horizontalAdvance(text);
            QVERIFY2(needed <= room,
                     qPrintable(
                         QStringLiteral("\"%1\": %2 px in %3 px").arg(text).arg(needed).arg(room)));
        }
    }
}

void WindowLayout::longTextsOpenUpTheLayout_data() {
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<int>("labelFlags");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<int>("longControl");
    QTest::addColumn<QList<int>>("moved");
    QTest::addColumn<QList<int>>("widened");
    const QString longText = QStringLiteral("A text far longer than the room it was drawn with");
    // Rows: 0 group box, 1 label, 2 edit beside it, 3 label below it, 4 button under the group.
    QTest::newRow("all fit") << QStringLiteral("Level:") << int(res::None) << QStringLiteral("OK")
                             << -1 << QList<int>{} << QList<int>{};
    // The row goes right from the label's right edge; the label below stays where it is.
    QTest::newRow("label") << longText << int(res::None) << QStringLiteral("OK") << 1
                           << QList<int>{2, 4} << QList<int>{0, 1};
    // The label keeps its left edge; the labels of its column move with their edits.
    QTest::newRow("right-aligned label") << longText << int(res::RightText) << QStringLiteral("OK")
                                         << 1 << QList<int>{2, 3, 4} << QList<int>{0, 1};
    // The button grows across its centre, where nothing else lies.
    QTest::newRow("button") << QStringLiteral("Level:") << int(res::None) << longText << 4
                            << QList<int>{} << QList<int>{4};
}

void WindowLayout::longTextsOpenUpTheLayout() {
    QFETCH(QString, labelText);
    QFETCH(int, labelFlags);
    QFETCH(QString, buttonText);
    QFETCH(int, longControl);
    QFETCH(QList<int>, moved);
    QFETCH(QList<int>, widened);
    const QByteArray label = labelText.toUtf8();
    const QByteArray button = buttonText.toUtf8();
    const auto flags = static_cast<std::uint16_t>(labelFlags);
    using K = res::ControlKind;
    const res::ControlTemplate rows[] = {
        {res::IDC_STATIC, K::GroupBox, "Input", 5, 5, 100, 40},
        {res::IDC_STATIC, K::Label, label.constData(), 10, 17, 40, 8, flags},
        {10, K::Edit, "", 55, 15, 40, 12},
        {res::IDC_STATIC, K::Label, "Gain:", 10, 30, 40, 8, flags},
        {res::IDOK, K::DefaultButton, button.constData(), 110, 50, 40, 14},
    };
    const res::DialogTemplate dialogTemplate{999, "Layout", "Layout", 160, 70, rows};
    const TemplateDialog d(dialogTemplate, nullptr);
    const DialogUnits& units = d.Units();
    const QList<QWidget*>& controls = d.Controls();
    const int extra = longControl < 0 ? 0
                                      : TextWidthNeeded(controls[longControl]).value() -
                                            units.X(rows[longControl].width);
    QVERIFY(longControl < 0 || extra > 0);
    for (int i = 0; i < int(controls.size()); ++i) {
        const QRect drawn = units.ToPixels(rows[i].x, rows[i].y, rows[i].width, rows[i].height);
        const QRect expected = moved.contains(i)     ? drawn.translated(extra, 0)
                               : widened.contains(i) ? drawn.adjusted(0, 0, extra, 0)
                                                     : drawn;
        QCOMPARE(controls[i]->geometry(), expected);
        const TextFit fit = FitOf(controls[i]);
        QVERIFY2(fit.needed <= fit.room, qPrintable(fit.text));
    }
    QCOMPARE(d.width(), units.X(dialogTemplate.width) + extra);
}

void WindowLayout::englishLayoutIsTheTemplates_data() {
    QTest::addColumn<const res::DialogTemplate*>("dialogTemplate");
    QTest::addColumn<bool>("factoryWindow");
    QTest::newRow("About") << &res::AboutDialogTemplate() << false;
    QTest::newRow("main window") << &res::MainDialogTemplate() << false;
    // The whole factory window, its lists filled and its menu bar above the template.
    QTest::newRow("factory main window") << &res::MainDialogTemplate() << true;
    QTest::newRow("Network Setup") << &res::NetworkSetupDialogTemplate() << false;
    QTest::newRow("Network Status") << &res::NetworkStatusDialogTemplate() << false;
    QTest::newRow("Microphone Setup") << &res::MicSetupDialogTemplate() << false;
}

// In English the windows are as their templates draw them: each control sits where its row
// puts it, a spinner shares its edit's rectangle, and the window keeps its size.
void WindowLayout::englishLayoutIsTheTemplates() {
    QFETCH(const res::DialogTemplate*, dialogTemplate);
    QFETCH(bool, factoryWindow);
    std::optional<WindowFixture> factory;
    std::unique_ptr<TemplateDialog> bare;
    int top = 0;  // the menu bar's height
    if (factoryWindow) {
        factory.emplace(sim::AmpVariant{}, true);
        top = factory->Window().findChild<QMenuBar*>()->height();
    } else {
        bare = std::make_unique<TemplateDialog>(*dialogTemplate, nullptr);
    }
    const TemplateDialog& d = factoryWindow ? factory->Window() : *bare;
    const DialogUnits& units = d.Units();
    QCOMPARE(d.size(),
             QSize(units.X(dialogTemplate->width), units.Y(dialogTemplate->height) + top));
    const QList<QWidget*>& controls = d.Controls();
    QCOMPARE(controls.size(), qsizetype(dialogTemplate->controls.size()));
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const res::ControlTemplate& row = dialogTemplate->controls[std::size_t(i)];
        if ((row.flags & res::ScaleMark) != 0) {
            continue;  // placed over its slider position, later
        }
        QRect placed = controls[i]->geometry();
        if (const auto* spinner = qobject_cast<const UpDownSpinner*>(controls[i])) {
            QCOMPARE(spinner->geometry().right(),
                     spinner->Buddy()->geometry().right() + spinner->width());
            continue;
        }
        if (i + 1 < controls.size() && qobject_cast<UpDownSpinner*>(controls[i + 1]) != nullptr) {
            placed = placed.united(controls[i + 1]->geometry());
        }
        const QRect drawn = units.ToPixels(row.x, row.y, row.width, row.height).translated(0, top);
        // A text a pixel or two wider than its rectangle in this font only takes the free room
        // beside it, exactly as much as it needs, and moves nothing else.
        const bool grownIntoFreeRoom = placed.contains(drawn) && placed.top() == drawn.top() &&
                                       placed.height() == drawn.height() &&
                                       TextWidthNeeded(controls[i]) == placed.width();
        QVERIFY2(placed == drawn || grownIntoFreeRoom,
                 qPrintable(QStringLiteral("control %1 (\"%2\"): %3 px wide at %4, drawn %5 at %6")
                                .arg(i)
                                .arg(QString::fromUtf8(row.text))
                                .arg(placed.width())
                                .arg(placed.x())
                                .arg(drawn.width())
                                .arg(drawn.x())));
    }
}

void WindowLayout::messageBoxesKeepSentencesWholeAndCaptionsReadable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("buttons");
    QTest::newRow("Factory Reset")
        << QString::fromUtf8(FACTORY_RESET_QUESTION.data(), FACTORY_RESET_QUESTION.size())
        << int(MessageButtons::YesNo);
    QTest::newRow("subnet mask") << QStringLiteral("Invalid subnet mask")
                                 << int(MessageButtons::Ok);
    QTest::newRow("save before exit")
        << QString::fromUtf8(EXIT_SAVE_QUESTION.data(), EXIT_SAVE_QUESTION.size())
        << int(MessageButtons::YesNoCancel);
}

void WindowLayout::messageBoxesKeepSentencesWholeAndCaptionsReadable() {
    QFETCH(QString, text);
    QFETCH(int, buttons);
    const std::unique_ptr<QMessageBox> box = CreateMessageBox(
        nullptr, text, MessageIcon::Question, MessageButtons(buttons), MessageResult::Ok);
    box->show();
    DialogDriver::Settle();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label != nullptr);
    // Each line of the text is drawn on one line of the box.
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    QCOMPARE(label->height() / label->fontMetrics().lineSpacing(), lines);
    QFont bold = box->font();
    bold.setBold(true);
    QVERIFY(box->width() > QFontMetrics(bold).horizontalAdvance(box->windowTitle()) * 2);
}

void WindowLayout::titleBarsOfferWhatTheWindowCanDo() {
    WindowFixture f({}, /*factoryMode=*/true);
    const Qt::WindowFlags main = f.Window().windowFlags();
    QVERIFY(!(main & Qt::WindowMaximizeButtonHint));
    QVERIFY(main & Qt::WindowMinimizeButtonHint);
    QVERIFY(main & Qt::WindowCloseButtonHint);
    CNetworkStatusDlg status(f.Window());
    QVERIFY(!(status.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(status.windowFlags() & Qt::WindowContextHelpButtonHint));
    // Microphone Setup has no Cancel: closing it keeps what was written, as OK does.
    int result = -1;
    RunInsideDialog(f, ctl::MicSetupButton, [&](SecondaryDialog& d) {
        QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
        d.close();
        DialogDriver::Settle();
        QVERIFY(!d.isVisible());
        result = d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
}

void WindowLayout::debugModeKeepsTheWindowOnTheScreen() {
    WindowFixture f;
    CDIDoruviDlg& w = f.Window();
    w.show();
    DialogDriver::Settle();
    const QRect available = w.screen()->availableGeometry();
    const int h = w.Control(ctl::OperationLog)->height();
    const int room = available.height() - w.frameGeometry().height();
    w.Commands().ShowDebugLog();
    DialogDriver::Settle();
    const int logHeight = w.Control(ctl::OperationLog)->height();
    QVERIFY(logHeight >= h && logHeight <= 5 * h);
    if (room >= 6 * h) {
        QCOMPARE(logHeight, 5 * h);
    } else {  // at 2x on this screen: the log gives way
        QVERIFY(logHeight < 5 * h);
    }
    if (logHeight > h) {  // a log of one line is the least; below that the window may not fit
        QVERIFY(w.frameGeometry().top() >= available.top());
        QVERIFY(w.frameGeometry().bottom() <= available.bottom());
    }
    QVERIFY(w.Control(ctl::OperationLog)->geometry().bottom() < w.height());
}

}  // namespace zell::test

QTEST_MAIN(zell::test::WindowLayout)
#include "tst_window_layout.moc"
