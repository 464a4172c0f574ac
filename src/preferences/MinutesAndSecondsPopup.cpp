/*
 * Offers three rows, each a caption, a string value, and minutes and seconds flags; no row has
 * seconds without minutes.
 */
#include "preferences/MinutesAndSecondsPopup.h"

MinutesAndSecondsPopup::MinutesAndSecondsPopup(QWidget* parent)
    : StringValuePopup(
          {{QStringLiteral("Hours only"), QStringLiteral("hoursOnly"), false, false},
           {QStringLiteral("Hours and minutes"), QStringLiteral("hoursAndMinutes"), true, false},
           {QStringLiteral("Hours, minutes and seconds"), QStringLiteral("hoursMinutesAndSeconds"),
            true, true}},
          parent) {}
