// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zell::i18n::test {

// One message of a translation source (.ts) file.
struct CatalogueMessage {
    QString context;
    QString source;
    QString translation;
    QString type;  // the translation's type attribute: "", "unfinished", "obsolete", "vanished"
};

// Every message of the .ts file at `path`; an unreadable or malformed file gives a message
// whose type says why, so that it fails the check below.
std::vector<CatalogueMessage> ReadCatalogue(const QString& path);

// What a translator got wrong in one message, in words; empty when nothing. A translation must
// be finished and current, keep the source's placeholders (%1 in any order, printf conversions
// in order), keep a keyboard mnemonic exactly when the source has one, and keep the source's
// leading and trailing white space.
QStringList TranslationSlips(const CatalogueMessage& message);

}  // namespace zell::i18n::test
