/*
 * An editable time-format field that caps its text at the formatter's limit and offers ready-made
 * templates as rows.
 */
#include "preferences/TimeFormatCombo.h"

#include <QLineEdit>

#include "formatting/Formatter.h"

TimeFormatCombo::TimeFormatCombo(QWidget* parent) : ui::ComboBox(parent) {
    lineEdit()->setMaxLength(Formatter::kMaxFormatLength);
    addRows(templates());
}

// Letter case tells templates apart: a search that ignores case, such as Popups::setByText, would
// stop at "Day 24:MM" in row 8 when asked for "DAY 24:MM" in row 11.
QStringList TimeFormatCombo::templates() {
    return {QStringLiteral("24:MM"),
            QStringLiteral("2:MM"),
            QStringLiteral("HH:MM"),
            QStringLiteral("HH:MMam"),
            QStringLiteral("HH:MM AM"),
            QStringLiteral("HH:MM:SS P.M."),
            QStringLiteral("H:MM"),
            QStringLiteral("H:MMam"),
            QStringLiteral("Day 24:MM"),
            QStringLiteral("Weekday HH:MM"),
            QStringLiteral("Weekday HH:MMam"),
            QStringLiteral("DAY 24:MM"),
            QStringLiteral("DAY H:MM"),
            QStringLiteral("Fuzzy"),
            QStringLiteral("Weekday : fuzzy"),
            QStringLiteral("DAY - FUZZY")};
}
