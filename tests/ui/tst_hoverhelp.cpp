// SPDX-License-Identifier: GPL-3.0-or-later
// The help line explains the control under the pointer, in the main window and in the three
// secondary dialogs; over labels, group boxes, the background and disabled controls it is empty.
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "DialogDriver.h"
#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "ui/help/HoverHelpTexts.h"

namespace zell::test {

// Where the pointer goes: a widget of the window and a point in it.
using PointerTarget = std::function<std::pair<QWidget*, QPoint>(TemplateDialog&)>;

}  // namespace zell::test
// Lets a PointerTarget travel in a QVariant, which is how Qt Test stores the table columns below.
// The macro has to stand at global scope, so the namespace is closed before it and opened again
// after it, and it must come before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(zell::test::PointerTarget)

namespace zell::test {

// Qt Test runs each private slot as a test and calls it once per row of the slot of the same name
// ending in _data. The first test asks the text lookup alone and needs no window; the others drive
// a real window and read its help line, so they also cover disabled controls, which the lookup
// knows nothing of.
class HoverHelpLine : public QObject {
    Q_OBJECT

private slots:
    void sentenceOfEachControl_data();
    void sentenceOfEachControl();
    void pointerOverTheMainWindow_data();
    void pointerOverTheMainWindow();
    void movingOntoTheBackgroundEmptiesTheLine();
    void secondaryDialogsWriteTheMainWindowsLine_data();
    void secondaryDialogsWriteTheMainWindowsLine();
};

namespace {

// Window numbers, passed as the first argument of HoverHelpText. They are part of the key, because
// one control id can occur in several windows.
constexpr int MAIN = 102;
constexpr int NETWORK_SETUP = 132;
constexpr int NETWORK_STATUS = 133;
constexpr int MIC_SETUP = 134;

const char* const VOLUME = "Adjusts amplifier output volume.";
// The two spaces after the first full stop belong to the expected text: it is compared character
// by character.
const char* const HPF =
    "Sets Microphone high-pass filter frequency.  Set to \"Off\" to turn off Microphone HPF.";

// Only the id is captured; the control is looked up when the target is called. The rows are built
// before any window exists, so a widget could not be stored in them. The id must belong to the
// dialog that is passed in later, as the control found is used at once.
PointerTarget OverControl(int id) {
    return [id](TemplateDialog& d) {
        QWidget* control = d.Control(id);
        return std::make_pair(control, control->rect().center());
    };
}

// Inside a group box, just below its title, where no control lies.
PointerTarget InsideGroup(const char* title) {
    // The lambda keeps the pointer, not a copy of the text, so the title must outlive the row.
    // String literals do.
    return [title](TemplateDialog& d) {
        for (QGroupBox* group : d.findChildren<QGroupBox*>()) {
            if (group->title() == QString::fromLatin1(title)) {
                // The point is in the group's own coordinates, 3 pixels from its left edge and 3
                // above its bottom: (3, 117) in a group 120 pixels high.
                return std::make_pair(static_cast<QWidget*>(group), QPoint(3, group->height() - 3));
            }
        }
        // Without a matching title the target is the dialog itself near its top left corner, so
        // the caller always gets a widget it can use. Titles in the rows must match the window's
        // exactly.
        return std::make_pair(static_cast<QWidget*>(&d), QPoint(1, 1));
    };
}

PointerTarget OverLabel(const char* text) {
    return [text](TemplateDialog& d) {
        // The search goes through nested children too, and the first label with exactly this text
        // wins. Punctuation counts, as in "USB Connected:".
        for (QLabel* label : d.findChildren<QLabel*>()) {
            if (label->text() == QString::fromLatin1(text)) {
                return std::make_pair(static_cast<QWidget*>(label), label->rect().center());
            }
        }
        return std::make_pair(static_cast<QWidget*>(&d), QPoint(1, 1));
    };
}

// Moves the real pointer (the window system's enter and leave events follow).
void MovePointer(TemplateDialog& d, const PointerTarget& target) {
    // The target is resolved against the window at this moment, and the point is relative to the
    // widget, which is what mouseMove expects.
    const auto [widget, point] = target(d);
    QTest::mouseMove(widget, point);
    DialogDriver::Settle();
}

// The event a widget receives when the pointer enters it. Used inside modal dialogs, where the
// offscreen window system delivers moves to the window underneath.
void EnterWidget(TemplateDialog& d, const PointerTarget& target) {
    const auto [widget, point] = target(d);
    // The three positions are the same point seen from the widget, from the dialog and from the
    // screen. mapTo needs the dialog to be an ancestor of the widget, so pass the dialog that
    // contains the target.
    QEnterEvent enter(point, widget->mapTo(&d, point), widget->mapToGlobal(point));
    // sendEvent delivers before it returns, so the event can live on the stack and the help line
    // can be read straight away, without settling first.
    QCoreApplication::sendEvent(widget, &enter);
}

// Reads the main window's label even while a secondary dialog is open, since that is where the
// dialogs' sentences are expected.
QString HelpLine(WindowFixture& f) {
    return f.Window().Label(ctl::HelpLine)->text();
}

}  // namespace

// Values in a row are matched to these columns by position and type, and the test fetches them by
// name, so a changed column means changing the rows and the QFETCH lines with it.
void HoverHelpLine::sentenceOfEachControl_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<QString>("text");
    const char* eqType = "Configures type of EQ for this band.";
    const char* eqFrequency = "Configures frequency of this EQ band.";
    const char* eqGain = "Configures amount of boost/cut for this EQ band.";
    QTest::newRow("indicator") << MAIN << ctl::ConnectionIndicator << false
                               << "Red indicates amplifier not connected, green indicates "
                                  "amplifier connected and ready to configure.";
    // This row and the next differ only in factoryMode and expect different sentences, which shows
    // that the third argument takes part in the choice.
    QTest::newRow("model name, delivered")
        << MAIN << ctl::ModelNameEdit << false << "Displays amplifier model information.";
    QTest::newRow("model name, factory")
        << MAIN << ctl::ModelNameEdit << true
        << "Sets amplifier model information to be displayed for integrator/end-user.";
    QTest::newRow("speaker band 5 type") << MAIN << ctl::SpeakerEq(5).type << false << eqType;
    QTest::newRow("speaker band 1 frequency spinner")
        << MAIN << ctl::SpeakerEq(1).frequency << false << eqFrequency;
    // EditOf turns the id of a spinner or slider into that of the edit field beside it, so the row
    // checks that the edit has a sentence of its own.
    QTest::newRow("speaker band 3 Q edit")
        << MAIN << ctl::EditOf(ctl::SpeakerEq(3).q) << false << "Configures Q for this EQ band.";
    QTest::newRow("master volume edit") << MAIN << ctl::MasterVolumeEdit << false << VOLUME;
    QTest::newRow("master volume slider") << MAIN << ctl::MasterVolumeSlider << false << VOLUME;
    // The text expected here is "amplifer". Correcting the word in this row alone would make it
    // fail.
    QTest::newRow("master mute keeps its spelling")
        << MAIN << ctl::MasterMuteCheck << false << "Mutes or unmutes amplifer output.";
    QTest::newRow("Dante slider") << MAIN << ctl::DanteSlider << false
                                  << "Adjusts Dante input volume.";
    QTest::newRow("USB mute") << MAIN << ctl::UsbMuteCheck << false
                              << "Mutes or unmutes USB input.";
    QTest::newRow("delay spinner")
        << MAIN << ctl::DelaySpinner << false
        << "Configures audio delay, allowing synchronization with video source.";
    QTest::newRow("subwoofer level edit")
        << MAIN << ctl::SubwooferLevelEdit << false
        << "Sets volume offset for subwoofer speaker, to allow level matching with left/right "
           "speakers.";
    QTest::newRow("factory band 2 boost/cut spinner")
        << MAIN << ctl::FactoryEq(2).gain << true << eqGain;
    QTest::newRow("factory band 5 type") << MAIN << ctl::FactoryEq(5).type << true << eqType;
    QTest::newRow("2.1 HPF") << MAIN << ctl::TwoPointOneHpfSpinner << true
                             << "Selects high-pass filter frequency to be used in 2.1 mode.";
    QTest::newRow("speaker select") << MAIN << ctl::SpeakerSelectList << true
                                    << "Selects which speaker(s) to EQ (left/right or subwoofer).";
    QTest::newRow("subwoofer level label") << MAIN << ctl::SubwooferLevelLabel << false << "";
    QTest::newRow("gap between input rows") << MAIN << 1045 << false << "";
    QTest::newRow("operation log") << MAIN << ctl::OperationLog << false << "";
    QTest::newRow("help line") << MAIN << ctl::HelpLine << false << "";
    QTest::newRow("network not installed") << MAIN << ctl::NetworkNotInstalledText << false << "";
    QTest::newRow("factory group") << MAIN << ctl::FactoryEqGroup << true << "";
    // IDOK is shared by several windows: it gives nothing for MAIN, the "keeps configuration
    // changes" sentence for NETWORK_SETUP and "Exits Network Status dialog." for NETWORK_STATUS.
    QTest::newRow("OK is not the main window's") << MAIN << res::IDOK << false << "";
    QTest::newRow("mic mute") << MIC_SETUP << ctl::MicMuteCheck << false
                              << "Mutes or unmutes Microphone input.";
    QTest::newRow("mic band 4 boost/cut edit")
        << MIC_SETUP << ctl::EditOf(ctl::MicEq(4).gain) << false << eqGain;
    QTest::newRow("mic gain") << MIC_SETUP << ctl::MicGainList << false
                              << "Configures Microphone preamp gain.";
    QTest::newRow("mic minimum HPF") << MIC_SETUP << ctl::MicMinHpfSpinner << true
                                     << "Sets minimum Microphone high-pass filter frequency.";
    QTest::newRow("mic HPF edit") << MIC_SETUP << ctl::MicHpfEdit << false << HPF;
    QTest::newRow("mic HPF spinner") << MIC_SETUP << ctl::MicHpfSpinner << false << HPF;
    QTest::newRow("mic minimum HPF label") << MIC_SETUP << ctl::MicMinHpfLabel << true << "";
    QTest::newRow("mic OK") << MIC_SETUP << ctl::MicOkButton << false
                            << "Exits Microphone Setup dialog.";
    QTest::newRow("setup OK") << NETWORK_SETUP << res::IDOK << false
                              << "Exits Network Setup dialog and keeps configuration changes.";
    QTest::newRow("setup Cancel")
        << NETWORK_SETUP << res::IDCANCEL << false
        << "Exits Network Setup dialog and discards configuration changes.";
    QTest::newRow("Telnet port") << NETWORK_SETUP << ctl::TelnetPortList << false
                                 << "Configures the Telnet port for the network control interface.";
    QTest::newRow("subnet mask") << NETWORK_SETUP << ctl::SubnetMaskField << false
                                 << "Configures static IP subnet mask.";
    QTest::newRow("gateway") << NETWORK_SETUP << ctl::GatewayField << false
                             << "Configures static gateway IP address.";
    QTest::newRow("status OK") << NETWORK_STATUS << res::IDOK << false
                               << "Exits Network Status dialog.";
    QTest::newRow("control MAC")
        << NETWORK_STATUS << ctl::ControlMacAddressText << false
        << "Displays the configuration information for the Network Control Interface.";
    QTest::newRow("Dante address")
        << NETWORK_STATUS << ctl::DanteIpAddressText << false
        << "Displays the configuration information for the Dante Audio Interface.";
    // The same id yields the HPF sentence in MIC_SETUP. Here it must yield nothing, so the lookup
    // may not fall back on another window's controls.
    QTest::newRow("a Mic id in Network Status") << NETWORK_STATUS << ctl::MicHpfEdit << false << "";
}

void HoverHelpLine::sentenceOfEachControl() {
    QFETCH(int, window);
    QFETCH(int, id);
    QFETCH(bool, factoryMode);
    QFETCH(QString, text);
    QCOMPARE(HoverHelpText(window, id, factoryMode), text);
}

void HoverHelpLine::pointerOverTheMainWindow_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("factoryMode");
    QTest::addColumn<PointerTarget>("target");
    QTest::addColumn<QString>("text");
    QTest::newRow("slider") << true << false << OverControl(ctl::MasterVolumeSlider) << VOLUME;
    QTest::newRow("its edit") << true << false << OverControl(ctl::MasterVolumeEdit) << VOLUME;
    // Band 1 is a shelf in the fixture's default state, so its Q cannot be set. The line stays
    // empty because the control is disabled.
    QTest::newRow("a shelf band's disabled Q spinner")
        << true << false << OverControl(ctl::SpeakerEq(1).q) << "";
    QTest::newRow("label") << true << false << OverLabel("USB Connected:") << "";
    QTest::newRow("group box") << true << false << InsideGroup("Speaker Configuration") << "";
    QTest::newRow("disconnected slider")
        << false << false << OverControl(ctl::MasterVolumeSlider) << "";
    // The indicator keeps its sentence without an amplifier. The test relies on that, since it
    // starts every row there, the disconnected ones included.
    QTest::newRow("disconnected indicator")
        << false << false << OverControl(ctl::ConnectionIndicator)
        << "Red indicates amplifier not connected, green indicates amplifier connected and ready "
           "to configure.";
    QTest::newRow("model name, factory")
        << true << true << OverControl(ctl::ModelNameEdit)
        << "Sets amplifier model information to be displayed for integrator/end-user.";
    QTest::newRow("factory band 3 frequency edit")
        << true << true << OverControl(ctl::EditOf(ctl::FactoryEq(3).frequency))
        << "Configures frequency of this EQ band.";
}

void HoverHelpLine::pointerOverTheMainWindow() {
    QFETCH(bool, connected);
    QFETCH(bool, factoryMode);
    QFETCH(PointerTarget, target);
    QFETCH(QString, text);
    WindowFixture f({}, factoryMode, connected);
    // Start from a control with a sentence, so that an empty line is a change.
    MovePointer(f.Window(), OverControl(ctl::ConnectionIndicator));
    // Stops a row that expects an empty line from passing merely because help never appeared at
    // all.
    QVERIFY(!HelpLine(f).isEmpty());
    MovePointer(f.Window(), target);
    QCOMPARE(HelpLine(f), text);
}

void HoverHelpLine::movingOntoTheBackgroundEmptiesTheLine() {
    WindowFixture f;
    CDIDoruviDlg& w = f.Window();
    MovePointer(w, OverControl(ctl::LoadFromFileButton));
    QCOMPARE(HelpLine(f),
             QStringLiteral("Loads entire amplifier configuration from a file on your computer."));
    // The point is one pixel from the left edge, halfway down: (1, 300) in a window 600 pixels
    // high.
    MovePointer(w, [](TemplateDialog& d) {
        return std::make_pair(static_cast<QWidget*>(&d), QPoint(1, d.height() / 2));
    });
    QCOMPARE(HelpLine(f), QString());
}

void HoverHelpLine::secondaryDialogsWriteTheMainWindowsLine_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<PointerTarget>("target");
    QTest::addColumn<QString>("text");
    QTest::newRow("mic HPF") << ctl::MicSetupButton << OverControl(ctl::MicHpfEdit) << HPF;
    QTest::newRow("mic minimum HPF label")
        << ctl::MicSetupButton << OverControl(ctl::MicMinHpfLabel) << "";
    QTest::newRow("mic equaliser group")
        << ctl::MicSetupButton << InsideGroup("Microphone EQ") << "";
    QTest::newRow("setup Telnet port")
        << ctl::NetworkSetupButton << OverControl(ctl::TelnetPortList)
        << "Configures the Telnet port for the network control interface.";
    // Static addressing is off in the fixture, which leaves this field disabled.
    QTest::newRow("setup greyed address field")
        << ctl::NetworkSetupButton << OverControl(ctl::StaticIpAddressField) << "";
    QTest::newRow("status Dante gateway")
        << ctl::NetworkStatusButton << OverControl(ctl::DanteGatewayText)
        << "Displays the configuration information for the Dante Audio Interface.";
}

void HoverHelpLine::secondaryDialogsWriteTheMainWindowsLine() {
    QFETCH(int, button);
    QFETCH(PointerTarget, target);
    QFETCH(QString, text);
    WindowFixture f({}, /*factoryMode=*/true);
    // The pointer rests beside the main window: when the dialog closes, the line shows what lies
    // under the pointer, and beside the window that is nothing.
    QCursor::setPos(f.Window().frameGeometry().topRight() + QPoint(40, 40));
    QString whileOpen;
    // A failing QVERIFY inside the lambda leaves only the lambda, not the test. The text is
    // therefore carried out in whileOpen and compared after the dialog has closed.
    QVERIFY(RunInsideDialog(f, button, [&](SecondaryDialog& d) {
        // Microphone Setup has its own id for OK; the two network dialogs use IDOK. Each of these
        // buttons has a sentence, so the line is filled before the pointer enters the target.
        const int ok = button == ctl::MicSetupButton ? ctl::MicOkButton : res::IDOK;
        EnterWidget(d, OverControl(ok));
        QVERIFY(!HelpLine(f).isEmpty());
        EnterWidget(d, target);
        whileOpen = HelpLine(f);
    }));
    QCOMPARE(whileOpen, text);
    // In the "mic HPF" row the line goes from the OK button's sentence to HPF and must still read
    // HPF here. In the label row it is emptied and must stay empty.
    QCOMPARE(HelpLine(f), text);  // closing the dialog leaves the line as it was
}

}  // namespace zell::test

// Supplies main() with the application object the widgets need. The .moc include after it brings
// in the meta-object code, which is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(zell::test::HoverHelpLine)
#include "tst_hoverhelp.moc"
