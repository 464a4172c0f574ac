// Draws every picture of the bundle's Resources folder. Usage:
//   vorlix_picture_generator <resources folder> [--contact-sheet <file.png>]
//                            [--icons <icon theme folder>]
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "Pictures.h"

namespace {

// Writes each output under folder, making the subfolders its name has.
bool write(const QString& folder, const std::vector<pictures::Output>& outputs) {
    for (const pictures::Output& o : outputs) {
        const QString path = QDir(folder).filePath(o.fileName);
        if (!QDir().mkpath(QFileInfo(path).path())) {
            std::fprintf(stderr, "pictures: cannot make %s\n", qPrintable(QFileInfo(path).path()));
            return false;
        }
        bool ok;
        if (!o.raw.isEmpty()) {
            QFile f(path);
            ok = f.open(QIODevice::WriteOnly) && f.write(o.raw) == o.raw.size();
        } else {
            ok = o.image.save(path, "PNG");  // ".pct" names hold PNG data as well
        }
        if (!ok) {
            std::fprintf(stderr, "pictures: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs no display; the build may run without one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString folder, sheet, icons;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--contact-sheet") && i + 1 < args.size())
            sheet = args[++i];
        else if (args[i] == QLatin1String("--icons") && i + 1 < args.size())
            icons = args[++i];
        else if (folder.isEmpty())
            folder = args[i];
    }
    if (folder.isEmpty()) {
        std::fprintf(
            stderr,
            "usage: %s <resources folder> [--contact-sheet <file.png>] [--icons <folder>]\n",
            argv[0]);
        return 2;
    }
    std::vector<pictures::Output> outputs, themeIcons;
    try {
        outputs = pictures::all();
        if (!icons.isEmpty()) themeIcons = pictures::themeIcons();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pictures: %s\n", e.what());
        return 1;
    }
    if (!write(folder, outputs) || !write(icons, themeIcons)) return 1;
    if (!sheet.isEmpty() && !pictures::contactSheet(outputs).save(sheet, "PNG")) {
        std::fprintf(stderr, "pictures: cannot write %s\n", qPrintable(sheet));
        return 1;
    }
    return 0;
}
