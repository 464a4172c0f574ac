/*
 * Checks how the program's start at login is kept as desktop entries in an autostart folder, with
 * that folder and the system-wide one both placed in the fixture's temporary folder. The tests
 * write entries by hand or through add(), then look at both isLoginItem() and the files
 * themselves. Entries are matched by the program they start, not by file name, so the path given
 * to setApplicationPath() decides which are ours. One test goes through the preferences window,
 * whose box is filled from the folder and applied by OK.
 */
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "PrefsFixture.h"
#include "preferences/AutostartEntry.h"
#include "preferences/MiscPreferences.h"
#include "settings/Plists.h"

namespace {

// Adds to the fixture a system-wide autostart folder, a fixed desktop name and helpers to write
// and read entries.
class LoginItemsTest : public PrefsFixture {
  protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        // The machine's own system-wide entries stay out of it.
        saved = {qgetenv("XDG_CONFIG_DIRS"), qgetenv("XDG_CURRENT_DESKTOP"), qgetenv("PATH")};
        qputenv("XDG_CONFIG_DIRS", (dir.path() + QStringLiteral("/sys")).toUtf8());
        // OnlyShowIn and NotShowIn are judged by this name, so their results do not depend on the
        // desktop the tests run on.
        qputenv("XDG_CURRENT_DESKTOP", "LXQt");
    }
    // The indices follow the order of saving in SetUp. PATH is put back as well, though SetUp
    // leaves it alone, because one test replaces it.
    void TearDown() override {
        qputenv("XDG_CONFIG_DIRS", saved[0]);
        qputenv("XDG_CURRENT_DESKTOP", saved[1]);
        qputenv("PATH", saved[2]);
        PrefsFixture::TearDown();
    }
    QString systemFolder() const { return dir.path() + QStringLiteral("/sys/autostart"); }
    static void write(const QString& file, const QByteArray& body) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    }
    // An executable file of that name in a folder of its own.
    QString program(const QString& folder, const QString& name = QStringLiteral("vorlix")) {
        const QString file = dir.path() + QLatin1Char('/') + folder + QLatin1Char('/') + name;
        write(file, "#!/bin/sh\n");
        // A search through PATH passes over files without the execute bit, which writing the file
        // does not set.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return file;
    }
    QByteArrayList saved;
    QString folder() const { return dir.path() + QStringLiteral("/autostart"); }
    void writeEntry(const QString& name, const QByteArray& body) {
        QDir().mkpath(folder());
        QFile f(folder() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    }
    QByteArray readEntry(const QString& name) const {
        QFile f(folder() + QLatin1Char('/') + name);
        // A missing file reads as empty, so a check on its content fails instead of stopping the
        // test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList entries() const {
        return QDir(folder()).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
    }
};

const QByteArray kOther =
    "[Desktop Entry]\nType=Application\nName=Other\nExec=/usr/bin/other --x\n";

}  // namespace

TEST_F(LoginItemsTest, AddWritesOneEntryFoundAgainAndRemoveTakesItAway) {
    EXPECT_FALSE(LoginItems::isLoginItem());
    // With nothing to remove the wanted state is already reached, which counts as success.
    EXPECT_TRUE(LoginItems::remove());
    writeEntry("other.desktop", kOther);

    EXPECT_TRUE(LoginItems::add());
    EXPECT_TRUE(LoginItems::isLoginItem());
    EXPECT_TRUE(readEntry("vorlix.desktop").contains("Exec=/opt/Vorlix/bin/vorlix\n"));
    // Adding again writes nothing more.
    EXPECT_TRUE(LoginItems::add());
    EXPECT_EQ(entries(), (QStringList{"other.desktop", "vorlix.desktop"}));

    EXPECT_TRUE(LoginItems::remove());
    EXPECT_FALSE(LoginItems::isLoginItem());
    EXPECT_EQ(entries(), QStringList{"other.desktop"});
    // The other program's entry must come through byte for byte.
    EXPECT_EQ(readEntry("other.desktop"), kOther);
}

TEST_F(LoginItemsTest, EntriesMatchByProgramPathWithoutCaseEveryOneOfThemGoes) {
    writeEntry("a.desktop", "[Desktop Entry]\nExec=/OPT/vorlix/bin/VORLIX\n");
    // Quotes and arguments are no part of the program's path, so this entry matches as well as the
    // one before it.
    writeEntry("b.desktop", "[Desktop Entry]\nExec=\"/opt/Vorlix/bin/vorlix\" --quiet\n");
    // A hidden entry counts as removed, and another group's Exec is not the entry's.
    writeEntry("c.desktop", "[Desktop Entry]\nExec=/opt/Vorlix/bin/vorlix\nHidden=true\n");
    writeEntry("d.desktop",
               "[Desktop Entry]\nExec=/bin/true\n[Desktop Action x]\n"
               "Exec=/opt/Vorlix/bin/vorlix\n");
    EXPECT_TRUE(LoginItems::isLoginItem());
    EXPECT_TRUE(LoginItems::add());
    // Entries a and b already start the program, so add() wrote no fifth file.
    EXPECT_EQ(entries().size(), 4);
    EXPECT_TRUE(LoginItems::remove());
    EXPECT_EQ(entries(), (QStringList{"c.desktop", "d.desktop"}));
}

TEST_F(LoginItemsTest, PathsWithSpacesQuotesAndPercentSignsComeBackExactly) {
    const QString paths[] = {QStringLiteral("/home/a b/My Apps/vorlix"),
                             QStringLiteral("/tmp/we\"ird$`\\dir/100%/vorlix")};
    for (const QString& path : paths) {
        LoginItems::setApplicationPath(path);
        // The two functions undo each other: execFor() puts in quotes, escapes and doubled percent
        // signs, and programOfExec() takes them out again.
        EXPECT_EQ(AutostartEntry::programOfExec(LoginItems::execFor(path)), path);
        EXPECT_TRUE(LoginItems::add());
        EXPECT_TRUE(LoginItems::isLoginItem()) << path.toStdString();
        EXPECT_TRUE(LoginItems::remove());
        EXPECT_TRUE(entries().isEmpty());
    }
}

TEST_F(LoginItemsTest, AnotherProgramsEntryOfOurNameStaysAndOursGoesBesideIt) {
    writeEntry("vorlix.desktop", "[Desktop Entry]\nExec=/usr/local/bin/vorlix\n");
    EXPECT_TRUE(LoginItems::add());
    // The name was taken by another program, so a number is added. The new file lists first
    // because "-" sorts before ".".
    EXPECT_EQ(entries(), (QStringList{"vorlix-2.desktop", "vorlix.desktop"}));
    EXPECT_EQ(readEntry("vorlix.desktop"), "[Desktop Entry]\nExec=/usr/local/bin/vorlix\n");
}

TEST_F(LoginItemsTest, OkAppliesTheLaunchBoxAndFillingShowsTheFolder) {
    writeSettings(kAllFour + "<key>launchAtLogin</key><true/>");
    open();
    // Called to open the window; the result is not needed.
    window();
    // The stored switch is not what the box shows: the folder is.
    EXPECT_FALSE(miscPane().launchAtLoginCheckbox().value());
    miscPane().launchAtLoginCheckbox().setValue(true);
    // Ticking the box writes nothing yet. The entry appears with OK.
    EXPECT_FALSE(LoginItems::isLoginItem());
    PreferencesWindow::current()->OkButton_Action();
    EXPECT_TRUE(LoginItems::isLoginItem());

    flush();
    // Opened anew, the box has to find the entry that OK has just written.
    window();
    EXPECT_TRUE(miscPane().launchAtLoginCheckbox().value());
    miscPane().launchAtLoginCheckbox().setValue(false);
    PreferencesWindow::current()->OkButton_Action();
    EXPECT_FALSE(LoginItems::isLoginItem());
    // Read back from the settings file on disk: OK stores the switch there besides removing the
    // entry.
    EXPECT_FALSE(VorlixPrefs(Plists::OpenAsPlist(settingsFile())).miscellaneous().launchAtLogin());
}

TEST_F(LoginItemsTest, EntriesTheSessionWouldNotStartAreOffAndAddingSwitchesThemOn) {
    // The lines of each case are added to an entry that starts our program. The desktop is LXQt,
    // so OnlyShowIn=KDE;GNOME; switches the entry off and GNOME;LXQt; leaves it on. In the last
    // case neither the Exec in a comment nor the one for German may replace the plain Exec.
    const struct {
        const char* lines;
        bool on;
    } cases[] = {
        {"X-GNOME-Autostart-enabled=false\n", false},
        {"X-GNOME-Autostart-enabled=true\n", true},
        {"Hidden=true\n", false},
        {"Hidden=1\n", false},
        {"Hidden=false\n", true},
        {"OnlyShowIn=KDE;GNOME;\n", false},
        {"OnlyShowIn=GNOME;LXQt;\n", true},
        {"NotShowIn=LXQt;\n", false},
        {"TryExec=/nonexistent/vorlix\n", false},
        {"# Exec=/usr/bin/other\nExec[de]=/usr/bin/other\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // The add() of the case before has changed the file or left it behind, so each case begins
        // with an empty folder.
        QDir(folder()).removeRecursively();
        // The spaces around the equals sign are meant: an entry written by hand like this must
        // match too.
        writeEntry("mine.desktop", QByteArray("[Desktop Entry]\nType=Application\n"
                                              "Exec = /opt/Vorlix/bin/vorlix\n") +
                                       c.lines);
        EXPECT_EQ(LoginItems::isLoginItem(), c.on);
        EXPECT_TRUE(LoginItems::add());
        EXPECT_TRUE(LoginItems::isLoginItem());
        // Switched on in place: no second entry.
        EXPECT_EQ(entries(), QStringList{"mine.desktop"});
    }
}

TEST_F(LoginItemsTest, ExecIsQuotedOnlyWhenNeededAndPercentSignsAreDoubled) {
    const struct {
        const char* path;
        const char* line;
    } cases[] = {
        {"/opt/100%/vorlix", "Exec=/opt/100%%/vorlix\n"},
        {"/home/a b/vorlix", "Exec=\"/home/a b/vorlix\"\n"},
        {"/tmp/a$b\\c/vorlix", "Exec=\"/tmp/a\\\\$b\\\\\\\\c/vorlix\"\n"},
        {"/tmp/x y/50%/vorlix", "Exec=\"/tmp/x y/50%%/vorlix\"\n"},
    };
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LoginItems::setApplicationPath(QString::fromUtf8(c.path));
        ASSERT_TRUE(LoginItems::add());
        const QByteArray text = readEntry("vorlix.desktop");
        EXPECT_TRUE(text.contains(c.line)) << text.toStdString();
        EXPECT_TRUE(LoginItems::isLoginItem());
        // The outside validator is a second opinion: where it is not installed, the checks above
        // stand alone.
        if (!validator.isEmpty()) {
            QProcess check;
            check.start(validator, {folder() + QStringLiteral("/vorlix.desktop")});
            ASSERT_TRUE(check.waitForFinished());
            EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
        }
        EXPECT_TRUE(LoginItems::remove());
        EXPECT_TRUE(entries().isEmpty());
    }
}

TEST_F(LoginItemsTest, ExecNamesTheProgramBareWhenPathFindsTheRunningOne) {
    const QString installed = program(QStringLiteral("bin"));
    const QString other = program(QStringLiteral("elsewhere"));
    // Two programs of the same name exist now, and PATH leads to the first one only.
    qputenv("PATH", QFileInfo(installed).absolutePath().toUtf8());

    LoginItems::setApplicationPath(installed);
    EXPECT_EQ(LoginItems::execProgram(), QStringLiteral("vorlix"));
    ASSERT_TRUE(LoginItems::add());
    EXPECT_TRUE(readEntry("vorlix.desktop").contains("Exec=vorlix\n"));
    EXPECT_TRUE(LoginItems::isLoginItem());

    // A copy started from elsewhere is not the one PATH finds: neither named nor matched bare.
    LoginItems::setApplicationPath(other);
    EXPECT_EQ(LoginItems::execProgram(), other);
    // The entry still says Exec=vorlix, which PATH resolves to the installed copy. For the copy
    // running now it is another program's entry.
    EXPECT_FALSE(LoginItems::isLoginItem());
}

TEST_F(LoginItemsTest, ASystemWideEntryIsMaskedByTheUsersOwnAndNeverEdited) {
    const QByteArray system = "[Desktop Entry]\nType=Application\nExec=/opt/Vorlix/bin/vorlix\n";
    write(systemFolder() + QStringLiteral("/vorlix.desktop"), system);
    EXPECT_TRUE(LoginItems::isLoginItem());

    // Deleting would do nothing there: the user's entry of that name hides it.
    EXPECT_TRUE(LoginItems::remove());
    EXPECT_FALSE(LoginItems::isLoginItem());
    // The system's file stays in place, so the user's entry of the same name has to remain and say
    // Hidden=true. Without it the system's entry would count again.
    EXPECT_TRUE(readEntry("vorlix.desktop").contains("Hidden=true\n"));

    EXPECT_TRUE(LoginItems::add());
    EXPECT_TRUE(LoginItems::isLoginItem());
    // Adding switched the masking entry back on. A second file beside it would have been named
    // vorlix-2.desktop.
    EXPECT_EQ(entries(), QStringList{"vorlix.desktop"});
    QFile f(systemFolder() + QStringLiteral("/vorlix.desktop"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Neither removing nor adding wrote to the system-wide file.
    EXPECT_EQ(f.readAll(), system);
}
