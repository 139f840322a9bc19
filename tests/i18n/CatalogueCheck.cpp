// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogueCheck.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

namespace zell::i18n::test {
namespace {

// %1 .. %99 (with Qt's L for localised numbers): the translation may reorder them.
QStringList ArgumentMarkers(const QString& text) {
    // At most two digits belong to a marker, so "%123" yields "%12". A marker with L counts as
    // different from the same number without it.
    static const QRegularExpression marker(QStringLiteral("%L?\\d{1,2}"));
    QStringList found;
    for (const QRegularExpressionMatch& m : marker.globalMatch(text)) {
        found << m.captured();
    }
    // Sorting forgets the order but keeps repeats: "%1 of %2" and "%2: %1" both give "%1 %2",
    // while a marker used twice must appear twice in the translation.
    found.sort();
    return found;
}

// printf conversions ("%u", "%02u", and "%%" as a conversion of its own): their order is the
// order of the arguments, so it must stay.
QStringList Conversions(const QString& text) {
    // Taking "%%" as a pair keeps its second percent sign from starting a conversion: "%%u" yields
    // "%%", not "%u".
    static const QRegularExpression conversion(
        QStringLiteral("%%|%[-+ #0]*\\d*(?:\\.\\d+)?(?:hh|h|ll|l|z|j|t)?[diouxXcsfeEgG]"));
    QStringList found;
    for (const QRegularExpressionMatch& m : conversion.globalMatch(text)) {
        found << m.captured();
    }
    return found;
}

// A single '&' before a character marks the mnemonic; "&&" is a literal ampersand.
int MnemonicCount(const QString& text) {
    int count = 0;
    // The bound keeps text[i + 1] valid, so an ampersand at the very end is not counted.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            continue;
        }
        if (text[i + 1] == QLatin1Char('&')) {
            // Steps over the second half of the pair, which would otherwise be read as a mnemonic:
            // "&&File" counts 0, "&&&File" counts 1.
            ++i;
        } else if (!text[i + 1].isSpace()) {
            ++count;
        }
    }
    return count;
}

// Returns the run itself, not its length, so a tab in place of a space shows up as a difference.
// Text that is all white space comes back whole.
QString LeadingSpace(const QString& text) {
    const auto end = std::find_if(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
    return QString(text.begin(), end - text.begin());
}

QString TrailingSpace(const QString& text) {
    qsizetype start = text.size();
    while (start > 0 && text[start - 1].isSpace()) {
        --start;
    }
    return text.mid(start);
}

}  // namespace

std::vector<CatalogueMessage> ReadCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The non-empty type is what makes TranslationSlips report the file; the path stands in
        // for the source text.
        return {{QString(), path, QString(), QStringLiteral("unreadable")}};
    }
    std::vector<CatalogueMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    CatalogueMessage message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starts from empty fields, so nothing of the previous message carries over.
            message = CatalogueMessage{context, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // The attributes belong to the start element, so they are read before
            // readElementText() moves the reader on.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            messages.push_back(message);
        }
    }
    // atEnd() is also true after a parse error, so the loop's end alone does not mean the whole
    // file was read.
    if (xml.hasError()) {
        messages.push_back({QString(), path, xml.errorString(), QStringLiteral("malformed")});
    }
    return messages;
}

QStringList TranslationSlips(const CatalogueMessage& message) {
    QStringList slips;
    if (!message.type.isEmpty()) {
        slips << QStringLiteral("marked %1").arg(message.type);
    }
    if (message.translation.isEmpty()) {
        // Against an empty translation the comparisons below would only repeat this slip.
        slips << QStringLiteral("not translated");
        return slips;
    }
    const QString& from = message.source;
    const QString& to = message.translation;
    if (ArgumentMarkers(from) != ArgumentMarkers(to)) {
        // Both lists go into one arg() call: they contain markers such as %1 themselves, which a
        // chained second arg() would replace.
        slips << QStringLiteral("placeholders %1 became %2")
                     .arg(ArgumentMarkers(from).join(QLatin1Char(' ')),
                          ArgumentMarkers(to).join(QLatin1Char(' ')));
    }
    if (Conversions(from) != Conversions(to)) {
        slips << QStringLiteral("conversions %1 became %2")
                     .arg(Conversions(from).join(QLatin1Char(' ')),
                          Conversions(to).join(QLatin1Char(' ')));
    }
    // The last test catches a source without a mnemonic and a translation with two, where both
    // sides of the first comparison are false.
    if ((MnemonicCount(from) > 0) != (MnemonicCount(to) == 1) || MnemonicCount(to) > 1) {
        slips << QStringLiteral("mnemonic: %1 in the source, %2 in the translation")
                     .arg(MnemonicCount(from))
                     .arg(MnemonicCount(to));
    }
    if (LeadingSpace(from) != LeadingSpace(to) || TrailingSpace(from) != TrailingSpace(to)) {
        slips << QStringLiteral("leading or trailing space differs");
    }
    return slips;
}

}  // namespace zell::i18n::test
