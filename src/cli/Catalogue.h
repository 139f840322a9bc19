// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTranslator;

namespace zell::cli {

// zellctl's own texts in the user's language; a default one speaks English, the language the
// texts are written in. Every text zellctl translates is marked QT_TRANSLATE_NOOP("zellctl", ...)
// where it is written, so that lupdate finds it.
//
// zellctl has no QCoreApplication to install a translator into: constructing one would also
// apply the environment's locale to the C library, and with it a decimal comma to the numbers
// zellctl reads and prints. The catalogue is asked directly instead, and travels with the
// CliEnvironment to whatever prints a text, so that tests can run one zellctl in German and the
// next in English in one process.
class Catalogue {
public:
    Catalogue() = default;

    // The catalogue of the first of `languages` (see i18n::PreferredLanguages) that is compiled
    // into the program (":/i18n/zellctl_<language>.qm"); English when there is none.
    static Catalogue ForLanguages(const std::vector<std::string>& languages);

    // The language spoken ("de"), or empty for English.
    const std::string& Language() const { return language_; }

    // `source` in the catalogue's language, its markers %1, %2, ... replaced by `args` in one
    // pass (an argument that holds "%2" stays as it is). Numbers are written without grouping
    // and with the '.' they have everywhere in zellctl.
    template <typename... Args>
    std::string Tr(std::string_view source, const Args&... args) const {
        const QString text = Translated(source);
        if constexpr (sizeof...(Args) == 0) {
            return text.toStdString();
        } else {
            return text.arg(Argument(args)...).toStdString();
        }
    }

    // `source` of the shared libraries' `context` (as "OfflineOpen") in the catalogue's
    // language, markers untouched.
    std::string TranslateIn(const char* context, const char* source) const;

private:
    QString Translated(std::string_view source) const;

    static QString Argument(std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    static QString Argument(const std::string& text) { return Argument(std::string_view(text)); }
    static QString Argument(const char* text) { return Argument(std::string_view(text)); }
    static QString Argument(std::integral auto number) { return QString::number(number); }

    std::shared_ptr<const QTranslator> translator_;
    std::string language_;
};

}  // namespace zell::cli
