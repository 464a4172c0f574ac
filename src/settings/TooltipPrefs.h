#pragma once

#include <QString>

#include "settings/PrefsAccessor.h"

// The tool-tip settings, the "tiptext" dictionary at the root.
class TooltipPrefs : public PrefsAccessor {
  public:
    using PrefsAccessor::PrefsAccessor;

    bool showDate() const;
    void setShowDate(bool show);
    bool showTime() const;
    void setShowTime(bool show);
    QString dateFormat() const;  // the language's default tool-tip date format by default
    void setDateFormat(const QString& format);
    QString timeFormat() const;  // "HH:MM" by default
    void setTimeFormat(const QString& format);
    bool timeFirst() const;
    void setTimeFirst(bool first);
};
