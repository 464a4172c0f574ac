/*
 * Hands StringValuePopup a fixed table of two choices, each made of two strings and two flags.
 */
#include "preferences/ClickOnDatePopup.h"

ClickOnDatePopup::ClickOnDatePopup(QWidget* parent)
    : StringValuePopup(
          {{QStringLiteral("Does nothing"), QStringLiteral("nothing"), false, false},
           {QStringLiteral("Opens date in Calendar"), QStringLiteral("openIniCal"), true, false}},
          parent) {}
