#pragma once

#include <QString>
#include <memory>

namespace platform {
class Picture;
}

// Every word that depends on the user's language. Each constant is looked up afresh at every
// call under the key "Languages.<name>", with its English default.
namespace Languages {

QString kSunday();
QString kMonday();
QString kTuesday();
QString kWednesday();
QString kThursday();
QString kFriday();
QString kSaturday();

QString kJanuary();
QString kFebruary();
QString kMarch();
QString kApril();
QString kMay();
QString kJune();
QString kJuly();
QString kAugust();
QString kSeptember();
QString kOctober();
QString kNovember();
QString kDecember();

QString kOne();
QString kTwo();
QString kThree();
QString kFour();
QString kFive();
QString kSix();
QString kSeven();
QString kEight();
QString kNine();
QString kTen();
QString kEleven();
QString kTwelve();
QString kThirteen();
QString kFourteen();
QString kFifteen();
QString kSixteen();
QString kSeventeen();
QString kEighteen();
QString kNineteen();
QString kTwenty();

QString kLanguage();
QString kDefaultDateFormat();
QString kWeekBeginsOnMonday();
QString kDefaultTooltipDateFormat();
QString kWeekShortName();

QString getMonth(int32_t month);
QString getWeekday(int32_t day);
QString getTruncatedMonth(int32_t month, int32_t length);
QString getDayUnit(int32_t day);
QString getNumberText(int32_t n, bool allowZero);

// The weekday and month strips of the current language (14 x 7 pixels per cell, stacked
// from the top); nullptr when the file is missing or unreadable.
std::shared_ptr<platform::Picture> getDaysImage();
std::shared_ptr<platform::Picture> getMonthsImage();
// The same strips for a screen of the given scale (1 gives the strips above).
std::shared_ptr<platform::Picture> getDaysImage(double scale);
std::shared_ptr<platform::Picture> getMonthsImage(double scale);

}  // namespace Languages
