/*
 * Exercises the text elements of the bar from format string to pixels: the text shown, its
 * measured width, its baseline and the columns it inks. The usual path is to build an element, set
 * the clock or a style, call refresh so that text and width follow, and then ask for an image. The
 * mask and colour planes hold the rendering only after getCachedImage or getCachedSelectedImage
 * was called, so the pixel checks come last. Expected widths are computed with the element's own
 * font rather than written down as numbers.
 */
#include <cmath>

#include "StatusFixture.h"
#include "formatting/Formatter.h"
#include "statusbar/PreferencesAccess.h"
#include "statusbar/StatusDate.h"
#include "statusbar/StatusTime.h"

using platform::Date;

namespace {

class StatusTextTest : public StatusFixture {
  protected:
    // Fixes face, size and colour so that widths and baselines of two elements can be compared. It
    // doesn't refresh, so the caller does that before reading the text or the width.
    std::shared_ptr<StatusTime> makeTime(const QString& format, bool flash) {
        auto t = std::make_shared<StatusTime>();
        t->setFontFace(QStringLiteral("DejaVu Sans"));
        t->setSize(13);
        t->setColour(0x000000);
        t->setSeparator(QStringLiteral(":"));
        t->setFormat(format);
        t->setFlashSeparators(flash);
        return t;
    }
    // Whether anything is drawn in columns [from, to) of the element's normal image.
    static bool inked(const StatusItem& e, int from, int to) {
        // Mask grey runs from 0 for opaque to 255 for clear, and an untouched pixel holds 239, not
        // 255. The limit of 200 keeps that faint ground from counting as ink. The range must lie
        // inside the picture, and an empty range gives false.
        for (int x = from; x < to; ++x)
            for (int y = 0; y < e.getHeight(); ++y)
                if (platform::Picture::maskGreyOf(e.imageMaskPlane().pixel(x, y)) < 200)
                    return true;
        return false;
    }
};

TEST_F(StatusTextTest, FlashingBlanksEverySeparatorOnEvenSeconds) {
    // One format has a single separator and the other has two, so blanking just the first one
    // would fail here.
    for (const QString& format : {QStringLiteral("24:MM"), QStringLiteral("24:MM:SS")}) {
        auto t = makeTime(format, true);
        clock->set(Date(2006, 3, 14, 12, 34, 10));
        t->refresh();
        const int width = t->getCachedImage().width();
        const QStringList parts = t->getTextShown().split(QLatin1Char(':'));
        const auto& g = t->font();
        int x = 0;
        std::vector<std::pair<int, int>> colons;
        // Rebuilds the columns of each colon from left to right, cutting every width to whole
        // pixels. "12:34:10" splits into three parts, so the loop runs twice and yields two
        // ranges; the last part has no colon after it.
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            x += static_cast<int>(g.stringWidth(parts[i]));
            const int w = static_cast<int>(g.stringWidth(QStringLiteral(":")));
            colons.push_back({x, x + w});
            x += w;
        }
        for (auto [from, to] : colons) EXPECT_FALSE(inked(*t, from, to)) << format.toStdString();
        // The hour before the first colon must still be drawn, otherwise an entirely blank picture
        // would pass the loop above.
        EXPECT_TRUE(inked(*t, 0, colons[0].first));

        clock->set(Date(2006, 3, 14, 12, 34, 11));
        t->refresh();
        // Blanked separators keep their place, so the digits don't shift between even and odd
        // seconds. With seconds shown the text also goes from 10 to 11, which keeps its width
        // because the font's digits are equally wide.
        EXPECT_EQ(t->getCachedImage().width(), width);
        for (auto [from, to] : colons) EXPECT_TRUE(inked(*t, from, to)) << format.toStdString();
    }
}

TEST_F(StatusTextTest, FlashingForcesTheUnitSecond) {
    auto t = makeTime(QStringLiteral("24:MM"), false);
    EXPECT_EQ(t->getPeriod(), Globals::everyMinute);
    // The text changes once a minute, but the blinking needs a redraw each second. Switching it
    // off must bring back the unit of the format.
    t->setFlashSeparators(true);
    EXPECT_EQ(t->getPeriod(), Globals::everySecond);
    t->setFlashSeparators(false);
    EXPECT_EQ(t->getPeriod(), Globals::everyMinute);
    auto d = std::make_shared<StatusDate>();
    d->setFormat(QStringLiteral("DD/MM/YY"));
    EXPECT_EQ(d->getPeriod(), Globals::everyDay);
}

TEST_F(StatusTextTest, MeasuredWidth) {
    auto t = makeTime(QStringLiteral("24:MM"), false);
    t->refresh();
    const int plain = t->getCachedImage().width();
    EXPECT_EQ(plain, static_cast<int>(std::ceil(t->font().stringWidth(t->getTextShown()))));
    t->setBold(true);
    t->setItalic(true);
    t->refresh();
    const int styled = static_cast<int>(std::ceil(t->font().stringWidth(t->getTextShown())));
    // The two extra pixels are one for bold and one for italic, on top of the rounded-up text
    // width. Condensing changes how the text is measured but keeps both.
    EXPECT_EQ(t->getCachedImage().width(), styled + 2);
    t->setCondensed(true);
    t->refresh();
    EXPECT_EQ(t->getCachedImage().width(),
              StatusText::getCondensedStringWidth(t->font(), t->getTextShown()) + 2);
}

// A text wider than the screen is cut where it reaches the screen's width (less the 8 pixels
// the highlighted picture adds), whole characters only, and keeps the one-line baseline.
TEST_F(StatusTextTest, TextWiderThanTheScreenIsCutAtItsWidth) {
    const int screen = platform::Screens::current().Width();
    // The uncut text for the time at which the fixture's clock stands, so the shown text can be
    // tested as a prefix of it.
    const QString full = Formatter::formatTime(
        Date(2006, 3, 14, 10, 20, 0),
        Formatter::preprocessTimeFormat(QStringLiteral("FUZZY ").repeated(160)));
    auto shortText = makeTime(QStringLiteral("FUZZY"), false);
    shortText->refresh();
    // Normal and condensed text are measured in different ways, so the cut has to hold for both.
    for (bool condensed : {false, true}) {
        auto t = makeTime(QStringLiteral("FUZZY ").repeated(160), false);
        t->setCondensed(condensed);
        t->setBold(true);
        t->refresh();
        const QString shown = t->getTextShown();
        EXPECT_TRUE(full.startsWith(shown)) << condensed;
        EXPECT_LE(t->getCachedImage().width(), screen - 8) << condensed;
        EXPECT_LE(t->getCachedSelectedImage().width(), screen) << condensed;
        // One character more would not have fitted.
        const QString more = full.left(shown.size() + 1);
        const int moreWidth = condensed ? StatusText::getCondensedStringWidth(t->font(), more)
                                        : static_cast<int>(std::ceil(t->font().stringWidth(more)));
        // The added 1 is the pixel for bold. On a screen 1280 wide the limit is 1272, so the shown
        // text takes at most 1272 and one character more must take at least 1273.
        EXPECT_GT(moreWidth + 1, screen - 8) << condensed;
        EXPECT_EQ(t->getBaseLine(), shortText->getBaseLine()) << condensed;
    }
}

// A time format far too long for the bar takes only its own place: the other items stay.
TEST_F(StatusTextTest, AnOverWideTimeLeavesTheOtherItemsInTheBar) {
    auto clockIcon = probe(20);
    clockIcon->show(true, true);
    auto time = makeTime(QStringLiteral("HH:MM:SS ").repeated(22), false);
    time->show(true, true);
    auto calendarIcon = probe(18);
    calendarIcon->show(true, false);
    auto date = probe(60);
    date->show(true, false);
    // Refreshing starts only when all four are in the bar, so the wide time is laid out among its
    // neighbours.
    for (StatusElement* e : std::initializer_list<StatusElement*>{clockIcon.get(), time.get(),
                                                                  calendarIcon.get(), date.get()})
        e->refresh();
    for (const auto& shown : {clockIcon, calendarIcon, date}) {
        const auto slot = shown->getProxy();
        ASSERT_NE(slot, nullptr);
        // A slot is as wide as the highlighted picture: the element plus 4 pixels on either side.
        EXPECT_EQ(slot->Width(), shown->getWidth() + 8);
        EXPECT_GE(slot->Left(), 0);
    }
    // Calendar and date stand side by side, left of the clock, as without the time.
    EXPECT_EQ(date->getProxy()->Left() + date->getProxy()->Width(),
              calendarIcon->getProxy()->Left());
    EXPECT_LT(calendarIcon->getProxy()->Left(), clockIcon->getProxy()->Left());
}

// The bar draws one line: line breaks and tabs in stored formats are spaces, and the text sits
// on the baseline of one line.
TEST_F(StatusTextTest, LineBreaksAndTabsInAFormatAreSpaces) {
    auto plain = makeTime(QStringLiteral("24 MM"), false);
    plain->refresh();
    // A carriage return with a line feed counts as one break and gives one space, and a backslash
    // before a break leaves no trace in the text.
    for (const char* format : {"24\nMM", "24\r\nMM", "24\rMM", "24\tMM", "24\\\nMM"}) {
        auto t = makeTime(QString::fromUtf8(format), false);
        t->refresh();
        EXPECT_EQ(t->getTextShown(), QStringLiteral("10 20")) << format;
        EXPECT_EQ(t->getBaseLine(), plain->getBaseLine()) << format;
        EXPECT_EQ(t->getWidth(), plain->getWidth()) << format;
    }
    auto d = std::make_shared<StatusDate>();
    d->setFormat(QStringLiteral("DD\nMM\u2028YY"));
    d->refresh();
    EXPECT_EQ(d->getTextShown(), QStringLiteral("14 03 06"));
}

TEST_F(StatusTextTest, CondensedMeasureCoversTheDrawing) {
    platform::Picture p(200, 21);
    platform::Graphics& g = p.graphics();
    g.setTextFont(QStringLiteral("DejaVu Sans"));
    for (int size : {9, 11, 13, 17}) {
        g.setTextSize(size);
        for (const QString& s : {QStringLiteral("12:34"), QStringLiteral("Wed 14 Mar"),
                                 QStringLiteral("\U0001D7D8x")}) {
            // Drawing moves x along, so starting from 0 it ends as the width really used. A
            // measure below that would cut off the last character.
            int x = 0;
            StatusText::drawCondensedString(g, s, x, 15);
            EXPECT_LE(x, StatusText::getCondensedStringWidth(g, s)) << size;
            // Less than the rounded-up width plus 1 means that condensed text is at most as wide
            // as normal text.
            EXPECT_LT(StatusText::getCondensedStringWidth(g, s),
                      static_cast<int>(std::ceil(g.stringWidth(s))) + 1);
        }
    }
    EXPECT_EQ(StatusText::getCondensedStringWidth(g, QString()), 0);
    // The middle character takes two UTF-16 units, so the string has four units but three
    // characters. Splitting by units would tear the pair apart.
    EXPECT_EQ(splitCharacters(QStringLiteral("a\U0001D7D8b")).size(), 3);
}

TEST_F(StatusTextTest, HighlightedTextIsWhite) {
    auto t = makeTime(QStringLiteral("24:MM"), false);
    t->setColour(0xCC0000);
    t->refresh();
    t->getCachedImage();
    t->getCachedSelectedImage();
    int white = 0, red = 0;
    const auto& colour = t->selectedColourPlane();
    for (int x = 0; x < colour.width(); ++x)
        for (int y = 0; y < t->getHeight(); ++y) {
            const auto c = colour.pixel(x, y);
            if (qRed(c) > 220 && qGreen(c) > 220 && qBlue(c) > 220) ++white;
            // The element's own 0xCC0000 has red 204 and green 0 and would be counted here. The
            // limits are loose because smoothed edges mix text and ground, and the white count
            // shows that text was drawn at all.
            if (qRed(c) > 150 && qGreen(c) < 80) ++red;
        }
    EXPECT_GT(white, 10);
    EXPECT_EQ(red, 0);
}

TEST_F(StatusTextTest, EmptyTextAndEmptySeparator) {
    // An empty text still gets a picture one column wide, since a picture of width 0 could not be
    // drawn into.
    auto t = makeTime(QString(), true);
    t->setSeparator(QString());
    t->refresh();
    EXPECT_EQ(t->getTextShown(), QString());
    EXPECT_EQ(t->getCachedImage().width(), 1);
    auto u = makeTime(QStringLiteral("24:MM"), true);
    u->setSeparator(QString());
    u->refresh();
    u->getCachedImage();  // drawn whole, nothing blanked
    EXPECT_TRUE(inked(*u, 0, u->getWidth()));
}

TEST_F(StatusTextTest, RemovalWithThePreferencesWindowClosedTouchesNoWindow) {
    bool touched = false;
    PreferencesAccess::instance().setCheckBox = [&](PreferencesAccess::Item, bool) {
        touched = true;
    };
    auto t = makeTime(QStringLiteral("24:MM"), false);
    t->setRemoved();
    t->setMoved();
    EXPECT_FALSE(touched);
    // The callback refers to a local variable but is stored in a shared object, so it has to be
    // cleared before the test returns.
    PreferencesAccess::instance().setCheckBox = nullptr;
}
}  // namespace
