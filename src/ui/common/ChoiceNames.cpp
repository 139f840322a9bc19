// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/ChoiceNames.h"

#include <QCoreApplication>
#include <string>

namespace zell {
namespace {

constexpr const char* CHOICE_CONTEXT = "ChoiceNames";

// The names of protocol/ChoiceScales.h, marked for the catalogue here because the protocol
// layer knows no Qt; a test checks that each of them has its translation.
[[maybe_unused]] constexpr const char* MARKED_NAMES[] = {
    QT_TRANSLATE_NOOP("ChoiceNames", "Low Shelf"),
    QT_TRANSLATE_NOOP("ChoiceNames", "Peak/Dip"),
    QT_TRANSLATE_NOOP("ChoiceNames", "High Shelf"),
    QT_TRANSLATE_NOOP("ChoiceNames", "Notch"),
    QT_TRANSLATE_NOOP("ChoiceNames", "Butterworth"),
    QT_TRANSLATE_NOOP("ChoiceNames", "Linkwitz/Riley"),
    QT_TRANSLATE_NOOP("ChoiceNames", "Bessel"),
};

}  // namespace

QString ChoiceName(std::string_view name) {
    return QCoreApplication::translate(CHOICE_CONTEXT, std::string(name).c_str());
}

}  // namespace zell
