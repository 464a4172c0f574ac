#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QtEndian>
#include <cmath>

#include "platform/PictureCache.h"
#include "platform/Resources.h"

namespace {

// Reads by content: the ".pct" names hold PNG data.
QImage load(const QString& name) {
    QImageReader reader(platform::Resources::path(name));
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool isGrey(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) return false;
        }
    return true;
}

struct Expected {
    const char* name;
    int width, height;
};

// Sizes the drawing code relies on: icon faces and pages, the strips' cell layout, the
// calendar window's 200 x 200 frame and its preview.
const Expected kFiles[] = {
    {"clock6.pct", 17, 17},
    {"clockMask6.pct", 17, 17},
    {"icon1.png", 16, 17},
    {"icon1-mask.png", 16, 17},
    {"icon2.pct", 16, 17},
    {"icon2-mask.pct", 16, 17},
    {"icon3.pct", 16, 17},
    {"icon3-mask.pct", 16, 17},
    {"icon4.pct", 16, 17},
    {"icon4-mask.pct", 16, 17},
    {"numbers.pct", 6, 90},
    {"poof.png", 40, 200},
    {"panel.png(image).pct", 192, 192},
    {"panel.png(mask).pct", 192, 192},
    {"arrow.png(mask).pct", 8, 13},
    {"divider.png", 180, 1},
    {"info.png", 13, 13},
    {"webcalmask.pct", 200, 223},
    {"webcalmon.png", 200, 22},
    {"shadow.png", 240, 260},
    {"Vorlix.png", 256, 256},
};

const char* const kLanguages[] = {"En", "Fr", "De", "It", "Es", "Nl", "No", "Pt"};

TEST(Pictures, EveryFileExistsWithItsSize) {
    for (const Expected& e : kFiles) {
        const QImage img = load(e.name);
        ASSERT_FALSE(img.isNull()) << e.name << " in " << qPrintable(platform::Resources::folder());
        EXPECT_EQ(img.size(), QSize(e.width, e.height)) << e.name;
    }
    for (const char* lang : kLanguages) {
        EXPECT_EQ(load(QStringLiteral("days%1.pct").arg(lang)).size(), QSize(14, 49)) << lang;
        EXPECT_EQ(load(QStringLiteral("months%1.pct").arg(lang)).size(), QSize(14, 84)) << lang;
    }
}

TEST(Pictures, MasksAreGreyAndFitTheirPictures) {
    const std::pair<const char*, const char*> pairs[] = {
        {"clock6.pct", "clockMask6.pct"}, {"icon1.png", "icon1-mask.png"},
        {"icon2.pct", "icon2-mask.pct"},  {"icon3.pct", "icon3-mask.pct"},
        {"icon4.pct", "icon4-mask.pct"},  {"panel.png(image).pct", "panel.png(mask).pct"},
    };
    for (const auto& [picture, mask] : pairs) {
        const QImage m = load(mask);
        EXPECT_TRUE(isGrey(m)) << mask;
        EXPECT_EQ(m.size(), load(picture).size()) << mask;
        // Black is opaque: the middle of every shape is solid.
        EXPECT_EQ(qGray(m.pixel(m.width() / 2, m.height() / 2)), 0) << mask;
        // Rounded shapes leave their outer corner more transparent than opaque.
        EXPECT_GT(qGray(m.pixel(0, 0)), 128) << mask;
    }
    for (const char* grey : {"arrow.png(mask).pct", "webcalmask.pct", "shadow.png", "numbers.pct"})
        EXPECT_TRUE(isGrey(load(grey))) << grey;
}

// Every cell of a strip holds a word of its own, light on a dark ground, and no glyph runs
// into the next cell (the last row of each cell stays dark).
void expectCells(const QImage& strip, int cellW, int cellH, int cells, const QString& what) {
    ASSERT_EQ(strip.size(), QSize(cellW, cellH * cells)) << qPrintable(what);
    EXPECT_TRUE(isGrey(strip)) << qPrintable(what);
    QSet<QByteArray> seen;
    for (int i = 0; i < cells; ++i) {
        QByteArray bits;
        int lit = 0;
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) {
                const bool on = qGray(strip.pixel(x, i * cellH + y)) > 127;
                bits.append(on ? '#' : '.');
                lit += on;
            }
        EXPECT_GT(lit, 4) << qPrintable(what) << " cell " << i;
        for (int x = 0; x < cellW; ++x)
            EXPECT_LT(qGray(strip.pixel(x, i * cellH + cellH - 1)), 128)
                << qPrintable(what) << " cell " << i << " touches the next";
        EXPECT_FALSE(seen.contains(bits)) << qPrintable(what) << " cell " << i << " repeats";
        seen.insert(bits);
    }
}

TEST(Pictures, StripsHaveADistinctWordInEveryCell) {
    for (const char* lang : kLanguages) {
        const QString days = QStringLiteral("days%1.pct").arg(lang);
        const QString months = QStringLiteral("months%1.pct").arg(lang);
        expectCells(load(days), 14, 7, 7, days);
        expectCells(load(months), 14, 7, 12, months);
    }
    const QImage digits = load("numbers.pct");
    expectCells(digits, 6, 9, 10, "numbers.pct");
    // The digit glyphs keep to the left five columns; the program joins two cells side by side.
    for (int y = 0; y < digits.height(); ++y) EXPECT_LT(qGray(digits.pixel(5, y)), 128) << y;
}

// The icons' pictures drawn for 2x and 3x screens: as many times larger, the faces and pages the
// same drawing as at 1x (reduced to 1x they look alike), masks grey, and the strips with a word
// of its own in every cell.
TEST(Pictures, TheIconsPicturesAreDrawnForTwoAndThreeTimesScreens) {
    QStringList names;
    for (const Expected& e : kFiles) {
        const QString name = QString::fromLatin1(e.name);
        if (name.startsWith("clock") || name.startsWith("icon") || name == "numbers.pct")
            names << name;
    }
    for (const char* lang : kLanguages)
        names << QStringLiteral("days%1.pct").arg(lang) << QStringLiteral("months%1.pct").arg(lang);
    for (int s : {2, 3}) {
        for (const QString& name : names) {
            SCOPED_TRACE(qPrintable(QStringLiteral("%1 at %2x").arg(name).arg(s)));
            const QString scaled = platform::PictureCache::scaledFileName(name, s);
            const QImage one = load(name), drawn = load(scaled);
            ASSERT_FALSE(drawn.isNull()) << qPrintable(scaled);
            EXPECT_EQ(drawn.size(), one.size() * s);
            const bool lettering =
                name.startsWith("days") || name.startsWith("months") || name == "numbers.pct";
            if (lettering) {
                EXPECT_TRUE(isGrey(drawn));
                continue;  // set in a font, not in the 1x pixels: the cells are checked below
            }
            const QImage reduced =
                drawn.convertToFormat(QImage::Format_RGB32)
                    .scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            double difference = 0;
            for (int y = 0; y < one.height(); ++y)
                for (int x = 0; x < one.width(); ++x)
                    difference += std::abs(qGray(one.pixel(x, y)) - qGray(reduced.pixel(x, y)));
            EXPECT_LT(difference / (one.width() * one.height()), 12.0);
            if (name.contains("ask")) {
                EXPECT_TRUE(isGrey(drawn));
            }
        }
        for (const char* lang : kLanguages) {
            const QString days =
                platform::PictureCache::scaledFileName(QStringLiteral("days%1.pct").arg(lang), s);
            const QString months =
                platform::PictureCache::scaledFileName(QStringLiteral("months%1.pct").arg(lang), s);
            expectCells(load(days), 14 * s, 7 * s, 7, days);
            expectCells(load(months), 14 * s, 7 * s, 12, months);
        }
        const QString digits = platform::PictureCache::scaledFileName("numbers.pct", s);
        expectCells(load(digits), 6 * s, 9 * s, 10, digits);
    }
}

TEST(Pictures, PoofHasFiveSeparateFrames) {
    const QImage poof = load("poof.png");
    ASSERT_TRUE(poof.hasAlphaChannel());
    for (int f = 0; f < 5; ++f) {
        int seen = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) seen += qAlpha(poof.pixel(x, f * 40 + y)) > 0;
        EXPECT_GT(seen, 40) << "frame " << f;
        // Frames do not bleed into each other: the rows where two frames meet are clear.
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(qAlpha(poof.pixel(x, f * 40)), 0) << "frame " << f;
            EXPECT_EQ(qAlpha(poof.pixel(x, f * 40 + 39)), 0) << "frame " << f;
        }
    }
}

TEST(Pictures, WindowShapeCoversMenuStripAndRoundsTheLowerCorners) {
    const QImage m = load("webcalmask.pct");
    for (int x = 0; x < 200; x += 199)
        for (int y = 0; y < 22; ++y) EXPECT_EQ(qGray(m.pixel(x, y)), 0) << x << "," << y;
    EXPECT_EQ(qGray(m.pixel(0, 22)), 0);     // the window hangs straight from the bar
    EXPECT_GT(qGray(m.pixel(0, 221)), 200);  // rounded lower corners
    EXPECT_GT(qGray(m.pixel(199, 221)), 200);
    EXPECT_EQ(qGray(m.pixel(100, 221)), 0);
    EXPECT_EQ(qGray(m.pixel(100, 222)), 255);  // the spare row below the window
}

// The icon family: "icns", total length, then typed chunks holding PNG data.
TEST(Pictures, IconFamilyHoldsTheThumbnailAsPng) {
    QFile f(platform::Resources::path("Vorlix.icns"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    ASSERT_GE(data.size(), 8);
    EXPECT_EQ(data.left(4), QByteArray("icns"));
    EXPECT_EQ(qFromBigEndian<quint32>(data.constData() + 4), quint32(data.size()));
    QImage thumbnail;
    for (qsizetype at = 8; at + 8 <= data.size();) {
        const quint32 len = qFromBigEndian<quint32>(data.constData() + at + 4);
        ASSERT_GE(len, 8u);
        ASSERT_LE(at + qsizetype(len), data.size());
        if (data.mid(at, 4) == "ic07")
            thumbnail = QImage::fromData(data.mid(at + 8, len - 8), "PNG");
        at += len;
    }
    ASSERT_EQ(thumbnail.size(), QSize(128, 128));
    EXPECT_TRUE(thumbnail.hasAlphaChannel());
    EXPECT_EQ(qAlpha(thumbnail.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(thumbnail.pixel(64, 64)), 255);
}

}  // namespace
