/*
 * Checks which day and month strip is loaded for a language name. The test writes one blank
 * picture per file name into a scratch folder, points the resources there, and then sets one
 * language after another and reads from a strip's width which file was taken. Resource folder,
 * picture cache and language table are process-wide, so the test sets them before loading and
 * changes them again at its end.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "formatting/Languages.h"
#include "platform/Localization.h"
#include "platform/Picture.h"
#include "platform/PictureCache.h"
#include "platform/Resources.h"

namespace {
// Each strip file is told apart by its width.
const char* const kFiles[] = {"daysEn.pct", "monthsEn.pct", "daysFr.pct", "monthsFr.pct",
                              "daysDe.pct", "monthsDe.pct", "daysNo.pct", "monthsNo.pct",
                              "daysPt.pct", "monthsPt.pct", "daysNl.pct"};
// The width is 14 plus the place in the list: "daysEn.pct" is 14 wide and "daysNl.pct" 24. An
// unlisted name gives -1, which no picture can match.
int widthOf(const char* file) {
    for (int i = 0; i < int(std::size(kFiles)); ++i)
        if (qstrcmp(kFiles[i], file) == 0) return 14 + i;
    return -1;
}
}  // namespace

TEST(LanguagesPicturesTest, StripsFollowTheLanguageName) {
    QTemporaryDir dir;
    for (const char* file : kFiles) {
        QImage image(widthOf(file), 7, QImage::Format_RGB32);
        image.fill(0xFF000000);
        // The format is named because QImage could not derive it from the ending .pct.
        ASSERT_TRUE(image.save(dir.filePath(file), "PNG"));
    }
    platform::Resources::setFolder(dir.path());
    // Pictures cached under the former folder would otherwise answer for the new files.
    platform::PictureCache::clear();
    struct Case {
        const char* language;
        const char* days;
        const char* months;  // nullptr: the file is missing
    };
    // An unknown name falls back to the English strips, but a known language whose file is missing
    // yields null instead.
    const Case cases[] = {
        {"English", "daysEn.pct", "monthsEn.pct"},
        {"french", "daysFr.pct", "monthsFr.pct"},
        {"GERMAN", "daysDe.pct", "monthsDe.pct"},
        {"Norwegian", "daysNo.pct", "monthsNo.pct"},
        {"Danish", "daysNo.pct", "monthsNo.pct"},
        {"Brazilian Portuguese", "daysPt.pct", "monthsPt.pct"},
        {"Swedish", "daysEn.pct", "monthsEn.pct"},
        {"Klingon", "daysEn.pct", "monthsEn.pct"},
        {"Dutch", "daysNl.pct", nullptr},
        {"Italian", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        platform::Localization::setTable({{"Languages.kLanguage", c.language}});
        const auto days = Languages::getDaysImage();
        const auto months = Languages::getMonthsImage();
        if (c.days) {
            // Fatal, because the next line dereferences the picture.
            ASSERT_TRUE(days) << c.language;
            EXPECT_EQ(days->width(), widthOf(c.days)) << c.language;
        } else {
            EXPECT_EQ(days, nullptr) << c.language;
        }
        if (c.months) {
            ASSERT_TRUE(months) << c.language;
            EXPECT_EQ(months->width(), widthOf(c.months)) << c.language;
        } else {
            EXPECT_EQ(months, nullptr) << c.language;
        }
    }
    platform::Localization::setTable({{"Languages.kLanguage", "English"}});
    EXPECT_EQ(Languages::getDaysImage(), Languages::getDaysImage());  // loaded once
    platform::Localization::setLanguage("en");
    platform::Resources::setFolder("");
    platform::PictureCache::clear();
}
