// Draws every picture of the bundle's Resources folder. Usage:
//   vorlix_picture_generator <resources folder> [--contact-sheet <file.png>]
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "Pictures.h"

int main(int argc, char** argv) {
    // Drawing needs no display; the build may run without one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString folder, sheet;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--contact-sheet") && i + 1 < args.size())
            sheet = args[++i];
        else if (folder.isEmpty())
            folder = args[i];
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: %s <resources folder> [--contact-sheet <file.png>]\n",
                     argv[0]);
        return 2;
    }
    std::vector<pictures::Output> outputs;
    try {
        outputs = pictures::all();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pictures: %s\n", e.what());
        return 1;
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "pictures: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    for (const pictures::Output& o : outputs) {
        const QString path = QDir(folder).filePath(o.fileName);
        bool ok;
        if (!o.raw.isEmpty()) {
            QFile f(path);
            ok = f.open(QIODevice::WriteOnly) && f.write(o.raw) == o.raw.size();
        } else {
            ok = o.image.save(path, "PNG");  // ".pct" names hold PNG data as well
        }
        if (!ok) {
            std::fprintf(stderr, "pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!sheet.isEmpty() && !pictures::contactSheet(outputs).save(sheet, "PNG")) {
        std::fprintf(stderr, "pictures: cannot write %s\n", qPrintable(sheet));
        return 1;
    }
    return 0;
}
