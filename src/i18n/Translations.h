// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

namespace zell::i18n {

// The catalogues that make the running program speak the user's language, installed into the
// application for as long as this object lives.
//
// The tool's own catalogue is compiled into the program (":/i18n/<catalogue>_<language>.qm"),
// so no file another user could plant on a search path is ever read. Qt's own catalogue, for
// the standard buttons and dialogs, comes from Qt's installed translations folder.
class Translations {
public:
    // Installs the catalogues of the first of `languages` (see PreferredLanguages) for which the
    // program has one; PSEUDO_LANGUAGE installs the pseudo-locale. Needs a QCoreApplication. With
    // none, nothing is installed and the program speaks English.
    Translations(const std::vector<std::string>& languages, const QString& catalogue);
    ~Translations();

    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language whose catalogue is installed ("de"), or empty for English.
    const QString& Language() const { return language_; }

    // Installs one more translator, for this object's lifetime; it takes precedence over
    // those installed before it.
    void Install(std::unique_ptr<QTranslator> translator);

private:
    QString language_;
    std::vector<std::unique_ptr<QTranslator>> installed_;
};

}  // namespace zell::i18n
