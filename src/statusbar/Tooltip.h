#pragma once

#include <QString>
#include <cstdint>

#include "formatting/RefreshPeriod.h"
#include "platform/Date.h"

// The one tool tip that every menu-bar element shows: the time, the date or both, each in a
// format of its own, with a refresh unit of its own for the clock tick.
namespace Tooltip {

struct State {
    QString tooltipTimeFormat;  // coded
    bool tooltipTimeEnabled = false;
    QString tooltipDateFormat;  // coded
    bool tooltipDateEnabled = false;
    bool tooltipTimeFirst = false;
    int32_t period = Globals::everySecond;
};

State& state();
void reset();

void setTimeFormat(const QString& format);
void enableTime(bool enabled);
void setDateFormat(const QString& format);
void enableDate(bool enabled);
void setTimeFirst(bool timeFirst);
void updateRefreshPeriod();

QString getText();
int32_t getUpdatePeriod(const platform::Date& now);
bool isUpdateDue(const platform::Date& now, const platform::Date& last);
// Has every element in the bar take the current text.
void refresh();

}  // namespace Tooltip
