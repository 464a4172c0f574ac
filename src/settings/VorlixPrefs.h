#pragma once

#include <QString>
#include <QStringList>

#include "settings/CalendarPrefs.h"
#include "settings/DatePrefs.h"
#include "settings/MiscPrefs.h"
#include "settings/PrefsAccessor.h"
#include "settings/TimePrefs.h"

// The root of the settings: the item order, the saving version, the time, date and calendar
// sections and the miscellaneous settings kept at the root. A section missing from an older
// file is built from the flat keys that older versions kept at the root; such a section lives
// only in the view returned until it is set back.
class VorlixPrefs : public PrefsAccessor {
  public:
    using PrefsAccessor::PrefsAccessor;

    // Names of the menu-bar items in their order ("clock", "time", "calendar", "date"); items
    // that are not text read as their text form, dropped ones as "".
    virtual QStringList statusOrder() const;
    virtual void setStatusOrder(const QStringList& order);

    // Each Get shares the stored section (changes reach the root at once); the Sets merge the
    // section's entries into the stored one.
    TimePrefs time() const;
    void setTime(const TimePrefs& time);
    DatePrefs date() const;
    void setDate(const DatePrefs& date);
    CalendarPrefs calendar() const;
    void setCalendar(const CalendarPrefs& calendar);
    MiscPrefs miscellaneous() const;
    void setMiscellaneous(const MiscPrefs& misc);
    // The version of the program that last saved the settings; "" when none ever did.
    QString version() const;
    void setVersion(const QString& version);

    // Every top-level key the settings read, today's and the flat ones of older versions.
    static QStringList storedKeys();

  private:
    TimePrefs migrateTime() const;
    DatePrefs migrateDate() const;
    CalendarPrefs migrateCalendar() const;
};
