// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "DialogTemplate.h"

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
    constexpr std::span<const ControlTemplate> Span() const { return {rows.data(), count}; }
};

}  // namespace zell::res
