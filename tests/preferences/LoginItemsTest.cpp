#include <QDir>

#include "PrefsFixture.h"
#include "preferences/MiscPreferences.h"
#include "settings/Plists.h"

namespace {

class LoginItemsTest : public PrefsFixture {
  protected:
    QString folder() const { return dir.path() + QStringLiteral("/autostart"); }
    void writeEntry(const QString& name, const QByteArray& body) {
        QDir().mkpath(folder());
        QFile f(folder() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    }
    QByteArray readEntry(const QString& name) const {
        QFile f(folder() + QLatin1Char('/') + name);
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
    EXPECT_TRUE(LoginItems::remove());
    writeEntry("other.desktop", kOther);

    EXPECT_TRUE(LoginItems::add());
    EXPECT_TRUE(LoginItems::isLoginItem());
    EXPECT_TRUE(readEntry("vorlix.desktop").contains("Exec=\"/opt/Vorlix/bin/vorlix\"\n"));
    // Adding again writes nothing more.
    EXPECT_TRUE(LoginItems::add());
    EXPECT_EQ(entries(), (QStringList{"other.desktop", "vorlix.desktop"}));

    EXPECT_TRUE(LoginItems::remove());
    EXPECT_FALSE(LoginItems::isLoginItem());
    EXPECT_EQ(entries(), QStringList{"other.desktop"});
    EXPECT_EQ(readEntry("other.desktop"), kOther);
}

TEST_F(LoginItemsTest, EntriesMatchByProgramPathWithoutCaseEveryOneOfThemGoes) {
    writeEntry("a.desktop", "[Desktop Entry]\nExec=/OPT/vorlix/bin/VORLIX\n");
    writeEntry("b.desktop", "[Desktop Entry]\nExec=\"/opt/Vorlix/bin/vorlix\" --quiet\n");
    // A hidden entry counts as removed, and another group's Exec is not the entry's.
    writeEntry("c.desktop", "[Desktop Entry]\nExec=/opt/Vorlix/bin/vorlix\nHidden=true\n");
    writeEntry("d.desktop",
               "[Desktop Entry]\nExec=/bin/true\n[Desktop Action x]\n"
               "Exec=/opt/Vorlix/bin/vorlix\n");
    EXPECT_TRUE(LoginItems::isLoginItem());
    EXPECT_TRUE(LoginItems::add());
    EXPECT_EQ(entries().size(), 4);
    EXPECT_TRUE(LoginItems::remove());
    EXPECT_EQ(entries(), (QStringList{"c.desktop", "d.desktop"}));
}

TEST_F(LoginItemsTest, PathsWithSpacesQuotesAndPercentSignsComeBackExactly) {
    const QString paths[] = {QStringLiteral("/home/a b/My Apps/vorlix"),
                             QStringLiteral("/tmp/we\"ird$`\\dir/100%/vorlix")};
    for (const QString& path : paths) {
        LoginItems::setApplicationPath(path);
        EXPECT_EQ(LoginItems::programOfExec(LoginItems::execFor(path)), path);
        EXPECT_TRUE(LoginItems::add());
        EXPECT_TRUE(LoginItems::isLoginItem()) << path.toStdString();
        EXPECT_TRUE(LoginItems::remove());
        EXPECT_TRUE(entries().isEmpty());
    }
}

TEST_F(LoginItemsTest, AnotherProgramsEntryOfOurNameStaysAndOursGoesBesideIt) {
    writeEntry("vorlix.desktop", "[Desktop Entry]\nExec=/usr/local/bin/vorlix\n");
    EXPECT_TRUE(LoginItems::add());
    EXPECT_EQ(entries(), (QStringList{"vorlix-2.desktop", "vorlix.desktop"}));
    EXPECT_EQ(readEntry("vorlix.desktop"), "[Desktop Entry]\nExec=/usr/local/bin/vorlix\n");
}

TEST_F(LoginItemsTest, OkAppliesTheLaunchBoxAndFillingShowsTheFolder) {
    writeSettings(kAllFour + "<key>launchAtLogin</key><true/>");
    open();
    window();
    // The stored switch is not what the box shows: the folder is.
    EXPECT_FALSE(box("Miscellaneous", "LaunchAtLoginCheckbox")->value());
    box("Miscellaneous", "LaunchAtLoginCheckbox")->setValue(true);
    EXPECT_FALSE(LoginItems::isLoginItem());
    PreferencesWindow::current()->OkButton_Action();
    EXPECT_TRUE(LoginItems::isLoginItem());

    flush();
    window();
    EXPECT_TRUE(box("Miscellaneous", "LaunchAtLoginCheckbox")->value());
    box("Miscellaneous", "LaunchAtLoginCheckbox")->setValue(false);
    PreferencesWindow::current()->OkButton_Action();
    EXPECT_FALSE(LoginItems::isLoginItem());
    EXPECT_FALSE(VorlixPrefs(Plists::OpenAsPlist(settingsFile())).miscellaneous().launchAtLogin());
}
