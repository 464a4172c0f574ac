#pragma once

#include <QHash>
#include <QString>

namespace platform {

// Localised-string lookup: the word table of the user's interface language, shipped as
// Resources/languages/<code>.plist (a dictionary of strings). A key the table lacks gives
// the caller's English default.
class Localization {
  public:
    static QString lookup(const QString& key, const QString& englishDefault);

    // The language code in use ("en", "fr", "pt_BR", ...).
    static QString language();
    // Chooses the table by language code; an empty code goes back to the system locale.
    static void setLanguage(const QString& code);
    // Installs a table directly (tests).
    static void setTable(const QHash<QString, QString>& table);

    // The table file for a locale name such as "pt_BR" or "nb_NO": the most specific one
    // that exists, or "" for none.
    static QString tableFileFor(const QString& localeName);
    static QHash<QString, QString> loadTable(const QString& file);
};

}  // namespace platform
