/*
 * Saves settings through one SettingsFacade and reads them back through a second, so the checks
 * see what reached the file and not what the first object held in memory.
 */
#include <gtest/gtest.h>

#include "VorlixConfig.h"
#include "app/SettingsFacade.h"
#include "settings/Plists.h"
#include "support/SettingsFolder.h"

class SettingsFacadeTest : public SettingsFolder {};

TEST_F(SettingsFacadeTest, TheWritesOutsideThePreferencesWindowKeepTheRestAndStampTheVersion) {
    SettingsFacade settings;
    EXPECT_EQ(settings.preferences(), nullptr);  // opened by the first read
    VorlixPrefs root = settings.getPrefs();
    ASSERT_NE(settings.preferences(), nullptr);
    TimePrefs time = root.time();
    time.setFormat("HH:MM");
    time.setShowIcon(true);
    time.setShowText(true);
    root.setTime(time);
    ASSERT_TRUE(settings.savePrefs(root));

    // This turns the text off and leaves the icon on. The format saved above must survive it, as
    // both must survive the next write.
    settings.saveTimeStatusHidden(false, true);
    settings.saveIgnoredVersion("2.0");

    // A later run reads it all back from the file.
    SettingsFacade later;
    const VorlixPrefs stored = later.getPrefs();
    EXPECT_EQ(stored.version(), VORLIX_VERSION);
    EXPECT_EQ(stored.time().format(), "HH:MM");
    EXPECT_TRUE(stored.time().showIcon());
    EXPECT_FALSE(stored.time().showText());
    EXPECT_EQ(stored.miscellaneous().ignoredUpdate(), "2.0");
}
