// SPDX-License-Identifier: GPL-3.0-or-later
// Network Setup edits a copy of the network configuration and writes it on OK; Network Status
// shows the interfaces' addresses. Both read when they open and never show after a failed read.
#include <QLineEdit>
#include <QTest>

#include "DialogDriver.h"
#include "device/ErrorCodes.h"
#include "log/OperationLog.h"
#include "res/ControlIds.h"
#include "ui/controls/Ipv4AddressField.h"
#include "ui/dialogs/CNetworkConfigDlg.h"

namespace zell::test {
using DialogAction = std::function<void(SecondaryDialog&)>;
}  // namespace zell::test
// The macro has to be used at global scope, so the namespace closes before it and reopens after.
// Registering the type lets a callable be stored in a test data column and read back with QFETCH.
Q_DECLARE_METATYPE(zell::test::DialogAction)

namespace zell::test {

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the rows
// for the slot of the same name. Every test builds its own WindowFixture, so amplifier state,
// trace and log do not carry over from one row or test to the next.
class NetworkDialogs : public QObject {
    Q_OBJECT

private slots:
    // Network Setup
    void setupOpensWithTheAmplifiersConfiguration();
    void setupReadFailureClosesBeforeShowing_data();
    void setupReadFailureClosesBeforeShowing();
    void prefixLengthShownAndWrittenBack_data();
    void prefixLengthShownAndWrittenBack();
    void okWritesTheEditedConfiguration();
    void staticCheckGreysTheFieldsWithoutClearing();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void subnetMaskValidation_data();
    void subnetMaskValidation();
    void unlistedTelnetPortIsKept_data();
    void unlistedTelnetPortIsKept();
    void failedWriteStopsAndStillCloses();
    void removalCancelsNetworkSetup();

    // Network Status
    void statusShowsBothInterfaces_data();
    void statusShowsBothInterfaces();
    void statusReadFailureClosesBeforeShowing_data();
    void statusReadFailureClosesBeforeShowing();
    void statusFieldsHandTheFocusToOk();
    void statusClosesByOkEnterEscape_data();
    void statusClosesByOkEnterEscape();
    void removalCancelsNetworkStatus();
};

namespace {

QString Dotted(std::uint32_t address) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

// Reads the field's numeric value instead of its octet texts, so comparisons do not depend on how
// the octets are laid out on screen.
QString FieldText(SecondaryDialog& d, int id) {
    return Dotted(d.AddressField(id)->Address());
}

// Types a dotted address into an address field octet by octet; the focus stays in the field.
void TypeAddress(SecondaryDialog& d, int id, const QString& dotted) {
    // The typing relies on the field having four line edits and on findChildren returning them in
    // left-to-right order. The dotted text must have four parts as well, since both lists are
    // indexed from 0 to 3.
    const QList<QLineEdit*> octets = d.AddressField(id)->findChildren<QLineEdit*>();
    const QStringList parts = dotted.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        octets[i]->setFocus();
        // Selecting the old octet makes the typed digits replace it instead of being added to it.
        octets[i]->selectAll();
        QTest::keyClicks(octets[i], parts[i]);
    }
    DialogDriver::Settle();
}

// Moves the focus to the port list, which makes the address field lose it. Tests use this to
// trigger the check that runs on leaving a field without pressing Enter or OK.
void LeaveField(SecondaryDialog& d) {
    d.DropDown(ctl::TelnetPortList)->setFocus();
    DialogDriver::Settle();
}

// Builds the expected line for a failed read. A failed write names a different call, so
// failedWriteStopsAndStillCloses formats its own line.
QString FailureLine(std::string_view label, ErrorCode code) {
    return QString::fromStdString(FormatFailureLine(label, "GenericGetReport", code));
}

const QStringList SETUP_READS =
    Lines({"get 101 0017", "get 96 00", "get 97 c0a801c8", "get 98 18", "get 99 c0a80101"});

}  // namespace

// Checks the fields against the fixture's default amplifier state. The trace is compared after the
// dialog has been rejected, so the match also shows that opening and dismissing it writes nothing.
void NetworkDialogs::setupOpensWithTheAmplifiersConfiguration() {
    WindowFixture f;
    f.ClearTrace();
    // A failing QVERIFY or QCOMPARE inside the lambda returns from the lambda alone. The failure
    // is still recorded, but the rest of the test slot goes on.
    QVERIFY(RunInsideDialog(f, ctl::NetworkSetupButton, [](SecondaryDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Network Setup"));
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        const QComboBox* ports = d.DropDown(ctl::TelnetPortList);
        QCOMPARE(ports->count(), int(TELNET_PORTS.size()));
        for (int i = 0; i < ports->count(); ++i) {
            QCOMPARE(ports->itemText(i), QString::number(TELNET_PORTS[i]));
            QCOMPARE(ports->itemData(i).toUInt(), TELNET_PORTS[i]);
        }
        QCOMPARE(ports->currentText(), QStringLiteral("23"));
        QVERIFY(!d.Button(ctl::UseStaticIpCheck)->isChecked());
        QCOMPARE(FieldText(d, ctl::StaticIpAddressField), QStringLiteral("192.168.1.200"));
        QCOMPARE(FieldText(d, ctl::SubnetMaskField), QStringLiteral("255.255.255.0"));
        QCOMPARE(FieldText(d, ctl::GatewayField), QStringLiteral("192.168.1.1"));
        for (int id : {ctl::StaticIpAddressField, ctl::SubnetMaskField, ctl::GatewayField}) {
            QVERIFY(!d.Control(id)->isEnabled());
        }
        d.reject();
    }));
    QCOMPARE(f.Trace(), SETUP_READS);
    QCOMPARE(f.LogLines().last(), QStringLiteral("Get Network Configuration successful"));
}

void NetworkDialogs::setupReadFailureClosesBeforeShowing_data() {
    QTest::addColumn<int>("failAt");
    // One row for each of the five reads in SETUP_READS.
    for (int n = 1; n <= 5; ++n) {
        QTest::addRow("read %d", n) << n;
    }
}

// A failure at any read must keep the dialog from appearing, which RunInsideDialog reports by
// returning false.
void NetworkDialogs::setupReadFailureClosesBeforeShowing() {
    QFETCH(int, failAt);
    WindowFixture f;
    f.ClearTrace();
    f.amp.FailAt(failAt, ERROR_SEM_TIMEOUT);
    QVERIFY(!RunInsideDialog(f, ctl::NetworkSetupButton, [](SecondaryDialog&) {}));
    // The failed read is itself traced and none follows it: with failAt 3 the trace holds three
    // entries, not five.
    QCOMPARE(f.Trace().size(), failAt);
    const QString line = FailureLine("Get Network Configuration", ERROR_SEM_TIMEOUT);
    QCOMPARE(f.LogLines().last(), line);
    // The user sees one message, with the same text as the last log line.
    QCOMPARE(f.prompter.MessageTexts(), QStringList{line});
}

void NetworkDialogs::prefixLengthShownAndWrittenBack_data() {
    QTest::addColumn<int>("prefix");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("written");
    QTest::newRow("0") << 0 << "0.0.0.0"
                       << "set 98 00";
    QTest::newRow("23") << 23 << "255.255.254.0"
                        << "set 98 17";
    QTest::newRow("32") << 32 << "255.255.255.255"
                        << "set 98 20";
    // A prefix above 32 is treated as 32: 40 is shown as a full mask and goes back as 0x20, so OK
    // changes the stored value even without an edit.
    QTest::newRow("beyond 32") << 40 << "255.255.255.255"
                               << "set 98 20";
}

void NetworkDialogs::prefixLengthShownAndWrittenBack() {
    QFETCH(int, prefix);
    QFETCH(QString, mask);
    QFETCH(QString, written);
    WindowFixture f;
    // The state must be set before the dialog opens, because the dialog reads it at that point.
    f.amp.State().staticIpPrefix = static_cast<std::uint8_t>(prefix);
    // -1 is neither Accepted (1) nor Rejected (0), so the comparison below fails if the lambda
    // never stores a result.
    int result = -1;
    RunInsideDialog(f, ctl::NetworkSetupButton, [&](SecondaryDialog& d) {
        QCOMPARE(FieldText(d, ctl::SubnetMaskField), mask);
        // Drops the reads made on opening, so that the trace compared at the end holds just the
        // writes.
        f.ClearTrace();
        DialogDriver(d).ClickButton(res::IDOK);
        result = d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // Static addressing off: the greyed fields are written all the same, with flag 0.
    QCOMPARE(f.Trace(), QStringList({QStringLiteral("set 101 0017"), QStringLiteral("set 96 00"),
                                     QStringLiteral("set 97 c0a801c8"), written,
                                     QStringLiteral("set 99 c0a80101")}));
    QCOMPARE(f.LogLines().last(), QStringLiteral("Set Network Configuration successful"));
}

void NetworkDialogs::okWritesTheEditedConfiguration() {
    WindowFixture f;
    RunInsideDialog(f, ctl::NetworkSetupButton, [&](SecondaryDialog& d) {
        f.ClearTrace();
        DialogDriver driver(d);
        driver.ChooseListEntry(ctl::TelnetPortList, 5);  // 14023
        // Static addressing starts off and the address fields are disabled, so the box must be
        // ticked before anything can be typed into them.
        driver.ClickButton(ctl::UseStaticIpCheck);
        TypeAddress(d, ctl::StaticIpAddressField, QStringLiteral("10.1.2.3"));
        TypeAddress(d, ctl::SubnetMaskField, QStringLiteral("255.255.240.0"));
        TypeAddress(d, ctl::GatewayField, QStringLiteral("10.1.0.1"));
        QVERIFY(f.Trace().isEmpty());  // nothing leaves before OK
        // The focus is still in the last gateway octet, so this shows that Enter in an address
        // field acts as OK and includes the octet just typed.
        driver.PressKey(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!d.isVisible());
    });
    QCOMPARE(f.Trace(), Lines({"set 101 36c7", "set 96 01", "set 97 0a010203", "set 98 14",
                               "set 99 0a010001"}));
    QCOMPARE(f.amp.State().staticIpPrefix, 20);
}

void NetworkDialogs::staticCheckGreysTheFieldsWithoutClearing() {
    WindowFixture f;
    // Starting with the flag on gives enabled fields, so the first click greys them and the second
    // enables them again.
    f.amp.State().staticIpEnable = 1;
    RunInsideDialog(f, ctl::NetworkSetupButton, [&](SecondaryDialog& d) {
        const int fields[] = {ctl::StaticIpAddressField, ctl::SubnetMaskField, ctl::GatewayField};
        for (int id : fields) {
            QVERIFY(d.Control(id)->isEnabled());
        }
        DialogDriver(d).ClickButton(ctl::UseStaticIpCheck);
        for (int id : fields) {
            QVERIFY(!d.Control(id)->isEnabled());
        }
        QCOMPARE(FieldText(d, ctl::StaticIpAddressField), QStringLiteral("192.168.1.200"));
        DialogDriver(d).ClickButton(ctl::UseStaticIpCheck);
        for (int id : fields) {
            QVERIFY(d.Control(id)->isEnabled());
        }
        d.reject();
    });
}

void NetworkDialogs::cancelWritesNothing_data() {
    QTest::addColumn<DialogAction>("action");
    QTest::newRow("Cancel") << DialogAction(
        [](SecondaryDialog& d) { DialogDriver(d).ClickButton(res::IDCANCEL); });
    QTest::newRow("Escape") << DialogAction([](SecondaryDialog& d) {
        // The key goes to the port list while it is closed, so Escape reaches the dialog and
        // cancels it.
        DialogDriver(d).PressKey(d.DropDown(ctl::TelnetPortList), Qt::Key_Escape);
    });
}

void NetworkDialogs::cancelWritesNothing() {
    QFETCH(DialogAction, action);
    WindowFixture f;
    int result = -1;
    RunInsideDialog(f, ctl::NetworkSetupButton, [&](SecondaryDialog& d) {
        f.ClearTrace();
        // Choosing another port first makes the edited copy differ from the amplifier, so an
        // unwanted write would show up in the trace and in the stored port.
        DialogDriver(d).ChooseListEntry(ctl::TelnetPortList, 3);
        action(d);
        QVERIFY(!d.isVisible());
        result = d.result();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(f.Trace().isEmpty());
    QCOMPARE(f.amp.State().telnetPort, 23);
}

void NetworkDialogs::subnetMaskValidation_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressEnter");  // else: leave the field, then click OK
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QStringList>("prefixWritten");
    QTest::newRow("gap, left") << "255.0.255.0" << false << true << "255.255.255.0"
                               << Lines({"set 98 18"});
    QTest::newRow("gap, Enter in the field")
        << "255.0.255.0" << true << true << "255.255.255.0" << QStringList();
    QTest::newRow("leading zero bit, Enter")
        << "127.255.255.0" << true << true << "255.255.255.0" << QStringList();
    QTest::newRow("/23, left") << "255.255.254.0" << false << false << "255.255.254.0"
                               << Lines({"set 98 17"});
    QTest::newRow("/23, Enter") << "255.255.254.0" << true << false << "255.255.254.0"
                                << Lines({"set 98 17"});
    QTest::newRow("no bits, Enter")
        << "0.0.0.0" << true << false << "0.0.0.0" << Lines({"set 98 00"});
    QTest::newRow("all bits, left")
        << "255.255.255.255" << false << false << "255.255.255.255" << Lines({"set 98 20"});
}

// Covers both ways a typed mask gets checked: losing the focus and pressing Enter. In the rows
// that leave the field, OK is clicked afterwards, so a refused mask is followed by a write of the
// restored /24.
void NetworkDialogs::subnetMaskValidation() {
    QFETCH(QString, typed);
    QFETCH(bool, pressEnter);
    QFETCH(bool, refused);
    QFETCH(QString, shownAfter);
    QFETCH(QStringList, prefixWritten);
    WindowFixture f;
    f.amp.State().staticIpEnable = 1;
    bool openAfter = false;
    RunInsideDialog(f, ctl::NetworkSetupButton, [&](SecondaryDialog& d) {
        f.ClearTrace();
        // A real message box takes the focus from whatever had it.
        f.prompter.whileShown = [&d](const ShownMessage&) { LeaveField(d); };
        TypeAddress(d, ctl::SubnetMaskField, typed);
        DialogDriver driver(d);
        if (pressEnter) {
            driver.PressKey(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            LeaveField(d);
        }
        QCOMPARE(FieldText(d, ctl::SubnetMaskField), shownAfter);
        // Must be stored before OK is clicked, since that click closes the dialog.
        openAfter = d.isVisible();
        if (openAfter && !pressEnter) {
            driver.ClickButton(res::IDOK);
        }
    });
    QCOMPARE(f.prompter.messages.size(), std::size_t{refused ? 1U : 0U});
    if (refused) {
        const ShownMessage& box = f.prompter.messages.front();
        QCOMPARE(box.text, QStringLiteral("Invalid subnet mask"));
        QCOMPARE(box.icon, MessageIcon::None);
        QCOMPARE(box.buttons, MessageButtons::Ok);
    }
    // Enter on a refused mask writes nothing and leaves the dialog open.
    QCOMPARE(openAfter, refused && pressEnter ? true : !pressEnter);
    QStringList prefixes;
    // A full OK also writes reports 101, 96, 97 and 99, so the prefix write is picked out by its
    // report number.
    for (const QString& line : f.Trace()) {
        if (line.startsWith(QStringLiteral("set 98 "))) {
            prefixes << line;
        }
    }
    QCOMPARE(prefixes, prefixWritten);
}

// Port 8080 is 0x1f90. Entry 0 is still port 23 (0x0017) when the unlisted port is present, so the
// extra entry does not come first.
void NetworkDialogs::unlistedTelnetPortIsKept_data() {
    QTest::addColumn<int>("choose");  // -1: leave the list alone
    QTest::addColumn<QString>("written");
    QTest::newRow("kept") << -1 << "set 101 1f90";
    QTest::newRow("replaced by the user") << 0 << "set 101 0017";
}

void NetworkDialogs::unlistedTelnetPortIsKept() {
    QFETCH(int, choose);
    QFETCH(QString, written);
    WindowFixture f;
    f.amp.State().telnetPort = 8080;
    RunInsideDialog(f, ctl::NetworkSetupButton, [&](SecondaryDialog& d) {
        const QComboBox* ports = d.DropDown(ctl::TelnetPortList);
        // The unlisted port is added as one extra entry and selected, so OK without touching the
        // list writes the same port back.
        QCOMPARE(ports->count(), int(TELNET_PORTS.size()) + 1);
        QCOMPARE(ports->currentText(), QStringLiteral("8080"));
        f.ClearTrace();
        DialogDriver driver(d);
        if (choose >= 0) {
            driver.ChooseListEntry(ctl::TelnetPortList, choose);
        }
        driver.ClickButton(res::IDOK);
    });
    // The port is the first of the five writes.
    QCOMPARE(f.Trace().first(), written);
}

void NetworkDialogs::failedWriteStopsAndStillCloses() {
    WindowFixture f;
    int result = -1;
    RunInsideDialog(f, ctl::NetworkSetupButton, [&](SecondaryDialog& d) {
        f.ClearTrace();
        // Armed after the dialog has opened, so the third transfer counted is the third write, the
        // static address, and not one of the opening reads.
        f.amp.FailAt(3, ERROR_GEN_FAILURE);
        DialogDriver(d).ClickButton(res::IDOK);
        result = d.result();
    });
    QCOMPARE(result, int(QDialog::Accepted));
    // The failed write is traced with its code, 31 for ERROR_GEN_FAILURE. The prefix and gateway
    // writes are not attempted, and the two earlier writes are not undone.
    QCOMPARE(f.Trace(), Lines({"set 101 0017", "set 96 00", "set 97 c0a801c8 error 31"}));
    QCOMPARE(f.LogLines().last(),
             QString::fromStdString(FormatFailureLine("Set Network Configuration",
                                                      "GenericSetReport", ERROR_GEN_FAILURE)));
}

// Unplugging the amplifier with an edit pending must end the dialog as Rejected. The trace is
// cleared just before the removal, so it shows that the pending edit is dropped without a write.
void NetworkDialogs::removalCancelsNetworkSetup() {
    WindowFixture f;
    int result = -1;
    RunInsideDialog(f, ctl::NetworkSetupButton, [&](SecondaryDialog& d) {
        DialogDriver(d).ChooseListEntry(ctl::TelnetPortList, 3);
        f.ClearTrace();
        f.Unplug();
        DialogDriver::Settle();
        QVERIFY(!d.isVisible());
        result = d.result();
    });
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(f.Trace().isEmpty());
}

// Each row checks one field. MAC bytes are shown as two upper-case hex digits with leading zeros,
// so 0, 29, 193 becomes 00:1D:C1.
void NetworkDialogs::statusShowsBothInterfaces_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("control address") << ctl::ControlIpAddressText << "192.168.1.20";
    QTest::newRow("control mask") << ctl::ControlSubnetMaskText << "255.255.255.0";
    QTest::newRow("control gateway") << ctl::ControlGatewayText << "192.168.1.1";
    QTest::newRow("control MAC") << ctl::ControlMacAddressText << "00:1D:C1:0A:FF:01";
    QTest::newRow("Dante address") << ctl::DanteIpAddressText << "169.254.23.17";
    QTest::newRow("Dante mask") << ctl::DanteSubnetMaskText << "255.255.0.0";
    QTest::newRow("Dante gateway") << ctl::DanteGatewayText << "0.0.0.0";
    QTest::newRow("Dante MAC") << ctl::DanteMacAddressText << "02:5A:45:01:10:C2";
}

void NetworkDialogs::statusShowsBothInterfaces() {
    QFETCH(int, field);
    QFETCH(QString, text);
    WindowFixture f;
    // Just the control address and MAC are set here; the other expected values come from the
    // fixture's defaults.
    f.amp.State().control.address = {192, 168, 1, 20};
    f.amp.State().control.mac = {0, 29, 193, 10, 255, 1};
    f.ClearTrace();
    QVERIFY(RunInsideDialog(f, ctl::NetworkStatusButton, [&](SecondaryDialog& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Network Status"));
        QCOMPARE(d.Edit(field)->text(), text);
        QVERIFY(d.Edit(field)->isReadOnly());
        QVERIFY(d.Button(res::IDOK)->hasFocus());
    }));
    // All eight values are read whichever field the row checks. The numbers skip 105, so the reads
    // are not one unbroken range.
    QCOMPARE(f.Trace(), Lines({"get 102 c0a80114", "get 103 ffffff00", "get 104 c0a80101",
                               "get 106 001dc10aff01", "get 107 a9fe1711", "get 108 ffff0000",
                               "get 109 00000000", "get 110 025a450110c2"}));
    QCOMPARE(f.LogLines().last(), QStringLiteral("Get Network Status successful"));
}

// The rows count positions in the read order, not report numbers: the fourth read is the control
// MAC (report 106) and the eighth is the Dante MAC (report 110).
void NetworkDialogs::statusReadFailureClosesBeforeShowing_data() {
    QTest::addColumn<int>("failAt");
    QTest::newRow("first") << 1;
    QTest::newRow("control MAC") << 4;
    QTest::newRow("last") << 8;
}

void NetworkDialogs::statusReadFailureClosesBeforeShowing() {
    QFETCH(int, failAt);
    WindowFixture f;
    f.ClearTrace();
    f.amp.FailAt(failAt, ERROR_SEM_TIMEOUT);
    QVERIFY(!RunInsideDialog(f, ctl::NetworkStatusButton, [](SecondaryDialog&) {}));
    // As in Network Setup, the failed read is traced and ends the sequence.
    QCOMPARE(f.Trace().size(), failAt);
    const QString line = FailureLine("Get Network Status", ERROR_SEM_TIMEOUT);
    QCOMPARE(f.LogLines().last(), line);
    QCOMPARE(f.prompter.MessageTexts(), QStringList{line});
}

// A click on a value must pass the focus on to OK, so that Enter still closes the dialog.
void NetworkDialogs::statusFieldsHandTheFocusToOk() {
    WindowFixture f;
    RunInsideDialog(f, ctl::NetworkStatusButton, [&](SecondaryDialog& d) {
        ValueEdit* field = d.Edit(ctl::DanteGatewayText);
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        DialogDriver::Settle();
        QVERIFY(d.Button(res::IDOK)->hasFocus());
        // keyClicks sends the keys straight to the given widget, whichever one has the focus, so
        // this tests that the field is read-only apart from the focus change above.
        QTest::keyClicks(field, QStringLiteral("9"));
        QCOMPARE(field->text(), QStringLiteral("0.0.0.0"));
    });
}

// Enter and Escape are sent to the OK button, which holds the focus when the dialog opens. Escape
// ends in Rejected although there is nothing to discard.
void NetworkDialogs::statusClosesByOkEnterEscape_data() {
    QTest::addColumn<DialogAction>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << DialogAction([](SecondaryDialog& d) {
        DialogDriver(d).ClickButton(res::IDOK);
    }) << int(QDialog::Accepted);
    QTest::newRow("Enter") << DialogAction([](SecondaryDialog& d) {
        DialogDriver(d).PressKey(d.Button(res::IDOK), Qt::Key_Return);
    }) << int(QDialog::Accepted);
    QTest::newRow("Escape") << DialogAction([](SecondaryDialog& d) {
        DialogDriver(d).PressKey(d.Button(res::IDOK), Qt::Key_Escape);
    }) << int(QDialog::Rejected);
}

void NetworkDialogs::statusClosesByOkEnterEscape() {
    QFETCH(DialogAction, action);
    QFETCH(int, result);
    WindowFixture f;
    // The name result is taken by the expected value from the data row, so the dialog's actual
    // result goes here.
    int ended = -1;
    RunInsideDialog(f, ctl::NetworkStatusButton, [&](SecondaryDialog& d) {
        f.ClearTrace();
        action(d);
        QVERIFY(!d.isVisible());
        ended = d.result();
    });
    QCOMPARE(ended, result);
    // The trace was cleared once the dialog was open, so this shows that closing it sends nothing
    // to the amplifier.
    QVERIFY(f.Trace().isEmpty());
}

// Removal must end the dialog as Rejected, the same result as Escape, and not leave old addresses
// on screen.
void NetworkDialogs::removalCancelsNetworkStatus() {
    WindowFixture f;
    int result = -1;
    RunInsideDialog(f, ctl::NetworkStatusButton, [&](SecondaryDialog& d) {
        f.Unplug();
        DialogDriver::Settle();
        QVERIFY(!d.isVisible());
        result = d.result();
    });
    QCOMPARE(result, int(QDialog::Rejected));
}

}  // namespace zell::test

QTEST_MAIN(zell::test::NetworkDialogs)
#include "tst_networkdialogs.moc"
