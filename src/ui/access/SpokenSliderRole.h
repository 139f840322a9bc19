// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

namespace zell {

// A screen reader on Linux (Orca) speaks a slider's value as a bare number ("-12.0", and -INF as
// "-64.0"): it takes a slider's words only from an object attribute, which Qt's bridge there
// never passes on. A spin button's value it reads from the text, the one the edit beside the
// slider shows ("-11.5 dB", "-INF dB"), and the keys move it alike. Elsewhere the slider keeps
// its role, whose value text the platform's readers speak.
inline constexpr QAccessible::Role SPOKEN_SLIDER_ROLE =
#if defined(Q_OS_LINUX)
    QAccessible::SpinBox;
#else
    QAccessible::Slider;
#endif

}  // namespace zell
