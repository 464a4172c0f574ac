#include "preferences/LoginItems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/PreferencesFolder.h"

namespace LoginItems {

namespace {

QString& pathOverride() {
    static QString path;
    return path;
}

// Undoes the escapes of a desktop-entry string value.
QString unescapeValue(const QString& raw) {
    QString out;
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= raw.size()) {
            out += c;
            continue;
        }
        const QChar n = raw.at(++i);
        switch (n.unicode()) {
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
            default:
                out += n;
                break;
        }
    }
    return out;
}

struct Entry {
    QString exec;
    bool hidden = false;
};

// The Exec and Hidden keys of the "[Desktop Entry]" group; nothing else matters here.
Entry readEntry(const QString& file) {
    Entry entry;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return entry;
    bool inMain = false;
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain || line.startsWith(QLatin1Char('#'))) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Exec"))
            entry.exec = unescapeValue(value);
        else if (key == QLatin1String("Hidden"))
            entry.hidden = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return entry;
}

// The entries that start this program, by file path.
QStringList matchingEntries() {
    QStringList out;
    const QString app = applicationPath();
    if (app.isEmpty()) return out;
    QDir dir(autostartFolder());
    if (dir.path().isEmpty() || !dir.exists()) return out;
    for (const QFileInfo& info :
         dir.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
        const Entry e = readEntry(info.filePath());
        // A hidden entry is one the desktop treats as removed.
        if (e.hidden) continue;
        if (programOfExec(e.exec).compare(app, Qt::CaseInsensitive) == 0) out << info.filePath();
    }
    return out;
}

// A file name of ours that no other program's entry uses.
QString freeEntryName(const QDir& dir) {
    QString name = QStringLiteral("vorlix.desktop");
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = QStringLiteral("vorlix-%1.desktop").arg(n);
    return dir.filePath(name);
}

}  // namespace

QString applicationPath() {
    if (!pathOverride().isEmpty()) return pathOverride();
    return QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
}

void setApplicationPath(const QString& path) {
    pathOverride() = path;
}

QString autostartFolder() {
    const QString base = platform::PreferencesFolder::path();
    return base.isEmpty() ? QString() : base + QStringLiteral("/autostart");
}

QString programOfExec(const QString& exec) {
    QString out;
    int i = 0;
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
    return out.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString execFor(const QString& program) {
    QString quoted;
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool isLoginItem() {
    return !matchingEntries().isEmpty();
}

bool add() {
    if (!matchingEntries().isEmpty()) return true;
    const QString app = applicationPath();
    const QString folder = autostartFolder();
    if (app.isEmpty() || folder.isEmpty()) return false;
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder)) return false;
    // The string level of the file escapes backslashes once more.
    QString exec = execFor(app);
    exec.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    QString text = QStringLiteral(
                       "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Vorlix\n"
                       "Exec=%1\n"
                       "X-GNOME-Autostart-enabled=true\n")
                       .arg(exec);
    QSaveFile out(freeEntryName(dir));
    if (!out.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool remove() {
    bool ok = true;
    for (const QString& file : matchingEntries()) {
        if (!QFile::remove(file)) ok = false;
    }
    return ok;
}

}  // namespace LoginItems
