/*
 * Fills its pop-up with DayOrMonthPopup's rows, so edits there appear here.
 */
#include "preferences/FloatLevelPopup.h"

#include "preferences/DayOrMonthPopup.h"

FloatLevelPopup::FloatLevelPopup(QWidget* parent)
    : StringValuePopup(DayOrMonthPopup::rows(), parent) {}
