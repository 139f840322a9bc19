// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

// Dialog templates as data: every control of a window with its id, kind, text and rectangle in
// dialog units (x, y, width, height). The window code builds its widgets by walking a template.
namespace zell::res {

inline constexpr int IDC_STATIC = -1;  // labels and frames the code never addresses
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

enum class ControlKind : std::uint8_t {
    GroupBox,
    Label,         // static text
    Edit,          // single-line edit; value edits centre their text
    MultiLineLog,  // the operation log
    HelpLine,      // sunken one-line text
    Indicator,     // borderless edit coloured by the window
    Slider,
    Spinner,   // up-down control attached to the edit before it, at that edit's right edge
    DropDown,  // drop-down list without typing
    CheckBox,
    RadioButton,
    PushButton,
    DefaultButton,
    Ipv4Address,
    Icon,
};

enum ControlFlag : std::uint16_t {
    None = 0,
    Hidden = 1 << 0,
    ReadOnly = 1 << 1,
    CentreText = 1 << 2,
    RightText = 1 << 3,
    TicksOnTop = 1 << 4,
    FirstOfGroup = 1 << 5,  // first radio button of a group
    NoTabStop = 1 << 6,
    ScaleMark = 1 << 7,  // a label over a slider position: x is the position, id the slider
};

// When a help sentence applies: always, in one build of the main window (factory or delivered),
// or while the window follows an amplifier or edits a file offline.
enum class HelpMode : std::uint8_t { Any, FactoryOnly, DeliveredOnly, WithAmplifier, Offline };

// A sentence of the help line (translation context "HoverHelp") and when it applies.
struct HelpSentence {
    const char* text = nullptr;
    HelpMode mode = HelpMode::Any;
};

// What a control tells beyond what it shows: the name assistive technology reads for it
// (translation context "AccessibleNames") and the help line's sentence for it. A control whose
// sentence depends on the build or on the offline document carries two, and the first that
// applies is shown. An equaliser band's list and spinners carry their equaliser's name ("Speaker
// EQ"), which the band and the column complete.
struct ControlTexts {
    const char* accessibleName = nullptr;
    HelpSentence help{};
    HelpSentence otherHelp{};
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    short x, y, width, height;
    std::uint16_t flags = None;
    ControlTexts texts{};

    constexpr ControlTemplate& Named(const char* accessibleName) {
        texts.accessibleName = accessibleName;
        return *this;
    }
    // The first call gives the sentence, a second the one for the other build or state.
    constexpr ControlTemplate& Help(const char* sentence, HelpMode mode = HelpMode::Any) {
        (texts.help.text == nullptr ? texts.help : texts.otherHelp) = HelpSentence{sentence, mode};
        return *this;
    }
};

// The control with id `id` among `controls` (not a scale mark standing over it), or null.
constexpr const ControlTemplate* FindControl(std::span<const ControlTemplate> controls, int id) {
    for (const ControlTemplate& control : controls) {
        if (control.id == id && id != IDC_STATIC && (control.flags & ScaleMark) == 0) {
            return &control;
        }
    }
    return nullptr;
}

// The texts of a template are marked for the translation catalogue (QT_TRANSLATE_NOOP) in the
// template's own context, so that one English word can read differently in two windows; the
// column headers of the equaliser tables, which several windows share, in EQ_TABLE_CONTEXT.
// The window translates them where it creates its widgets.
inline constexpr const char* EQ_TABLE_CONTEXT = "EqTable";

struct DialogTemplate {
    int resourceId;
    const char* textContext;
    const char* caption;
    short width, height;
    std::span<const ControlTemplate> controls;
};

}  // namespace zell::res
