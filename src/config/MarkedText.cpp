// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/MarkedText.h"

namespace zell {

// Renders from the inside out: nested texts are rendered first and appended after `args`, then
// FillMarkers fills the source, translated if there is a translator. With two `args`, the first
// nested text therefore answers to %3.
std::string MarkedText::Render(const Translate& translate) const {
    std::vector<std::string> all = args;
    for (const MarkedText& text : texts) {
        all.push_back(text.Render(translate));
    }
    return FillMarkers(translate ? translate(source) : std::string(source), all);
}

std::string FillMarkers(std::string_view text, const std::vector<std::string>& args) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // With two arguments, %2 gives index 1 and is replaced, while %3 gives index 2 and
            // stays as written.
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < args.size()) {
                filled += args[index];
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

}  // namespace zell
