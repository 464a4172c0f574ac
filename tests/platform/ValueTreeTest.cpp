/*
 * Checks that a dictionary finds, overwrites and removes keys whatever their case, and that
 * variants convert with a fallback, a clamp or nil instead of failing.
 */
#include <gtest/gtest.h>

#include "platform/Collection.h"
#include "platform/Dictionary.h"

using namespace platform;

TEST(Dictionary, KeysMatchWithoutRegardToCaseAndKeepFirstSpelling) {
    auto d = Dictionary::create();
    d->setValue("Time", Variant(int32_t(1)));
    EXPECT_TRUE(d->hasKey("time"));
    d->setValue("TIME", Variant(int32_t(2)));
    EXPECT_EQ(d->count(), 1);
    EXPECT_EQ(d->key(0), "Time");
    EXPECT_EQ(d->value("tImE").toInt32(), 2);
    d->setValue("other", Variant("x"));
    EXPECT_TRUE(d->remove("TIME"));
    EXPECT_FALSE(d->hasKey("time"));
    EXPECT_EQ(d->value("OTHER").toString(), "x");
}

TEST(Variant, ConversionsAndNumericText) {
    EXPECT_TRUE(Variant("12").isNumeric());
    EXPECT_FALSE(Variant("large").isNumeric());
    EXPECT_EQ(Variant("12").toInt32(), 12);
    EXPECT_EQ(Variant("large").toInt32(7), 7);
    // The number does not fit 32 bits, so it is held at the largest int32_t. Plain truncation
    // would give 705032704.
    EXPECT_EQ(Variant(int64_t(5000000000LL)).toInt32(), INT32_MAX);
    EXPECT_TRUE(Variant("TRUE").toBool());
    EXPECT_EQ(Variant(true).toString(), "true");
    EXPECT_TRUE(Variant(DictionaryRef()).isNil());
    auto c = Collection::create();
    c->append(Variant("a"));
    // An index past the end, 5 with one item held, reads as nil.
    EXPECT_TRUE(c->item(5).isNil());
}
