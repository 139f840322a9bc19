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

template <std::size_t Capacity>
struct TemplateRows {
    std::array<ControlTemplate, Capacity> rows{};
    std::size_t count = 0;

    constexpr void Add(int id, ControlKind kind, const char* text, int x, int y, int width,
                       int height, std::uint16_t flags = None) {
        rows[count++] = ControlTemplate{id,
                                        kind,
                                        text,
                                        static_cast<short>(x),
                                        static_cast<short>(y),
                                        static_cast<short>(width),
                                        static_cast<short>(height),
                                        flags};
    }
    // A value edit with its up-down spinner (id + 1) at its right edge.
    constexpr void AddSpinEdit(int editId, int x, int y, int width) {
        Add(editId, ControlKind::Edit, "", x, y, width, 14, CentreText);
        Add(editId + 1, ControlKind::Spinner, nullptr, x, y, width, 14);
    }
    // An equaliser: the column labels, then five band rows ("1:" .. "5:") of type list,
    // frequency, Q and boost/cut; the type lists start at x = left.
    constexpr void AddEqTable(int left, int headerY, int firstRowY, int rowStep,
                              const ctl::EqRows& bands) {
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
            Add(row.type, ControlKind::DropDown, nullptr, left, y, 55, 14);
            AddSpinEdit(ctl::EditOf(row.frequency), left + 62, y, 49);
            AddSpinEdit(ctl::EditOf(row.q), left + 116, y, 33);
            AddSpinEdit(ctl::EditOf(row.gain), left + 155, y, 47);
        }
    }

    constexpr std::span<const ControlTemplate> Span() const { return {rows.data(), count}; }
};

}  // namespace zell::res
