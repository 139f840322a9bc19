// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Control ids of the tool's windows. The window logic does arithmetic on them (a value edit's
// slider or spinner is the edit's id + 1; speaker band k's rows are 1001 + k, 1005 + 2k, ...),
// so the numbers are part of the design, not an accident of a resource editor.
namespace zell::ctl {

// Main window, "Device Status"
inline constexpr int ConnectionIndicator = 1000;
inline constexpr int ModelNameEdit = 1001;

// Main window, "Speaker EQ Settings", band k = 1..5
inline constexpr int SpeakerEqTypeList(int k) {
    return 1001 + k;
}
inline constexpr int SpeakerEqFrequencyEdit(int k) {
    return 1005 + 2 * k;
}
inline constexpr int SpeakerEqFrequencySpinner(int k) {
    return 1006 + 2 * k;
}
inline constexpr int SpeakerEqQEdit(int k) {
    return 1015 + 2 * k;
}
inline constexpr int SpeakerEqQSpinner(int k) {
    return 1016 + 2 * k;
}
inline constexpr int SpeakerEqGainEdit(int k) {
    return 1025 + 2 * k;
}
inline constexpr int SpeakerEqGainSpinner(int k) {
    return 1026 + 2 * k;
}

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

// Main window, factory column; factory band k = 1..5 occupies seven ids from its type list
inline constexpr int FactoryEqGroup = 1124;
inline constexpr int FactoryEqTypeList(int k) {
    return 1075 + 7 * (k - 1);
}
inline constexpr int FactoryEqFrequencyEdit(int k) {
    return FactoryEqTypeList(k) + 1;
}
inline constexpr int FactoryEqFrequencySpinner(int k) {
    return FactoryEqTypeList(k) + 2;
}
inline constexpr int FactoryEqQEdit(int k) {
    return FactoryEqTypeList(k) + 3;
}
inline constexpr int FactoryEqQSpinner(int k) {
    return FactoryEqTypeList(k) + 4;
}
inline constexpr int FactoryEqGainEdit(int k) {
    return FactoryEqTypeList(k) + 5;
}
inline constexpr int FactoryEqGainSpinner(int k) {
    return FactoryEqTypeList(k) + 6;
}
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

// Microphone Setup; mic band n = 1..5 occupies seven ids from its type list
inline constexpr int MicMuteCheck = 1060;
inline constexpr int MicEqTypeList(int n) {
    return 1141 + 7 * (n - 1);
}
inline constexpr int MicEqFrequencyEdit(int n) {
    return MicEqTypeList(n) + 1;
}
inline constexpr int MicEqFrequencySpinner(int n) {
    return MicEqTypeList(n) + 2;
}
inline constexpr int MicEqQEdit(int n) {
    return MicEqTypeList(n) + 3;
}
inline constexpr int MicEqQSpinner(int n) {
    return MicEqTypeList(n) + 4;
}
inline constexpr int MicEqGainEdit(int n) {
    return MicEqTypeList(n) + 5;
}
inline constexpr int MicEqGainSpinner(int n) {
    return MicEqTypeList(n) + 6;
}
inline constexpr int MicGainList = 1176;
inline constexpr int MicMinHpfLabel = 1177;
inline constexpr int MicMinHpfEdit = 1178;
inline constexpr int MicMinHpfSpinner = 1179;
inline constexpr int MicHpfEdit = 1180;
inline constexpr int MicHpfSpinner = 1181;
inline constexpr int MicOkButton = 1182;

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

}  // namespace zell::ctl
