/*
 * Checks with tables of fixed times when an element's refresh unit makes it due, and how long its
 * next update period is.
 */
#include "StatusFixture.h"

using platform::Date;

namespace {

Date at(int h, int m, int s, int day = 14) {
    return Date(2006, 3, day, h, m, s);
}

TEST(RefreshUnit, IsUpdateDue) {
    struct Case {
        int unit;
        Date last, now;
        bool due;
    };
    // Unit 2 falls due from minute 2 to 3 and from 7 to 8 but not from 4 to 5, so its steps lie
    // midway between multiples of five. Unit 4 turns at noon and midnight, not at 13:00.
    const Case cases[] = {
        {1, at(10, 59, 58), at(10, 59, 59), false},
        {1, at(10, 59, 58), at(11, 0, 3), true},
        {2, at(10, 2, 59), at(10, 3, 1), true},
        {2, at(10, 4, 58), at(10, 5, 2), false},
        {2, at(10, 59, 58), at(11, 0, 2), true},
        {2, at(10, 7, 59), at(10, 8, 3), true},
        {3, at(10, 59, 59), at(11, 0, 1), true},
        {3, at(11, 0, 1), at(11, 59, 59), false},
        {4, at(11, 59, 58), at(12, 0, 2), true},
        {4, at(12, 59, 58), at(13, 0, 2), false},
        {4, at(23, 59, 58), at(0, 0, 2, 15), true},
        {4, at(9, 0, 0), at(10, 0, 0), false},
        {5, Date(2006, 1, 31, 23, 59, 58), Date(2006, 2, 1, 0, 0, 3), true},
        {5, at(0, 0, 0), at(23, 59, 59), false},
        {9, at(0, 0, 0), at(23, 59, 59), false},  // unknown units count as day
        {0, at(10, 0, 0), at(10, 0, 0), true},
    };
    for (const Case& c : cases) {
        ProbeElement e(1, c.unit);
        // The call takes now before last, the reverse of the table's columns.
        EXPECT_EQ(e.isUpdateDue(c.now, c.last), c.due)
            << c.unit << " " << c.last.toIsoString().toStdString() << " -> "
            << c.now.toIsoString().toStdString();
    }
}

TEST(RefreshUnit, GetUpdatePeriod) {
    EXPECT_EQ(ProbeElement(1, 0).getUpdatePeriod(at(10, 0, 30)), 1);
    // The period is the seconds left in the minute, capped at 5: second 57 gives 3, second 10 has
    // 50 left and gives 5.
    const std::pair<int, int> minute[] = {{57, 3}, {10, 5}, {0, 5}, {59, 1}, {56, 4}};
    for (auto [second, period] : minute)
        EXPECT_EQ(ProbeElement(1, 1).getUpdatePeriod(at(10, 0, second)), period) << second;
}
}  // namespace
