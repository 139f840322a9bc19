// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs 100 (About), 132 (Network Setup), 133 (Network Status) and 134 (Microphone Setup), each
// control with its accessible name and its sentence for the help line.
#include <QtGlobal>
#include <array>
#include <cstddef>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "res/TemplateBuilder.h"

namespace zell::res {
namespace {

using K = ControlKind;
constexpr int S = IDC_STATIC;

// The OK button ends at 223 and 58, which leaves the same margin of 7 to the right and bottom
// edges of the 230 by 65 dialog.
constexpr auto BuildAbout() {
    TemplateRows<4> t;
    t.Add(S, K::Icon, nullptr, 14, 18, 21, 20);
    t.Add(S, K::Label,
          QT_TRANSLATE_NOOP("AboutBox", "Zell Audio Control Module Configuration Tool"), 46, 14,
          176, 8);
    t.Add(IDOK, K::DefaultButton, QT_TRANSLATE_NOOP("AboutBox", "OK"), 173, 44, 50, 14);
    return t;
}

// The rows alternate labels and fields, each label being added just before the field it describes,
// so a new setting should keep its pair together.
constexpr auto BuildMicSetup() {
    TemplateRows<64> t;
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MicrophoneSetup", "Microphone EQ"), 7, 7, 230, 115);
    // Uses the same table builder as the main window's equalisers, with its own row set and name.
    // The prefix "Mic EQ" keeps its bands distinct from "Speaker EQ" and "Factory EQ" when they
    // are read aloud.
    t.AddEqTable(27, 18, 30, 18, ctl::MIC_EQ_ROWS, QT_TRANSLATE_NOOP("AccessibleNames", "Mic EQ"));
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MicrophoneSetup", "Microphone Input"), 7, 124, 230,
          66);
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MicrophoneSetup", "Mic Gain:"), 14, 139, 64, 8,
          RightText);
    t.Add(ctl::MicGainList, K::DropDown, nullptr, 82, 136, 50, 14)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Mic gain"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Configures Microphone preamp gain."));
    // The visible text is only "Mute", so the accessible name says which input is meant.
    t.Add(ctl::MicMuteCheck, K::CheckBox, QT_TRANSLATE_NOOP("MicrophoneSetup", "Mute"), 150, 138,
          40, 10)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Mic mute"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes Microphone input."));
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MicrophoneSetup", "Mic HPF:"), 14, 157, 64, 8, RightText);
    // The help sentence is also the key for its translation, so even its double space counts:
    // changing it leaves an existing translation unmatched until the catalogue is updated.
    t.AddSpinEdit(ctl::MicHpfEdit, 82, 154, 50)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Mic HPF"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Sets Microphone high-pass filter frequency.  Set to \"Off\" to "
                                "turn off Microphone HPF."));
    // Label and edit both have ids of their own, so code can find the pair and treat it as one.
    // The "Mic HPF:" label above uses the shared id and can't be looked up.
    t.Add(ctl::MicMinHpfLabel, K::Label, QT_TRANSLATE_NOOP("MicrophoneSetup", "Mic minimum HPF:"),
          14, 175, 64, 8, RightText);
    t.AddSpinEdit(ctl::MicMinHpfEdit, 82, 172, 50)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Mic minimum HPF"))
        .Help(
            QT_TRANSLATE_NOOP("HoverHelp", "Sets minimum Microphone high-pass filter frequency."));
    // The bottom row left to right, as Tab goes.
    t.Add(ctl::MicEqResponseButton, K::PushButton,
          QT_TRANSLATE_NOOP("MicrophoneSetup", "EQ &Response..."), 7, 196, 64, 14)
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Shows the response curve of the Microphone EQ."));
    // A plain push button with its own id, where the other three dialogs here use a default button
    // with IDOK. Code that waits for IDOK can't be carried over unchanged. Its right edge, 187 +
    // 50 = 237, lines up with the boxes above.
    t.Add(ctl::MicOkButton, K::PushButton, QT_TRANSLATE_NOOP("MicrophoneSetup", "OK"), 187, 196, 50,
          14)
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Exits Microphone Setup dialog."));
    return t;
}

// Lines are 18 units apart from the check box's field column down: the address fields stand at 50,
// 68 and 86, each label 3 units lower than its field so that the text sits level with it.
constexpr auto BuildNetworkSetup() {
    TemplateRows<16> t;
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("NetworkSetup", "Telnet Port:"), 10, 17, 58, 8, RightText);
    t.Add(ctl::TelnetPortList, K::DropDown, nullptr, 72, 14, 60, 14)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Telnet port"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Configures the Telnet port for the network control interface."));
    // The template states no link between this check box and the three address fields. Enabling or
    // disabling them with it is up to the window code.
    t.Add(ctl::UseStaticIpCheck, K::CheckBox, QT_TRANSLATE_NOOP("NetworkSetup", "Use Static IP"),
          72, 34, 80, 10)
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Enables/disables static IP addressing."));
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("NetworkSetup", "IP Address:"), 10, 53, 58, 8, RightText);
    t.Add(ctl::StaticIpAddressField, K::Ipv4Address, nullptr, 72, 50, 100, 14)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "IP address"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Configures static IP address."));
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("NetworkSetup", "Subnet mask:"), 10, 71, 58, 8, RightText);
    t.Add(ctl::SubnetMaskField, K::Ipv4Address, nullptr, 72, 68, 100, 14)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Subnet mask"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Configures static IP subnet mask."));
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("NetworkSetup", "Gateway IP:"), 10, 89, 58, 8, RightText);
    t.Add(ctl::GatewayField, K::Ipv4Address, nullptr, 72, 86, 100, 14)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Gateway IP"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Configures static gateway IP address."));
    // IDOK and IDCANCEL recur in several dialogs, so an id is unique only within its template.
    // That is why FindTemplateControl takes the resource id as well.
    t.Add(IDOK, K::DefaultButton, QT_TRANSLATE_NOOP("NetworkSetup", "OK"), 40, 110, 50, 14)
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Exits Network Setup dialog and keeps configuration changes."));
    t.Add(IDCANCEL, K::PushButton, QT_TRANSLATE_NOOP("NetworkSetup", "Cancel"), 100, 110, 50, 14)
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Exits Network Setup dialog and discards configuration changes."));
    return t;
}

constexpr auto BuildNetworkStatus() {
    TemplateRows<24> t;
    // The two interfaces differ only in what is listed here. The other three row labels are the
    // same for both and are written in the loop.
    struct Interface {
        const char* group;
        const char* macLabel;
        int firstField;
        int y;
        std::array<const char*, 4> fieldNames;  // in the order of the rows
        const char* help;                       // one sentence for all four
    };
    constexpr Interface interfaces[] = {
        {QT_TRANSLATE_NOOP("NetworkStatus", "Network Control Interface"),
         QT_TRANSLATE_NOOP("NetworkStatus", "Network MAC address:"),
         ctl::ControlIpAddressText,
         7,
         {QT_TRANSLATE_NOOP("AccessibleNames", "Network control interface assigned IP address"),
          QT_TRANSLATE_NOOP("AccessibleNames", "Network control interface assigned subnet mask"),
          QT_TRANSLATE_NOOP("AccessibleNames", "Network control interface assigned gateway IP"),
          QT_TRANSLATE_NOOP("AccessibleNames", "Network MAC address")},
         QT_TRANSLATE_NOOP(
             "HoverHelp",
             "Displays the configuration information for the Network Control Interface.")},
        {QT_TRANSLATE_NOOP("NetworkStatus", "Dante Audio Interface"),
         QT_TRANSLATE_NOOP("NetworkStatus", "Dante MAC address:"),
         ctl::DanteIpAddressText,
         87,
         {QT_TRANSLATE_NOOP("AccessibleNames", "Dante audio interface assigned IP address"),
          QT_TRANSLATE_NOOP("AccessibleNames", "Dante audio interface assigned subnet mask"),
          QT_TRANSLATE_NOOP("AccessibleNames", "Dante audio interface assigned gateway IP"),
          QT_TRANSLATE_NOOP("AccessibleNames", "Dante MAC address")},
         QT_TRANSLATE_NOOP(
             "HoverHelp",
             "Displays the configuration information for the Dante Audio Interface.")}};
    // Adds nine rows for each interface, a box and four pairs of label and edit, so with the OK
    // button the dialog has 19.
    for (const Interface& i : interfaces) {
        t.Add(S, K::GroupBox, i.group, 7, i.y, 196, 76);
        // The order has to match fieldNames and the field ids: address, subnet mask, gateway, MAC.
        // Changing it in one place would put a label beside another row's value.
        const char* labels[] = {QT_TRANSLATE_NOOP("NetworkStatus", "Assigned IP address:"),
                                QT_TRANSLATE_NOOP("NetworkStatus", "Assigned subnet mask:"),
                                QT_TRANSLATE_NOOP("NetworkStatus", "Assigned gateway IP:"),
                                i.macLabel};
        for (int row = 0; row < 4; ++row) {
            // For the first interface this gives 20, 35, 50 and 65; the last edit ends at 78,
            // inside the box that ends at 83. The second interface starts 80 lower, which leaves 4
            // units between the boxes.
            const int y = i.y + 13 + 15 * row;
            t.Add(S, K::Label, labels[row], 14, y + 3, 82, 8);
            // Relies on each interface's four field ids being consecutive from firstField, in row
            // order. The edits are read-only but, unlike the model name in the main window, aren't
            // taken out of the tab order.
            t.Add(i.firstField + row, K::Edit, "", 100, y, 96, 13, ReadOnly)
                .Named(i.fieldNames[static_cast<std::size_t>(row)])
                .Help(i.help);
        }
    }
    t.Add(IDOK, K::DefaultButton, QT_TRANSLATE_NOOP("NetworkStatus", "OK"), 80, 169, 50, 14)
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Exits Network Status dialog."));
    return t;
}

// The four row sets outlive the functions below, whose templates only hold spans over them.
constexpr auto aboutRows = BuildAbout();
constexpr auto micRows = BuildMicSetup();
constexpr auto networkSetupRows = BuildNetworkSetup();
constexpr auto networkStatusRows = BuildNetworkStatus();

}  // namespace

const DialogTemplate& AboutDialogTemplate() {
    static const DialogTemplate dialog{
        100, "AboutBox", QT_TRANSLATE_NOOP("AboutBox", "About ZellConfig"),
        230, 65,         aboutRows.Span()};
    return dialog;
}

const DialogTemplate& NetworkSetupDialogTemplate() {
    // The second 132 is the height in dialog units and has nothing to do with the resource id 132.
    static const DialogTemplate dialog{
        132, "NetworkSetup",         QT_TRANSLATE_NOOP("NetworkSetup", "Network Setup"), 184,
        132, networkSetupRows.Span()};
    return dialog;
}

const DialogTemplate& NetworkStatusDialogTemplate() {
    // The width is the boxes' right edge, 7 + 196 = 203, plus 7. The height is the end of the OK
    // button, 183, plus 7. A further interface would need a greater height and the button moved
    // down.
    static const DialogTemplate dialog{
        133, "NetworkStatus",         QT_TRANSLATE_NOOP("NetworkStatus", "Network Status"), 210,
        190, networkStatusRows.Span()};
    return dialog;
}

const DialogTemplate& MicSetupDialogTemplate() {
    // The width leaves 7 units beside the boxes, which end at 237, and the height leaves 6 below
    // the buttons, which end at 210.
    static const DialogTemplate dialog{
        134, "MicrophoneSetup", QT_TRANSLATE_NOOP("MicrophoneSetup", "Microphone Setup"), 244,
        216, micRows.Span()};
    return dialog;
}

}  // namespace zell::res
