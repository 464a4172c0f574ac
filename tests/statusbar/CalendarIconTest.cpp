#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "platform/Date.h"
#include "platform/Localization.h"
#include "platform/PictureCache.h"
#include "platform/Resources.h"
#include "statusbar/CalendarIcon.h"

using platform::Colour;
using platform::Date;

namespace {

constexpr Colour kUser = 0xFF0000;

// A Resources folder of small pictures whose cells say which cell was drawn:
// - pages: white (the classic one black), opaque;
// - strips: weekday or month n lights the pixel (n - 1, 0) of its cell;
// - digits: digit k lights columns 0 and 5 of its cell's first row (the cell's edges) and,
//   in the second row, column c (1..4) when bit c - 1 of k + 1 is set.
class Fixture {
  public:
    Fixture() {
        // The classic page is dark, so its silhouette is opaque and white text shows in it.
        save("icon1.png", filled(16, 17, 0xFF000000));
        for (const char* page : {"icon2.pct", "icon3.pct", "icon4.pct"})
            save(page, filled(16, 17, 0xFFFFFFFF));
        for (const char* mask :
             {"icon1-mask.png", "icon2-mask.pct", "icon3-mask.pct", "icon4-mask.pct"})
            save(mask, filled(16, 17, 0xFF000000));
        save("daysEn.pct", strip(7));
        save("monthsEn.pct", strip(12));
        QImage digits = filled(6, 90, 0xFF000000);
        for (int k = 0; k < 10; ++k) {
            digits.setPixel(0, k * 9, 0xFFFFFFFF);
            digits.setPixel(5, k * 9, 0xFFFFFFFF);
            for (int c = 1; c <= 4; ++c)
                if ((k + 1) & (1 << (c - 1))) digits.setPixel(c, k * 9 + 1, 0xFFFFFFFF);
        }
        save("numbers.pct", digits);
        platform::Resources::setFolder(dir_.path());
        platform::PictureCache::clear();
    }
    ~Fixture() {
        platform::Resources::setFolder("");
        platform::PictureCache::clear();
    }

  private:
    static QImage filled(int w, int h, QRgb c) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(c);
        return image;
    }
    static QImage strip(int cells) {
        QImage image = filled(14, 7 * cells, 0xFF000000);
        for (int n = 1; n <= cells; ++n) image.setPixel(n - 1, (n - 1) * 7, 0xFFFFFFFF);
        return image;
    }
    void save(const char* name, const QImage& image) {
        ASSERT_TRUE(image.save(dir_.filePath(name), "PNG"));
    }
    QTemporaryDir dir_;
};

// Which weekday or month cell the band at (1, 1) shows: 0 for none.
int bandCell(const platform::Picture& p, Colour ink) {
    int cell = 0;
    for (int x = 1; x < 15; ++x)
        if (p.pixel(x, 1) == ink) cell = cell ? -1 : x;
    return cell;
}

// The digit drawn with its cell's left edge at x (-1 when the edges are not where a
// digit's are). A narrow digit lacks its left edge.
int digitAt(const platform::Picture& p, int x, int top, Colour ink, bool narrow = false) {
    if (!narrow && p.pixel(x, top) != ink) return -1;
    if (p.pixel(x + 5, top) != ink) return -1;
    int bits = 0;
    for (int c = 1; c <= 4; ++c)
        if (p.pixel(x + c, top + 1) == ink) bits |= 1 << (c - 1);
    return bits - 1;
}

}  // namespace

TEST(CalendarIconTest, BandRowAndDigitsByDateAndSwitches) {
    Fixture fixture;
    CalendarIcon inverted("Inverted", 2);
    struct Case {
        Date date;
        bool month, day;
        int cell;  // weekday or month shown
        int tens, ones;
    };
    const Case cases[] = {
        {Date(2025, 11, 5), false, true, 4, 0, 5},    // Wednesday the 5th: row 21, leading 0
        {Date(2025, 11, 8), false, true, 7, 0, 8},    // Saturday: row 42
        {Date(2025, 12, 27), true, false, 12, 2, 7},  // December: row 77
        {Date(2025, 12, 27), true, true, 7, 2, 7},    // both asked: the weekday wins
        {Date(2025, 1, 31), true, false, 1, 3, 1},
    };
    for (const Case& c : cases) {
        const auto p = inverted.getImage(c.date, c.month, c.day, kUser, false);
        ASSERT_EQ(p->width(), 16);
        ASSERT_EQ(p->height(), 17);
        EXPECT_EQ(bandCell(*p, kUser), c.cell) << c.date.toIsoString().toStdString();
        EXPECT_EQ(digitAt(*p, 2, 7, kUser), c.tens) << c.date.toIsoString().toStdString();
        EXPECT_EQ(digitAt(*p, 8, 7, kUser), c.ones) << c.date.toIsoString().toStdString();
    }
}

TEST(CalendarIconTest, TensDigitOneIsDrawnWithoutItsLeftColumn) {
    Fixture fixture;
    CalendarIcon tiny("Tiny", 3);
    for (int day : {10, 14, 19}) {
        const auto p = tiny.getImage(Date(2025, 3, day), false, true, kUser, false);
        // The cell's second column lands on x 2; its right edge, column 5, on x 6.
        EXPECT_EQ(p->pixel(1, 5), 0xFFFFFFu) << day;
        EXPECT_EQ(digitAt(*p, 1, 5, kUser, true), 1) << day;
        EXPECT_EQ(digitAt(*p, 8, 5, kUser), day % 10) << day;
    }
}

TEST(CalendarIconTest, StylesWithoutBandDrawDigitsAtTopFiveWhateverTheySayToShow) {
    Fixture fixture;
    CalendarIcon tiny("Tiny", 3), ical("iCal", 4);
    EXPECT_FALSE(tiny.showsMonthOrDay());
    EXPECT_FALSE(ical.showsMonthOrDay());
    EXPECT_FALSE(ical.isTintable());
    for (bool month : {false, true})
        for (bool day : {false, true}) {
            const auto t = tiny.getImage(Date(2025, 6, 23), month, day, kUser, false);
            EXPECT_EQ(digitAt(*t, 2, 5, kUser), 2);
            EXPECT_EQ(digitAt(*t, 8, 5, kUser), 3);
            EXPECT_EQ(bandCell(*t, kUser), 0);
            const auto i = ical.getImage(Date(2025, 6, 23), month, day, kUser, false);
            EXPECT_EQ(digitAt(*i, 2, 5, 0x000000), 2);  // black, not the user's colour
            EXPECT_EQ(digitAt(*i, 8, 5, 0x000000), 3);
        }
}

TEST(CalendarIconTest, ClassicTextIsWhiteAndCutsGlyphsOutOfTheSilhouette) {
    Fixture fixture;
    CalendarIcon classic("Classic", 1);
    EXPECT_TRUE(classic.isTextInverted());
    const auto lit = classic.getImage(Date(2025, 11, 5), false, true, kUser, true);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(lit->pixel(x, y), 0xFFFFFFu);
    EXPECT_EQ(lit->maskGrey(4, 1), 255);  // Wednesday's mark in the band: cut out
    EXPECT_EQ(lit->maskGrey(2, 7), 255);  // the digit's edge
    EXPECT_EQ(lit->maskGrey(5, 1), 0);    // the rest of the page: the silhouette
    EXPECT_EQ(lit->maskGrey(0, 16), 0);

    CalendarIcon inverted("Inverted", 2);
    const auto two = inverted.getImage(Date(2025, 11, 5), false, true, kUser, true);
    EXPECT_EQ(two->maskGrey(4, 1), 76);  // the user's red, by the mask rule
}

TEST(CalendarIconTest, DayAsTextWhenNoBandIsAsked) {
    struct Case {
        int day;
        double width;
        CalendarIcon::DayText at;
    };
    const Case cases[] = {
        {1, 7.6, {4, 0, false}},  // floor(4.2)
        {7, 7.6, {5, 0, false}},  // ceil(4.2)
        {9, 8.0, {4, 0, false}}, {15, 15.2, {1, 12, true}}, {25, 15.2, {2, 12, true}},
    };
    for (const Case& c : cases) {
        const auto at = CalendarIcon::dayTextPlacement(c.day, c.width);
        EXPECT_EQ(at.x, c.at.x) << c.day;
        EXPECT_EQ(at.wrapWidth, c.at.wrapWidth) << c.day;
        EXPECT_EQ(at.condense, c.at.condense) << c.day;
    }

    Fixture fixture;
    CalendarIcon inverted("Inverted", 2);
    for (int day : {1, 7, 15, 25}) {
        const auto p = inverted.getImage(Date(2025, 3, day), false, false, kUser, false);
        int left = 16, right = -1, bottom = -1;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 16; ++x)
                if (p->pixel(x, y) != 0xFFFFFF) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << day;
        EXPECT_EQ(bandCell(*p, kUser), 0) << day;
        EXPECT_LE(bottom, 13) << day;  // digits stand on the baseline
        if (day < 10) {
            EXPECT_LE(std::abs(left - (15 - right)), 2) << day;  // centred
        } else {
            EXPECT_GE(left, day < 20 ? 1 : 2) << day;
            EXPECT_LE(right, (day < 20 ? 1 : 2) + 12) << day;
        }
    }
}

TEST(CalendarIconTest, TintIsMadeOncePerColour) {
    Fixture fixture;
    CalendarIcon inverted("Inverted", 2);
    inverted.getImage(Date(2025, 3, 3), false, true, 0, false);
    EXPECT_EQ(inverted.tintRenderCount(), 0);
    inverted.getImage(Date(2025, 3, 3), false, true, 0x155FFC, false);
    inverted.getImage(Date(2025, 3, 4), true, false, 0x155FFC, false);
    EXPECT_EQ(inverted.tintRenderCount(), 1);
    EXPECT_EQ(inverted.getTintedColour(), 0x155FFCu);
}

TEST(CalendarIconTest, MissingPicturesGiveAPageWithoutWhatIsMissing) {
    QTemporaryDir empty;
    platform::Resources::setFolder(empty.path());
    platform::PictureCache::clear();
    for (int style = 1; style <= 4; ++style) {
        CalendarIcon icon("Style", style);
        for (bool lit : {false, true})
            for (bool day : {false, true}) {
                const auto p = icon.getImage(Date(2025, 3, 14), !day, day, kUser, lit);
                EXPECT_EQ(p->width(), 16);
                EXPECT_EQ(p->height(), 17);
            }
    }
    CalendarIcon other("Other", 5);
    EXPECT_TRUE(other.isTintable());
    EXPECT_TRUE(other.showsMonthOrDay());
    EXPECT_FALSE(other.isTextInverted());
    const auto blank = other.getImage(Date(2025, 3, 14), false, true, kUser, false);
    EXPECT_EQ(blank->pixel(0, 0), 0xFFFFFFu);
    platform::Resources::setFolder("");
    platform::PictureCache::clear();
}
