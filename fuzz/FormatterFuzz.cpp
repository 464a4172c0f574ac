// The formatter with any format, in either dialect, at any moment, with any word table and
// week settings. It must never crash, and its work stays bounded: a coded form from at most
// the capped format, a text of at most the capped length that never ends in half of a pair.
#include <fuzzer/FuzzedDataProvider.h>

#include <QHash>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "formatting/Formatter.h"
#include "formatting/FormatterHooks.h"
#include "platform/Date.h"
#include "platform/Localization.h"

namespace {

const char* const kKeys[] = {
    "Languages.kSunday",   "Languages.kMonday",
    "Languages.kTuesday",  "Languages.kWednesday",
    "Languages.kThursday", "Languages.kFriday",
    "Languages.kSaturday", "Languages.kJanuary",
    "Languages.kFebruary", "Languages.kMarch",
    "Languages.kApril",    "Languages.kMay",
    "Languages.kJune",     "Languages.kJuly",
    "Languages.kAugust",   "Languages.kSeptember",
    "Languages.kOctober",  "Languages.kNovember",
    "Languages.kDecember", "Languages.kOne",
    "Languages.kTwo",      "Languages.kThree",
    "Languages.kFour",     "Languages.kFive",
    "Languages.kSix",      "Languages.kSeven",
    "Languages.kEight",    "Languages.kNine",
    "Languages.kTen",      "Languages.kEleven",
    "Languages.kTwelve",   "Languages.kThirteen",
    "Languages.kFourteen", "Languages.kFifteen",
    "Languages.kSixteen",  "Languages.kSeventeen",
    "Languages.kEighteen", "Languages.kNineteen",
    "Languages.kTwenty",   "Languages.kWeekBeginsOnMonday",
};
const char* const kLanguages[] = {"English", "French", "German", "Swedish", ""};

QString text(FuzzedDataProvider& in, size_t max) {
    return QString::fromUtf8(QByteArray::fromStdString(in.ConsumeRandomLengthString(max)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool timeDialect = in.ConsumeBool();
    const platform::Date date(in.ConsumeIntegralInRange(1, 9999), in.ConsumeIntegralInRange(1, 12),
                              in.ConsumeIntegralInRange(1, 31), in.ConsumeIntegralInRange(0, 23),
                              in.ConsumeIntegralInRange(0, 59), in.ConsumeIntegralInRange(0, 59));
    const bool monday = in.ConsumeBool();
    const int32_t rule = in.ConsumeIntegralInRange(-1, 3);
    const int32_t startMonth = in.ConsumeIntegralInRange(-2, 14);
    auto& hooks = FormatterHooks::instance();
    hooks.weekBeginsOnMonday = [monday] { return monday; };
    hooks.calendarWeekRule = [rule] { return rule; };
    hooks.calendarWeekStartMonth = [startMonth] { return startMonth; };

    QHash<QString, QString> table;
    table.insert(QStringLiteral("Languages.kLanguage"),
                 QString::fromLatin1(kLanguages[in.ConsumeIntegralInRange<size_t>(0, 4)]));
    const size_t words = in.ConsumeIntegralInRange<size_t>(0, std::size(kKeys));
    for (size_t i = 0; i < words; ++i)
        table.insert(
            QString::fromLatin1(kKeys[in.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1)]),
            text(in, 64));
    platform::Localization::setTable(table);

    const QString format =
        QString::fromUtf8(QByteArray::fromStdString(in.ConsumeRemainingBytesAsString()));
    QString coded, out;
    if (timeDialect) {
        coded = Formatter::preprocessTimeFormat(format);
        out = Formatter::formatTime(date, coded);
        const int unit = Formatter::getRefreshPeriod(coded);
        if (unit < Globals::everySecond || unit > Globals::everyDay) abort();
    } else {
        coded = Formatter::preprocessDateFormat(format);
        out = Formatter::formatDate(date, coded);
    }
    // A single-letter token doubles in its code; nothing grows more.
    if (coded.size() > 2 * Formatter::kMaxFormatLength) abort();
    if (out.size() > Formatter::kMaxOutputLength) abort();
    if (out.size() == Formatter::kMaxOutputLength && out.back().isHighSurrogate()) abort();
    // A coded form handed in as it is, as a caller could, is bounded too.
    if (Formatter::formatDate(date, format).size() > Formatter::kMaxOutputLength) abort();
    if (Formatter::formatTime(date, format).size() > Formatter::kMaxOutputLength) abort();
    return 0;
}
