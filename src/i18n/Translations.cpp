// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <algorithm>

#include "i18n/PseudoTranslator.h"

namespace zell::i18n {

// Walks the wanted languages and stops at the first that has a catalogue. The tool's own file is
// loaded before anything is installed, so a language without one leaves no trace. The application
// gets plain pointers while installed_ owns the translators, and the destructor takes them out
// again.
Translations::Translations(const std::vector<std::string>& languages, const QString& catalogue) {
    for (const std::string& language : languages) {
        const QString tag = QString::fromStdString(language);
        if (language == PSEUDO_LANGUAGE) {
            language_ = tag;
            Install(std::make_unique<PseudoTranslator>());
            return;
        }
        auto own = std::make_unique<QTranslator>();
        if (!own->load(QStringLiteral(":/i18n/%1_%2.qm").arg(catalogue, tag))) {
            continue;
        }
        language_ = tag;
        // Qt's catalogue first, so that the tool's own texts win where both translate one.
        auto standard = std::make_unique<QTranslator>();
        // Qt's catalogue is optional: when it does not load, the tool's own is still installed.
        if (standard->load(QStringLiteral("qtbase_") + tag,
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            Install(std::move(standard));
        }
        Install(std::move(own));
        return;
    }
}

Translations::~Translations() {
    // The last installed first, the reverse of installing.
    std::for_each(installed_.rbegin(), installed_.rend(),
                  [](const std::unique_ptr<QTranslator>& translator) {
                      // Members are destroyed after this body, so each translator has left the
                      // application before it is deleted.
                      QCoreApplication::removeTranslator(translator.get());
                  });
}

void Translations::Install(std::unique_ptr<QTranslator> translator) {
    QCoreApplication::installTranslator(translator.get());
    installed_.push_back(std::move(translator));
}

}  // namespace zell::i18n
