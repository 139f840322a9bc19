// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/PseudoTranslator.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstring>

namespace zell::i18n {
namespace {

// A look-alike with a mark for every ASCII letter, so that the text stays readable.
constexpr std::array<char16_t, 26> ACCENTED_LOWER = {
    u'å', u'ƀ', u'ç', u'ð', u'ë', u'ƒ', u'ĝ', u'ĥ', u'î', u'ĵ', u'ķ', u'ļ', u'ɱ',
    u'ñ', u'ö', u'þ', u'ǫ', u'ŕ', u'š', u'ţ', u'û', u'ṽ', u'ŵ', u'ẋ', u'ý', u'ž'};
constexpr std::array<char16_t, 26> ACCENTED_UPPER = {
    u'Å', u'Ɓ', u'Ç', u'Ð', u'Ë', u'Ƒ', u'Ĝ', u'Ĥ', u'Î', u'Ĵ', u'Ķ', u'Ļ', u'Ṁ',
    u'Ñ', u'Ö', u'Þ', u'Ǫ', u'Ŕ', u'Š', u'Ţ', u'Û', u'Ṽ', u'Ŵ', u'Ẋ', u'Ý', u'Ž'};

// Words that name a unit, a quantity or a value and read the same in every language ("-INF",
// the volume scale's silence).
const QStringList& UnitWords() {
    static const QStringList units = {
        QStringLiteral("dB"), QStringLiteral("Hz"), QStringLiteral("kHz"),
        QStringLiteral("ms"), QStringLiteral("s"),  QStringLiteral("Q"),
        QStringLiteral("V"),  QStringLiteral("mV"), QStringLiteral("INF")};
    return units;
}

// printf conversions ("%u", "%02u", "%.1f"), Qt's numbered arguments ("%1", "%L2", "%n") and
// the literal percent sign ("%%"). A letter right after a conversion makes it an argument
// followed by a unit ("%1dB").
const QRegularExpression& Placeholder() {
    static const QRegularExpression placeholder(QStringLiteral(
        R"(%(?:%|[-+ 0#]*\d*(?:\.\d+)?(?:hh|h|ll|l|z|j|t)?[diouxXeEfFgGcsp](?![A-Za-z])|L?\d{1,2}|n))"));
    return placeholder;
}

// A markup tag or character entity, in a text shown as rich text.
const QRegularExpression& Markup() {
    static const QRegularExpression markup(QStringLiteral(R"(<[A-Za-z/!][^>]*>|&#?[A-Za-z0-9]+;)"));
    return markup;
}

bool IsMarkup(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("<[A-Za-z/][^>]*>")));
}

// The length of the token at `at` that must be kept as it is, or 0 for an ordinary character.
qsizetype KeptTokenLength(const QString& text, qsizetype at, bool markup) {
    const QChar c = text.at(at);
    if (c == u'%') {
        const QRegularExpressionMatch match =
            Placeholder().match(text, at, QRegularExpression::NormalMatch,
                                QRegularExpression::AnchorAtOffsetMatchOption);
        return match.hasMatch() ? match.capturedLength() : 1;
    }
    if (markup && (c == u'<' || c == u'&')) {
        const QRegularExpressionMatch match =
            Markup().match(text, at, QRegularExpression::NormalMatch,
                           QRegularExpression::AnchorAtOffsetMatchOption);
        if (match.hasMatch()) {
            return match.capturedLength();
        }
    }
    if (c == u'&') {
        // "&&" is a literal ampersand; "&x" underlines x and makes Alt+x its key, so x stays
        // a key the keyboard has.
        return at + 1 < text.size() ? 2 : 1;
    }
    return 0;
}

QChar Accented(QChar c) {
    if (c >= u'a' && c <= u'z') {
        return {ACCENTED_LOWER[static_cast<std::size_t>(c.unicode() - u'a')]};
    }
    if (c >= u'A' && c <= u'Z') {
        return {ACCENTED_UPPER[static_cast<std::size_t>(c.unicode() - u'A')]};
    }
    return c;
}

// The words of a text once its placeholders, markup and mnemonic marks are taken out.
QStringList Words(const QString& text) {
    const bool markup = IsMarkup(text);
    QStringList words;
    QString word;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype kept = KeptTokenLength(text, at, markup);
        const QChar c = text.at(at);
        if (kept == 2 && c == u'&' && text.at(at + 1) != u'&') {
            ++at;  // the mnemonic mark: the letter after it belongs to the word
            continue;
        }
        if (kept == 0 && c.isLetter()) {
            word.append(c);
            ++at;
            continue;
        }
        if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
        at += std::max<qsizetype>(kept, 1);
    }
    if (!word.isEmpty()) {
        words.append(word);
    }
    return words;
}

QString PseudoLine(const QString& line, bool markup) {
    qsizetype first = 0;
    while (first < line.size() && line.at(first).isSpace()) {
        ++first;
    }
    qsizetype end = line.size();
    while (end > first && line.at(end - 1).isSpace()) {
        --end;
    }
    const QString core = line.mid(first, end - first);
    if (core.isEmpty() || IsValuesAndUnitsOnly(core)) {
        return line;
    }
    QString result = line.left(first) + u'[';
    for (qsizetype at = 0; at < core.size();) {
        const qsizetype kept = KeptTokenLength(core, at, markup);
        if (kept > 0) {
            result += core.mid(at, kept);
            at += kept;
            continue;
        }
        qsizetype wordEnd = at;
        while (wordEnd < core.size() && core.at(wordEnd).isLetter()) {
            ++wordEnd;
        }
        if (wordEnd == at) {
            result += core.at(at++);
            continue;
        }
        const QString word = core.mid(at, wordEnd - at);
        if (UnitWords().contains(word)) {
            result += word;  // units read the same in every language
        } else {
            for (const QChar c : word) {
                result += Accented(c);
            }
        }
        at = wordEnd;
    }
    // Four characters in ten more, rounded up.
    result += QString((2 * core.size() + 4) / 5, u'~');
    return result + u']' + line.mid(end);
}

}  // namespace

QString PseudoTranslator::translate(const char* context, const char* sourceText,
                                    const char* /*disambiguation*/, int /*n*/) const {
    // Key names are read back when a shortcut is parsed from its text: they stay as Qt has them.
    if (sourceText == nullptr || (context != nullptr && std::strcmp(context, "QShortcut") == 0)) {
        return {};
    }
    return PseudoTranslate(QString::fromUtf8(sourceText));
}

QString PseudoTranslate(const QString& text) {
    if (IsValuesAndUnitsOnly(text)) {
        return {};
    }
    const bool markup = IsMarkup(text);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        line = PseudoLine(line, markup);
    }
    return lines.join(u'\n');
}

bool IsValuesAndUnitsOnly(const QString& text) {
    const QStringList words = Words(text);
    return std::all_of(words.begin(), words.end(),
                       [](const QString& word) { return UnitWords().contains(word); });
}

bool IsPseudoTranslated(const QString& text) {
    const QStringList lines = text.split(u'\n');
    // A line may join translated parts and values ("[Ðëļåý~~] 12 ms"); what lies outside the
    // brackets must need no translation.
    static const QRegularExpression translatedPart(QStringLiteral(R"(\[[^\[\]]*\])"));
    return std::all_of(lines.begin(), lines.end(), [](const QString& line) {
        return IsValuesAndUnitsOnly(QString(line).remove(translatedPart));
    });
}

}  // namespace zell::i18n
