#include <gtest/gtest.h>

#include "formatting/Formatter.h"
#include "platform/Dictionary.h"
#include "settings/DatePrefs.h"
#include "settings/TimePrefs.h"
#include "settings/TooltipPrefs.h"

using platform::Dictionary;

// A stored format of any length reads as its first thousand characters; a pair of UTF-16 units
// is never split. Shorter formats read whole.
TEST(FormatLength, StoredFormatsAreReadUpToTheCap) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        QString stored;
        QString read;
    } cases[] = {
        {QString(4 << 20, QLatin1Char('D')), QString(1000, QLatin1Char('D'))},
        // The 1,000th unit begins a pair: the cut falls before it.
        {QStringLiteral("x") + emoji.repeated(600), QStringLiteral("x") + emoji.repeated(499)},
        {QString(1000, QLatin1Char('M')), QString(1000, QLatin1Char('M'))},
        {QStringLiteral("DD/MM"), QStringLiteral("DD/MM")},
    };
    for (const auto& c : cases) {
        auto d = Dictionary::create();
        d->setValue(QStringLiteral("format"), c.stored);
        d->setValue(QStringLiteral("timeFormat"), c.stored);
        d->setValue(QStringLiteral("dateFormat"), c.stored);
        EXPECT_EQ(TimePrefs(d).format(), c.read);
        EXPECT_EQ(DatePrefs(d).format(), c.read);
        EXPECT_EQ(TooltipPrefs(d).timeFormat(), c.read);
        EXPECT_EQ(TooltipPrefs(d).dateFormat(), c.read);
    }
}
