/*
 * Checks the helpers an update check relies on: comparing versions, collapsing white space,
 * building the request body, and deriving the plain name and download address from the
 * application's name. The plain TEST cases pass all their input as arguments. Those that depend on
 * the application's name or version use UpdateFixture, which puts both back afterwards.
 */
#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "app/App.h"
#include "update/AppName.h"
#include "update/UpdateSocket.h"

TEST(UpdateVersion, ComparesFieldByFieldWithSuffixOrder) {
    struct Case {
        const char* current;
        const char* offered;
        bool newer;
    } cases[] = {
        {"1.1.9", "1.2", true},     {"1.2.0", "1.2", false},   {"1.2", "1.2.3", true},
        {"10.0", "2.0", false},     {"2.0", "10.0", true},     {"1.2", "1.2", false},
        {"1.2b2", "1.2b3", true},   {"1.2b3", "1.2b2", false}, {"1.2b5", "1.2", true},
        {"1.2", "1.2fc1", false},   {"1.2", "1.2r1", true},    {"1.2fc2", "1.2a1", false},
        {"1.2a1", "1.2fc1", true},  {"1.2a1", "1.2b1", true},  {"1.2b1", "1.2a9", false},
        {"1.2fc1", "1.2fc2", true}, {"1.2fc1", "1.2", true},   {"1.2r1", "1.2", false},
        {"1.2r1", "1.2r2", true},   {"1.2r2", "1.2r1", false}, {"1.2a", "1.2a1", true},
        {"1.2B2", "1.2b2", false},  {"1.2B2", "1.2b3", true},  {"2", "1.9", false},
        {"x", "1", true},           {"1.0", "1.0.0.0", false}, {"1.2", "", false},
        {"1.12b3", "1.12", true},
    };
    // The table lists the running version first, but isNewerVersion takes the offered one first.
    for (const Case& c : cases)
        EXPECT_EQ(UpdateSocket::isNewerVersion(c.offered, c.current), c.newer)
            << "running " << c.current << ", offered " << c.offered;
}

TEST_F(UpdateFixture, AnEmptyCurrentVersionIsTheRunningOne) {
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    EXPECT_TRUE(UpdateSocket::isNewerVersion("1.2.1", ""));
    EXPECT_FALSE(UpdateSocket::isNewerVersion("1.2", ""));
    EXPECT_FALSE(UpdateSocket::isNewerVersion("1.1.9", ""));
}

TEST(UpdateVersion, WhiteSpaceIsNormalised) {
    EXPECT_EQ(UpdateSocket::normaliseWhiteSpace("one  two\r\nthree"), "one two three");
    // Runs of spaces shrink to one, but the ends are not trimmed.
    EXPECT_EQ(UpdateSocket::normaliseWhiteSpace("  a     b  "), " a b ");
    // Tabs are kept, even two together, while a lone CR or LF becomes a space.
    EXPECT_EQ(UpdateSocket::normaliseWhiteSpace("a\t\tb\rc\nd"), "a\t\tb c d");
    EXPECT_EQ(UpdateSocket::normaliseWhiteSpace(""), "");
}

TEST(UpdateRequest, BodyIsOneLineWithTheNameAsItIs) {
    const QString body = UpdateSocket::requestBody("Vorlix");
    const QString head =
        "<?xml version=\"1.0\"?><methodCall>  <methodName>application.getLatestVersion"
        "</methodName>  <params>    <param>      <value>";
    // Guards the expected text itself, whose runs of 2, 4 and 6 spaces are easy to change by
    // accident.
    EXPECT_EQ(head.size(), 122);
    EXPECT_EQ(body, head + "Vorlix</value>    </param>  </params></methodCall>");
    EXPECT_FALSE(body.contains('\n'));
}

// One lower-case ".debug" is removed, so Vorlix.debug.debug keeps one and Vorlix.DEBUG keeps its
// own. The address lowers the case afterwards, which is why these two share a download page.
TEST_F(UpdateFixture, OnlyTheFirstDebugLeavesTheName) {
    struct Case {
        const char* name;
        const char* plain;
        const char* download;
    } cases[] = {
        {"Vorlix", "Vorlix", "/vorlix#download"},
        {"Vorlix.debug", "Vorlix", "/vorlix#download"},
        {"Vorlix.debug.debug", "Vorlix.debug", "/vorlix.debug#download"},
        {"Vorlix.DEBUG", "Vorlix.DEBUG", "/vorlix.debug#download"},
    };
    for (const Case& c : cases) {
        QCoreApplication::setApplicationName(c.name);
        EXPECT_EQ(AppName::plain(), c.plain) << c.name;
        EXPECT_EQ(AppName::full(), c.name);
        EXPECT_EQ(UpdateSocket::downloadAddress(), App::siteAddress() + c.download) << c.name;
    }
}
