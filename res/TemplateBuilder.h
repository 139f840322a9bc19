// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <span>

#include "res/ControlIds.h"
#include "res/DialogTemplate.h"

namespace zell::res {

// Collects template rows at compile time, so that repeated rows (equaliser bands, input rows)
// come from one loop instead of copies.

// Sentences every equaliser shares, in the main window and in Microphone Setup.
inline constexpr const char* EQ_TYPE_HELP =
    QT_TRANSLATE_NOOP("HoverHelp", "Configures type of EQ for this band.");
inline constexpr const char* EQ_FREQUENCY_HELP =
    QT_TRANSLATE_NOOP("HoverHelp", "Configures frequency of this EQ band.");
inline constexpr const char* EQ_Q_HELP =
    QT_TRANSLATE_NOOP("HoverHelp", "Configures Q for this EQ band.");
inline constexpr const char* EQ_GAIN_HELP =
    QT_TRANSLATE_NOOP("HoverHelp", "Configures amount of boost/cut for this EQ band.");

// A value edit and the slider or spinner that sets it: the help line says the same of both,
// and the name belongs to the slider or spinner (the edit is read as its value).
struct ValueControlRows {
    ControlTemplate& edit;
    ControlTemplate& control;

    constexpr ValueControlRows& Named(const char* accessibleName) {
        control.Named(accessibleName);
        return *this;
    }
    constexpr ValueControlRows& Help(const char* sentence) {
        edit.Help(sentence);
        control.Help(sentence);
        return *this;
    }
};

template <std::size_t Capacity>
struct TemplateRows {
    std::array<ControlTemplate, Capacity> rows{};
    std::size_t count = 0;

    constexpr ControlTemplate& Add(int id, ControlKind kind, const char* text, int x, int y,
                                   int width, int height, std::uint16_t flags = None) {
        ControlTemplate& row = rows[count++];
        row = ControlTemplate{id,
                              kind,
                              text,
                              static_cast<short>(x),
                              static_cast<short>(y),
                              static_cast<short>(width),
                              static_cast<short>(height),
                              flags};
        return row;
    }
    // A value edit with its up-down spinner (id + 1) at its right edge.
    constexpr ValueControlRows AddSpinEdit(int editId, int x, int y, int width) {
        ControlTemplate& edit = Add(editId, ControlKind::Edit, "", x, y, width, 14, CentreText);
        return {edit, Add(editId + 1, ControlKind::Spinner, nullptr, x, y, width, 14)};
    }
    // An equaliser: the column labels, then five band rows ("1:" .. "5:") of type list,
    // frequency, Q and boost/cut; the type lists start at x = left. `equaliserName` (context
    // "AccessibleNames") begins the name of each band's controls.
    constexpr void AddEqTable(int left, int headerY, int firstRowY, int rowStep,
                              const ctl::EqRows& bands, const char* equaliserName) {
        Add(IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("EqTable", "Type"), left, headerY, 55,
            8, CentreText);
        Add(IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("EqTable", "Frequency"), left + 62,
            headerY, 49, 8, CentreText);
        Add(IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("EqTable", "Q"), left + 116, headerY,
            33, 8, CentreText);
        Add(IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("EqTable", "Boost/Cut"), left + 155,
            headerY, 47, 8, CentreText);
        constexpr const char* bandLabels[] = {"1:", "2:", "3:", "4:", "5:"};
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const ctl::EqRowIds& row = bands[i];
            const int y = firstRowY + rowStep * static_cast<int>(i);
            Add(IDC_STATIC, ControlKind::Label, bandLabels[i], left - 13, y + 3, 10, 8);
            Add(row.type, ControlKind::DropDown, nullptr, left, y, 55, 14)
                .Named(equaliserName)
                .Help(EQ_TYPE_HELP);
            AddSpinEdit(ctl::EditOf(row.frequency), left + 62, y, 49)
                .Named(equaliserName)
                .Help(EQ_FREQUENCY_HELP);
            AddSpinEdit(ctl::EditOf(row.q), left + 116, y, 33).Named(equaliserName).Help(EQ_Q_HELP);
            AddSpinEdit(ctl::EditOf(row.gain), left + 155, y, 47)
                .Named(equaliserName)
                .Help(EQ_GAIN_HELP);
        }
    }

    constexpr std::span<const ControlTemplate> Span() const { return {rows.data(), count}; }
};

}  // namespace zell::res
