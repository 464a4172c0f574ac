/*
 * Installs the built program into scratch folders and checks it from there: the files, the
 * resources it finds, the texts that describe it, and how it ends on wrong options or without a
 * display. StagedInstall runs one cmake install for its suite and DebianPackage one cpack run;
 * both take their tool from the CMake cache in the build folder. Tests of a suite share that
 * result, so a test that has to damage the tree works on a copy. Most outside programs go through
 * run(), which waits for the end and returns exit state and output together.
 */
#include <gtest/gtest.h>
#include <xcb/xcb.h>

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
#include <memory>
#include <ostream>

#include "VorlixConfig.h"
#include "app/BundleFiles.h"
#include "e2e/XServer.h"
#include "platform/Resources.h"
#include "platform/X11.h"

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// These tests install the build into a scratch folder, as `make install DESTDIR=...` and
// `make deb` do, and look at the tree and run the program from it as a user's system would.

namespace {

// Stem of the desktop entry, metainfo and icon file names. The same text is also spelled out in
// kFiles and in the expected Icon line, so a change has to reach those too.
constexpr char kId[] = "com.quelmont.vorlix";

// The exact output expected for --version, including the line end.
QString versionLine() {
    return QStringLiteral("Vorlix " VORLIX_VERSION "\n");
}

// The build folder: where the program under test was built.
QString buildDir() {
    // The variable names the program, and its folder is what counts: /b/vorlix gives /b. Unset or
    // empty, the folder of the test program is used, which then has to be the build folder.
    const QString binary = qEnvironmentVariable("VORLIX_BINARY");
    return binary.isEmpty() ? QCoreApplication::applicationDirPath()
                            : QFileInfo(binary).absolutePath();
}

// The build tree's Resources folder, which the build-tree programs read.
QString buildResourcesDir() {
    return QDir(buildDir()).filePath(QStringLiteral("Resources"));
}

// A value of the build's CMake cache, such as the cmake and cpack it was made with.
QString cacheValue(const QString& key) {
    // A cache line has the form KEY:TYPE=VALUE. An unreadable file, an absent key or a line
    // without "=" gives an empty text, which StagedInstall answers with plain "cmake" and
    // DebianPackage by skipping.
    QFile f(QDir(buildDir()).filePath(QStringLiteral("CMakeCache.txt")));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // The colon belongs to the prefix so that a key does not match a longer one that starts with
    // the same letters.
    const QString prefix = key + QLatin1Char(':');
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(prefix)) continue;
        // Only the first "=" separates, so a value may contain more of them. "KEY:PATH=/a=b" gives
        // "/a=b".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        return eq < 0 ? QString() : line.mid(eq + 1).trimmed();
    }
    return QString();
}

// The defaults describe a failed run, so a program that never started cannot be taken for one that
// ended well.
struct Result {
    bool started = false;
    int code = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out, err;
};

// Runs a program to its end and collects what it wrote. If it has not started within ten seconds,
// the defaults come back with started still false; callers that care about this check it first.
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
        // A program over its time is killed, which shows up as CrashExit. Tests that expect
        // NormalExit thus also catch a program that went on running.
        p.kill();
        // The second wait lets the killed process end before its exit state and remaining output
        // are read.
        p.waitForFinished();
    }
    r.code = p.exitCode();
    r.status = p.exitStatus();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// An unreadable file reads as empty, so a search for an expected text in it fails at that check.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Files every install has, relative to the prefix.
const char* const kFiles[] = {
    "bin/vorlix",
    "share/applications/com.quelmont.vorlix.desktop",
    "share/metainfo/com.quelmont.vorlix.metainfo.xml",
    "share/man/man1/vorlix.1.gz",
    "share/doc/vorlix/copyright",
    "share/doc/vorlix/changelog.gz",
    "share/vorlix/Vorlix.icns",
    "share/vorlix/languages/en.plist",
};
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The size fills both places of %1: 48 gives
// share/icons/hicolor/48x48/apps/com.quelmont.vorlix.png.
QString iconPath(int size) {
    return QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kId);
}

// Every file of the build's Resources folder, relative to it.
QStringList buildResources() {
    QStringList files;
    const QDir root(buildResourcesDir());
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << root.relativeFilePath(it.next());
    // The iterator promises no order, and sorting makes the list the same on each run.
    files.sort();
    return files;
}

// An install of the build into a scratch DESTDIR with the prefix /usr.
class StagedInstall : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite. The outcome is only recorded here, and SetUp
    // asserts it, so a failed install is reported by each test together with the log.
    static void SetUpTestSuite() {
        dest_ = new QTemporaryDir;
        QString cmake = cacheValue(QStringLiteral("CMAKE_COMMAND"));
        if (cmake.isEmpty()) cmake = QStringLiteral("cmake");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // DESTDIR goes in front of the prefix: /usr/bin/vorlix ends up as usr/bin/vorlix in the
        // scratch folder, and the system's own /usr is not touched.
        env.insert(QStringLiteral("DESTDIR"), dest_->path());
        const Result r = run(cmake,
                             {QStringLiteral("--install"), buildDir(), QStringLiteral("--prefix"),
                              QStringLiteral("/usr")},
                             env);
        installed_ = r.started && r.code == 0;
        if (!installed_) installLog_ = new QString(r.out + r.err);
    }
    static void TearDownTestSuite() {
        // Deleting the temporary folder object removes the installed tree. The pointers go back to
        // null so that a repeated run of the suite starts afresh.
        delete dest_;
        dest_ = nullptr;
        delete installLog_;
        installLog_ = nullptr;
    }
    // A fatal failure here keeps the test body from running on a tree that is not there.
    void SetUp() override {
        ASSERT_TRUE(installed_) << "cmake --install failed: "
                                << qPrintable(installLog_ ? *installLog_ : QString());
    }

    static QString root() { return dest_->path(); }
    static QString prefix() { return root() + QStringLiteral("/usr"); }
    static QString file(const QString& relative) { return prefix() + QLatin1Char('/') + relative; }
    static QString program() { return file(QStringLiteral("bin/vorlix")); }
    // The man page's text, unpacked.
    static QString manPage() {
        // If gzip cannot run, the text is empty and the checks on the page fail.
        return run(QStringLiteral("gzip"),
                   {QStringLiteral("-dc"), file(QStringLiteral("share/man/man1/vorlix.1.gz"))})
            .out;
    }

  private:
    // Static because googletest makes a new fixture object for each test while the install has to
    // outlive them. The folder is held by pointer, so it is created with the suite and not at
    // program start.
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
    const QImage appIcon(QDir(buildResourcesDir()).filePath(QStringLiteral("Vorlix.png")));
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const QImage icon(file(iconPath(size)));
        // Fatal, since a null picture has no pixels to look at below.
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        if (size == 256) {
            // Both pictures are brought to one pixel format first, because QImage counts pictures
            // of different formats as unequal.
            EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32),
                      appIcon.convertToFormat(QImage::Format_ARGB32));
        }
    }

    // Everything the program reads from its Resources folder is there, byte for byte.
    const QStringList resources = buildResources();
    // An empty list would let the loop below pass without having compared anything.
    ASSERT_FALSE(resources.isEmpty());
    for (const QString& r : resources) {
        QFile built(QDir(buildResourcesDir()).filePath(r));
        QFile staged(file(QStringLiteral("share/vorlix/") + r));
        ASSERT_TRUE(staged.open(QIODevice::ReadOnly)) << qPrintable(r);
        ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << qPrintable(r);
        // Compared inside EXPECT_TRUE, so a difference reports the file name and not the bytes of
        // both files.
        EXPECT_TRUE(staged.readAll() == built.readAll()) << qPrintable(r);
    }
}

// From the folder of the program, folderBeside has to reach share/vorlix in an install, or
// Resources in the build folder, also from a folder one level below it. The result is a canonical
// path, so the expected paths are made canonical as well.
TEST_F(StagedInstall, InstalledProgramFindsItsResourcesBesideIt) {
    QTemporaryDir elsewhere;
    const struct {
        const char* name;
        QString programFolder;
        QString expected;
    } cases[] = {
        {"staged install", file(QStringLiteral("bin")),
         QDir(file(QStringLiteral("share/vorlix"))).canonicalPath()},
        {"build tree", buildDir(), QDir(buildResourcesDir()).canonicalPath()},
        {"a program in a folder of the build tree",
         QDir(buildDir()).filePath(QStringLiteral("tools")),
         QDir(buildResourcesDir()).canonicalPath()},
        // Only a build tree's own folder counts: a Resources folder anywhere else is not ours.
        {"a Resources folder outside a build tree", elsewhere.path(), QString()},
        {"neither", elsewhere.path() + QStringLiteral("/bin"), QString()},
    };
    // Both folders really exist, so the last two cases show a Resources folder being turned down,
    // not merely one that cannot be found.
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("Resources")));
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("bin")));
    for (const auto& c : cases)
        EXPECT_EQ(platform::Resources::folderBeside(c.programFolder), c.expected) << c.name;
}

// The bytes of a file, for looking for texts in it as strings(1) would.
QByteArray contents(const QString& path) {
    // Returns nothing for an unreadable file. Callers have to rule that out first, because a
    // search for unwanted text in an empty array would always succeed.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether a program file holds a text, as UTF-8 or as the UTF-16 of a Qt string literal.
bool holds(const QByteArray& binary, const QString& text) {
    // The UTF-16 units are taken as they lie in memory, two bytes each, so a path of 20 units is
    // searched as 40 bytes.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return binary.contains(text.toUtf8()) || binary.contains(utf16);
}

TEST_F(StagedInstall, TheInstalledProgramCarriesNoPathOfTheBuildTree) {
    const QByteArray binary = contents(program());
    ASSERT_FALSE(binary.isEmpty());
    // The two forms differ when the build folder is reached through a symbolic link, and either
    // could have ended up in the program.
    for (const QString& dir :
         {QDir(buildResourcesDir()).absolutePath(), QDir(buildResourcesDir()).canonicalPath()})
        EXPECT_FALSE(holds(binary, dir)) << qPrintable(dir);
}

TEST_F(StagedInstall, WithoutItsPicturesTheProgramSaysSoOnceAndExits) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The program copied on its own, and a whole install that lost one picture.
    const QString alone = scratch.filePath(QStringLiteral("alone/vorlix"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(alone).path()));
    ASSERT_TRUE(QFile::copy(program(), alone));
    const QString tree = scratch.filePath(QStringLiteral("tree"));
    // The target does not exist yet, so cp makes the copy of usr itself the folder "tree", with
    // bin and share directly in it. Option -a keeps the file modes, which the program needs to be
    // run.
    ASSERT_EQ(run(QStringLiteral("cp"), {QStringLiteral("-a"), prefix(), tree}).code, 0);
    const QString lost = QStringLiteral("icon2.pct");
    // Removed from the copy only; the shared install stays whole for the other tests.
    ASSERT_TRUE(QFile::remove(tree + QStringLiteral("/share/vorlix/") + lost));
    const struct {
        const char* name;
        QString program;
        // A text the message must contain: the folder that was looked for, or the name of the lost
        // picture.
        QString said;
    } cases[] = {
        {"copied alone", alone, QStringLiteral("share/vorlix")},
        {"a picture missing", tree + QStringLiteral("/bin/vorlix"), lost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display is needed to find out; the run must end before it would be.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
        // A program that carried on in spite of the missing pictures would be killed after 15
        // seconds and fail the check for NormalExit.
        const Result r = run(c.program, {}, env, 15000);
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.status, QProcess::NormalExit);
        EXPECT_EQ(r.code, 1) << qPrintable(r.err);
        // One line end in the whole output means that the message came once and nothing else was
        // written.
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("vorlix: ")) && r.err.count('\n') == 1)
            << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(c.said)) << qPrintable(r.err);
    }
}

TEST_F(StagedInstall, EveryPictureTheProgramNeedsIsInstalled) {
    // The list of needed pictures comes from BundleFiles, so a picture added there but not
    // installed makes this test fail.
    platform::Resources::setFolder(file(QStringLiteral("share/vorlix")));
    EXPECT_EQ(platform::Resources::problem(BundleFiles::pictures()), QString());
    platform::Resources::setFolder(QString());
}

// The class part of a window's WM_CLASS (instance, then class, each ending in a zero byte).
QString windowClass(xcb_connection_t* c, xcb_window_t w) {
    // An xcb reply is allocated with malloc and belongs to the caller, hence the pointer that
    // releases it with std::free.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr),
        &std::free);
    // There is no reply when the request failed, for example because the window has gone in the
    // meantime.
    if (!reply) return QString();
    // The length is passed along because the property contains zero bytes, at which a plain C
    // string would stop.
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    // Two texts that each end in a zero byte split into three parts, the last one empty; the class
    // is the second. A window without the property yields one empty part and so no class.
    const QList<QByteArray> parts = value.split('\0');
    return parts.size() >= 2 ? QString::fromUtf8(parts[1]) : QString();
}

TEST_F(StagedInstall, TheDesktopEntryNamesTheClassOfTheProgramsWindows) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    const QString desktop =
        readText(file(QStringLiteral("share/applications/%1.desktop").arg(kId)));
    // With the multiline option ^ and $ match at each line, so the entry is found anywhere in the
    // file.
    const QRegularExpression entry(QStringLiteral("^StartupWMClass=(.*)$"),
                                   QRegularExpression::MultilineOption);
    const QString wanted = entry.match(desktop).captured(1);
    ASSERT_FALSE(wanted.isEmpty()) << "no StartupWMClass in the desktop entry";

    QProcess xvfb;
    // A negative number means that no server came up.
    const int display = e2e::startXvfb(xvfb, 800, 600);
    ASSERT_GE(display, 0) << "could not start Xvfb";
    const QString name = QStringLiteral(":%1").arg(display);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited platform setting could keep the program off the X server started here.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("DISPLAY"), name);
    // The scratch folders keep the run apart from the settings of the user who runs the tests.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess vorlix;
    vorlix.setProcessEnvironment(env);
    vorlix.start(program(), {});
    ASSERT_TRUE(vorlix.waitForStarted(5000));

    // A second connection to the same server, through which the test sees the program's windows
    // from outside.
    xcb_connection_t* c = xcb_connect(name.toLatin1().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    // The strip, the one window that is there from the start.
    QString found;
    // The window appears some time after the start, so the tree is asked for repeatedly, for up to
    // ten seconds.
    e2e::waitUntil(
        [&] {
            std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, platform::X11::rootWindow(c)), nullptr),
                &std::free);
            if (!tree) return false;
            // Children of the root window are the top-level ones. Those without a class are passed
            // over, and the first class found ends the search.
            const xcb_window_t* kids = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()) && found.isEmpty(); ++i)
                found = windowClass(c, kids[i]);
            // Waiting also ends when the program has stopped, as no window can come any more.
            return !found.isEmpty() || vorlix.state() == QProcess::NotRunning;
        },
        10000);
    xcb_disconnect(c);
    const QByteArray err = vorlix.readAllStandardError();
    // The program is stopped before the server whose display it uses.
    e2e::stopProcess(vorlix);
    e2e::stopProcess(xvfb);
    EXPECT_EQ(found, wanted) << "stderr: " << err.constData();
}

TEST_F(StagedInstall, DesktopEntryMetainfoAndManPageDescribeTheProgram) {
    const QString desktop =
        readText(file(QStringLiteral("share/applications/%1.desktop").arg(kId)));
    // The text is split so that whole lines are compared; "Exec=vorlix" followed by an argument
    // would not count.
    for (const char* line :
         {"Type=Application", "Exec=vorlix", "Icon=com.quelmont.vorlix", "Terminal=false"})
        EXPECT_TRUE(desktop.split(QLatin1Char('\n')).contains(QString::fromUtf8(line))) << line;
    const QRegularExpression categories(QStringLiteral("^Categories=(.*)$"),
                                        QRegularExpression::MultilineOption);
    // Split at the semicolons, so a category has to match in full and not as part of a longer one.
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
    // match() finds the first release in the file, so the newest one has to stand at the top.
    EXPECT_EQ(release.match(meta).captured(1), QStringLiteral(VORLIX_VERSION));

    const QString man = manPage();
    EXPECT_TRUE(readText(file(QStringLiteral("share/doc/vorlix/copyright")))
                    .contains(QStringLiteral("All rights reserved.")));
    // The changelog's newest entry is this version.
    const Result changelog =
        run(QStringLiteral("gzip"),
            {QStringLiteral("-dc"), file(QStringLiteral("share/doc/vorlix/changelog.gz"))});
    // A Debian changelog entry opens with the package name and the version in brackets. Looking at
    // the start of the text checks the topmost entry only.
    EXPECT_TRUE(changelog.out.startsWith(QStringLiteral("vorlix (" VORLIX_VERSION ") ")))
        << qPrintable(changelog.out.left(80));
    EXPECT_TRUE(man.startsWith(QStringLiteral(".TH VORLIX 1 ")));
    EXPECT_TRUE(man.contains(QStringLiteral("\"Vorlix " VORLIX_VERSION "\"")));
    for (const char* section : {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH OPTIONS",
                                ".SH FILES", ".SH ENVIRONMENT", ".SH EXIT STATUS"})
        EXPECT_TRUE(man.contains(QString::fromUtf8(section))) << section;
    for (const char* named : {"com.quelmont.vorlix.plist", "DISPLAY", "XDG_CONFIG_HOME"})
        EXPECT_TRUE(man.contains(QString::fromUtf8(named))) << named;
}

TEST_F(StagedInstall, ValidatorsAcceptTheDesktopEntryMetainfoAndManPage) {
    QTemporaryDir scratch;
    const QString unpackedMan = scratch.filePath(QStringLiteral("vorlix.1"));
    {
        // The inner block closes the file at its end, so the page is fully written before groff
        // reads it.
        QFile f(unpackedMan);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(manPage().toUtf8());
    }
    const struct {
        const char* tool;
        QStringList args;
        // Passed as the last argument, after the options; for the tree check it is a folder.
        QString file;
    } checks[] = {
        {"desktop-file-validate",
         {},
         file(QStringLiteral("share/applications/%1.desktop").arg(kId))},
        // The whole tree, so the metainfo is also checked against the desktop entry and icon.
        {"appstreamcli", {QStringLiteral("validate-tree"), QStringLiteral("--no-net")}, root()},
        {"groff",
         {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z")},
         unpackedMan},
    };
    int ran = 0;
    for (const auto& c : checks) {
        const QString tool = QStandardPaths::findExecutable(QString::fromUtf8(c.tool));
        // A missing tool leaves out its own check but not the others. The test counts as skipped
        // only if none of the three could run.
        if (tool.isEmpty()) {
            std::printf("%s is not installed; its check is left out\n", c.tool);
            continue;
        }
        ++ran;
        const Result r = run(tool, c.args + QStringList{c.file});
        EXPECT_EQ(r.code, 0) << c.tool << ": " << qPrintable(r.out + r.err);
        // Hints are fine; warnings and errors are not.
        const QString said = r.out + r.err;
        // The exit code alone is not enough, since groff, for one, can warn and still return 0.
        // Both output streams are therefore searched for the two words.
        EXPECT_FALSE(said.contains(QStringLiteral("error"), Qt::CaseInsensitive) ||
                     said.contains(QStringLiteral("warning"), Qt::CaseInsensitive))
            << c.tool << ": " << qPrintable(said);
    }
    if (ran == 0) GTEST_SKIP() << "no validator is installed";
}

// A display number that no X server answers on here.
QString deadDisplay() {
    // Counts up from 9917 until no socket file exists for the number; with none in the way the
    // result is ":9917".
    for (int n = 9917;; ++n)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return QStringLiteral(":%1").arg(n);
}

TEST_F(StagedInstall, CommandLineAndMissingDisplayEndCleanlyBeforeAnythingStarts) {
    // The program must touch none of its files for these runs.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString dead = deadDisplay();
    // Standard output must match exactly or contain a text, and error output must hold the listed
    // parts or be empty. "--help" followed by "-x" shows that a wrong option wins: the help text
    // must not appear and the code is 2.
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
        // Display settings of the calling session would decide the outcome, so they are removed
        // and only the case's own DISPLAY is set.
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromUtf8(v));
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            env.insert(QString::fromUtf8(v), home.path());
        // "dead" stands in the table for the unused number, which is known only at run time.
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
    // The runs share this folder as their home, so one look after the loop covers them together,
    // hidden files included.
    EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(StagedInstall, HelpOrVersionThatCannotBeWrittenIsAFailure) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    for (const char* option : {"--version", "--help"}) {
        SCOPED_TRACE(option);
        QProcess p;
        // /dev/full can be opened, but writing to it fails as on a full disk. The process is set
        // up by hand because run() has no way to redirect output.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(program(), {QString::fromUtf8(option)});
        ASSERT_TRUE(p.waitForStarted(10000));
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        // The failed write has to show in the exit code and in one line of error output, although
        // the option itself was valid.
        EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
        EXPECT_TRUE(err.startsWith(QStringLiteral("vorlix: ")) && err.count(QLatin1Char('\n')) == 1)
            << qPrintable(err);
    }
}

// The Debian package that `make deb` makes, made once into a scratch folder.
class DebianPackage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The packaging tool is taken from the cache without a fallback. The three dpkg tools are
        // looked up as well, and if one is absent the suite is marked as skipped and nothing is
        // built.
        const QString cpack = cacheValue(QStringLiteral("CMAKE_CPACK_COMMAND"));
        if (cpack.isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("dpkg")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty()) {
            skipped_ = true;
            return;
        }
        out_ = new QTemporaryDir;
        // Option -B sends the package to the scratch folder. The log is kept in any case, as SetUp
        // prints it if no package came out.
        const Result made =
            run(cpack, {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                        QDir(buildDir()).filePath(QStringLiteral("CPackConfig.cmake")),
                        QStringLiteral("-B"), out_->path()});
        log_ = new QString(made.out + made.err);
        const QStringList debs =
            QDir(out_->path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
        // Exactly one package is expected. With none or several, deb_ stays null and the tests
        // fail in SetUp.
        if (made.code == 0 && debs.size() == 1)
            deb_ = new QString(QDir(out_->path()).filePath(debs.first()));
    }
    static void TearDownTestSuite() {
        // The path and log are plain strings; removing the package itself is left to the temporary
        // folder deleted last.
        delete deb_;
        deb_ = nullptr;
        delete log_;
        log_ = nullptr;
        delete out_;
        out_ = nullptr;
    }
    void SetUp() override {
        if (skipped_)
            GTEST_SKIP() << "cpack, dpkg-deb or dpkg-shlibdeps (dpkg-dev) is not installed";
        ASSERT_TRUE(deb_) << "cpack failed: " << qPrintable(log_ ? *log_ : QString());
    }
    // May be dereferenced in a test body because SetUp has already stopped tests without a
    // package.
    static QString deb() { return *deb_; }

  private:
    static bool skipped_;
    static QTemporaryDir* out_;
    static QString* deb_;
    static QString* log_;
};

bool DebianPackage::skipped_ = false;
QTemporaryDir* DebianPackage::out_ = nullptr;
QString* DebianPackage::deb_ = nullptr;
QString* DebianPackage::log_ = nullptr;

// Hints (I:) count as well: the hardening and stripping checks are hints in some versions.
TEST_F(DebianPackage, LintianFindsNoErrorOrWarning) {
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty()) GTEST_SKIP() << "lintian is not installed";
    // Option --no-cfg leaves out the user's settings, so the outcome does not depend on them.
    // Hints are printed only with --display-info, and the run gets four minutes instead of the
    // usual one.
    const Result r =
        run(lintian, {QStringLiteral("--no-cfg"), QStringLiteral("--display-info"), deb()},
            QProcessEnvironment::systemEnvironment(), 240000);
    ASSERT_TRUE(r.started);
    QStringList problems;
    // Judged by the letter at the start of a line. Other lines are ignored, and so is the exit
    // code.
    for (const QString& line : (r.out + r.err).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("E: ")) || line.startsWith(QStringLiteral("W: ")) ||
            line.startsWith(QStringLiteral("I: ")))
            problems << line;
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(QLatin1Char('\n')));
}

TEST_F(DebianPackage, HoldsTheInstalledTreeNamesItsDependenciesAndItsProgramRuns) {
    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    const QString dpkg = QStandardPaths::findExecutable(QStringLiteral("dpkg"));
    // Qualified because the local variable has the same name as the function and hides it.
    const QString deb = DebianPackage::deb();

    const Result depends = run(dpkgDeb, {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
    ASSERT_EQ(depends.code, 0) << qPrintable(depends.err);
    // Names are searched as parts of the whole line, so "libplist" also matches a package name
    // with a version behind it.
    for (const char* package : {"curl", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libplist",
                                "libpugixml", "libxcb1", "libc6"})
        EXPECT_TRUE(depends.out.contains(QString::fromUtf8(package)))
            << package << " in " << qPrintable(depends.out);

    const Result listing = run(dpkgDeb, {QStringLiteral("-c"), deb});
    ASSERT_EQ(listing.code, 0) << qPrintable(listing.err);
    // Gathers the same files that the staged install is checked for, so package and install are
    // held to one list.
    QStringList wanted;
    for (const char* f : kFiles) wanted << QString::fromUtf8(f);
    for (int size : kIconSizes) wanted << iconPath(size);
    for (const QString& r : buildResources()) wanted << QStringLiteral("share/vorlix/") + r;
    // The blank before the path and the line end after it make sure that a whole path is matched,
    // not the beginning of a longer one.
    for (const QString& f : wanted)
        EXPECT_TRUE(listing.out.contains(QStringLiteral(" ./usr/") + f + QLatin1Char('\n')))
            << qPrintable(f);

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // dpkg -x only unpacks the files; nothing is registered or installed on the system.
    const Result unpacked = run(dpkg, {QStringLiteral("-x"), deb, root.path()});
    ASSERT_EQ(unpacked.code, 0) << qPrintable(unpacked.err);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Asking for the version must work without a display.
    env.remove(QStringLiteral("DISPLAY"));
    const Result version =
        run(root.path() + QStringLiteral("/usr/bin/vorlix"), {QStringLiteral("--version")}, env);
    EXPECT_EQ(version.code, 0) << qPrintable(version.err);
    EXPECT_EQ(version.out, versionLine());
    // The unpacked program has to find its resources in this tree too, wherever it was unpacked.
    EXPECT_EQ(platform::Resources::folderBeside(root.path() + QStringLiteral("/usr/bin")),
              QDir(root.path() + QStringLiteral("/usr/share/vorlix")).canonicalPath());

    // The packaged program names no folder of the build: it finds everything beside itself.
    const QByteArray binary = contents(root.path() + QStringLiteral("/usr/bin/vorlix"));
    // Reading must have worked, or the search below would find nothing and pass.
    ASSERT_FALSE(binary.isEmpty());
    // Searches for the build folder itself, which is wider than the search for its Resources
    // folder in the staged install.
    for (const QString& dir : {QDir(buildDir()).absolutePath(), QDir(buildDir()).canonicalPath()})
        EXPECT_FALSE(holds(binary, dir)) << qPrintable(dir);
}

}  // namespace
