// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Marks a text for the translation catalogues where it is written (lupdate reads this name),
// while these layers stay free of Qt. Qt defines it the same way.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace zell {

// A sentence a person reads, kept as written (`source`, in English and marked for the
// catalogues) with what fills its markers %1, %2, ...: first `args`, then `texts`, themselves
// such sentences. The window and zellctl show it in the user's language; English needs nothing.
struct MarkedText {
    const char* source = "";
    std::vector<std::string> args;
    std::vector<MarkedText> texts;

    // A source text in the user's language; without one the text stays English.
    using Translate = std::function<std::string(const char* source)>;
    std::string Render(const Translate& translate = {}) const;
};

// `text` with %1, %2, ... (up to %9) replaced by `args` in one pass, so that an argument that
// holds "%2" stays as it is.
std::string FillMarkers(std::string_view text, const std::vector<std::string>& args);

}  // namespace zell
