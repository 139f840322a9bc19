// SPDX-License-Identifier: GPL-3.0-or-later
// One table per window: control ids and what the help line says about them.
#include "ui/help/HoverHelpTexts.h"

#include <QCoreApplication>
#include <array>
#include <span>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace zell {
namespace {

// Which build of the main window a row applies to, or whether it edits a file offline.
enum class HelpMode { Any, FactoryOnly, DeliveredOnly, WithAmplifier, Offline };

struct HelpRow {
    int first;  // a contiguous range of ids, first..last
    int last;
    const char* text;
    HelpMode mode = HelpMode::Any;
};

template <std::size_t Capacity>
struct HelpRows {
    std::array<HelpRow, Capacity> rows{};
    std::size_t count = 0;

    constexpr void Add(int id, const char* text, HelpMode mode = HelpMode::Any) {
        AddRange(id, id, text, mode);
    }
    constexpr void AddRange(int first, int last, const char* text, HelpMode mode = HelpMode::Any) {
        rows[count++] = HelpRow{first, last, text, mode};
    }
    constexpr std::span<const HelpRow> Span() const { return {rows.data(), count}; }
};

// Sentences every equaliser shares, in the main window and in Microphone Setup.
constexpr const char* EQ_TYPE_HELP =
    QT_TRANSLATE_NOOP("HoverHelp", "Configures type of EQ for this band.");
constexpr const char* EQ_FREQUENCY_HELP =
    QT_TRANSLATE_NOOP("HoverHelp", "Configures frequency of this EQ band.");
constexpr const char* EQ_Q_HELP = QT_TRANSLATE_NOOP("HoverHelp", "Configures Q for this EQ band.");
constexpr const char* EQ_GAIN_HELP =
    QT_TRANSLATE_NOOP("HoverHelp", "Configures amount of boost/cut for this EQ band.");

// An equaliser's band rows: each edit and its spinner share a sentence.
constexpr void AddEqRows(auto& t, const ctl::EqRows& rows) {
    for (const ctl::EqRowIds& row : rows) {
        t.Add(row.type, EQ_TYPE_HELP);
        t.AddRange(ctl::EditOf(row.frequency), row.frequency, EQ_FREQUENCY_HELP);
        t.AddRange(ctl::EditOf(row.q), row.q, EQ_Q_HELP);
        t.AddRange(ctl::EditOf(row.gain), row.gain, EQ_GAIN_HELP);
    }
}

constexpr auto BuildMainWindowHelp() {
    HelpRows<80> t;
    t.Add(
        ctl::ConnectionIndicator,
        QT_TRANSLATE_NOOP(
            "HoverHelp",
            "Red indicates amplifier not connected, green indicates amplifier connected and ready "
            "to configure."),
        HelpMode::WithAmplifier);
    t.Add(ctl::ConnectionIndicator,
          QT_TRANSLATE_NOOP("HoverHelp",
                            "Grey indicates a configuration file edited offline: no amplifier is "
                            "connected, and every change goes to the file when it is saved."),
          HelpMode::Offline);
    t.Add(ctl::ModelNameEdit,
          QT_TRANSLATE_NOOP(
              "HoverHelp",
              "Sets amplifier model information to be displayed for integrator/end-user."),
          HelpMode::FactoryOnly);
    t.Add(ctl::ModelNameEdit,
          QT_TRANSLATE_NOOP("HoverHelp", "Displays amplifier model information."),
          HelpMode::DeliveredOnly);
    AddEqRows(t, ctl::SPEAKER_EQ_ROWS);
    AddEqRows(t, ctl::FACTORY_EQ_ROWS);
    t.Add(
        ctl::NetworkSetupButton,
        QT_TRANSLATE_NOOP(
            "HoverHelp",
            "Displays Network Setup controls (DHCP vs. static IP, IP address, subnet, gateway)."));
    t.Add(ctl::NetworkStatusButton,
          QT_TRANSLATE_NOOP(
              "HoverHelp",
              "Displays Network Status information (assigned IP addresses, MAC addresses)."));
    t.AddRange(ctl::MasterVolumeEdit, ctl::MasterVolumeSlider,
               QT_TRANSLATE_NOOP("HoverHelp", "Adjusts amplifier output volume."));
    t.Add(ctl::MasterMuteCheck,
          QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes amplifer output."));
    t.AddRange(ctl::Input12Edit, ctl::Input12Slider,
               QT_TRANSLATE_NOOP("HoverHelp", "Adjusts Input 1/2 volume."));
    t.Add(ctl::Input12MuteCheck, QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes Input 1/2."));
    t.AddRange(ctl::AnalogEdit, ctl::AnalogSlider,
               QT_TRANSLATE_NOOP("HoverHelp", "Adjusts Analog input volume."));
    t.Add(ctl::AnalogMuteCheck, QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes Analog input."));
    t.AddRange(ctl::DigitalEdit, ctl::DigitalSlider,
               QT_TRANSLATE_NOOP("HoverHelp", "Adjusts Digital input volume."));
    t.Add(ctl::DigitalMuteCheck, QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes Digital input."));
    t.AddRange(ctl::DanteEdit, ctl::DanteSlider,
               QT_TRANSLATE_NOOP("HoverHelp", "Adjusts Dante input volume."));
    t.Add(ctl::DanteMuteCheck, QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes Dante input."));
    t.Add(ctl::MicSetupButton,
          QT_TRANSLATE_NOOP("HoverHelp", "Displays Microphone Setup controls (gain, EQ, HPF)."));
    t.AddRange(
        ctl::DelayEdit, ctl::DelaySpinner,
        QT_TRANSLATE_NOOP("HoverHelp",
                          "Configures audio delay, allowing synchronization with video source."));
    t.Add(ctl::StereoRadio,
          QT_TRANSLATE_NOOP("HoverHelp",
                            "Configures amplifier for Stereo (2.0) output (Left + Right)."));
    t.Add(ctl::TwoPointOneRadio,
          QT_TRANSLATE_NOOP("HoverHelp",
                            "Configures amplifier for 2.1 output (Left + Right + Subwoofer)."));
    t.AddRange(
        ctl::SubwooferLevelEdit, ctl::SubwooferLevelSpinner,
        QT_TRANSLATE_NOOP("HoverHelp",
                          "Sets volume offset for subwoofer speaker, to allow level matching with "
                          "left/right speakers."));
    t.Add(ctl::LoadFromFileButton,
          QT_TRANSLATE_NOOP("HoverHelp",
                            "Loads entire amplifier configuration from a file on your computer."));
    t.Add(ctl::SaveToFileButton,
          QT_TRANSLATE_NOOP("HoverHelp",
                            "Saves entire amplifier configuration to a file on your computer."));
    t.Add(ctl::FactoryResetButton,
          QT_TRANSLATE_NOOP("HoverHelp",
                            "Resets amplifier configuration to factory default settings."));
    t.AddRange(ctl::StereoHpfEdit, ctl::StereoHpfSpinner,
               QT_TRANSLATE_NOOP("HoverHelp",
                                 "Selects high-pass filter frequency to be used in Stereo mode."));
    t.AddRange(ctl::LeftRightHpfEdit, ctl::LeftRightHpfSpinner,
               QT_TRANSLATE_NOOP(
                   "HoverHelp",
                   "Selects left/right crossover high-pass frequency to be used in 2.1 mode."));
    t.AddRange(
        ctl::SubLpfEdit, ctl::SubLpfSpinner,
        QT_TRANSLATE_NOOP(
            "HoverHelp", "Selects subwoofer crossover low-pass frequency to be used in 2.1 mode."));
    t.Add(ctl::CrossoverTypeList,
          QT_TRANSLATE_NOOP("HoverHelp", "Selects type of crossover to be used in 2.1 mode."));
    t.AddRange(ctl::LeftRightLimiterEdit, ctl::LeftRightLimiterSpinner,
               QT_TRANSLATE_NOOP("HoverHelp", "Adjusts left/right limiter threshold."));
    t.AddRange(ctl::SubLimiterEdit, ctl::SubLimiterSpinner,
               QT_TRANSLATE_NOOP("HoverHelp", "Adjusts subwoofer limiter threshold."));
    t.Add(ctl::InvertSubPhaseCheck,
          QT_TRANSLATE_NOOP(
              "HoverHelp", "Selects whether subwoofer output will be phase-inverted in 2.1 mode."));
    t.AddRange(ctl::TwoPointOneHpfEdit, ctl::TwoPointOneHpfSpinner,
               QT_TRANSLATE_NOOP("HoverHelp",
                                 "Selects high-pass filter frequency to be used in 2.1 mode."));
    t.Add(ctl::SpeakerSelectList,
          QT_TRANSLATE_NOOP("HoverHelp",
                            "Selects which speaker(s) to EQ (left/right or subwoofer)."));
    t.Add(ctl::MuteLeftRightCheck,
          QT_TRANSLATE_NOOP("HoverHelp", "Temporarily mutes left/right speakers."));
    t.Add(ctl::MuteSubCheck,
          QT_TRANSLATE_NOOP("HoverHelp", "Temporarily mutes subwoofer speaker."));
    t.Add(ctl::UsbMuteCheck, QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes USB input."));
    t.AddRange(ctl::UsbEdit, ctl::UsbSlider,
               QT_TRANSLATE_NOOP("HoverHelp", "Adjusts USB input volume."));
    return t;
}

constexpr auto BuildMicSetupHelp() {
    HelpRows<32> t;
    t.Add(ctl::MicMuteCheck, QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes Microphone input."));
    AddEqRows(t, ctl::MIC_EQ_ROWS);
    t.Add(ctl::MicGainList, QT_TRANSLATE_NOOP("HoverHelp", "Configures Microphone preamp gain."));
    t.AddRange(
        ctl::MicMinHpfEdit, ctl::MicMinHpfSpinner,
        QT_TRANSLATE_NOOP("HoverHelp", "Sets minimum Microphone high-pass filter frequency."));
    t.AddRange(
        ctl::MicHpfEdit, ctl::MicHpfSpinner,
        QT_TRANSLATE_NOOP("HoverHelp",
                          "Sets Microphone high-pass filter frequency.  Set to \"Off\" to turn off "
                          "Microphone HPF."));
    t.Add(ctl::MicOkButton, QT_TRANSLATE_NOOP("HoverHelp", "Exits Microphone Setup dialog."));
    t.Add(ctl::MicEqResponseButton,
          QT_TRANSLATE_NOOP("HoverHelp", "Shows the response curve of the Microphone EQ."));
    return t;
}

constexpr auto BuildNetworkSetupHelp() {
    HelpRows<8> t;
    t.Add(res::IDOK,
          QT_TRANSLATE_NOOP("HoverHelp",
                            "Exits Network Setup dialog and keeps configuration changes."));
    t.Add(res::IDCANCEL,
          QT_TRANSLATE_NOOP("HoverHelp",
                            "Exits Network Setup dialog and discards configuration changes."));
    t.Add(ctl::TelnetPortList,
          QT_TRANSLATE_NOOP("HoverHelp",
                            "Configures the Telnet port for the network control interface."));
    t.Add(ctl::UseStaticIpCheck,
          QT_TRANSLATE_NOOP("HoverHelp", "Enables/disables static IP addressing."));
    t.Add(ctl::StaticIpAddressField,
          QT_TRANSLATE_NOOP("HoverHelp", "Configures static IP address."));
    t.Add(ctl::SubnetMaskField,
          QT_TRANSLATE_NOOP("HoverHelp", "Configures static IP subnet mask."));
    t.Add(ctl::GatewayField,
          QT_TRANSLATE_NOOP("HoverHelp", "Configures static gateway IP address."));
    return t;
}

constexpr auto BuildNetworkStatusHelp() {
    HelpRows<4> t;
    t.Add(res::IDOK, QT_TRANSLATE_NOOP("HoverHelp", "Exits Network Status dialog."));
    t.AddRange(ctl::ControlIpAddressText, ctl::ControlMacAddressText,
               QT_TRANSLATE_NOOP(
                   "HoverHelp",
                   "Displays the configuration information for the Network Control Interface."));
    t.AddRange(
        ctl::DanteIpAddressText, ctl::DanteMacAddressText,
        QT_TRANSLATE_NOOP("HoverHelp",
                          "Displays the configuration information for the Dante Audio Interface."));
    return t;
}

constexpr auto MAIN_WINDOW_HELP = BuildMainWindowHelp();
constexpr auto MIC_SETUP_HELP = BuildMicSetupHelp();
constexpr auto NETWORK_SETUP_HELP = BuildNetworkSetupHelp();
constexpr auto NETWORK_STATUS_HELP = BuildNetworkStatusHelp();

std::span<const HelpRow> HelpTableOf(int templateId) {
    struct WindowHelp {
        int templateId;
        std::span<const HelpRow> rows;
    };
    static const WindowHelp windows[] = {
        {res::MainDialogTemplate().resourceId, MAIN_WINDOW_HELP.Span()},
        {res::NetworkSetupDialogTemplate().resourceId, NETWORK_SETUP_HELP.Span()},
        {res::NetworkStatusDialogTemplate().resourceId, NETWORK_STATUS_HELP.Span()},
        {res::MicSetupDialogTemplate().resourceId, MIC_SETUP_HELP.Span()},
    };
    for (const WindowHelp& window : windows) {
        if (window.templateId == templateId) {
            return window.rows;
        }
    }
    return {};
}

bool Applies(HelpMode mode, bool factoryMode, bool offline) {
    switch (mode) {
        case HelpMode::Any:
            return true;
        case HelpMode::FactoryOnly:
            return factoryMode;
        case HelpMode::DeliveredOnly:
            return !factoryMode;
        case HelpMode::WithAmplifier:
            return !offline;
        case HelpMode::Offline:
            return offline;
    }
    return false;
}

}  // namespace

QString HoverHelpText(int templateId, int controlId, bool factoryMode, bool offline) {
    for (const HelpRow& row : HelpTableOf(templateId)) {
        if (controlId >= row.first && controlId <= row.last &&
            Applies(row.mode, factoryMode, offline)) {
            return QCoreApplication::translate("HoverHelp", row.text);
        }
    }
    return {};
}

}  // namespace zell
