/*
 * Offers three rows, each a caption, a string value, and weekday and month flags, of which at most
 * one is set.
 */
#include "preferences/DayOrMonthPopup.h"

std::vector<StringValuePopup::Row> DayOrMonthPopup::rows() {
    return {{QStringLiteral("Date only"), QStringLiteral("dateOnly"), false, false},
            {QStringLiteral("Date and day"), QStringLiteral("dayAndDate"), true, false},
            {QStringLiteral("Date and month"), QStringLiteral("monthAndDate"), false, true}};
}

DayOrMonthPopup::DayOrMonthPopup(QWidget* parent) : StringValuePopup(rows(), parent) {}
