/*
 * Reads a desktop entry into raw key values and answers from them whether it starts at login and
 * which program it runs. Values stay escaped in raw_ until string or list asks for them, since a
 * list must be split before its escapes are undone. An Exec value has two layers: key-file escapes
 * outside and command quoting inside. Reading undoes them in that order through string and
 * programOfExec; writing needs execFor first and escapeString second.
 */
#include "preferences/AutostartEntry.h"

#include <QFile>
#include <QStandardPaths>

#include "platform/WholeFile.h"

namespace {

// An autostart entry is a few lines; anything bigger is not one worth reading whole.
constexpr qint64 kMaxBytes = 64 * 1024;

// Works in one pass from the left, so a doubled backslash followed by n gives a backslash and an
// n, not a line break. A lone backslash at the end is kept.
QString unescapeString(const QString& raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            out += c;
            continue;
        }
        switch (raw.at(++i).unicode()) {
            case 's':
                out += QLatin1Char(' ');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case '\\':
                out += QLatin1Char('\\');
                break;
            default:  // an unknown escape is kept as written, as the key-file readers do
                out += QLatin1Char('\\');
                out += raw.at(i);
                break;
        }
    }
    return out;
}

bool isReserved(QChar c) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

}  // namespace

AutostartEntry AutostartEntry::read(const QString& file) {
    // Only a regular file: a FIFO in the folder must not hold the read for ever.
    QByteArray bytes;
    // A failed read gives an entry without keys, the same as an empty file.
    if (platform::WholeFile::read(file, kMaxBytes, &bytes) != platform::WholeFile::ReadResult::Read)
        return {};
    return parse(bytes.left(kMaxBytes));
}

AutostartEntry AutostartEntry::parse(const QByteArray& text) {
    AutostartEntry entry;
    bool inMain = false;
    for (const QByteArray& bytes : text.split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header switches collecting off, so keys of an action group cannot
            // replace those of the main one.
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain) continue;
        // Only the first equals sign divides: "Exec=env A=1 prog" gives the key Exec and the value
        // "env A=1 prog". A line that starts with the sign has no key and is skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        // "Name[de]" is a translation, never the key itself.
        if (key.contains(QLatin1Char('['))) continue;
        entry.raw_.insert(key, line.mid(eq + 1).trimmed());
    }
    return entry;
}

QString AutostartEntry::string(const QString& key) const {
    return unescapeString(raw_.value(key));
}

// Anything but the four spellings, a missing key included, gives the fallback.
bool AutostartEntry::boolean(const QString& key, bool fallback) const {
    const QString v = raw_.value(key);
    if (v == QLatin1String("true") || v == QLatin1String("1")) return true;
    if (v == QLatin1String("false") || v == QLatin1String("0")) return false;
    return fallback;
}

QStringList AutostartEntry::list(const QString& key) const {
    QStringList out;
    QString item;
    const QString raw = raw_.value(key);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        // An escaped semicolon belongs to the item: "a\;b;c;" gives "a;b" and "c". It is settled
        // here because unescapeString does not know this escape and would leave its backslash in.
        if (c == QLatin1Char('\\') && i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char(';')) {
            item += QLatin1Char(';');
            ++i;
        } else if (c == QLatin1Char(';')) {
            out << unescapeString(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // The closing semicolon is optional, and one that is there adds no empty item.
    if (!item.isEmpty()) out << unescapeString(item);
    return out;
}

// A chain of refusals: an entry starts unless some key speaks against it. The desktops are the
// names of the running session, and one match without regard to case is enough.
bool AutostartEntry::startsAtLogin(const QStringList& desktops) const {
    if (boolean(QStringLiteral("Hidden"), false)) return false;
    // Switched off in the session's startup settings, the entry itself kept.
    if (!boolean(QStringLiteral("X-GNOME-Autostart-enabled"), true)) return false;
    const auto shownOn = [&desktops](const QStringList& names) {
        for (const QString& d : desktops)
            if (names.contains(d, Qt::CaseInsensitive)) return true;
        return false;
    };
    // The key's presence is asked first, because a missing OnlyShowIn allows all desktops while
    // one that names none of ours refuses.
    if (has(QStringLiteral("OnlyShowIn")) && !shownOn(list(QStringLiteral("OnlyShowIn"))))
        return false;
    if (shownOn(list(QStringLiteral("NotShowIn")))) return false;
    const QString tryExec = string(QStringLiteral("TryExec"));
    if (!tryExec.isEmpty()) {
        // A full path only has to exist; other names must be found as an executable on the search
        // path.
        const bool found = tryExec.startsWith(QLatin1Char('/'))
                               ? QFile::exists(tryExec)
                               : !QStandardPaths::findExecutable(tryExec).isEmpty();
        if (!found) return false;
    }
    return true;
}

QString AutostartEntry::program() const {
    return programOfExec(string(QStringLiteral("Exec")));
}

// Takes the first word of a command and drops its arguments: "/opt/my app/run" in quotes followed
// by --x gives /opt/my app/run. An empty command gives an empty string, and a quote left open runs
// to the end.
QString AutostartEntry::programOfExec(const QString& exec) {
    QString out;
    qsizetype i = 0;
    while (i < exec.size() && exec.at(i).isSpace()) ++i;
    if (i < exec.size() && exec.at(i) == QLatin1Char('"')) {
        for (++i; i < exec.size(); ++i) {
            const QChar c = exec.at(i);
            if (c == QLatin1Char('"')) break;
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                out += exec.at(++i);
                continue;
            }
            out += c;
        }
    } else {
        for (; i < exec.size() && !exec.at(i).isSpace(); ++i) out += exec.at(i);
    }
    // Comes after the word is cut out, turning the doubled percent sign back into the plain one
    // that execFor doubled.
    return out.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The inverse of programOfExec for one program path: /opt/a $b becomes "/opt/a \$b", quotes
// included. Backslashes are added only inside quotes, as the unquoted branch of the reader would
// keep them as text.
QString AutostartEntry::execFor(const QString& program) {
    bool quote = false;
    for (const QChar c : program) quote = quote || isReserved(c);
    QString out;
    for (const QChar c : program) {
        if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                      c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
        // Doubled with or without quotes, since a single percent sign starts a field code in Exec.
        if (c == QLatin1Char('%')) out += QLatin1Char('%');
    }
    return quote ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// Adds the outer layer that unescapeString removes. Without it a pair of backslashes from execFor
// would be read back as one, and a line break would end the value early.
QString AutostartEntry::escapeString(const QString& value) {
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
            case '\\':
                out += QLatin1String("\\\\");
                break;
            case '\n':
                out += QLatin1String("\\n");
                break;
            case '\t':
                out += QLatin1String("\\t");
                break;
            case '\r':
                out += QLatin1String("\\r");
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}
