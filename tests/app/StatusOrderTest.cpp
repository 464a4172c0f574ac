#include <gtest/gtest.h>

#include "support/AppFixture.h"

namespace {

class StatusOrderTest : public AppFixture {
  protected:
    // Every element shown on the right, in the given stored order.
    void writeOrder(const QStringList& names) {
        QByteArray order = "<key>statusOrder</key><array>";
        for (const QString& name : names) order += "<string>" + name.toUtf8() + "</string>";
        order += "</array>";
        writeSettings(order +
                      "<key>time</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
                      "<key>textRight</key><true/><key>iconRight</key><true/></dict>"
                      "<key>date</key><dict><key>showText</key><true/><key>showIcon</key><true/>"
                      "<key>textRight</key><true/><key>iconRight</key><true/></dict>");
    }
};

}  // namespace

TEST_F(StatusOrderTest, ANameStoredTwiceMakesOneElement) {
    writeOrder({"clock", "CLOCK", "time", "clock"});
    App& a = open();
    EXPECT_EQ(items(), (QStringList{"clock", "time", "calendar", "date"}));
    // The one clock is the one the user can hide, and hiding it leaves none.
    a.getStatusClock()->show(false, true);
    EXPECT_EQ(items(), (QStringList{"time", "calendar", "date"}));
    a.saveStatusOrder(a.getStatusTime());
    EXPECT_EQ(a.getPrefs().statusOrder(), (QStringList{"time", "calendar", "date"}));
}

TEST_F(StatusOrderTest, AHugeStoredOrderPlacesEachElementOnceAtItsFirstName) {
    QStringList names{"date", "bogus", "clock"};
    for (int i = 0; i < 500; ++i) names << (i % 2 ? "time" : "clock");
    names << "calendar";
    for (int i = 0; i < 100000; ++i) names << (i % 2 ? "date" : "clock");
    writeOrder(names);
    App& a = open();
    EXPECT_EQ(items(), (QStringList{"date", "clock", "time", "calendar"}));

    // Restoring the order walks the stored list the same way.
    a.getStatusDate()->show(false, true);
    a.restoreStatusOrder();
    EXPECT_EQ(items(), (QStringList{"date", "clock", "time", "calendar"}));
}
