#pragma once

#include <QString>
#include <memory>

namespace platform {
class Picture;
}

// Every word that depends on the user's language. Each constant is looked up afresh at every
// call under the key "Languages.<name>", with its English default.
namespace Languages {

QString sunday();
QString monday();
QString tuesday();
QString wednesday();
QString thursday();
QString friday();
QString saturday();

QString january();
QString february();
QString march();
QString april();
QString may();
QString june();
QString july();
QString august();
QString september();
QString october();
QString november();
QString december();

QString one();
QString two();
QString three();
QString four();
QString five();
QString six();
QString seven();
QString eight();
QString nine();
QString ten();
QString eleven();
QString twelve();
QString thirteen();
QString fourteen();
QString fifteen();
QString sixteen();
QString seventeen();
QString eighteen();
QString nineteen();
QString twenty();

QString languageName();
QString defaultDateFormat();
// Whether weeks begin on Monday where the language is spoken; its word table says "true" or
// "false".
bool weekBeginsOnMonday();
QString defaultTooltipDateFormat();
QString weekShortName();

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
