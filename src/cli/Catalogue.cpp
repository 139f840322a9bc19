// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Catalogue.h"

#include <QTranslator>

#include "i18n/PseudoTranslator.h"

namespace zell::cli {

// Picks one translator from the user's languages in order of preference and looks texts up in it
// directly. The first that loads wins; with none, translator_ stays null and lookups return the
// English source.
Catalogue Catalogue::ForLanguages(const std::vector<std::string>& languages) {
    Catalogue catalogue;
    for (const std::string& language : languages) {
        if (language == i18n::PSEUDO_LANGUAGE) {
            catalogue.translator_ = std::make_shared<i18n::PseudoTranslator>();
            catalogue.language_ = language;
            break;
        }
        auto translator = std::make_shared<QTranslator>();
        // Only the program's own resources: no file another user planted is ever read.
        if (translator->load(
                QStringLiteral(":/i18n/zellctl_%1.qm").arg(QString::fromStdString(language)))) {
            catalogue.translator_ = std::move(translator);
            catalogue.language_ = language;
            break;
        }
    }
    return catalogue;
}

QString Catalogue::Translated(std::string_view source) const {
    // The copy supplies the terminating null that a string_view need not have and the lookup
    // needs.
    const std::string key(source);
    return QString::fromStdString(TranslateIn("zellctl", key.c_str()));
}

std::string Catalogue::TranslateIn(const char* context, const char* source) const {
    if (translator_ != nullptr) {
        const QString translated = translator_->translate(context, source);
        // An empty result means the catalogue lacks this text, so a partly translated language
        // falls back to English text by text.
        if (!translated.isEmpty()) {
            return translated.toStdString();
        }
    }
    return source;
}

}  // namespace zell::cli
