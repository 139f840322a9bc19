// SPDX-License-Identifier: GPL-3.0-or-later
// One table per window: control ids and what the help line says about them.
#include "ui/help/HoverHelpTexts.h"

#include <array>
#include <span>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"

namespace zell {
namespace {

// Which build of the main window a row applies to.
enum class HelpMode { Any, FactoryOnly, DeliveredOnly };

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
constexpr const char* EQ_TYPE_HELP = "Configures type of EQ for this band.";
constexpr const char* EQ_FREQUENCY_HELP = "Configures frequency of this EQ band.";
constexpr const char* EQ_Q_HELP = "Configures Q for this EQ band.";
constexpr const char* EQ_GAIN_HELP = "Configures amount of boost/cut for this EQ band.";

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
    t.Add(ctl::ConnectionIndicator,
          "Red indicates amplifier not connected, green indicates amplifier connected and ready "
          "to configure.");
    t.Add(ctl::ModelNameEdit,
          "Sets amplifier model information to be displayed for integrator/end-user.",
          HelpMode::FactoryOnly);
    t.Add(ctl::ModelNameEdit, "Displays amplifier model information.", HelpMode::DeliveredOnly);
    AddEqRows(t, ctl::SPEAKER_EQ_ROWS);
    AddEqRows(t, ctl::FACTORY_EQ_ROWS);
    t.Add(ctl::NetworkSetupButton,
          "Displays Network Setup controls (DHCP vs. static IP, IP address, subnet, gateway).");
    t.Add(ctl::NetworkStatusButton,
          "Displays Network Status information (assigned IP addresses, MAC addresses).");
    t.AddRange(ctl::MasterVolumeEdit, ctl::MasterVolumeSlider, "Adjusts amplifier output volume.");
    t.Add(ctl::MasterMuteCheck, "Mutes or unmutes amplifer output.");
    t.AddRange(ctl::Input12Edit, ctl::Input12Slider, "Adjusts Input 1/2 volume.");
    t.Add(ctl::Input12MuteCheck, "Mutes or unmutes Input 1/2.");
    t.AddRange(ctl::AnalogEdit, ctl::AnalogSlider, "Adjusts Analog input volume.");
    t.Add(ctl::AnalogMuteCheck, "Mutes or unmutes Analog input.");
    t.AddRange(ctl::DigitalEdit, ctl::DigitalSlider, "Adjusts Digital input volume.");
    t.Add(ctl::DigitalMuteCheck, "Mutes or unmutes Digital input.");
    t.AddRange(ctl::DanteEdit, ctl::DanteSlider, "Adjusts Dante input volume.");
    t.Add(ctl::DanteMuteCheck, "Mutes or unmutes Dante input.");
    t.Add(ctl::MicSetupButton, "Displays Microphone Setup controls (gain, EQ, HPF).");
    t.AddRange(ctl::DelayEdit, ctl::DelaySpinner,
               "Configures audio delay, allowing synchronization with video source.");
    t.Add(ctl::StereoRadio, "Configures amplifier for Stereo (2.0) output (Left + Right).");
    t.Add(ctl::TwoPointOneRadio, "Configures amplifier for 2.1 output (Left + Right + Subwoofer).");
    t.AddRange(ctl::SubwooferLevelEdit, ctl::SubwooferLevelSpinner,
               "Sets volume offset for subwoofer speaker, to allow level matching with "
               "left/right speakers.");
    t.Add(ctl::LoadFromFileButton,
          "Loads entire amplifier configuration from a file on your computer.");
    t.Add(ctl::SaveToFileButton,
          "Saves entire amplifier configuration to a file on your computer.");
    t.Add(ctl::FactoryResetButton, "Resets amplifier configuration to factory default settings.");
    t.AddRange(ctl::StereoHpfEdit, ctl::StereoHpfSpinner,
               "Selects high-pass filter frequency to be used in Stereo mode.");
    t.AddRange(ctl::LeftRightHpfEdit, ctl::LeftRightHpfSpinner,
               "Selects left/right crossover high-pass frequency to be used in 2.1 mode.");
    t.AddRange(ctl::SubLpfEdit, ctl::SubLpfSpinner,
               "Selects subwoofer crossover low-pass frequency to be used in 2.1 mode.");
    t.Add(ctl::CrossoverTypeList, "Selects type of crossover to be used in 2.1 mode.");
    t.AddRange(ctl::LeftRightLimiterEdit, ctl::LeftRightLimiterSpinner,
               "Adjusts left/right limiter threshold.");
    t.AddRange(ctl::SubLimiterEdit, ctl::SubLimiterSpinner, "Adjusts subwoofer limiter threshold.");
    t.Add(ctl::InvertSubPhaseCheck,
          "Selects whether subwoofer output will be phase-inverted in 2.1 mode.");
    t.AddRange(ctl::TwoPointOneHpfEdit, ctl::TwoPointOneHpfSpinner,
               "Selects high-pass filter frequency to be used in 2.1 mode.");
    t.Add(ctl::SpeakerSelectList, "Selects which speaker(s) to EQ (left/right or subwoofer).");
    t.Add(ctl::MuteLeftRightCheck, "Temporarily mutes left/right speakers.");
    t.Add(ctl::MuteSubCheck, "Temporarily mutes subwoofer speaker.");
    t.Add(ctl::UsbMuteCheck, "Mutes or unmutes USB input.");
    t.AddRange(ctl::UsbEdit, ctl::UsbSlider, "Adjusts USB input volume.");
    return t;
}

constexpr auto BuildMicSetupHelp() {
    HelpRows<32> t;
    t.Add(ctl::MicMuteCheck, "Mutes or unmutes Microphone input.");
    AddEqRows(t, ctl::MIC_EQ_ROWS);
    t.Add(ctl::MicGainList, "Configures Microphone preamp gain.");
    t.AddRange(ctl::MicMinHpfEdit, ctl::MicMinHpfSpinner,
               "Sets minimum Microphone high-pass filter frequency.");
    t.AddRange(ctl::MicHpfEdit, ctl::MicHpfSpinner,
               "Sets Microphone high-pass filter frequency.  Set to \"Off\" to turn off "
               "Microphone HPF.");
    t.Add(ctl::MicOkButton, "Exits Microphone Setup dialog.");
    t.Add(ctl::MicEqResponseButton, "Shows the response curve of the Microphone EQ.");
    return t;
}

constexpr auto BuildNetworkSetupHelp() {
    HelpRows<8> t;
    t.Add(res::IDOK, "Exits Network Setup dialog and keeps configuration changes.");
    t.Add(res::IDCANCEL, "Exits Network Setup dialog and discards configuration changes.");
    t.Add(ctl::TelnetPortList, "Configures the Telnet port for the network control interface.");
    t.Add(ctl::UseStaticIpCheck, "Enables/disables static IP addressing.");
    t.Add(ctl::StaticIpAddressField, "Configures static IP address.");
    t.Add(ctl::SubnetMaskField, "Configures static IP subnet mask.");
    t.Add(ctl::GatewayField, "Configures static gateway IP address.");
    return t;
}

constexpr auto BuildNetworkStatusHelp() {
    HelpRows<4> t;
    t.Add(res::IDOK, "Exits Network Status dialog.");
    t.AddRange(ctl::ControlIpAddressText, ctl::ControlMacAddressText,
               "Displays the configuration information for the Network Control Interface.");
    t.AddRange(ctl::DanteIpAddressText, ctl::DanteMacAddressText,
               "Displays the configuration information for the Dante Audio Interface.");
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

bool Applies(HelpMode mode, bool factoryMode) {
    switch (mode) {
        case HelpMode::Any:
            return true;
        case HelpMode::FactoryOnly:
            return factoryMode;
        case HelpMode::DeliveredOnly:
            return !factoryMode;
    }
    return false;
}

}  // namespace

QString HoverHelpText(int templateId, int controlId, bool factoryMode) {
    for (const HelpRow& row : HelpTableOf(templateId)) {
        if (controlId >= row.first && controlId <= row.last && Applies(row.mode, factoryMode)) {
            return QString::fromUtf8(row.text);
        }
    }
    return {};
}

}  // namespace zell
