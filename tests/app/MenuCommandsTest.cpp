/*
 * Follows the About window through MenuCommands: showAbout makes it once and keeps to it while it
 * exists, and after quit the next call has to make another.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/AboutWindow.h"
#include "app/MenuCommands.h"

TEST(MenuCommands, QuitClosesTheAboutWindowAndTheNextAboutMakesANewOne) {
    MenuCommands commands;
    EXPECT_EQ(commands.aboutWindow(), nullptr);
    commands.showAbout();
    AboutWindow* about = commands.aboutWindow();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    commands.showAbout();
    EXPECT_EQ(commands.aboutWindow(), about);

    commands.quit();  // no loop runs here, so only the window goes
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(commands.aboutWindow(), nullptr);
    commands.showAbout();
    ASSERT_TRUE(commands.aboutWindow());
    // No quit follows for this second window, so the test deletes it.
    delete commands.aboutWindow();
}
