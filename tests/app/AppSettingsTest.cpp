/*
 * Checks how colours turn into text and back, how App hands out its icon styles, and how settings
 * travel between App and the property list at settingsFile(). A settings test takes a root from
 * getPrefs, may change it, and passes it to savePrefs. The result is then read back through
 * getPrefs, or through Plists where the raw stored values matter. Where a test needs a particular
 * starting file, it writes that file before making the App that reads it.
 */
#include "VorlixConfig.h"
#include "app/App.h"
#include "platform/Collection.h"
#include "settings/ColourMap.h"
#include "settings/Plists.h"
#include "statusbar/CalendarIcon.h"
#include "statusbar/ClockIcon.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/IconStyles.h"
#include "support/SettingsFolder.h"

using platform::Dictionary;
using platform::Variant;

class AppSettingsTest : public SettingsFolder {};

TEST_F(AppSettingsTest, ColoursTakeTheirMapNameOrSixDigits) {
    // Only an exact match gives a name; other colours come out as six upper-case digits with
    // leading zeros kept, so 0x010203 is "010203".
    struct ToText {
        uint32_t colour;
        const char* text;
    } toText[] = {{0x000000, "Black"},  {0x777777, "Grey"},   {0x155FFC, "Blue"},
                  {0x123456, "123456"}, {0x010203, "010203"}, {0xFF8000, "FF8000"}};
    for (const ToText& c : toText) EXPECT_EQ(ColourMap::colourToString(c.colour), c.text);

    // Text that is no name is read in pairs after an optional "#", each pair up to its first
    // non-hex character, and missing pairs count as zero. So "1g2h3i" gives 01, 02, 03, "F" gives
    // 0F and not F0, "zz12" gives 00, 12, 00, and digits after the sixth are dropped.
    struct FromText {
        const char* text;
        uint32_t colour;
    } fromText[] = {{"black", 0x000000},   {"BLACK", 0x000000},  {"Mauve", 0x9F79D9},
                    {"#ff8000", 0xFF8000}, {"FF8000", 0xFF8000}, {"", 0x000000},
                    {"F", 0x0F0000},       {"#1234", 0x123400},  {"green", 0x4B9A62},
                    {"zz12", 0x001200},    {"1g2h3i", 0x010203}, {"12345678", 0x123456},
                    {"#", 0x000000}};
    for (const FromText& c : fromText)
        EXPECT_EQ(ColourMap::parseColour(c.text), c.colour) << c.text;

    EXPECT_EQ(ColourMap::names(), (QStringList{"Black", "Red", "Blue", "Green", "Mauve", "Grey"}));
    const auto map = ColourMap::create();
    EXPECT_EQ(map->keys(), ColourMap::names());
    EXPECT_EQ(map->value("mauve").toInt64(), 0x9F79D9);
}

TEST_F(AppSettingsTest, OneInstanceAtATimeAndItsColourAndStyleFacade) {
    EXPECT_EQ(App::instance(), nullptr);
    {
        // The inner block ends the App's life before the last check, which expects instance() to
        // be null again.
        App app;
        EXPECT_EQ(App::instance(), &app);
        EXPECT_EQ(app.colourToString(0xFF0000), "Red");
        EXPECT_EQ(app.parseColour("grey"), 0x777777u);
        EXPECT_EQ(app.getColours().size(), 6);

        EXPECT_EQ(app.getClockIcon(0), nullptr);  // nothing registered yet
        auto& registry = IconStyleRegistry::instance();
        IconStyles::registerAll(registry);
        EXPECT_EQ(&app.getClockIcons(), &registry.clockIcons);
        EXPECT_EQ(app.getClockIcon(0)->getName(), "Classic");
        EXPECT_EQ(app.getClockIcon(5)->getName(), "Square with Ticks");
        EXPECT_EQ(app.getCalendarIcon(3)->getName(), "iCal");
        EXPECT_EQ(app.getCalendarIcons().size(), 4u);
        // Six clock styles occupy 0 to 5, so 6 is the first index past the end; it and a negative
        // index give null.
        EXPECT_EQ(app.getClockIcon(6), nullptr);
        EXPECT_EQ(app.getCalendarIcon(-1), nullptr);
        // The registry outlives this App, so it is emptied here; a later check that expects no
        // styles would otherwise find these.
        registry = IconStyleRegistry();
    }
    EXPECT_EQ(App::instance(), nullptr);
}

TEST_F(AppSettingsTest, SavingStampsTheVersionAndRoundTripsThroughTheFile) {
    App app;
    VorlixPrefs root = app.getPrefs();
    EXPECT_EQ(root.version(), "");
    TimePrefs time = root.time();
    time.setFormat("HH:MM");
    time.setIconColour(0x9F79D9);
    root.setTime(time);
    root.setStatusOrder({"time", "clock"});

    // Two roots do not see each other's unsaved changes.
    EXPECT_EQ(app.getPrefs().time().format(), "24:MM:SS");
    ASSERT_TRUE(app.savePrefs(root));
    EXPECT_EQ(app.getPrefs().version(), VORLIX_VERSION);

    const auto file = Plists::OpenAsPlist(settingsFile());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->value("version").toString(), VORLIX_VERSION);
    // The colour was set as a number but is stored under its map name.
    EXPECT_EQ(file->value("time").toDictionary()->value("iconColour").toString(), "Mauve");
    const auto order = file->value("statusOrder").toCollection();
    ASSERT_EQ(order->count(), 2);
    EXPECT_EQ(order->item(1).toString(), "clock");

    // A save that stores only the order still stamps the version.
    auto plain = Dictionary::create();
    plain->setValue("statusOrder", file->value("statusOrder"));
    // Replacing the file removes the version stamped by the first save, so the one found at the
    // end can only come from the second.
    Plists::SaveAsPlist(settingsFile(), plain, Plists::kFormatBinary);
    App later;
    VorlixPrefs again = later.getPrefs();
    EXPECT_EQ(again.version(), "");
    again.setStatusOrder({"date"});
    later.savePrefs(again);
    EXPECT_EQ(Plists::OpenAsPlist(settingsFile())->value("version").toString(), VORLIX_VERSION);
}

TEST_F(AppSettingsTest, TheLegacyCalendarIsHonouredOnlyOnceTheProgramHasSaved) {
    auto stored = Dictionary::create();
    auto calendar = Dictionary::create();
    calendar->setValue("useLegacyCalendar", true);
    stored->setValue("calendar", Variant(calendar));
    Plists::SaveAsPlist(settingsFile(), stored, Plists::kFormatBinary);

    App app;
    VorlixPrefs root = app.getPrefs();
    EXPECT_FALSE(root.calendar().useLegacyCalendar());
    app.savePrefs(root);
    // Nothing here set the flag, and the getter said false before the save, so savePrefs must
    // carry the stored true through unchanged.
    EXPECT_TRUE(app.getPrefs().calendar().useLegacyCalendar());
}

TEST_F(AppSettingsTest, OldStyleAndXmlSettingsFilesAreReadAndRewrittenAsBinary) {
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"old text", "{ time = { format = \"HH:MM\"; size = 12; }; statusOrder = (date, clock); }"},
        {"xml",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>time</key><dict>"
         "<key>format</key><string>HH:MM</string></dict><key>statusOrder</key><array>"
         "<string>date</string><string>clock</string></array></dict></plist>"},
    };
    for (const Case& c : cases) {
        writeBytes(settingsFile(), c.bytes);
        App app;
        VorlixPrefs root = app.getPrefs();
        EXPECT_EQ(root.time().format(), "HH:MM") << c.name;
        EXPECT_EQ(root.statusOrder(), (QStringList{"date", "clock"})) << c.name;
        ASSERT_TRUE(app.savePrefs(root)) << c.name;
        // A binary property list begins with these eight bytes, so neither text form can pass.
        EXPECT_TRUE(readBytes(settingsFile()).startsWith("bplist00")) << c.name;
        EXPECT_EQ(App().getPrefs().time().format(), "HH:MM") << c.name;
    }
}
