/*
 * Offers ready-made date formats in an editable field, where the user can also type a format of
 * their own.
 */
#include "preferences/DateFormatCombo.h"

#include <QLineEdit>

#include "formatting/Formatter.h"

DateFormatCombo::DateFormatCombo(QWidget* parent) : ui::ComboBox(parent) {
    // Keeps the text within the length the formatter allows. lineEdit() is null on a combo box
    // that is not editable, so the base class must have made it editable.
    lineEdit()->setMaxLength(Formatter::kMaxFormatLength);
    addRows(templates());
}

QStringList DateFormatCombo::templates() {
    // The order here is the order of the rows. The last two hold characters outside ASCII and are
    // decoded as UTF-8, so the source must stay in that encoding.
    return {QStringLiteral("DD/MM"),           QStringLiteral("DD/MM/YY"),
            QStringLiteral("DD/MM/YYYY"),      QStringLiteral("DD-MM"),
            QStringLiteral("DD-MM-YYYY"),      QStringLiteral("YY/MM/DD"),
            QStringLiteral("YYYY-MM-DD"),      QStringLiteral("DD Mon"),
            QStringLiteral("Dth Mon"),         QStringLiteral("DD Mon YY"),
            QStringLiteral("DD MON YYYY"),     QStringLiteral("DD Month"),
            QStringLiteral("Dth Month"),       QStringLiteral("Da DD.MM.YY"),
            QStringLiteral("DA YYYY.MM.DD"),   QStringLiteral("MON DD"),
            QStringLiteral("MON DD YYYY"),     QStringLiteral("Month Dth YYYY"),
            QStringLiteral("Weekday Dth Mon"), QStringLiteral("Weekday DD Mon YY"),
            QString::fromUtf8("YYYY年M月D日"), QString::fromUtf8("YYYY年M月D号")};
}
