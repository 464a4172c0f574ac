#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The main group of one desktop-entry file, read as the desktop-entry rules say: comments and
// other groups skipped, spaces around "=" ignored, localised variants of a key not taken for
// the key, string escapes undone. Answers what an autostart folder needs of it.
class AutostartEntry {
  public:
    // Reads a file; a missing or unreadable file gives an entry with no keys.
    static AutostartEntry read(const QString& file);
    static AutostartEntry parse(const QByteArray& text);

    bool has(const QString& key) const { return raw_.contains(key); }
    // A string value with its escapes (\s \n \t \r \\) undone.
    QString string(const QString& key) const;
    // A boolean value: "true" or "1", "false" or "0"; anything else gives the fallback.
    bool boolean(const QString& key, bool fallback) const;
    // A list value: items split at unescaped ";".
    QStringList list(const QString& key) const;

    // Whether the session starts this entry at login on the given desktops (the parts of
    // XDG_CURRENT_DESKTOP): not hidden, not switched off, shown on one of them, its TryExec
    // program present.
    bool startsAtLogin(const QStringList& desktops) const;
    // The program the Exec value starts: its first argument, quoting undone, "%%" read as "%".
    QString program() const;

    // The first argument of an Exec value (escapes at the string level already undone).
    static QString programOfExec(const QString& exec);
    // An Exec value that starts exactly that program and passes no argument: bare when no
    // character needs quoting, quoted whole otherwise; "%" doubled either way.
    static QString execFor(const QString& program);
    // A string value as the file writes it.
    static QString escapeString(const QString& value);

  private:
    QHash<QString, QString> raw_;
};
