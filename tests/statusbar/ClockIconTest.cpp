/*
 * Checks how clock icons are drawn: hand, dot and tick geometry, the switches for the hands,
 * tinting, the highlighted form and what is shown when picture files are absent. Icons measure 17
 * by 17 but are drawn at 68 by 68, so one icon pixel covers a 4 by 4 block and the coordinates
 * below are in the larger scale. The picture folder and the picture cache are shared by the whole
 * process, so a test that points the folder elsewhere also clears the cache, and sets both back
 * before it ends. The last tests compare whole pictures, colour and mask, to show that black looks
 * the same whatever colour came before it.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "platform/Date.h"
#include "platform/Graphics.h"
#include "platform/PictureCache.h"
#include "platform/Resources.h"
#include "statusbar/CalendarIcon.h"
#include "statusbar/ClockIcon.h"
#include "statusbar/IconStyleRegistry.h"
#include "statusbar/IconStyles.h"

using platform::Date;
using platform::Picture;

namespace {
// The day is fixed so that cases differ by time of day alone.
Date at(int h, int m, int s = 0) {
    return Date(2024, 3, 5, h, m, s);
}
int red(platform::Colour c) {
    return (c >> 16) & 0xFF;
}
int green(platform::Colour c) {
    return (c >> 8) & 0xFF;
}
}  // namespace

TEST(ClockIconTest, HourHandEndPoints) {
    struct Case {
        int h, m;
        QPoint end;
    };
    // The ends are not symmetrical about the start (32, 32): 3:00 reaches 17 to the right but 9:00
    // reaches 18 to the left, so a change of rounding shows here. 15:00 must give the same line as
    // 3:00, and 2:30 shows that the minutes move the hour hand.
    const Case cases[] = {{3, 0, {49, 31}}, {12, 0, {31, 14}}, {6, 0, {32, 49}},
                          {9, 0, {14, 32}}, {2, 30, {48, 27}}, {15, 0, {49, 31}}};
    for (const Case& c : cases) {
        const QLine l = ClockIcon::hourHandLine(c.h, c.m, 68);
        EXPECT_EQ(l.p1(), QPoint(32, 32));
        EXPECT_EQ(l.p2(), c.end) << c.h << ":" << c.m;
    }
}

TEST(ClockIconTest, MinuteAndSecondHandEndPoints) {
    struct Case {
        int value;
        QPoint end;
    };
    // Minutes and seconds share this table, so at equal values the two hands cover the same line.
    // A value of 7 is 42 degrees past the top and ends 16 to the right of and 19 above the start.
    const Case cases[] = {
        {0, {33, 8}}, {15, {57, 32}}, {30, {33, 57}}, {45, {8, 33}}, {7, {49, 14}}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClockIcon::minuteHandLine(c.value, 68), QLine(QPoint(33, 33), c.end)) << c.value;
        EXPECT_EQ(ClockIcon::secondHandLine(c.value, 68), QLine(QPoint(33, 33), c.end)) << c.value;
    }
}

TEST(ClockIconTest, DotsAndTicksOfTheDrawnFaces) {
    // Positions count clockwise from three o'clock in twelfths of a turn: 0 is right, 3 is bottom,
    // 6 is left. Ticks run from the outside inward, and one may start beyond the picture, as the x
    // of -1 below does.
    EXPECT_EQ(ClockIcon::dotRect(0), QRect(54, 32, 4, 4));
    EXPECT_EQ(ClockIcon::dotRect(3), QRect(32, 53, 4, 4));
    EXPECT_EQ(ClockIcon::tickLine(4, 0), QLine(66, 32, 54, 32));
    EXPECT_EQ(ClockIcon::tickLine(5, 6), QLine(-1, 32, 6, 32));
    EXPECT_EQ(ClockIcon::tickLine(4, 6).p2(), QPoint(10, 32));
}

TEST(ClockIconTest, RegistryHoldsTheSixStylesInOrder) {
    IconStyleRegistry registry;
    IconStyles::registerAll(registry);
    const char* names[] = {"Classic",           "Narrow Border",         "Narrow with Dots",
                           "Narrow with Ticks", "Borderless with Ticks", "Square with Ticks"};
    // Stops the test here on a wrong count, since the loop indexes the list by position.
    ASSERT_EQ(registry.clockIcons.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const auto& icon = registry.clockIcons[i];
        EXPECT_EQ(icon->getName(), names[i]);
        EXPECT_EQ(icon->getWidth(), 17);
        EXPECT_EQ(icon->getHeight(), 17);
        EXPECT_TRUE(icon->isTintable());
        auto p = icon->getImage(at(10, 10, 30), true, true, 0x155FFC, false);
        EXPECT_EQ(p->width(), 68);
        EXPECT_EQ(p->height(), 68);
        EXPECT_TRUE(p->hasMask());
    }
    ASSERT_EQ(registry.calendarIcons.size(), 4u);
    EXPECT_EQ(registry.calendarIcons[0]->getName(), "Classic");
    EXPECT_EQ(registry.calendarIcons[3]->getName(), "iCal");
    // Registering again must leave the list at six, not append a second set.
    IconStyles::registerAll(registry);
    EXPECT_EQ(registry.clockIcons.size(), 6u);
}

// Start-up registers every style but shows one of each: a face or page is read and drawn when
// its style is first shown. Registered while no picture can be read, the styles still show
// the bundle's pictures once they can.
TEST(ClockIconTest, StylesReadTheirPicturesWhenFirstShownNotWhenRegistered) {
    IconStyleRegistry registry;
    {
        QTemporaryDir empty;
        platform::Resources::setFolder(empty.path());
        platform::PictureCache::clear();
        IconStyles::registerAll(registry);
    }
    platform::Resources::setFolder("");
    // Nothing kept from the time of the empty folder may answer for the pictures that can now be
    // read.
    platform::PictureCache::clear();
    const Date now = at(10, 10, 30);
    for (bool lit : {false, true}) {
        // An icon built only now, with the pictures readable, is the reference. The registry
        // counts from 0 and styles from 1, so entry 5 is style 6.
        ClockIcon square("Square with Ticks", 6);
        EXPECT_EQ(registry.clockIcons[5]->getImage(now, true, true, 0x155FFC, lit)->toImage(),
                  square.getImage(now, true, true, 0x155FFC, lit)->toImage())
            << lit;
        for (int style = 1; style <= 4; ++style) {
            CalendarIcon page("Page", style);
            EXPECT_EQ(registry.calendarIcons[style - 1]
                          ->getImage(now, true, false, 0x155FFC, lit)
                          ->toImage(),
                      page.getImage(now, true, false, 0x155FFC, lit)->toImage())
                << style << " " << lit;
        }
    }
}

TEST(ClockIconTest, HandsShownFollowTheSwitches) {
    ClockIcon icon("Narrow Border", 2);
    // 6:00:15: hour hand down, minute hand up, second hand to the right.
    const auto all = icon.getImage(at(6, 0, 15), true, true, 0, false);
    EXPECT_EQ(all->pixel(33, 45), 0u);         // hour hand
    EXPECT_EQ(all->pixel(33, 15), 0u);         // minute hand
    EXPECT_EQ(all->pixel(52, 33), 0xFF0000u);  // second hand, red
    // In the mask 0 is opaque and 255 is see-through.
    EXPECT_EQ(all->maskGrey(33, 15), 0);

    // The first switch is for the second hand and the next for the minute hand. The hour hand has
    // none and stays when both are off.
    const auto noMinutes = icon.getImage(at(6, 0, 15), true, false, 0, false);
    EXPECT_EQ(noMinutes->pixel(33, 15), 0xFFFFFFu);
    EXPECT_EQ(noMinutes->pixel(52, 33), 0xFF0000u);

    const auto hourOnly = icon.getImage(at(6, 0, 15), false, false, 0, false);
    EXPECT_EQ(hourOnly->pixel(52, 33), 0xFFFFFFu);
    EXPECT_EQ(hourOnly->pixel(33, 45), 0u);
}

TEST(ClockIconTest, TintMixesWhiteAndTheColourByTheFaceDarknessAndIsCached) {
    ClockIcon icon("Classic", 1);
    const auto plain = icon.getImage(at(3, 0), false, false, 0, false);
    EXPECT_EQ(icon.tintRenderCount(), 0);  // a fresh style already stands for black
    const auto tinted = icon.getImage(at(3, 0), false, false, 0xFF0000, false);
    // Asking again for the same colour must reuse the tinted face, so the count below stays at 1.
    icon.getImage(at(3, 0), false, false, 0xFF0000, false);
    EXPECT_EQ(icon.tintRenderCount(), 1);
    EXPECT_EQ(icon.getTintedColour(), 0xFF0000u);

    // Left of the 3 o'clock hand: rim, face and their smoothed edge.
    bool sawRim = false;
    // Steps of 4 sample one point of each icon pixel, and x stays below 28 to keep clear of the
    // centre and the hand.
    for (int y = 0; y < 68; y += 4)
        for (int x = 0; x < 28; x += 4) {
            if (plain->maskGrey(x, y) != 0) continue;  // the disc's edge and beyond
            // Mixing white with pure red leaves red at 255 and brings green down to the face's own
            // grey. The rim's 0x33 is 51, or 80 % dark, so green becomes 20 % of 255, again 51.
            // The tolerance of 3 allows for rounding.
            const int grey = green(plain->pixel(x, y));
            EXPECT_EQ(red(tinted->pixel(x, y)), 255) << x << "," << y;
            EXPECT_NEAR(green(tinted->pixel(x, y)), grey, 3) << x << "," << y;
            sawRim = sawRim || grey == 0x33;
        }
    // Without this the loop could pass by skipping every point or meeting only white ones.
    EXPECT_TRUE(sawRim);
    // Hands take the colour too.
    EXPECT_EQ(tinted->pixel(45, 33), 0xFF0000u);

    icon.getImage(at(3, 0), false, false, 0x00FF00, false);
    EXPECT_EQ(icon.tintRenderCount(), 2);
}

TEST(ClockIconTest, HighlightedIsAWhiteSilhouetteWithOpaqueHandsAndARedSecondHand) {
    ClockIcon icon("Classic", 1);
    const auto p = icon.getImage(at(6, 0, 15), true, true, 0x9F79D9, true);
    // Highlighted, the colour plane is plain white everywhere and all detail lies in the mask, so
    // the tint colour passed in shows nowhere.
    for (int y = 0; y < 68; ++y)
        for (int x = 0; x < 68; ++x) ASSERT_EQ(p->pixel(x, y), 0xFFFFFFu) << x << "," << y;
    EXPECT_EQ(p->maskGrey(33, 45), 0);    // hour hand
    EXPECT_EQ(p->maskGrey(33, 15), 0);    // minute hand
    // A grey of 76 out of 255 leaves the second hand about 70 % opaque, which sets it apart from
    // the other two.
    EXPECT_EQ(p->maskGrey(52, 33), 76);   // red in the mask, by the mask rule
    EXPECT_EQ(p->maskGrey(20, 40), 255);  // white face: see-through
    EXPECT_EQ(p->maskGrey(20, 4), 0x33);  // the dark rim: nearly opaque
}

TEST(ClockIconTest, UntintableStyleDrawsBlackHandsWhateverTheColour) {
    auto face = std::make_shared<Picture>(17, 17);
    face->mask();
    // This constructor takes a ready picture instead of a style number, and its last argument is
    // what isTintable reports. With false, the red asked for below neither colours the hands nor
    // causes a tint to be made.
    ClockIcon icon("Plain", face, 0, false);
    EXPECT_FALSE(icon.isTintable());
    const auto p = icon.getImage(at(6, 0), false, true, 0xFF0000, false);
    EXPECT_EQ(p->pixel(33, 45), 0u);
    EXPECT_EQ(p->pixel(33, 15), 0u);
    EXPECT_EQ(icon.tintRenderCount(), 0);
}

TEST(ClockIconTest, UnknownStyleIsADarkGreyDisc) {
    ClockIcon icon("Other", 9);
    // The registry's styles end at 6, so 9 has no face of its own. The points read are one inside
    // the disc, away from the hand, and the see-through corner.
    const auto p = icon.getImage(at(3, 0), false, false, 0, false);
    EXPECT_EQ(p->pixel(20, 40), 0x333333u);
    EXPECT_EQ(p->maskGrey(20, 40), 0);
    EXPECT_EQ(p->maskGrey(0, 0), 255);
}

TEST(ClockIconTest, SquareStyleTakesItsFilesAndSurvivesWithoutThem) {
    QTemporaryDir dir;
    platform::Resources::setFolder(dir.path());
    platform::PictureCache::clear();
    {
        ClockIcon blank("Square with Ticks", 6);
        const auto p = blank.getImage(at(3, 0), true, true, 0, false);
        EXPECT_EQ(p->width(), 68);
        EXPECT_EQ(p->pixel(10, 10), 0xFFFFFFu);
    }
    // The cache is not cleared between the blank icon and the next one, so files that appear after
    // a failed read must still be found.
    QImage face(17, 17, QImage::Format_RGB32);
    face.fill(0xFF808080);
    ASSERT_TRUE(face.save(dir.filePath("clock6.pct"), "PNG"));
    QImage mask(17, 17, QImage::Format_RGB32);
    mask.fill(0xFF000000);
    // One white mask pixel becomes a see-through 4 by 4 block, which holds (1, 1). The point (10,
    // 10) falls in icon pixel (2, 2) and stays opaque.
    mask.setPixel(0, 0, 0xFFFFFFFF);
    ASSERT_TRUE(mask.save(dir.filePath("clockMask6.pct"), "PNG"));
    ClockIcon square("Square with Ticks", 6);
    const auto p = square.getImage(at(3, 0), false, false, 0, false);
    EXPECT_EQ(p->pixel(10, 10), 0x808080u);
    EXPECT_EQ(p->maskGrey(1, 1), 255);
    EXPECT_EQ(p->maskGrey(10, 10), 0);
    platform::Resources::setFolder("");
    platform::PictureCache::clear();
}

namespace {
// Where two pictures differ in colour or mask, as "x,y" texts (empty when alike).
QStringList differences(const Picture& a, const Picture& b) {
    QStringList out;
    // Sizes are compared first because the loop reads both pictures by the bounds of the first.
    if (a.width() != b.width() || a.height() != b.height()) return {QStringLiteral("size")};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) || a.maskGrey(x, y) != b.maskGrey(x, y))
                out << QStringLiteral("%1,%2").arg(x).arg(y);
    return out;
}
}  // namespace

TEST(IconTintTest, BlackIsDrawnOneWayWhetherFreshOrAfterAnotherColour) {
    // Every tintable style as shipped: a colour never set and Black chosen after Red.
    for (int style = 1; style <= 6; ++style) {
        ClockIcon fresh("Fresh", style);
        ClockIcon used("Used", style);
        // Drawing in red first makes the black below replace an existing tint instead of using the
        // untouched face.
        used.getImage(at(10, 8), false, true, 0xFF0000, false);
        EXPECT_EQ(differences(*fresh.getImage(at(10, 8), false, true, 0, false),
                              *used.getImage(at(10, 8), false, true, 0, false)),
                  QStringList())
            << "clock style " << style;
    }
    // Ends at 3 because the fourth calendar style is not tintable.
    for (int style = 1; style <= 3; ++style) {
        CalendarIcon fresh("Fresh", style);
        CalendarIcon used("Used", style);
        used.getImage(Date(2025, 3, 14), false, true, 0xFF0000, false);
        EXPECT_EQ(differences(*fresh.getImage(Date(2025, 3, 14), false, true, 0, false),
                              *used.getImage(Date(2025, 3, 14), false, true, 0, false)),
                  QStringList())
            << "calendar style " << style;
    }
}

TEST(IconTintTest, BlackKeepsAGreyFaceAsItIsSoftEdgeIncluded) {
    // A grey disc whose edge is half see-through, as a smoothed face has.
    auto face = std::make_shared<Picture>(17, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) {
            // Squared distance from the centre pixel (8, 8). Below 30 is the dark disc and 30 to
            // 49 the lighter ring, both opaque; 50 to 63 is white and half see-through, and beyond
            // that nothing shows.
            const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            face->setPixel(x, y, d < 30 ? 0x333333 : d < 50 ? 0x999999 : 0xFFFFFF);
            face->mask()->setPixel(x, y, d < 50 ? 0 : d < 64 ? 0x808080 : 0xFFFFFF);
        }
    // Both icons use the same face; the untintable one gives the reference for black.
    ClockIcon plain("Plain", face, 0, false);
    ClockIcon tinted("Tinted", face, 0, true);
    tinted.getImage(at(3, 0), false, false, 0x9F79D9, false);
    EXPECT_EQ(differences(*plain.getImage(at(3, 0), false, false, 0, false),
                          *tinted.getImage(at(3, 0), false, false, 0, false)),
              QStringList());
    // A colour still mixes with white by the face's darkness: the 0x99 ring is 40 % colour.
    const auto red = tinted.getImage(at(3, 0), false, false, 0xFF0000, false);
    // The point (32, 9) lies in face pixel (8, 2), at squared distance 36 and so in the ring. Its
    // 0x99 is 153, 60 % of 255, which leaves green and blue at 0x99 while red stays full.
    EXPECT_EQ(red->pixel(4 * 8, 4 * 2 + 1) & 0xFFFFFF, 0xFF9999u);
}
