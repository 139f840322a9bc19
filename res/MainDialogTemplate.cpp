// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog 102: the main window. Three columns of group boxes 230 units wide at x = 7, 246 and 484;
// the third is the factory column, hidden outside factory mode. Each control carries the name
// assistive technology reads for it and the help line's sentence, so a control is added here only.
#include <QtGlobal>

#include "res/ControlIds.h"
#include "res/DialogTemplates.h"
#include "res/TemplateBuilder.h"

namespace zell::res {
namespace {

using K = ControlKind;
// Rows that no code looks up share this id, so it may repeat within a dialog. FindControl refuses
// it and gives null rather than whichever label comes first. A label that has to be found at run
// time needs an id of its own, as SubwooferLevelLabel has.
constexpr int S = IDC_STATIC;

// Scale labels mark slider positions: their x is the slider position they stand over and their
// id the slider's, so the window can centre them on the slider's own geometry.
constexpr void AddScale(auto& t, int sliderId, int y,
                        std::initializer_list<std::pair<const char*, int>> marks) {
    // Here x is a slider position, not dialog units, and the width is 0, so these rows can't be
    // placed like ordinary labels. On the master volume {"0", 664} gives x = 664, although the
    // slider itself ends at 19 + 148 = 167.
    for (const auto& [text, position] : marks) {
        // ScaleMark keeps lookups by id right. The marks share the slider's id and are added
        // before it, so without the flag FindControl would return the "-INF" label in place of the
        // slider.
        t.Add(sliderId, K::Label, text, position, y, 0, 8, ScaleMark);
    }
}

constexpr void AddDeviceStatus(auto& t) {
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Device Status"), 7, 7, 230, 32);
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "USB Connected:"), 14, 21, 55, 8);
    // The two Help calls fill help and then otherHelp. Their modes exclude each other, so one
    // sentence applies at a time. A third call would overwrite the second sentence, because a
    // control has room for two.
    t.Add(ctl::ConnectionIndicator, K::Indicator, "", 71, 18, 16, 14, NoTabStop)
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Red indicates amplifier not connected, green indicates amplifier "
                                "connected and ready to configure."),
              HelpMode::WithAmplifier)
        .Help(
            QT_TRANSLATE_NOOP("HoverHelp",
                              "Grey indicates a configuration file edited offline: no amplifier "
                              "is connected, and every change goes to the file when it is saved."),
            HelpMode::Offline);
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "Velmora Model:"), 91, 21, 57, 8);
    // These two sentences split by build, not by connection state as the indicator's do. Named
    // repeats the label's words because the label is a separate row with the shared id, and
    // nothing in the template ties it to this edit.
    t.Add(ctl::ModelNameEdit, K::Edit, "", 149, 18, 80, 12, ReadOnly | NoTabStop)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Velmora Model"))
        .Help(QT_TRANSLATE_NOOP(
                  "HoverHelp",
                  "Sets amplifier model information to be displayed for integrator/end-user."),
              HelpMode::FactoryOnly)
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Displays amplifier model information."),
              HelpMode::DeliveredOnly);
}

// Slider (62 to 82), edit (66 to 80) and check box (68 to 78) sit around one centre line, so they
// have to move together. The edit starts at 167, which is the slider's x of 19 plus its width of
// 148; a wider slider would run under it.
constexpr void AddMasterVolume(auto& t) {
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Master Volume"), 7, 41, 230, 47);
    // The positions aren't evenly spaced in level: -12 to -6 covers 94 positions and -6 to 0
    // covers 115. They have to be worked out again if the slider's mapping from position to level
    // changes. -INF, -24, -12 and 0 use the same positions as on the input scale.
    AddScale(t, ctl::MasterVolumeSlider, 52,
             {{"-INF", 88}, {"-36", 213}, {"-24", 311}, {"-12", 455}, {"-6", 549}, {"0", 664}});
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "Mute"), 203, 52, 18, 8, CentreText);
    // The slider and its edit share one sentence. The macro expands to the plain literal and only
    // marks it for the catalogue, so the pointer still holds the source text, which the window
    // looks up in the context "HoverHelp".
    const char* volumeHelp = QT_TRANSLATE_NOOP("HoverHelp", "Adjusts amplifier output volume.");
    t.Add(ctl::MasterVolumeSlider, K::Slider, nullptr, 19, 62, 148, 20, TicksOnTop)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Master Volume"))
        .Help(volumeHelp);
    t.Add(ctl::MasterVolumeEdit, K::Edit, "", 167, 66, 38, 14, CentreText).Help(volumeHelp);
    // The check box has no text of its own, since the word "Mute" is a separate label above it.
    // Without Named there would be nothing here to say what it mutes.
    t.Add(ctl::MasterMuteCheck, K::CheckBox, "", 211, 68, 10, 10)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Master Volume mute"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes amplifer output."));
}

constexpr void AddSpeakerEq(auto& t) {
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Speaker EQ Settings"), 7, 90, 230, 115);
    // The name passed is only the first part of what is read for each band control. The table
    // starts 20 units right of the box's corner and 11 below it, the same offsets as the
    // microphone table in dialog 134.
    t.AddEqTable(27, 101, 112, 18, ctl::SPEAKER_EQ_ROWS,
                 QT_TRANSLATE_NOOP("AccessibleNames", "Speaker EQ"));
}

constexpr void AddNetwork(auto& t) {
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Network"), 7, 207, 230, 36);
    // The buttons say what they open in full: a language whose button texts are short, as
    // "Setup" in a row already labelled "Network", would otherwise give two buttons one name.
    t.Add(ctl::NetworkSetupButton, K::PushButton, QT_TRANSLATE_NOOP("MainWindow", "Network Setup"),
          40, 220, 65, 14)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Network Setup"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Displays Network Setup controls (DHCP vs. static IP, "
                                "IP address, subnet, gateway)."));
    // The pair is centred in the box: 40 - 7 and 237 - 204 both leave 33 units at the sides.
    t.Add(ctl::NetworkStatusButton, K::PushButton,
          QT_TRANSLATE_NOOP("MainWindow", "Network Status"), 139, 220, 65, 14)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Network Status"))
        .Help(QT_TRANSLATE_NOOP(
            "HoverHelp",
            "Displays Network Status information (assigned IP addresses, MAC addresses)."));
    // Starts hidden because it lies across the buttons: it covers x 66 to 179, while they cover 40
    // to 105 and 139 to 204 at the same height. Code that shows it has to hide both buttons.
    t.Add(ctl::NetworkNotInstalledText, K::Label,
          QT_TRANSLATE_NOOP("MainWindow", "The network option is not installed."), 66, 223, 113, 8,
          Hidden | CentreText);
}

// Five level rows come from a table. The Mic row is added by hand after them, because it has a
// button in place of a slider, edit and check box.
constexpr void AddInputConfiguration(auto& t) {
    t.Add(ctl::InputConfigurationGroup, K::GroupBox,
          QT_TRANSLATE_NOOP("MainWindow", "Input Configuration"), 246, 7, 230, 125);
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "Volume"), 292, 17, 100, 8, CentreText);
    // Only the first slider gets marks. The sliders below it have the same x and width, so this
    // one scale can be read for the whole column as long as they also keep the same range and
    // mapping.
    AddScale(t, ctl::Input12Slider, 27,
             {{"-INF", 88}, {"-24", 311}, {"-12", 455}, {"0", 664}, {"+6", 779}});
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "Mute"), 436, 27, 24, 8, CentreText);
    // The texts are marked in the table and not in the loop, because the catalogue tool collects
    // literals from the source. A macro around row.label would give it nothing to collect.
    struct Row {
        const char* label;
        int slider;
        int mute;
        const char* levelName;
        const char* muteName;
        const char* levelHelp;
        const char* muteHelp;
    };
    // The order here is the order from top to bottom on screen. The level name goes to the slider
    // alone, while the level help serves both the slider and its edit.
    constexpr Row rows[] = {
        {QT_TRANSLATE_NOOP("MainWindow", "Input 1/2:"), ctl::Input12Slider, ctl::Input12MuteCheck,
         QT_TRANSLATE_NOOP("AccessibleNames", "Input 1/2 level"),
         QT_TRANSLATE_NOOP("AccessibleNames", "Input 1/2 mute"),
         QT_TRANSLATE_NOOP("HoverHelp", "Adjusts Input 1/2 volume."),
         QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes Input 1/2.")},
        {QT_TRANSLATE_NOOP("MainWindow", "Analog:"), ctl::AnalogSlider, ctl::AnalogMuteCheck,
         QT_TRANSLATE_NOOP("AccessibleNames", "Analog input level"),
         QT_TRANSLATE_NOOP("AccessibleNames", "Analog input mute"),
         QT_TRANSLATE_NOOP("HoverHelp", "Adjusts Analog input volume."),
         QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes Analog input.")},
        {QT_TRANSLATE_NOOP("MainWindow", "Digital:"), ctl::DigitalSlider, ctl::DigitalMuteCheck,
         QT_TRANSLATE_NOOP("AccessibleNames", "Digital input level"),
         QT_TRANSLATE_NOOP("AccessibleNames", "Digital input mute"),
         QT_TRANSLATE_NOOP("HoverHelp", "Adjusts Digital input volume."),
         QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes Digital input.")},
        {QT_TRANSLATE_NOOP("MainWindow", "USB:"), ctl::UsbSlider, ctl::UsbMuteCheck,
         QT_TRANSLATE_NOOP("AccessibleNames", "USB input level"),
         QT_TRANSLATE_NOOP("AccessibleNames", "USB input mute"),
         QT_TRANSLATE_NOOP("HoverHelp", "Adjusts USB input volume."),
         QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes USB input.")},
        {QT_TRANSLATE_NOOP("MainWindow", "Dante:"), ctl::DanteSlider, ctl::DanteMuteCheck,
         QT_TRANSLATE_NOOP("AccessibleNames", "Dante input level"),
         QT_TRANSLATE_NOOP("AccessibleNames", "Dante input mute"),
         QT_TRANSLATE_NOOP("HoverHelp", "Adjusts Dante input volume."),
         QT_TRANSLATE_NOOP("HoverHelp", "Mutes or unmutes Dante input.")}};
    // The rows start at 37, 52, 67, 82 and 97. A sixth would start at 112 and its edit, from 111
    // to 125, would cover the Mic Setup button at 110 to 124, so the Mic row would have to move
    // down and the box grow.
    int y = 37;
    for (const Row& row : rows) {
        // The offsets centre controls of different heights on y + 6: the label is 8 high at y + 2,
        // the slider 12 at y, the edit 14 at y - 1 and the check box 10 at y + 1. In the first row
        // they all centre on 43.
        t.Add(S, K::Label, row.label, 253, y + 2, 38, 8);
        t.Add(row.slider, K::Slider, nullptr, 292, y, 100, 12)
            .Named(row.levelName)
            .Help(row.levelHelp);
        // The table holds no id for the edit; EditOf derives it from the slider's. A slider added
        // to the table has to be one that EditOf can map.
        t.Add(ctl::EditOf(row.slider), K::Edit, "", 392, y - 1, 38, 14, CentreText)
            .Help(row.levelHelp);
        t.Add(row.mute, K::CheckBox, "", 443, y + 1, 10, 10).Named(row.muteName).Help(row.muteHelp);
        y += 15;
    }
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "Mic:"), 253, 113, 38, 8);
    t.Add(ctl::MicSetupButton, K::PushButton, QT_TRANSLATE_NOOP("MainWindow", "Mic Setup"), 296,
          110, 50, 14)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Mic Setup"))
        .Help(
            QT_TRANSLATE_NOOP("HoverHelp", "Displays Microphone Setup controls (gain, EQ, HPF)."));
}

constexpr void AddDelayAndSpeakers(auto& t) {
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Audio Delay (A/V Sync)"), 246, 133, 230,
          31);
    // No label row goes with this edit, as the box's title already says what it sets. The
    // accessible name therefore has to be given here.
    t.AddSpinEdit(ctl::DelayEdit, 334, 145, 56)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Audio delay"))
        .Help(QT_TRANSLATE_NOOP(
            "HoverHelp", "Configures audio delay, allowing synchronization with video source."));
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Speaker Configuration"), 246, 165, 230,
          46);
    // FirstOfGroup belongs on this button alone. The 2.1 button follows without it and so joins
    // the same group; with the flag it would begin a group of its own and the two would no longer
    // be alternatives.
    t.Add(ctl::StereoRadio, K::RadioButton,
          QT_TRANSLATE_NOOP("MainWindow", "Stereo (Left + Right)"), 256, 177, 110, 10, FirstOfGroup)
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Configures amplifier for Stereo (2.0) output (Left + Right)."));
    t.Add(ctl::TwoPointOneRadio, K::RadioButton,
          QT_TRANSLATE_NOOP("MainWindow", "2.1 (Left + Right + Subwoofer)"), 256, 193, 130, 10)
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Configures amplifier for 2.1 output (Left + Right + Subwoofer)."));
    // Has its own id, unlike most labels, so that FindControl can return it and code can treat it
    // together with the edit below.
    t.Add(ctl::SubwooferLevelLabel, K::Label, QT_TRANSLATE_NOOP("MainWindow", "Subwoofer Level:"),
          396, 180, 68, 8, CentreText);
    t.AddSpinEdit(ctl::SubwooferLevelEdit, 417, 191, 47)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Subwoofer level"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Sets volume offset for subwoofer speaker, to allow level matching "
                                "with left/right speakers."));
}

// Three buttons of 66 units with gaps of 6 run from 256 to 466, which leaves 10 units to the box
// on either side. A fourth button or a wider one means dividing the row anew. None has a separate
// accessible name, so the template offers only the button text.
constexpr void AddLoadSave(auto& t) {
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Load/Save Settings"), 246, 212, 230, 31);
    t.Add(ctl::LoadFromFileButton, K::PushButton, QT_TRANSLATE_NOOP("MainWindow", "Load from File"),
          256, 224, 66, 14)
        .Help(QT_TRANSLATE_NOOP(
            "HoverHelp", "Loads entire amplifier configuration from a file on your computer."));
    t.Add(ctl::SaveToFileButton, K::PushButton, QT_TRANSLATE_NOOP("MainWindow", "Save to File"),
          328, 224, 66, 14)
        .Help(QT_TRANSLATE_NOOP(
            "HoverHelp", "Saves entire amplifier configuration to a file on your computer."));
    t.Add(ctl::FactoryResetButton, K::PushButton, QT_TRANSLATE_NOOP("MainWindow", "Factory Reset"),
          400, 224, 66, 14)
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Resets amplifier configuration to factory default settings."));
}

constexpr void AddFactoryEq(auto& t) {
    t.Add(ctl::FactoryEqGroup, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Factory EQ Settings"),
          484, 7, 230, 115);
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "Speaker Select:"), 534, 19, 60, 8,
          RightText);
    // The text is null because the template holds no list entries; whatever fills the list has to
    // supply them.
    t.Add(ctl::SpeakerSelectList, K::DropDown, nullptr, 597, 17, 60, 14)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Factory EQ speaker select"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Selects which speaker(s) to EQ (left/right or subwoofer)."));
    // Starts 24 units below the top of the box, not 11 as in the speaker table, because the
    // speaker list takes the space from 17 to 31 first.
    t.AddEqTable(504, 31, 41, 16, ctl::FACTORY_EQ_ROWS,
                 QT_TRANSLATE_NOOP("AccessibleNames", "Factory EQ"));
}

// Labels are right-aligned and end 3 units before their field, whatever their length: 556 + 22 =
// 578 for a field at 581, and 532 + 62 = 594 for one at 597. A label widened for a longer text
// should grow to the left.
constexpr void AddFactorySpeakerSettings(auto& t) {
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Factory Stereo Speaker Settings"), 484,
          124, 230, 31);
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "HPF:"), 556, 139, 22, 8, RightText);
    // Two labels in this column read just "HPF:", so the accessible names add the mode, "Factory
    // stereo HPF" and "Factory 2.1 HPF", to keep them apart.
    t.AddSpinEdit(ctl::StereoHpfEdit, 581, 136, 49)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Factory stereo HPF"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Selects high-pass filter frequency to be used in Stereo mode."));
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Factory 2.1 Speaker Settings"), 484, 157,
          230, 65);
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "Crossover Type:"), 532, 169, 62, 8,
          RightText);
    t.Add(ctl::CrossoverTypeList, K::DropDown, nullptr, 597, 167, 60, 14)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Factory 2.1 crossover type"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Selects type of crossover to be used in 2.1 mode."));
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "L/R HPF:"), 492, 185, 35, 8, RightText);
    // The fields at 530 and 636 form two columns that the limiter box below repeats, so moving one
    // here calls for the same move there.
    t.AddSpinEdit(ctl::LeftRightHpfEdit, 530, 182, 49)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Factory 2.1 L/R HPF"))
        .Help(QT_TRANSLATE_NOOP(
            "HoverHelp",
            "Selects left/right crossover high-pass frequency to be used in 2.1 mode."));
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "Sub LPF:"), 598, 185, 35, 8, RightText);
    t.AddSpinEdit(ctl::SubLpfEdit, 636, 182, 49)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Factory 2.1 sub LPF"))
        .Help(QT_TRANSLATE_NOOP(
            "HoverHelp", "Selects subwoofer crossover low-pass frequency to be used in 2.1 mode."));
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "HPF:"), 492, 202, 35, 8, RightText);
    t.AddSpinEdit(ctl::TwoPointOneHpfEdit, 530, 199, 49)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Factory 2.1 HPF"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp",
                                "Selects high-pass filter frequency to be used in 2.1 mode."));
    t.Add(ctl::InvertSubPhaseCheck, K::CheckBox,
          QT_TRANSLATE_NOOP("MainWindow", "Invert Sub Phase"), 604, 198, 70, 10)
        .Help(QT_TRANSLATE_NOOP(
            "HoverHelp", "Selects whether subwoofer output will be phase-inverted in 2.1 mode."));
    // The last line of the box: both mute boxes end at 219 and the box at 222, so another line
    // needs a taller box and the limiter box, which starts at 225, moved down.
    t.Add(ctl::MuteLeftRightCheck, K::CheckBox, QT_TRANSLATE_NOOP("MainWindow", "Mute L/R"), 604,
          209, 45, 10)
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Temporarily mutes left/right speakers."));
    t.Add(ctl::MuteSubCheck, K::CheckBox, QT_TRANSLATE_NOOP("MainWindow", "Mute Sub"), 657, 209, 46,
          10)
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Temporarily mutes subwoofer speaker."));
    t.Add(S, K::GroupBox, QT_TRANSLATE_NOOP("MainWindow", "Factory Limiter Settings"), 484, 225,
          230, 31);
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "L/R:"), 492, 240, 35, 8, RightText);
    t.AddSpinEdit(ctl::LeftRightLimiterEdit, 530, 237, 49)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Factory L/R limiter"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Adjusts left/right limiter threshold."));
    t.Add(S, K::Label, QT_TRANSLATE_NOOP("MainWindow", "Sub:"), 598, 240, 35, 8, RightText);
    t.AddSpinEdit(ctl::SubLimiterEdit, 636, 237, 49)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Factory sub limiter"))
        .Help(QT_TRANSLATE_NOOP("HoverHelp", "Adjusts subwoofer limiter threshold."));
}

// Runs wholly at compile time, since mainRows is constexpr. The order of calls matters: the window
// builds widgets by walking the rows, a spinner attaches to the edit before it, and FindControl
// returns the first match if an id occurs twice.
constexpr auto BuildMainDialog() {
    TemplateRows<240> t;
    AddDeviceStatus(t);
    AddMasterVolume(t);
    AddSpeakerEq(t);
    AddNetwork(t);
    AddInputConfiguration(t);
    AddDelayAndSpeakers(t);
    AddLoadSave(t);
    AddFactoryEq(t);
    AddFactorySpeakerSettings(t);
    // The log and the help line occupy the same strip at y 249, so only one of them can be
    // visible. The log starts hidden, and showing it means hiding the help line.
    t.Add(ctl::OperationLog, K::MultiLineLog, "", 7, 249, 469, 12, Hidden)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Operation log"));
    // Ends at 483, one unit short of the factory column at 484. That column's limiter box reaches
    // down to 256, past the top of this line, so a wider help line would run into it.
    t.Add(ctl::HelpLine, K::HelpLine, "", 0, 249, 483, 12)
        .Named(QT_TRANSLATE_NOOP("AccessibleNames", "Help"));
    return t;
}

// Lives at namespace scope because the template keeps only a span over these rows and doesn't own
// them. Rows local to a function would be gone when the window walks the span.
constexpr auto mainRows = BuildMainDialog();

}  // namespace

// Each call returns the same object, so the pointers that FindDialogTemplate and
// FindTemplateControl hand out stay valid while the program runs.
const DialogTemplate& MainDialogTemplate() {
    // The context has to equal the one in the macros above, or the window's lookups would miss the
    // translations. The size follows from the rows: the factory column ends at 484 + 230 = 714,
    // plus a margin of 7 gives 721, and the help line ends at 261 of 262.
    static const DialogTemplate dialog{
        102, "MainWindow", QT_TRANSLATE_NOOP("MainWindow", "Velmora Audio Configuration"),
        721, 262,          mainRows.Span()};
    return dialog;
}

}  // namespace zell::res
