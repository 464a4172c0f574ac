#pragma once

#include <QString>
#include <cstdint>

#include "settings/FontPrefs.h"
#include "settings/PrefsAccessor.h"

// The "date" section: the date text item and the calendar-page icon.
class DatePrefs : public PrefsAccessor {
  public:
    using PrefsAccessor::PrefsAccessor;

    static constexpr int32_t kIconStyles = 4;  // calendar styles are numbered 1 to 4

    // As TimePrefs::font.
    FontPrefs font() const;
    void setFont(const FontPrefs& font);
    QString format() const;  // the language's default date format, looked up at every read
    void setFormat(const QString& format);
    bool showIcon() const;  // true by default
    void setShowIcon(bool show);
    bool showText() const;
    void setShowText(bool show);
    QString iconShows() const;  // "dayAndDate" by default
    void setIconShows(const QString& shows);
    bool sameFontAsTime() const;  // true by default
    void setSameFontAsTime(bool same);
    uint32_t iconColour() const;  // 0xRRGGBB
    void setIconColour(uint32_t colour);
    // The number of the calendar style (1..kIconStyles), as TimePrefs::iconStyle.
    int32_t iconStyle() const;
    void setIconStyle(int32_t number);
    bool iconRight() const;
    void setIconRight(bool right);
    bool textRight() const;
    void setTextRight(bool right);
};
