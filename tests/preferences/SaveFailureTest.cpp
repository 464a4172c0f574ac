#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "PrefsFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PushButton.h"
#include "settings/Plists.h"

// OK that cannot store what the user set says so and keeps the window and its changes.
class SaveFailureTest : public PrefsFixture {
  protected:
    // A Preferences folder below a regular file: nothing can be created there, even by the
    // superuser.
    void blockSettingsFolder() {
        QFile blocker(dir.path() + QStringLiteral("/blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/blocker/config")).toUtf8());
    }
    static QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
};

TEST_F(SaveFailureTest, ASaveThatFailsIsSaidAndTheWindowKeepsTheChange) {
    writeSettings(kAllFour);
    open();
    PreferencesWindow& w = window();
    find<ui::ComboBox>("Time", "FormatCombo")->setText(QStringLiteral("24:MM:SS"));
    blockSettingsFolder();

    w.okButton()->click();
    ASSERT_EQ(desktop->messages.size(), 1u);
    const QString message = desktop->messages[0];
    EXPECT_TRUE(message.contains(dir.path() + QStringLiteral("/blocker/config")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(reason(ENOTDIR))) << message.toStdString();
    EXPECT_EQ(PreferencesWindow::current(), &w);
    EXPECT_EQ(find<ui::ComboBox>("Time", "FormatCombo")->text(), QStringLiteral("24:MM:SS"));

    // Once the folder can be written again, OK stores the change.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    w.okButton()->click();
    EXPECT_EQ(PreferencesWindow::current(), nullptr);
    EXPECT_EQ(VorlixPrefs(Plists::OpenAsPlist(settingsFile())).time().format(),
              QStringLiteral("24:MM:SS"));
}

TEST_F(SaveFailureTest, CancelStillLeavesAfterAFailedSave) {
    writeSettings(kAllFour);
    open();
    PreferencesWindow& w = window();
    find<ui::ComboBox>("Time", "FormatCombo")->setText(QStringLiteral("24:MM:SS"));
    blockSettingsFolder();
    w.okButton()->click();
    ASSERT_EQ(desktop->messages.size(), 1u);
    ASSERT_EQ(PreferencesWindow::current(), &w);
    w.cancelButton()->click();
    EXPECT_EQ(PreferencesWindow::current(), nullptr);

    // What was cancelled is not stored, neither now nor by a later save.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(app->getPrefs().time().format(), QStringLiteral("HH:MM"));
    ASSERT_TRUE(app->savePrefs(app->getPrefs()));
    EXPECT_EQ(VorlixPrefs(Plists::OpenAsPlist(settingsFile())).time().format(),
              QStringLiteral("HH:MM"));
}

TEST_F(SaveFailureTest, LaunchAtLoginThatCannotBeSetIsSaid) {
    writeSettings(kAllFour);
    open();
    PreferencesWindow& w = window();
    // A file where the autostart folder belongs.
    QFile blocker(dir.path() + QStringLiteral("/autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    box("Miscellaneous", "LaunchAtLoginCheckbox")->setValue(true);

    w.okButton()->click();
    ASSERT_EQ(desktop->messages.size(), 1u);
    const QString message = desktop->messages[0];
    EXPECT_TRUE(message.contains(dir.path() + QStringLiteral("/autostart/")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(reason(ENOTDIR)) || message.contains(reason(EEXIST)))
        << message.toStdString();
    EXPECT_EQ(PreferencesWindow::current(), &w);
    EXPECT_TRUE(box("Miscellaneous", "LaunchAtLoginCheckbox")->value());
}
