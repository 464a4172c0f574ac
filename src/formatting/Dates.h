#pragma once

#include <cstdint>

#include "platform/Date.h"

namespace Dates {

// Which week of the start month counts as week 1.
enum CalendarWeekRules : int32_t {
    firstFullWeek = 0,     // the first week lying wholly in the start month
    firstPartialWeek = 1,  // the week holding the 1st of the start month
    firstThursday = 2,     // the week holding the first Thursday (ISO 8601 with Monday weeks)
};

// The number (1..53) of the week holding the date's calendar day. startMonth (1..12) is the
// month whose 1st begins the week-numbering year; firstDay is 1 for Sunday weeks, 2 for Monday.
int32_t getCalendarWeek(const platform::Date& date, CalendarWeekRules rule, int32_t startMonth,
                        int32_t firstDay);

}  // namespace Dates
