// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// Control ids of the tool's windows. The window logic does arithmetic on them (a value edit's
// slider or spinner is the edit's id + 1), so the numbers are part of the design, not an
// accident of a resource editor.
namespace zell::ctl {

// The edit that shows the value of a slider or spinner.
constexpr int EditOf(int valueControl) {
    return valueControl - 1;
}

// The slider or spinner whose value edit `edit` shows.
constexpr int ValueControlOf(int edit) {
    return edit + 1;
}

// Main window, "Device Status"
inline constexpr int ConnectionIndicator = 1000;
inline constexpr int ModelNameEdit = 1001;

// Main window, "Network"
inline constexpr int NetworkSetupButton = 1037;
inline constexpr int NetworkStatusButton = 1038;
inline constexpr int NetworkNotInstalledText = 1122;

// Main window, "Master Volume"
inline constexpr int MasterVolumeEdit = 1039;
inline constexpr int MasterVolumeSlider = 1040;
inline constexpr int MasterMuteCheck = 1041;

// Main window, "Input Configuration"
inline constexpr int InputConfigurationGroup = 1123;
inline constexpr int Input12Edit = 1042;
inline constexpr int Input12Slider = 1043;
inline constexpr int Input12MuteCheck = 1044;
inline constexpr int AnalogEdit = 1046;
inline constexpr int AnalogSlider = 1047;
inline constexpr int AnalogMuteCheck = 1048;
inline constexpr int DigitalEdit = 1050;
inline constexpr int DigitalSlider = 1051;
inline constexpr int DigitalMuteCheck = 1052;
inline constexpr int DanteEdit = 1054;
inline constexpr int DanteSlider = 1055;
inline constexpr int DanteMuteCheck = 1056;
inline constexpr int UsbMuteCheck = 1186;
inline constexpr int UsbEdit = 1187;
inline constexpr int UsbSlider = 1188;
inline constexpr int MicSetupButton = 1062;

// Main window, "Audio Delay (A/V Sync)" and "Speaker Configuration"
inline constexpr int DelayEdit = 1063;
inline constexpr int DelaySpinner = 1064;
inline constexpr int StereoRadio = 1065;
inline constexpr int TwoPointOneRadio = 1066;
inline constexpr int SubwooferLevelLabel = 1067;
inline constexpr int SubwooferLevelEdit = 1068;
inline constexpr int SubwooferLevelSpinner = 1069;

// Main window, "Load/Save Settings"
inline constexpr int LoadFromFileButton = 1070;
inline constexpr int SaveToFileButton = 1071;
inline constexpr int FactoryResetButton = 1072;

// Main window, bottom line
inline constexpr int OperationLog = 1073;
inline constexpr int HelpLine = 1074;

// Main window, factory column
inline constexpr int FactoryEqGroup = 1124;
inline constexpr int StereoHpfEdit = 1110;
inline constexpr int StereoHpfSpinner = 1111;
inline constexpr int LeftRightHpfEdit = 1112;
inline constexpr int LeftRightHpfSpinner = 1113;
inline constexpr int SubLpfEdit = 1114;
inline constexpr int SubLpfSpinner = 1115;
inline constexpr int CrossoverTypeList = 1117;
inline constexpr int LeftRightLimiterEdit = 1118;
inline constexpr int LeftRightLimiterSpinner = 1119;
inline constexpr int SubLimiterEdit = 1120;
inline constexpr int SubLimiterSpinner = 1121;
inline constexpr int InvertSubPhaseCheck = 1125;
inline constexpr int TwoPointOneHpfEdit = 1131;
inline constexpr int TwoPointOneHpfSpinner = 1132;
inline constexpr int SpeakerSelectList = 1183;
inline constexpr int MuteLeftRightCheck = 1184;
inline constexpr int MuteSubCheck = 1185;

// Microphone Setup
inline constexpr int MicMuteCheck = 1060;
inline constexpr int MicGainList = 1176;
inline constexpr int MicMinHpfLabel = 1177;
inline constexpr int MicMinHpfEdit = 1178;
inline constexpr int MicMinHpfSpinner = 1179;
inline constexpr int MicHpfEdit = 1180;
inline constexpr int MicHpfSpinner = 1181;
inline constexpr int MicOkButton = 1182;
inline constexpr int MicEqResponseButton = 1189;  // opens the equaliser's response view

// Network Setup
inline constexpr int TelnetPortList = 1126;
inline constexpr int UseStaticIpCheck = 1127;
inline constexpr int StaticIpAddressField = 1128;
inline constexpr int SubnetMaskField = 1129;
inline constexpr int GatewayField = 1130;

// Network Status: control interface 1133..1136, Dante interface 1137..1140
inline constexpr int ControlIpAddressText = 1133;
inline constexpr int ControlSubnetMaskText = 1134;
inline constexpr int ControlGatewayText = 1135;
inline constexpr int ControlMacAddressText = 1136;
inline constexpr int DanteIpAddressText = 1137;
inline constexpr int DanteSubnetMaskText = 1138;
inline constexpr int DanteGatewayText = 1139;
inline constexpr int DanteMacAddressText = 1140;

// Equaliser band rows: the speaker equaliser and the factory equaliser of the main window, and
// the microphone equaliser of Microphone Setup. Each row is a type list and the spinners of the
// band's frequency, Q and boost/cut; each spinner's edit has the id one less (EditOf).
struct EqRowIds {
    int type = 0;
    int frequency = 0;
    int q = 0;
    int gain = 0;
};

enum class EqFamily : std::uint8_t { Speaker, Factory, Microphone };

inline constexpr int EQ_BAND_COUNT = 5;
using EqRows = std::array<EqRowIds, EQ_BAND_COUNT>;

// Bands 1..5 in order. The speaker rows interleave (all type lists, then all frequencies, ...);
// the factory and microphone rows take seven consecutive ids each.
inline constexpr EqRows SPEAKER_EQ_ROWS{{
    {1002, 1008, 1018, 1028},
    {1003, 1010, 1020, 1030},
    {1004, 1012, 1022, 1032},
    {1005, 1014, 1024, 1034},
    {1006, 1016, 1026, 1036},
}};
inline constexpr EqRows FACTORY_EQ_ROWS{{
    {1075, 1077, 1079, 1081},
    {1082, 1084, 1086, 1088},
    {1089, 1091, 1093, 1095},
    {1096, 1098, 1100, 1102},
    {1103, 1105, 1107, 1109},
}};
inline constexpr EqRows MIC_EQ_ROWS{{
    {1141, 1143, 1145, 1147},
    {1148, 1150, 1152, 1154},
    {1155, 1157, 1159, 1161},
    {1162, 1164, 1166, 1168},
    {1169, 1171, 1173, 1175},
}};

constexpr const EqRows& EqRowsOf(EqFamily family) {
    switch (family) {
        case EqFamily::Speaker:
            return SPEAKER_EQ_ROWS;
        case EqFamily::Factory:
            return FACTORY_EQ_ROWS;
        case EqFamily::Microphone:
            break;
    }
    return MIC_EQ_ROWS;
}

// One band of one equaliser.
struct EqBand {
    EqFamily family = EqFamily::Speaker;
    int band = 1;  // 1..5

    bool operator==(const EqBand&) const = default;
};

constexpr const EqRowIds& EqRow(EqFamily family, int band) {
    return EqRowsOf(family)[static_cast<std::size_t>(band - 1)];
}
constexpr const EqRowIds& SpeakerEq(int band) {
    return EqRow(EqFamily::Speaker, band);
}
constexpr const EqRowIds& FactoryEq(int band) {
    return EqRow(EqFamily::Factory, band);
}
constexpr const EqRowIds& MicEq(int band) {
    return EqRow(EqFamily::Microphone, band);
}

// The band whose row holds control `id` (its type list, an edit or a spinner), or nothing.
constexpr std::optional<EqBand> FindEqBand(int id) {
    for (EqFamily family : {EqFamily::Speaker, EqFamily::Factory, EqFamily::Microphone}) {
        for (int band = 1; band <= EQ_BAND_COUNT; ++band) {
            const EqRowIds& row = EqRow(family, band);
            for (int spinner : {row.frequency, row.q, row.gain}) {
                if (id == spinner || id == EditOf(spinner)) {
                    return EqBand{family, band};
                }
            }
            if (id == row.type) {
                return EqBand{family, band};
            }
        }
    }
    return std::nullopt;
}

}  // namespace zell::ctl
