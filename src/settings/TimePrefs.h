#pragma once

#include <QString>
#include <cstdint>

#include "settings/FontPrefs.h"
#include "settings/PrefsAccessor.h"

// The "time" section: the time text item and the analogue clock icon.
class TimePrefs : public PrefsAccessor {
  public:
    using PrefsAccessor::PrefsAccessor;

    static constexpr int32_t kIconStyles = 6;  // clock styles are numbered 1 to 6

    // A view over the stored font dictionary (changes through it reach the section at once);
    // over a fresh dictionary that the section does not hold when none is stored.
    FontPrefs font() const;
    // Stores the view's own dictionary, which the section and the view then share.
    void setFont(const FontPrefs& font);
    // "24:MM:SS" by default. Read as at most Formatter::kMaxFormatLength units, as are all formats.
    QString format() const;
    void setFormat(const QString& format);
    bool showText() const;
    void setShowText(bool show);
    bool showIcon() const;
    void setShowIcon(bool show);
    bool flashSeparators() const;
    void setFlashSeparators(bool flash);
    QString separator() const;  // ":" by default
    void setSeparator(const QString& separator);
    uint32_t iconColour() const;  // 0xRRGGBB
    void setIconColour(uint32_t colour);
    // The number of the clock style (1..kIconStyles); a stored number outside them reads as 1.
    // The clock items map the number to their face (IconStyleRegistry).
    int32_t iconStyle() const;
    void setIconStyle(int32_t number);  // stored as given
    QString iconShows() const;          // "hoursAndMinutes" by default
    void setIconShows(const QString& shows);
    bool iconRight() const;
    void setIconRight(bool right);
    bool textRight() const;
    void setTextRight(bool right);
};
