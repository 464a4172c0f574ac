#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <ostream>

#include "VorlixConfig.h"
#include "platform/Resources.h"

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// These tests install the build into a scratch folder, as `make install DESTDIR=...` and
// `make deb` do, and look at the tree and run the program from it as a user's system would.

namespace {

constexpr char kId[] = "com.quelmont.vorlix";

QString versionLine() {
    return QStringLiteral("Vorlix " VORLIX_VERSION "\n");
}

// The build folder: where the program under test was built.
QString buildDir() {
    const QString binary = qEnvironmentVariable("VORLIX_BINARY");
    return binary.isEmpty() ? QCoreApplication::applicationDirPath()
                            : QFileInfo(binary).absolutePath();
}

// A value of the build's CMake cache, such as the cmake and cpack it was made with.
QString cacheValue(const QString& key) {
    QFile f(QDir(buildDir()).filePath(QStringLiteral("CMakeCache.txt")));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QString prefix = key + QLatin1Char(':');
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(prefix)) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
    }
    return QString();
}

struct Result {
    bool started = false;
    int code = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out, err;
};

Result run(const QString& program, const QStringList& args,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
           int timeoutMs = 60000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Result r;
    r.started = p.waitForStarted(10000);
    if (!r.started) return r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    r.code = p.exitCode();
    r.status = p.exitStatus();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Files every install has, relative to the prefix.
const char* const kFiles[] = {
    "bin/vorlix",
    "share/applications/com.quelmont.vorlix.desktop",
    "share/metainfo/com.quelmont.vorlix.metainfo.xml",
    "share/man/man1/vorlix.1",
    "share/vorlix/Vorlix.icns",
    "share/vorlix/languages/en.plist",
};
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString iconPath(int size) {
    return QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kId);
}

// Every file of the build's Resources folder, relative to it.
QStringList buildResources() {
    QStringList files;
    const QDir root(QStringLiteral(VORLIX_BUILD_RESOURCES_DIR));
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << root.relativeFilePath(it.next());
    files.sort();
    return files;
}

// An install of the build into a scratch DESTDIR with the prefix /usr.
class StagedInstall : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dest_ = new QTemporaryDir;
        QString cmake = cacheValue(QStringLiteral("CMAKE_COMMAND"));
        if (cmake.isEmpty()) cmake = QStringLiteral("cmake");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), dest_->path());
        const Result r = run(cmake,
                             {QStringLiteral("--install"), buildDir(), QStringLiteral("--prefix"),
                              QStringLiteral("/usr")},
                             env);
        installed_ = r.started && r.code == 0;
        if (!installed_) installLog_ = new QString(r.out + r.err);
    }
    static void TearDownTestSuite() {
        delete dest_;
        dest_ = nullptr;
        delete installLog_;
        installLog_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(installed_) << "cmake --install failed: "
                                << qPrintable(installLog_ ? *installLog_ : QString());
    }

    static QString root() { return dest_->path(); }
    static QString prefix() { return root() + QStringLiteral("/usr"); }
    static QString file(const QString& relative) { return prefix() + QLatin1Char('/') + relative; }
    static QString program() { return file(QStringLiteral("bin/vorlix")); }

  private:
    static QTemporaryDir* dest_;
    static bool installed_;
    static QString* installLog_;
};

QTemporaryDir* StagedInstall::dest_ = nullptr;
bool StagedInstall::installed_ = false;
QString* StagedInstall::installLog_ = nullptr;

TEST_F(StagedInstall, PutsEveryFileInPlace) {
    for (const char* f : kFiles) EXPECT_TRUE(QFileInfo(file(QString::fromUtf8(f))).isFile()) << f;
    EXPECT_TRUE(QFileInfo(program()).isExecutable());

    // The theme icons are the application icon at each size, with see-through corners.
    const QImage appIcon(QStringLiteral(VORLIX_BUILD_RESOURCES_DIR "/Vorlix.png"));
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const QImage icon(file(iconPath(size)));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        if (size == 256) {
            EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32),
                      appIcon.convertToFormat(QImage::Format_ARGB32));
        }
    }

    // Everything the program reads from its Resources folder is there, byte for byte.
    const QStringList resources = buildResources();
    ASSERT_FALSE(resources.isEmpty());
    for (const QString& r : resources) {
        QFile built(QStringLiteral(VORLIX_BUILD_RESOURCES_DIR "/") + r);
        QFile staged(file(QStringLiteral("share/vorlix/") + r));
        ASSERT_TRUE(staged.open(QIODevice::ReadOnly)) << qPrintable(r);
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << qPrintable(r);
        EXPECT_TRUE(staged.readAll() == built.readAll()) << qPrintable(r);
    }
}

TEST_F(StagedInstall, InstalledProgramFindsItsResourcesBesideIt) {
    QTemporaryDir elsewhere;
    const struct {
        const char* name;
        QString programFolder;
        QString expected;
    } cases[] = {
        {"staged install", file(QStringLiteral("bin")),
         QDir(file(QStringLiteral("share/vorlix"))).canonicalPath()},
        {"build tree", buildDir(),
         QDir(QStringLiteral(VORLIX_BUILD_RESOURCES_DIR)).canonicalPath()},
        {"neither", elsewhere.path(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::Resources::folderBeside(c.programFolder), c.expected) << c.name;
}

TEST_F(StagedInstall, DesktopEntryMetainfoAndManPageDescribeTheProgram) {
    const QString desktop =
        readText(file(QStringLiteral("share/applications/%1.desktop").arg(kId)));
    for (const char* line :
         {"Type=Application", "Exec=vorlix", "Icon=com.quelmont.vorlix", "Terminal=false"})
        EXPECT_TRUE(desktop.split(QLatin1Char('\n')).contains(QString::fromUtf8(line))) << line;
    const QRegularExpression categories(QStringLiteral("^Categories=(.*)$"),
                                        QRegularExpression::MultilineOption);
    const QStringList cats = categories.match(desktop).captured(1).split(QLatin1Char(';'));
    EXPECT_TRUE(cats.contains(QStringLiteral("Utility")) && cats.contains(QStringLiteral("Clock")))
        << qPrintable(cats.join(QLatin1Char(';')));

    // The metainfo names the same desktop entry and program, and its newest release is this
    // version.
    const QString meta = readText(file(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kId)));
    for (const QString& tag :
         {QStringLiteral("<id>%1</id>").arg(kId),
          QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(kId),
          QStringLiteral("<binary>vorlix</binary>")})
        EXPECT_TRUE(meta.contains(tag)) << qPrintable(tag);
    const QRegularExpression release(QStringLiteral("<release version=\"([^\"]+)\""));
    EXPECT_EQ(release.match(meta).captured(1), QStringLiteral(VORLIX_VERSION));

    const QString man = readText(file(QStringLiteral("share/man/man1/vorlix.1")));
    EXPECT_TRUE(man.startsWith(QStringLiteral(".TH VORLIX 1 ")));
    EXPECT_TRUE(man.contains(QStringLiteral("\"Vorlix " VORLIX_VERSION "\"")));
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH OPTIONS",
                                ".SH FILES", ".SH ENVIRONMENT", ".SH EXIT STATUS"})
        EXPECT_TRUE(man.contains(QString::fromUtf8(section))) << section;
    for (const char* named : {"com.quelmont.vorlix.plist", "DISPLAY", "XDG_CONFIG_HOME"})
        EXPECT_TRUE(man.contains(QString::fromUtf8(named))) << named;
}

TEST_F(StagedInstall, ValidatorsAcceptTheDesktopEntryMetainfoAndManPage) {
    const struct {
        const char* tool;
        QStringList args;
        QString file;
    } checks[] = {
        {"desktop-file-validate",
         {},
         file(QStringLiteral("share/applications/%1.desktop").arg(kId))},
        // The whole tree, so the metainfo is also checked against the desktop entry and icon.
        {"appstreamcli", {QStringLiteral("validate-tree"), QStringLiteral("--no-net")}, root()},
        {"groff",
         {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z")},
         file(QStringLiteral("share/man/man1/vorlix.1"))},
    };
    int ran = 0;
    for (const auto& c : checks) {
        const QString tool = QStandardPaths::findExecutable(QString::fromUtf8(c.tool));
        if (tool.isEmpty()) {
            std::printf("%s is not installed; its check is left out\n", c.tool);
            continue;
        }
        ++ran;
        const Result r = run(tool, c.args + QStringList{c.file});
        EXPECT_EQ(r.code, 0) << c.tool << ": " << qPrintable(r.out + r.err);
        // Hints are fine; warnings and errors are not.
        const QString said = r.out + r.err;
        EXPECT_FALSE(said.contains(QStringLiteral("error"), Qt::CaseInsensitive) ||
                     said.contains(QStringLiteral("warning"), Qt::CaseInsensitive))
            << c.tool << ": " << qPrintable(said);
    }
    if (ran == 0) GTEST_SKIP() << "no validator is installed";
}

// A display number that no X server answers on here.
QString deadDisplay() {
    for (int n = 9917;; ++n)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return QStringLiteral(":%1").arg(n);
}

TEST_F(StagedInstall, CommandLineAndMissingDisplayEndCleanlyBeforeAnythingStarts) {
    // The program must touch none of its files for these runs.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dead = deadDisplay();
    const struct {
        const char* name;
        QStringList args;
        const char* display;  // nullptr: DISPLAY unset
        int code;
        QString out;  // exact, or contained when outContains
        bool outContains;
        QStringList errHas;  // each contained; empty: no error output at all
    } cases[] = {
        {"version", {QStringLiteral("--version")}, nullptr, 0, versionLine(), false, {}},
        {"help",
         {QStringLiteral("--help")},
         nullptr,
         0,
         QStringLiteral("Usage: vorlix [--help | --version]\n"),
         true,
         {}},
        {"short help", {QStringLiteral("-h")}, nullptr, 0, QStringLiteral("--version"), true, {}},
        {"unknown option",
         {QStringLiteral("--frobnicate")},
         ":0",
         2,
         QString(),
         false,
         {QStringLiteral("unknown option '--frobnicate'"), QStringLiteral("--help")}},
        {"unknown option after help",
         {QStringLiteral("--help"), QStringLiteral("-x")},
         nullptr,
         2,
         QString(),
         false,
         {QStringLiteral("unknown option '-x'")}},
        {"stray argument",
         {QStringLiteral("calendar")},
         nullptr,
         2,
         QString(),
         false,
         {QStringLiteral("unexpected argument 'calendar'")}},
        {"no DISPLAY",
         {},
         nullptr,
         1,
         QString(),
         false,
         {QStringLiteral("X11 display"), QStringLiteral("DISPLAY is not set")}},
        {"DISPLAY nobody answers",
         {},
         "dead",
         1,
         QString(),
         false,
         {QStringLiteral("X11 display"), QStringLiteral("DISPLAY=") + dead}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromUtf8(v));
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            env.insert(QString::fromUtf8(v), home.path());
        if (c.display)
            env.insert(QStringLiteral("DISPLAY"),
                       qstrcmp(c.display, "dead") == 0 ? dead : QString::fromUtf8(c.display));
        const Result r = run(program(), c.args, env, 20000);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.status, QProcess::NormalExit) << "stderr: " << qPrintable(r.err);
        EXPECT_EQ(r.code, c.code) << "stderr: " << qPrintable(r.err);
        if (c.outContains) {
            EXPECT_TRUE(r.out.contains(c.out)) << qPrintable(r.out);
        } else {
            EXPECT_EQ(r.out, c.out);
        }
        if (c.errHas.isEmpty()) {
            EXPECT_EQ(r.err, QString());
        }
        for (const QString& part : c.errHas) EXPECT_TRUE(r.err.contains(part)) << qPrintable(r.err);
        if (c.code == 1) {  // the display message is one line, prefixed with the program's name
            EXPECT_TRUE(r.err.startsWith(QStringLiteral("vorlix: ")) &&
                        r.err.count(QLatin1Char('\n')) == 1)
                << qPrintable(r.err);
        }
    }
    EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// The Debian package that `make deb` makes, unpacked into a scratch root.
TEST(DebianPackage, HoldsTheInstalledTreeNamesItsDependenciesAndItsProgramRuns) {
    const QString cpack = cacheValue(QStringLiteral("CMAKE_CPACK_COMMAND"));
    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    const QString dpkg = QStandardPaths::findExecutable(QStringLiteral("dpkg"));
    if (cpack.isEmpty() || dpkgDeb.isEmpty() || dpkg.isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty())
        GTEST_SKIP() << "cpack, dpkg-deb or dpkg-shlibdeps (dpkg-dev) is not installed";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const Result made =
        run(cpack, {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                    QDir(buildDir()).filePath(QStringLiteral("CPackConfig.cmake")),
                    QStringLiteral("-B"), out.path()});
    ASSERT_EQ(made.code, 0) << qPrintable(made.out + made.err);
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << qPrintable(made.out);
    const QString deb = QDir(out.path()).filePath(debs.first());

    const Result depends = run(dpkgDeb, {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
    ASSERT_EQ(depends.code, 0) << qPrintable(depends.err);
    for (const char* package : {"curl", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libplist",
                                "libpugixml", "libxcb1", "libc6"})
        EXPECT_TRUE(depends.out.contains(QString::fromUtf8(package)))
            << package << " in " << qPrintable(depends.out);

    const Result listing = run(dpkgDeb, {QStringLiteral("-c"), deb});
    ASSERT_EQ(listing.code, 0) << qPrintable(listing.err);
    QStringList wanted;
    for (const char* f : kFiles) wanted << QString::fromUtf8(f);
    for (int size : kIconSizes) wanted << iconPath(size);
    for (const QString& r : buildResources()) wanted << QStringLiteral("share/vorlix/") + r;
    for (const QString& f : wanted)
        EXPECT_TRUE(listing.out.contains(QStringLiteral(" ./usr/") + f + QLatin1Char('\n')))
            << qPrintable(f);

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const Result unpacked = run(dpkg, {QStringLiteral("-x"), deb, root.path()});
    ASSERT_EQ(unpacked.code, 0) << qPrintable(unpacked.err);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    const Result version =
        run(root.path() + QStringLiteral("/usr/bin/vorlix"), {QStringLiteral("--version")}, env);
    EXPECT_EQ(version.code, 0) << qPrintable(version.err);
    EXPECT_EQ(version.out, versionLine());
    EXPECT_EQ(platform::Resources::folderBeside(root.path() + QStringLiteral("/usr/bin")),
              QDir(root.path() + QStringLiteral("/usr/share/vorlix")).canonicalPath());
}

}  // namespace
