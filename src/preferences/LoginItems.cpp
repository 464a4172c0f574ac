#include "preferences/LoginItems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/PreferencesFolder.h"
#include "preferences/AutostartEntry.h"

namespace LoginItems {

namespace {

QString& pathOverride() {
    static QString path;
    return path;
}

QStringList currentDesktops() {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The system-wide autostart folders, most important first; an entry in the user's folder
// replaces one of the same file name in these.
QStringList systemFolders() {
    QStringList dirs =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (dirs.isEmpty()) dirs << QStringLiteral("/etc/xdg");
    QStringList out;
    for (const QString& d : dirs)
        if (QDir::isAbsolutePath(d)) out << QDir::cleanPath(d) + QStringLiteral("/autostart");
    return out;
}

QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// Whether an entry's program is the running one: the same path (without regard to case, as
// entries are matched), the same file, or a bare name that PATH resolves to it.
bool startsThisProgram(const QString& program) {
    const QString app = applicationPath();
    if (program.isEmpty() || app.isEmpty()) return false;
    if (program.compare(app, Qt::CaseInsensitive) == 0) return true;
    const QString resolved =
        program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    const QString a = canonical(app);
    return !resolved.isEmpty() && !a.isEmpty() && canonical(resolved) == a;
}

struct Found {
    QString file;      // where the entry in effect lives
    QString userFile;  // the user's file of that name (may not exist yet)
    bool inUserFolder = false;
    bool starts = false;  // the session starts it
    bool ours = false;    // it names this program
};

// Every entry in effect, by file name: the user's file where there is one, else the first
// system folder's.
QList<Found> entriesInEffect() {
    QList<Found> out;
    const QString user = autostartFolder();
    QStringList seen;
    QStringList folders;
    if (!user.isEmpty()) folders << user;
    folders << systemFolders();
    const QStringList desktops = currentDesktops();
    for (const QString& folder : folders) {
        const QDir dir(folder);
        if (!dir.exists()) continue;
        for (const QFileInfo& info :
             dir.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
            if (seen.contains(info.fileName())) continue;
            seen << info.fileName();
            const AutostartEntry entry = AutostartEntry::read(info.filePath());
            Found f;
            f.file = info.filePath();
            f.userFile = user.isEmpty() ? QString() : user + QLatin1Char('/') + info.fileName();
            f.inUserFolder = folder == user;
            f.starts = entry.startsAtLogin(desktops);
            QString program = entry.program();
            // A bare "Hidden=true" file masks the system entry of its name: the program is that
            // entry's.
            if (!entry.has(QStringLiteral("Exec")) && folder == user) {
                for (const QString& system : systemFolders()) {
                    const QString other = system + QLatin1Char('/') + info.fileName();
                    if (!QFileInfo::exists(other)) continue;
                    program = AutostartEntry::read(other).program();
                    break;
                }
            }
            f.ours = startsThisProgram(program);
            out << f;
        }
    }
    return out;
}

bool existsInSystemFolder(const QString& fileName) {
    for (const QString& folder : systemFolders())
        if (QFileInfo::exists(folder + QLatin1Char('/') + fileName)) return true;
    return false;
}

// A file name of ours that no entry, the user's or the system's, uses.
QString freeEntryName(const QString& folder) {
    const auto taken = [&folder](const QString& name) {
        return QFileInfo::exists(folder + QLatin1Char('/') + name) || existsInSystemFolder(name);
    };
    QString name = QStringLiteral("vorlix.desktop");
    for (int n = 2; taken(name); ++n) name = QStringLiteral("vorlix-%1.desktop").arg(n);
    return folder + QLatin1Char('/') + name;
}

bool writeWhole(const QString& file, const QString& text) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder)) return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

// Keeps a system-wide entry of that name from starting: the user's entry says it is hidden.
bool writeMask(const QString& file) {
    return writeWhole(file, QStringLiteral("[Desktop Entry]\nType=Application\nName=Vorlix\n"
                                           "Hidden=true\n"));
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

QString execFor(const QString& program) {
    return AutostartEntry::execFor(program);
}

QString execProgram() {
    const QString app = applicationPath();
    const QString name = QFileInfo(app).fileName();
    const QString onPath = name.isEmpty() ? QString() : QStandardPaths::findExecutable(name);
    const QString a = canonical(app);
    if (!onPath.isEmpty() && !a.isEmpty() && canonical(onPath) == a) return name;
    return app;
}

bool isLoginItem() {
    for (const Found& f : entriesInEffect())
        if (f.starts && f.ours) return true;
    return false;
}

bool add() {
    const QString app = applicationPath();
    const QString folder = autostartFolder();
    if (app.isEmpty() || folder.isEmpty()) return false;
    QString target;
    for (const Found& f : entriesInEffect()) {
        if (!f.ours) continue;
        if (f.starts) return true;
        // Our entry switched off (or a system one masked): switched on again in its place.
        if (target.isEmpty()) target = f.userFile;
    }
    if (target.isEmpty()) target = freeEntryName(folder);
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Vorlix\n"
                             "Exec=%1\n"
                             "X-GNOME-Autostart-enabled=true\n")
                             .arg(AutostartEntry::escapeString(execFor(execProgram())));
    return writeWhole(target, text);
}

bool remove() {
    bool ok = true;
    for (const Found& f : entriesInEffect()) {
        if (!f.starts || !f.ours) continue;
        const QString name = QFileInfo(f.file).fileName();
        // Deleting the user's file would bring a system entry of that name back into effect.
        if (!f.inUserFolder || existsInSystemFolder(name)) {
            if (f.userFile.isEmpty() || !writeMask(f.userFile)) ok = false;
        } else if (!QFile::remove(f.file)) {
            ok = false;
        }
    }
    return ok;
}

}  // namespace LoginItems
