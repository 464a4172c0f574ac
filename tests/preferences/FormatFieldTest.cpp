#include <gtest/gtest.h>

#include <QLineEdit>

#include "formatting/Formatter.h"
#include "preferences/DateFormatCombo.h"
#include "preferences/TimeFormatCombo.h"

// A format pasted into a format field keeps at most the thousand characters a format may have.
TEST(FormatFields, TakeAtMostTheLongestFormat) {
    TimeFormatCombo time;
    DateFormatCombo date;
    for (ui::ComboBox* field :
         {static_cast<ui::ComboBox*>(&time), static_cast<ui::ComboBox*>(&date)}) {
        field->lineEdit()->insert(QString(100'000, QLatin1Char('D')));
        EXPECT_EQ(field->text().size(), Formatter::kMaxFormatLength);
    }
}
