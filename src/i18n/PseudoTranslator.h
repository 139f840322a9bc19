// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTranslator>

namespace zell::i18n {

// The language tag that selects the pseudo-locale (LANGUAGE=qps_ploc).
inline constexpr const char* PSEUDO_LANGUAGE = "qps_ploc";

// A made-up language for checking the windows before a real translation exists: every text
// comes back about 40 % longer, its letters accented and each line in brackets, so that a text
// that escaped translation stands out in plain English and a clipped one shows at either end.
// Placeholders ("%1", "%02u", "%%"), '&' mnemonics, the spaces around a line and the line breaks
// stay as they are, and a text of values and units only ("1:", "dB") is left alone.
class PseudoTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// The pseudo-translation of `text`, or a null string for a text that is left alone.
QString PseudoTranslate(const QString& text);

// Whether `text` holds nothing to translate: numbers, units and placeholders only.
bool IsValuesAndUnitsOnly(const QString& text);

// Whether every line of `text` that has something to translate reads pseudo-translated.
bool IsPseudoTranslated(const QString& text);

}  // namespace zell::i18n
