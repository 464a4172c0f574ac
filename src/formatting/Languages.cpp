#include "formatting/Languages.h"

#include "platform/Localization.h"

namespace Languages {

namespace {
QString word(const char* key, const char* english) {
    return platform::Localization::lookup(QLatin1String(key), QString::fromUtf8(english));
}
}  // namespace

QString kSunday() { return word("Languages.kSunday", "Sunday"); }
QString kMonday() { return word("Languages.kMonday", "Monday"); }
QString kTuesday() { return word("Languages.kTuesday", "Tuesday"); }
QString kWednesday() { return word("Languages.kWednesday", "Wednesday"); }
QString kThursday() { return word("Languages.kThursday", "Thursday"); }
QString kFriday() { return word("Languages.kFriday", "Friday"); }
QString kSaturday() { return word("Languages.kSaturday", "Saturday"); }
QString kJanuary() { return word("Languages.kJanuary", "January"); }
QString kFebruary() { return word("Languages.kFebruary", "February"); }
QString kMarch() { return word("Languages.kMarch", "March"); }
QString kApril() { return word("Languages.kApril", "April"); }
QString kMay() { return word("Languages.kMay", "May"); }
QString kJune() { return word("Languages.kJune", "June"); }
QString kJuly() { return word("Languages.kJuly", "July"); }
QString kAugust() { return word("Languages.kAugust", "August"); }
QString kSeptember() { return word("Languages.kSeptember", "September"); }
QString kOctober() { return word("Languages.kOctober", "October"); }
QString kNovember() { return word("Languages.kNovember", "November"); }
QString kDecember() { return word("Languages.kDecember", "December"); }
QString kOne() { return word("Languages.kOne", "one"); }
QString kTwo() { return word("Languages.kTwo", "two"); }
QString kThree() { return word("Languages.kThree", "three"); }
QString kFour() { return word("Languages.kFour", "four"); }
QString kFive() { return word("Languages.kFive", "five"); }
QString kSix() { return word("Languages.kSix", "six"); }
QString kSeven() { return word("Languages.kSeven", "seven"); }
QString kEight() { return word("Languages.kEight", "eight"); }
QString kNine() { return word("Languages.kNine", "nine"); }
QString kTen() { return word("Languages.kTen", "ten"); }
QString kEleven() { return word("Languages.kEleven", "eleven"); }
QString kTwelve() { return word("Languages.kTwelve", "twelve"); }
QString kThirteen() { return word("Languages.kThirteen", "thirteen"); }
QString kFourteen() { return word("Languages.kFourteen", "fourteen"); }
QString kFifteen() { return word("Languages.kFifteen", "fifteen"); }
QString kSixteen() { return word("Languages.kSixteen", "sixteen"); }
QString kSeventeen() { return word("Languages.kSeventeen", "seventeen"); }
QString kEighteen() { return word("Languages.kEighteen", "eighteen"); }
QString kNineteen() { return word("Languages.kNineteen", "nineteen"); }
QString kTwenty() { return word("Languages.kTwenty", "twenty"); }
QString kLanguage() { return word("Languages.kLanguage", "English"); }
QString kDefaultDateFormat() { return word("Languages.kDefaultDateFormat", "DD/MM/YY"); }
QString kWeekBeginsOnMonday() { return word("Languages.kWeekBeginsOnMonday", "false"); }
QString kDefaultTooltipDateFormat() { return word("Languages.kDefaultTooltipDateFormat", "Weekday DD/MM/YY"); }
QString kWeekShortName() { return word("Languages.kWeekShortName", "WK"); }

}  // namespace Languages
