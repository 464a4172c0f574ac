#pragma once

#include <QString>
#include <cstdint>

#include "settings/PrefsAccessor.h"

// The "font" sub-dictionary of the time or date section: the font of that text item.
class FontPrefs : public PrefsAccessor {
  public:
    using PrefsAccessor::PrefsAccessor;

    QString font() const;  // font name, "System" by default
    void setFont(const QString& name);
    int32_t size() const;  // points, 11 by default
    void setSize(int32_t size);
    uint32_t colour() const;  // 0xRRGGBB, black by default
    void setColour(uint32_t colour);
    bool bold() const;
    void setBold(bool bold);
    bool italic() const;
    void setItalic(bool italic);
    bool condensed() const;
    void setCondensed(bool condensed);
};
