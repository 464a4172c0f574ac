#pragma once

#include <QMetaType>
#include <memory>

class CalendarIcon;
class ClockIcon;

// Icon styles ride in pop-up rows as tags; rows are matched by the style object's identity.
Q_DECLARE_METATYPE(std::shared_ptr<ClockIcon>)
Q_DECLARE_METATYPE(std::shared_ptr<CalendarIcon>)
