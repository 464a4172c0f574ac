/*
 * Feeds hand-built XML replies to UpdateReply::parse and checks the version and notes it returns,
 * or that it returns nothing. The helpers nest: notes() builds an array, member() wraps it under a
 * name, and reply() puts the members into the response struct.
 */
#include <gtest/gtest.h>

#include "update/UpdateReply.h"

namespace {

QByteArray reply(const QByteArray& members) {
    return "<?xml version=\"1.0\"?><methodResponse><value><struct>" + members +
           "</struct></value></methodResponse>";
}

// Nothing is escaped, so a value may itself be markup, such as an array or an entity reference.
QByteArray member(const QByteArray& name, const QByteArray& value) {
    return "<member><name>" + name + "</name><value>" + value + "</value></member>";
}

QByteArray notes(std::initializer_list<QByteArray> values) {
    QByteArray out = "<array><data>";
    for (const QByteArray& v : values) out += "<value>" + v + "</value>";
    return out + "</data></array>";
}

}  // namespace

TEST(UpdateReply, ReadsVersionAndNotesInOrder) {
    // Notes come before the version here, so the parser can't depend on member order.
    const auto r = UpdateReply::parse(reply(member("notes", notes({"one  two\r\nthree", "four"})) +
                                            member("version", "2.0") +
                                            member("icon", "<base64>AAAA</base64>")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->version, "2.0");
    // The double space and the line ending each become one space, and each note, even the last, is
    // followed by a blank line.
    EXPECT_EQ(r->notes, "one two three\n\nfour\n\n");
}

TEST(UpdateReply, EmptyNotesAndNoIconAreFine) {
    const auto r = UpdateReply::parse(reply(member("version", "2.0") + member("notes", notes({}))));
    ASSERT_TRUE(r);
    // With no notes the text is empty, without even a blank line.
    EXPECT_EQ(r->notes, "");
    // The first version member counts.
    const auto twice = UpdateReply::parse(reply(member("version", "3.1") + member("version", "9")));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->version, "3.1");
}

TEST(UpdateReply, WhatIsNoAnswerIsDropped) {
    // One bad note is enough to drop the whole reply: "2.0" with notes "a" and "" yields nothing,
    // though the version is valid.
    const QByteArray cases[] = {
        "",
        "<html><body>502 Bad Gateway</body></html>",
        "<methodResponse><value><struct>",                                    // cut short
        reply(member("notes", notes({"a"}))),                                 // no version
        reply(member("version", "")),                                         // empty version
        reply(member("version", "2.0") + member("notes", notes({"a", ""}))),  // empty note
        reply(member("Version", "2.0")),                                      // names match exactly
        // The standard form, with params and param, is not what the service sends.
        "<methodResponse><params><param><value><struct>" + member("version", "2.0") +
            "</struct></value></param></params></methodResponse>",
    };
    for (const QByteArray& c : cases) EXPECT_FALSE(UpdateReply::parse(c)) << c.constData();
}

TEST(UpdateReply, EntitiesOfTheReplyAreNeverExpanded) {
    const QByteArray hostile =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x \"9.9\"><!ENTITY ext SYSTEM "
        "\"file:///etc/passwd\">]>" +
        reply(member("version", "&x;") + member("notes", notes({"&ext;", "a &amp; b"})));
    const auto r = UpdateReply::parse(hostile);
    ASSERT_TRUE(r);
    // The DOCTYPE declares x as 9.9, yet the reference stays as literal text.
    EXPECT_EQ(r->version, "&x;");
    // The predefined &amp; is still decoded, so only declared entities stay as written.
    EXPECT_EQ(r->notes, "&ext;\n\na & b\n\n");
}
