/*
 * Checks the reading and writing of property lists in the binary, XML and old text forms,
 * including damaged, oversized and deeply nested input. Small helpers put binary and XML files
 * together byte by byte, which gives the tests input that the writer itself would not produce.
 * Most tests pass such bytes to parse() or through a file to OpenAsPlist(), look at the resulting
 * tree, and often serialize and parse it again to see that a second round changes nothing.
 * Failures show as a nil value, a null dictionary or false from a save, and a failed save must
 * leave the earlier file as it was.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QtEndian>
#include <cmath>
#include <cstring>

#include "platform/Collection.h"
#include "settings/Plists.h"
#include "support/SettingsFolder.h"

using platform::Collection;
using platform::Dictionary;
using platform::DictionaryRef;
using platform::Variant;

namespace {

// A binary property list from raw objects (each already encoded), with 4-byte offsets and
// references, the first object at the top.
QByteArray binaryPlist(const std::vector<QByteArray>& objects) {
    // Layout: the 8-byte header, the objects, the table of offsets, then a 32-byte trailer.
    // Offsets count from the start of the file, so the first object is at 8. Nothing checks the
    // objects or their references, which lets tests build broken or circular files.
    QByteArray out("bplist00");
    std::vector<quint32> offsets;
    for (const QByteArray& o : objects) {
        // The offset has to be noted before the object is appended, while the size of the output
        // still equals the object's start.
        offsets.push_back(static_cast<quint32>(out.size()));
        out += o;
    }
    const quint64 table = static_cast<quint64>(out.size());
    for (quint32 off : offsets) {
        // Numbers in the binary form are stored high byte first, whatever the order of the
        // machine.
        const quint32 be = qToBigEndian(off);
        out.append(reinterpret_cast<const char*>(&be), 4);
    }
    // Six zero bytes, the width of an offset, the width of a reference, then three 8-byte numbers:
    // object count, top object and start of the table. That makes 6 + 2 + 24 = 32 bytes, which
    // readers look for at the very end of the file.
    QByteArray trailer(6, '\0');
    trailer += char(4);
    trailer += char(4);
    auto be64 = [](quint64 v) {
        const quint64 be = qToBigEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&be), 8);
    };
    trailer += be64(objects.size()) + be64(0) + be64(table);
    return out + trailer;
}

// The width has to stay at 4 bytes, as the trailer from binaryPlist() declares that size for
// references.
QByteArray ref(quint32 index) {
    const quint32 be = qToBigEndian(index);
    return QByteArray(reinterpret_cast<const char*>(&be), 4);
}

// { "k": chain } where the chain is `levels` arrays, each holding `width` references to the next.
QByteArray nestedBinary(int levels, int width) {
    // Object 0 is the dictionary, 1 its key, and the arrays start at 2. Array i stands at index 2
    // + i and points to 3 + i, so with 10 levels the last array, at 11, points to the empty array
    // at 12. A width of 2 doubles the expanded tree at each level while the file grows by one
    // object.
    std::vector<QByteArray> objects;
    objects.push_back(QByteArray("\xD1", 1) + ref(1) + ref(2));
    objects.push_back(QByteArray("\x51k", 2));
    for (int i = 0; i < levels; ++i) {
        // The count sits in the marker's low four bits, so width has to stay below 15; the value
        // 15 there means that a separate count follows.
        QByteArray a(1, char(0xA0 | width));
        for (int w = 0; w < width; ++w) a += ref(static_cast<quint32>(3 + i));
        objects.push_back(a);
    }
    objects.push_back(QByteArray("\xA0", 1));
    return binaryPlist(objects);
}

}  // namespace

class PlistsTest : public SettingsFolder {};

TEST_F(PlistsTest, EveryKindRoundTripsThroughABinaryFile) {
    auto nested = Dictionary::create();
    nested->setValue("separator", ":");
    auto list = Collection::create();
    for (const char* s : {"time", "clock", "date"}) list->append(s);
    auto d = Dictionary::create();
    d->setValue("small", int32_t(11));
    // Does not fit into 32 bits, so a reader or writer that narrows integers would change it.
    d->setValue("big", int64_t(-5000000000LL));
    // A whole number kept as a real: it has to come back as a double and not turn into the integer
    // 2.
    d->setValue("real", 2.0);
    d->setValue("yes", true);
    d->setValue("empty", "");
    d->setValue("words", QStringLiteral("Grüße, 日本"));
    d->setValue("order", Variant(list));
    d->setValue("time", Variant(nested));

    ASSERT_TRUE(Plists::SaveAsPlist(path("a.plist"), d, Plists::kFormatBinary));
    EXPECT_TRUE(readBytes(path("a.plist")).startsWith("bplist00"));
    // Starts at 0 so that the check below proves the call filled it in.
    int32_t format = 0;
    const DictionaryRef back = Plists::OpenAsPlist(path("a.plist"), format);
    ASSERT_TRUE(back);
    EXPECT_EQ(format, Plists::kFormatBinary);
    EXPECT_EQ(back->value("small"), Variant(int64_t(11)));  // always 64-bit on reading
    EXPECT_EQ(back->value("big"), Variant(int64_t(-5000000000LL)));
    EXPECT_EQ(back->value("real"), Variant(2.0));
    EXPECT_EQ(back->value("yes"), Variant(true));
    EXPECT_EQ(back->value("empty"), Variant(""));
    EXPECT_EQ(back->value("words").toString(), QStringLiteral("Grüße, 日本"));
    const auto order = back->value("order").toCollection();
    ASSERT_TRUE(order);
    ASSERT_EQ(order->count(), 3);
    EXPECT_EQ(order->item(0).toString(), "time");
    EXPECT_EQ(order->item(2).toString(), "date");
    // Stored as "time" and asked for as "TIME": keys are looked up without regard to case.
    EXPECT_EQ(back->value("TIME").toDictionary()->value("separator").toString(), ":");
}

TEST_F(PlistsTest, XmlIsReadAndDatesAndDataAreDropped) {
    writeBytes(path("x.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>name</key><string>Vorlix</string>
  <key>when</key><date>2006-01-02T03:04:05Z</date>
  <key>blob</key><data>AAEC</data>
  <key>list</key><array><string>a</string><date>2006-01-02T03:04:05Z</date><string>b</string></array>
  <key>n</key><integer>-3</integer>
  <key>r</key><real>1.5</real>
  <key>f</key><false/>
</dict></plist>)");
    int32_t format = 0;
    const DictionaryRef d = Plists::OpenAsPlist(path("x.plist"), format);
    ASSERT_TRUE(d);
    EXPECT_EQ(format, Plists::kFormatXML);
    EXPECT_EQ(d->value("name").toString(), "Vorlix");
    // In a dictionary a dropped value takes its key along, unlike in a list, where a nil element
    // keeps the place.
    EXPECT_FALSE(d->hasKey("when"));
    EXPECT_FALSE(d->hasKey("blob"));
    EXPECT_EQ(d->value("n"), Variant(int64_t(-3)));
    EXPECT_EQ(d->value("r"), Variant(1.5));
    EXPECT_EQ(d->value("f"), Variant(false));
    const auto list = d->value("list").toCollection();
    ASSERT_EQ(list->count(), 3);  // positions kept, the date a nil element
    EXPECT_TRUE(list->item(1).isNil());

    // The hole left by the dropped date must not spoil writing the tree back.
    ASSERT_TRUE(Plists::SaveAsPlist(path("x.plist"), d, Plists::kFormatBinary));
    const DictionaryRef again = Plists::OpenAsPlist(path("x.plist"));
    ASSERT_TRUE(again);
    const auto written = again->value("list").toCollection();
    // Writing leaves the nil element out, so three elements become two and "b" moves from position
    // 2 to position 1.
    ASSERT_EQ(written->count(), 2);
    EXPECT_EQ(written->item(0).toString(), "a");
    EXPECT_EQ(written->item(1).toString(), "b");
    EXPECT_EQ(again->value("name").toString(), "Vorlix");
}

TEST_F(PlistsTest, XmlIsWrittenWhenAsked) {
    auto d = Dictionary::create();
    d->setValue("k", int32_t(7));
    ASSERT_TRUE(Plists::SaveAsPlist(path("x.plist"), d, Plists::kFormatXML));
    EXPECT_TRUE(readBytes(path("x.plist")).startsWith("<?xml"));
    int32_t format = 0;
    // No format is named for reading; it is found from the bytes and handed back through the
    // argument.
    EXPECT_EQ(Plists::OpenAsPlist(path("x.plist"), format)->value("k"), Variant(int64_t(7)));
    EXPECT_EQ(format, Plists::kFormatXML);
}

TEST_F(PlistsTest, OldTextFormatIsRead) {
    writeBytes(path("o.plist"), R"(// written by hand
{
    timeFormat = "HH:MM \"x\"\t\101";
    flat = bare-word_1.5;
    /* a comment */ list = (one, "two", <0001 02>, ());
    time = { size = 12; };
    'quoted key' = 'single';
    data = <0abc>;
})");
    int32_t format = 0;
    const DictionaryRef d = Plists::OpenAsPlist(path("o.plist"), format);
    ASSERT_TRUE(d);
    EXPECT_EQ(format, Plists::kFormatOpenStep);
    // The escapes are undone while reading: \" gives a quote, \t a tab, and \101 is octal for 65,
    // the letter A.
    EXPECT_EQ(d->value("timeFormat").toString(), QStringLiteral("HH:MM \"x\"\tA"));
    EXPECT_EQ(d->value("flat").toString(), "bare-word_1.5");
    const auto list = d->value("list").toCollection();
    // The data element <0001 02> is read as nil but keeps its place, and () becomes an empty list,
    // so four elements remain.
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(1).toString(), "two");
    EXPECT_TRUE(list->item(2).isNil());
    EXPECT_TRUE(list->item(3).isCollection());
    // This form has no number type, so 12 arrives as text.
    EXPECT_EQ(d->value("time").toDictionary()->value("size").toString(), "12");
    EXPECT_EQ(d->value("quoted key").toString(), "single");
    EXPECT_FALSE(d->hasKey("data"));

    // The strings-file form: pairs at the top without braces.
    int32_t f2 = 0;
    const Variant strings = Plists::parse("a = b;\n\"c\" = \"d\";", &f2);
    ASSERT_TRUE(strings.isDictionary());
    EXPECT_EQ(strings.toDictionary()->value("c").toString(), "d");
    EXPECT_EQ(f2, Plists::kFormatOpenStep);

    // Text with a byte-order mark, UTF-8 or UTF-16.
    const QString text = QStringLiteral("{ name = \"Grüße\"; }");
    // FF FE announces little-endian units. They are copied in the machine's own order, which
    // agrees with the mark on a little-endian machine; each unit takes two bytes, hence size() *
    // 2.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), utf16}) {
        const auto d = Plists::parse(bytes).toDictionary();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->value("name").toString(), QStringLiteral("Grüße"));
    }
}

TEST_F(PlistsTest, BrokenOldTextReadsAsNothing) {
    // Each text lacks or misplaces one piece, such as a closing brace, an equals sign or a
    // semicolon. "{ a = b; " even holds a complete pair, but a broken text yields nil and not the
    // part read so far.
    for (const char* text : {"{ a = b; ", "{ a b; }", "{ a = (x, y; }", "{ a = \"open; }", "( a, b",
                             "{ a = b; } trailing", "{ = b; }", "{ a = b c = d; }"}) {
        EXPECT_TRUE(Plists::parse(text).isNil()) << text;
    }
}

TEST_F(PlistsTest, UnreadableFilesGiveNothingAndLeaveTheFormat) {
    auto list = Collection::create();
    list->append("x");
    auto d = Dictionary::create();
    d->setValue("list", Variant(list));
    // Cutting 10 bytes off this one damages the 32-byte trailer at its end, without which the
    // objects cannot be found.
    const QByteArray whole = Plists::serialize(Variant(d), Plists::kFormatBinary);
    // A valid list whose top is an array: it parses, so the format is reported, yet OpenAsPlist()
    // returns no dictionary for it.
    const QByteArray array = Plists::serialize(Variant(list), Plists::kFormatBinary);
    ASSERT_FALSE(whole.isEmpty());

    struct Case {
        const char* name;
        QByteArray bytes;
        int32_t formatAfter;  // 0: left as it was
    } cases[] = {
        {"array at the top", array, Plists::kFormatBinary},
        {"truncated", whole.left(whole.size() - 10), 0},
        {"garbage", "\x01\x02not a list at all", 0},
        {"empty", "", 0},
        {"bad xml", "<?xml version=\"1.0\"?><plist><dict><key>a</key>", 0},
    };
    for (const Case& c : cases) {
        writeBytes(path("bad.plist"), c.bytes);
        int32_t format = 0;
        EXPECT_FALSE(Plists::OpenAsPlist(path("bad.plist"), format)) << c.name;
        EXPECT_EQ(format, c.formatAfter) << c.name;
    }

    // One variable goes through the three calls below, so a single check at the end shows that
    // none of them wrote to it.
    int32_t format = 42;
    EXPECT_FALSE(Plists::OpenAsPlist(dir.path(), format));  // a folder
    EXPECT_FALSE(Plists::OpenAsPlist(path("missing.plist"), format));
    EXPECT_FALSE(Plists::OpenAsPlist(QString(), format));
    EXPECT_EQ(format, 42);
}

TEST_F(PlistsTest, WritesThatCannotHappenReportFalseAndTouchNothing) {
    auto d = Dictionary::create();
    d->setValue("a", "b");
    // Missing parent folders are not created; the save just reports false.
    EXPECT_FALSE(Plists::SaveAsPlist(path("no/such/folder/x.plist"), d, Plists::kFormatBinary));
    EXPECT_FALSE(Plists::SaveAsPlist(dir.path(), d, Plists::kFormatBinary));

    writeBytes(path("keep.plist"), "old");
    // The old text form can be read but not written, so asking for it is refused before the
    // existing file is touched. The null dictionary on the next call has to be refused just as
    // early.
    EXPECT_FALSE(Plists::SaveAsPlist(path("keep.plist"), d, Plists::kFormatOpenStep));
    EXPECT_FALSE(Plists::SaveAsPlist(path("keep.plist"), nullptr, Plists::kFormatBinary));
    EXPECT_EQ(readBytes(path("keep.plist")), "old");
}

TEST_F(PlistsTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
    auto d = Dictionary::create();
    d->setValue("a", QString(5000, QLatin1Char('x')));
    writeBytes(path("keep.plist"), "the old settings");
    // A disk that fills up half-way through the write.
    fillDiskAfter(2000);
    EXPECT_FALSE(Plists::SaveAsPlist(path("keep.plist"), d, Plists::kFormatBinary));
    EXPECT_EQ(readBytes(path("keep.plist")), "the old settings");
    // Lists the folder as well, because a save that first writes to a second file would have to
    // remove it after failing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.plist"});  // no leftovers

    // Puts the ordinary write call back. The same save then succeeds, which shows that it was the
    // full disk, and not the dictionary, that stopped the first attempt.
    platform::WholeFile::setWriteCall(nullptr);
    EXPECT_TRUE(Plists::SaveAsPlist(path("keep.plist"), d, Plists::kFormatBinary));
    EXPECT_EQ(Plists::OpenAsPlist(path("keep.plist"))->value("a").toString().size(), 5000);
}

TEST_F(PlistsTest, HostileFilesAreRefusedQuickly) {
    QElapsedTimer clock;
    clock.start();
    // The tags are properly closed, so the depth of 200,000 lists is the only reason to refuse
    // this file. The old text below is balanced in the same way.
    QByteArray deepXml("<?xml version=\"1.0\"?><plist><dict><key>k</key>");
    for (int i = 0; i < 200000; ++i) deepXml += "<array>";
    for (int i = 0; i < 200000; ++i) deepXml += "</array>";
    deepXml += "</dict></plist>";
    QByteArray deepText("{ k = ");
    for (int i = 0; i < 200000; ++i) deepText += "(";
    for (int i = 0; i < 200000; ++i) deepText += ")";
    deepText += "; }";
    QByteArray huge("<?xml version=\"1.0\"?><plist><dict><key>k</key><string>");
    // The string by itself is as long as the size limit, so the tags around it push the file over.
    huge += QByteArray(Plists::kMaxFileSize, 'x') + "</string></dict></plist>";

    // The two small binary files matter most. With 60 levels of two references, 63 objects would
    // expand to 2^60 arrays at the bottom; in the other, the dictionary's value is reference 0,
    // the dictionary itself, so expanding it never ends.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"deep xml", deepXml},
        {"deep binary", nestedBinary(200000, 1)},
        {"binary that expands to billions of nodes", nestedBinary(60, 2)},
        {"binary that refers to itself",
         binaryPlist({QByteArray("\xD1", 1) + ref(1) + ref(0), QByteArray("\x51k", 2)})},
        {"deep old text", deepText},
        {"beyond the size cap", huge},
    };
    for (const Case& c : cases) {
        writeBytes(path("h.plist"), c.bytes);
        EXPECT_FALSE(Plists::OpenAsPlist(path("h.plist"))) << c.name;
    }
    // The limit is for the eight-case style of work as a whole and is wide enough for a slow
    // machine; a reader that really expanded these trees would not come near it.
    EXPECT_LT(clock.elapsed(), 20000);

    // Nesting within the limit is read.
    const auto shallow = Plists::parse(nestedBinary(10, 2)).toDictionary();
    ASSERT_TRUE(shallow);
    EXPECT_TRUE(shallow->value("k").isCollection());
}

TEST_F(PlistsTest, TreesWithoutAFileFormAreNotWritten) {
    // Nested beyond the limit, or containing itself: no file, and no crash.
    auto root = Dictionary::create();
    auto at = root;
    for (int i = 0; i < Plists::kMaxDepth + 5; ++i) {
        auto next = Dictionary::create();
        at->setValue("n", Variant(next));
        // Moves down to the dictionary just stored. This builds one deep chain because a Variant
        // refers to its dictionary instead of copying it, so later additions appear in the tree
        // below root.
        at = next;
    }
    writeBytes(path("keep.plist"), "old");
    EXPECT_FALSE(Plists::SaveAsPlist(path("keep.plist"), root, Plists::kFormatBinary));

    auto loop = Dictionary::create();
    // Holds a reference to itself, so a writer that follows children without a limit would never
    // return. The ring also keeps the dictionary alive until the key is removed.
    loop->setValue("self", Variant(loop));
    EXPECT_FALSE(Plists::SaveAsPlist(path("keep.plist"), loop, Plists::kFormatBinary));
    loop->remove("self");  // let it go
    EXPECT_EQ(readBytes(path("keep.plist")), "old");
}

namespace {

// String objects of the binary form, with the count in the marker or, from 15 on, after it.
QByteArray stringObject(int kind, int count, const QByteArray& payload) {
    QByteArray o;
    // Five ASCII characters give the single marker 0x55. With 26 UTF-16 units the marker is 0x6F,
    // then 0x11 announces a two-byte integer, and 0x00 0x1A is the count. Two bytes allow counts
    // up to 65535.
    if (count < 15) {
        o += char(kind << 4 | count);
    } else {
        o += char(kind << 4 | 0x0F);
        o += char(0x11);
        o += char(count >> 8);
        o += char(count & 0xFF);
    }
    return o + payload;
}
QByteArray asciiObject(const QByteArray& s) {
    return stringObject(0x5, s.size(), s);
}
QByteArray utf16Object(const QString& s) {
    QByteArray payload;
    // Units are written high byte first. The count passed on is in units, not bytes, so the
    // payload is twice as long as the count says.
    for (QChar c : s) {
        payload += char(c.unicode() >> 8);
        payload += char(c.unicode() & 0xFF);
    }
    return stringObject(0x6, s.size(), payload);
}
// { key: value } from two encoded string objects.
QByteArray binaryPair(const QByteArray& key, const QByteArray& value) {
    // Object 0 is the dictionary and refers to the key as 1 and to the value as 2. The value may
    // be an encoded object of another kind too, as the integer and real tests use it.
    return binaryPlist({QByteArray("\xD1", 1) + ref(1) + ref(2), key, value});
}
QByteArray xmlPair(const QByteArray& key, const QByteArray& value) {
    // Key and value go in without escaping, so that a test can place a raw NUL byte between the
    // tags.
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>" + key + "</key><string>" +
           value + "</string></dict></plist>";
}

}  // namespace

// A NUL in a string or key, of any form, ends its text there; the rest of the file reads as
// usual, and what was read writes back and reads again unchanged.
TEST_F(PlistsTest, ANulInAStringOrKeyEndsItsText) {
    const QString nul(QChar(0));
    // 21 units; with the NUL and "tail" it becomes 26, so the count no longer fits into the marker
    // and cutting the text has to correct the separate count.
    const QString longText = QStringLiteral("ü") + QString(20, 'x');
    struct Case {
        const char* name;
        // Bytes with a NUL inside are built with an explicit length or by appending it, since a
        // plain C string would end at the NUL and the case would test nothing.
        QByteArray bytes;
        QString key;
        QString value;
    } cases[] = {
        {"binary, non-ASCII value",
         binaryPair(asciiObject("format"), utf16Object(QStringLiteral("é") + nul)), "format",
         QStringLiteral("é")},
        {"binary, long non-ASCII value",
         binaryPair(asciiObject("format"), utf16Object(longText + nul + "tail")), "format",
         longText},
        {"binary, non-ASCII key",
         binaryPair(utf16Object(QStringLiteral("tü") + nul + "me"), asciiObject("x")),
         QStringLiteral("tü"), "x"},
        {"binary, ASCII value", binaryPair(asciiObject("k"), asciiObject(QByteArray("a\0b", 3))),
         "k", "a"},
        {"xml, non-ASCII value", xmlPair("format", QByteArray("\xC3\xA9\0b", 4)), "format",
         QStringLiteral("é")},
        {"xml, non-ASCII key", xmlPair(QByteArray("t\xC3\xBC\0me", 6), "x"), QStringLiteral("tü"),
         "x"},
        {"old text, raw", QByteArray("{ format = \"\xC3\xA9") + '\0' + "b\"; }", "format",
         QStringLiteral("é")},
        {"old text, escaped", "{ format = \"\xC3\xA9\\U0000b\"; \"t\\000me\" = x; }", "format",
         QStringLiteral("é")},
    };
    for (const Case& c : cases) {
        writeBytes(path("nul.plist"), c.bytes);
        const DictionaryRef d = Plists::OpenAsPlist(path("nul.plist"));
        ASSERT_TRUE(d) << c.name;
        // Takes the key from the list of keys instead of looking it up, so a key that kept its NUL
        // and the rest would be seen.
        EXPECT_EQ(d->keys().first(), c.key) << c.name;
        EXPECT_EQ(d->value(c.key).toString(), c.value) << c.name;
        for (int32_t format : {Plists::kFormatBinary, Plists::kFormatXML}) {
            const auto again = Plists::parse(Plists::serialize(Variant(d), format)).toDictionary();
            ASSERT_TRUE(again) << c.name;
            EXPECT_EQ(again->keys(), d->keys()) << c.name;
            EXPECT_EQ(again->value(c.key).toString(), c.value) << c.name;
        }
    }
    // Case 7 is the escaped old text, whose second key "t\000me" has to be cut to "t". The index
    // depends on the order of the table, so a new case belongs after it.
    const auto escapedKey = Plists::parse(cases[7].bytes).toDictionary();
    ASSERT_TRUE(escapedKey);
    EXPECT_EQ(escapedKey->value("t").toString(), "x");

    // Text that holds a NUL in memory is written up to it, so it reads back as it was cut.
    auto d = Dictionary::create();
    // Here the NUL does not come from a file, so the writer has to do the cutting: the key becomes
    // "k" and the value "ä".
    d->setValue(QStringLiteral("k") + nul + "x", QStringLiteral("ä") + nul + "b");
    for (int32_t format : {Plists::kFormatBinary, Plists::kFormatXML}) {
        const auto back = Plists::parse(Plists::serialize(Variant(d), format)).toDictionary();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->value("k").toString(), QStringLiteral("ä"));
    }
}

TEST_F(PlistsTest, ALeadingByteOrderMarkInTextIsKept) {
    const QString bom(QChar(0xFEFF));
    auto d = Dictionary::create();
    d->setValue("format", bom + "HH:MM");
    // The value is the mark and nothing else: a reader or writer that strips a leading mark would
    // turn it into an empty string, and the key would lose its first character.
    d->setValue(bom + "key", bom);
    d->setValue("ascii", bom + "é");
    for (int32_t format : {Plists::kFormatBinary, Plists::kFormatXML}) {
        ASSERT_TRUE(Plists::SaveAsPlist(path("bom.plist"), d, format));
        const DictionaryRef back = Plists::OpenAsPlist(path("bom.plist"));
        ASSERT_TRUE(back) << format;
        EXPECT_EQ(back->value("format").toString(), bom + "HH:MM") << format;
        EXPECT_EQ(back->keys(), d->keys()) << format;
        EXPECT_EQ(back->value(bom + "key").toString(), bom) << format;
        EXPECT_EQ(back->value("ascii").toString(), bom + "é") << format;
    }
    // In the old text form a mark opening the file is no text; one inside a string is.
    const auto old = Plists::parse("\xEF\xBB\xBF{ a = \"\xEF\xBB\xBFx\"; }").toDictionary();
    ASSERT_TRUE(old);
    EXPECT_EQ(old->value("a").toString(), bom + "x");
}

// A file may hold far more than any settings do; only the first entries of each list and
// dictionary, and the first values of the whole, are kept, so what was read stays quick to copy
// and to write back, and one long list does not crowd out the settings after it.
TEST_F(PlistsTest, OnlyTheFirstValuesOfALargeFileAreKept) {
    auto order = Collection::create();
    for (int i = 0; i < 100000; ++i) order->append(QStringLiteral("n%1").arg(i));
    auto lists = Dictionary::create();
    // 40 lists of 1000 make 40,000 values, each list within the limit for one list, so only the
    // limit for the whole file can cut them.
    for (int l = 0; l < 40; ++l) {
        auto list = Collection::create();
        for (int i = 0; i < 1000; ++i) list->append(QStringLiteral("v%1.%2").arg(l).arg(i));
        lists->setValue(QStringLiteral("l%1").arg(l), Variant(list));
    }
    auto root = Dictionary::create();
    root->setValue("statusOrder", Variant(order));
    root->setValue("time", Variant(Dictionary::create()));
    // Writing through value() reaches the dictionary inside root, because the Variant hands out
    // the same object and not a copy.
    root->value("time").toDictionary()->setValue("format", "HH:MM");
    root->setValue("lists", Variant(lists));
    // The old text is put together by hand, since the writer does not produce that form. Its lists
    // end in a comma, which the reader accepts.
    QByteArray text = "{ statusOrder = (";
    for (int i = 0; i < 100000; ++i) text += "n" + QByteArray::number(i) + ",";
    text += "); time = { format = \"HH:MM\"; }; lists = {";
    for (int l = 0; l < 40; ++l) {
        text += "l" + QByteArray::number(l) + " = (";
        for (int i = 0; i < 1000; ++i)
            text += "v" + QByteArray::number(l) + "." + QByteArray::number(i) + ",";
        text += ");";
    }
    text += "}; }";

    for (const QByteArray& bytes : {Plists::serialize(Variant(root), Plists::kFormatBinary),
                                    Plists::serialize(Variant(root), Plists::kFormatXML), text}) {
        const auto d = Plists::parse(bytes).toDictionary();
        ASSERT_TRUE(d);
        const auto kept = d->value("statusOrder").toCollection();
        ASSERT_TRUE(kept);
        ASSERT_EQ(kept->count(), Plists::kMaxKeptEntries);
        EXPECT_EQ(kept->item(0).toString(), "n0");
        // Entries n0 to n999 are kept, which makes 1000 of the 100,000, taken from the front and
        // in order.
        EXPECT_EQ(kept->item(kept->count() - 1).toString(), "n999");
        ASSERT_TRUE(d->value("time").isDictionary());
        EXPECT_EQ(d->value("time").toDictionary()->value("format").toString(), "HH:MM");
        // The lists after it fill what is left of the values, and no more.
        qint64 values = 0;
        const auto keptLists = d->value("lists").toDictionary();
        ASSERT_TRUE(keptLists);
        for (int l = 0; l < keptLists->count(); ++l)
            values += keptLists->valueAt(l).toCollection()->count();
        // The sum stays below the limit because the entries of statusOrder and the other values
        // use up part of it. The lower bound catches a reader that gives up on the lists too
        // early.
        EXPECT_GT(values, Plists::kMaxKeptValues / 2);
        EXPECT_LT(values, Plists::kMaxKeptValues);
        EXPECT_LT(keptLists->count(), 40);
        // What was kept writes back and reads back whole.
        const auto again =
            Plists::parse(Plists::serialize(Variant(d), Plists::kFormatBinary)).toDictionary();
        ASSERT_TRUE(again);
        // The trimmed tree fits its own limits, so reading it a second time must not trim it
        // further.
        EXPECT_EQ(again->value("lists").toDictionary()->count(), keptLists->count());
    }
}

// Lists that other readers take (a byte-order mark, UTF-16, an empty UTF-16 string) are read,
// not kept aside as damaged.
TEST_F(PlistsTest, ListsInEveryEncodingOtherReadersTakeAreRead) {
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"%1\"?>\n<plist version=\"1.0\"><dict>"
        "<key>format</key><string>HH:MM \u00e9</string></dict></plist>\n");
    const auto utf16 = [&](QStringEncoder::Encoding encoding) {
        // A new encoder for each call, because the mark is written only at the start of an
        // encoder's output.
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        return QByteArray(encoder(xml.arg("UTF-16")));
    };
    const struct {
        const char* name;
        QByteArray bytes;
        int32_t format;
        // The text expected under "format"; the member format is the form the file should be
        // recognised as.
        QString format_;
    } cases[] = {
        {"XML, UTF-8 with a mark", "\xEF\xBB\xBF" + xml.arg("UTF-8").toUtf8(), Plists::kFormatXML,
         QStringLiteral("HH:MM \u00e9")},
        {"XML, UTF-16 little-endian", utf16(QStringEncoder::Utf16LE), Plists::kFormatXML,
         QStringLiteral("HH:MM \u00e9")},
        {"XML, UTF-16 big-endian", utf16(QStringEncoder::Utf16BE), Plists::kFormatXML,
         QStringLiteral("HH:MM \u00e9")},
        {"binary, UTF-16 text that begins with U+0000",
         binaryPair(asciiObject("format"),
                    utf16Object(QString(QChar(0)) + QStringLiteral("\u00e9"))),
         Plists::kFormatBinary, QString()},
    };
    for (const auto& c : cases) {
        writeBytes(path("valid.plist"), c.bytes);
        int32_t format = 0;
        const DictionaryRef d = Plists::OpenAsPlist(path("valid.plist"), format);
        ASSERT_TRUE(d) << c.name;
        EXPECT_EQ(format, c.format) << c.name;
        // Matters for the last case: its text is cut at the leading U+0000 and nothing is left,
        // but the value must still be an empty string and not nil.
        EXPECT_TRUE(d->value("format").isString()) << c.name;
        EXPECT_EQ(d->value("format").toString(), c.format_) << c.name;
    }
}

namespace {

// A binary { "n": <integer> } whose integer is 16 bytes, high half first.
QByteArray wideInteger(quint64 high, quint64 low) {
    auto be64 = [](quint64 v) {
        const quint64 be = qToBigEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&be), 8);
    };
    // The marker 0x14 stands for an integer of 2^4 = 16 bytes. The value is high * 2^64 + low in
    // two's complement, so (1, 14) is 2^64 + 14.
    return binaryPair(asciiObject("n"), QByteArray("\x14", 1) + be64(high) + be64(low));
}

// Takes the whole element and not just its text, so that forms such as <integer/> can be tried
// too.
QByteArray xmlInteger(const QByteArray& element) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>n</key>" + element +
           "</dict></plist>";
}

}  // namespace

// Integers read as other readers take them: decimal, the whole unsigned 64-bit range, clamped
// beyond it; what is no number refuses the file rather than reading as 0.
TEST_F(PlistsTest, IntegersReadAsOtherReadersTakeThem) {
    const Variant largest = Variant::fromUnsigned(UINT64_MAX);
    // Values above the signed range have to come back unsigned: 2^63 is one more than INT64_MAX.
    // 0123 is 123 and not octal 83, and 0x1F is 31. In 16 bytes, -5 is a high half of ones with
    // 2^64 - 5 below it, while a high half of 2^63 means -2^127 and is clamped to INT64_MIN.
    const struct {
        const char* name;
        QByteArray bytes;
        Variant value;
    } cases[] = {
        {"2^64 - 1", xmlInteger("<integer>18446744073709551615</integer>"), largest},
        {"2^63", xmlInteger("<integer>9223372036854775808</integer>"),
         Variant::fromUnsigned(uint64_t(1) << 63)},
        {"the least", xmlInteger("<integer>-9223372036854775808</integer>"), Variant(INT64_MIN)},
        {"leading zeros", xmlInteger("<integer>0123</integer>"), Variant(int64_t(123))},
        {"spaces", xmlInteger("<integer> -42\n</integer>"), Variant(int64_t(-42))},
        {"hexadecimal", xmlInteger("<integer>0x1F</integer>"), Variant(int64_t(31))},
        {"beyond 2^64", xmlInteger("<integer>99999999999999999999999</integer>"), largest},
        {"below the least", xmlInteger("<integer>-99999999999999999999</integer>"),
         Variant(INT64_MIN)},
        {"binary 2^64 + 14", wideInteger(1, 14), largest},
        {"binary 16-byte 2^63", wideInteger(0, quint64(1) << 63),
         Variant::fromUnsigned(uint64_t(1) << 63)},
        {"binary 16-byte -5", wideInteger(UINT64_MAX, quint64(-5)), Variant(int64_t(-5))},
        {"binary 16-byte far below", wideInteger(quint64(1) << 63, 0), Variant(INT64_MIN)},
    };
    for (const auto& c : cases) {
        const DictionaryRef d = Plists::parse(c.bytes).toDictionary();
        ASSERT_TRUE(d) << c.name;
        EXPECT_EQ(d->value("n"), c.value) << c.name;
        // Each value is written and read once more, since 2^63 would come back negative if the
        // writer treated it as signed.
        for (int32_t format : {Plists::kFormatBinary, Plists::kFormatXML}) {
            const auto back = Plists::parse(Plists::serialize(Variant(d), format)).toDictionary();
            ASSERT_TRUE(back) << c.name;
            EXPECT_EQ(back->value("n"), c.value) << c.name << " " << format;
        }
    }
    const QByteArray xml =
        Plists::serialize(Variant(Plists::parse(cases[0].bytes)), Plists::kFormatXML);
    // Looks at the written text itself: a signed writer would put -1 here, and a reader with the
    // matching mistake could hide that in the round trip.
    EXPECT_TRUE(xml.contains("<integer>18446744073709551615</integer>")) << xml.constData();

    // A number followed by other characters is not read up to the point where it stops making
    // sense: 12abc is refused instead of giving 12. Hexadecimal is taken without a sign only.
    for (const char* element :
         {"<integer></integer>", "<integer/>", "<integer>12abc</integer>", "<integer>1.5</integer>",
          "<integer>--1</integer>", "<integer>-0x10</integer>"})
        EXPECT_FALSE(Plists::parse(xmlInteger(element)).isDictionary()) << element;
}

TEST_F(PlistsTest, NegativeZeroIsZeroInEveryForm) {
    // Copies the double's bits into an integer so that its bytes can be swapped. For -0.0 only the
    // top bit is set, so the stored bytes are 80 followed by seven zeros.
    const auto be64 = [](double d) {
        quint64 bits;
        std::memcpy(&bits, &d, 8);
        const quint64 be = qToBigEndian(bits);
        return QByteArray(reinterpret_cast<const char*>(&be), 8);
    };
    // The marker 0x23 stands for a real of 2^3 = 8 bytes.
    const QByteArray binary = binaryPair(asciiObject("z"), QByteArray("\x23", 1) + be64(-0.0));
    const QByteArray xml =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>z</key>"
        "<real>-0.0</real></dict></plist>";
    auto inMemory = Dictionary::create();
    inMemory->setValue("z", -0.0);
    for (const QByteArray& bytes :
         {binary, xml, Plists::serialize(Variant(inMemory), Plists::kFormatBinary)}) {
        const DictionaryRef d = Plists::parse(bytes).toDictionary();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->value("z").type(), platform::Variant::Type::Double);
        // signbit() is needed because -0.0 == 0.0 is true, so comparing the values could not tell
        // the two apart.
        EXPECT_FALSE(std::signbit(d->value("z").toDouble()));
    }
}

// A file with more entries than are kept still gives the keys asked for first, wherever they
// stand, and says that it was trimmed.
TEST_F(PlistsTest, TheKeysAskedForFirstAreKeptWhereverTheyStand) {
    auto root = Dictionary::create();
    // The 10,000 unknown keys stand in front of the two that matter, so a reader that simply kept
    // the first entries would lose both.
    for (int i = 0; i < 10000; ++i) root->setValue(QStringLiteral("unknown%1").arg(i), i);
    auto time = Dictionary::create();
    time->setValue("format", "24:MM");
    // Stored as "Time" but asked for as "time", so the search for wanted keys has to ignore case
    // as lookups do.
    root->setValue("Time", Variant(time));
    root->setValue("statusOrder", "clock");
    QByteArray text = "{ ";
    for (int i = 0; i < 10000; ++i) text += "unknown" + QByteArray::number(i) + " = 1; ";
    text += "Time = { format = \"24:MM\"; }; statusOrder = clock; }";
    for (const QByteArray& bytes : {Plists::serialize(Variant(root), Plists::kFormatBinary),
                                    Plists::serialize(Variant(root), Plists::kFormatXML), text}) {
        bool trimmed = false;
        const auto d =
            Plists::parse(bytes, nullptr, {"time", "statusOrder"}, &trimmed).toDictionary();
        ASSERT_TRUE(d);
        EXPECT_TRUE(trimmed);
        // The wanted keys count towards the limit and do not come on top of it: with 1000 entries
        // kept, 998 places are left for the unknown keys.
        EXPECT_EQ(d->count(), Plists::kMaxKeptEntries);
        ASSERT_TRUE(d->value("time").isDictionary());
        EXPECT_EQ(d->value("time").toDictionary()->value("format").toString(), "24:MM");
        EXPECT_EQ(d->value("statusOrder").toString(), "clock");
    }
    // Starts as true, so the check at the end shows that parse() also clears the flag when nothing
    // was left out.
    bool trimmed = true;
    ASSERT_TRUE(Plists::parse(Plists::serialize(Variant(time), Plists::kFormatBinary), nullptr, {},
                              &trimmed)
                    .isDictionary());
    EXPECT_FALSE(trimmed);
}

// Objects of a binary list may overlap. Cutting one string at its NUL rewrites its count, and
// where that count lies inside a key already looked at, the key now holds a NUL, on which
// libplist would abort the program; the file is looked at again until nothing changes.
TEST_F(PlistsTest, AStringCutInsideAnotherObjectIsLookedAtAgain) {
    const auto be32 = [](quint32 v) {
        const quint32 be = qToBigEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&be), 4);
    };
    // { cut: { key: "y" } }, where "key" is three UTF-16 units and "cut" an ASCII string that
    // begins on the key's third byte: its 4-byte count (256) is the key's second and third unit.
    QByteArray body("bplist00");
    std::vector<quint32> offsets;
    offsets.push_back(quint32(body.size()));
    // The key reference comes first: 4 is the string to be cut, 1 the inner dictionary. The inner
    // one likewise names 3 as its key and 2 as its value.
    body += QByteArray("\xD1", 1) + be32(4) + be32(1);  // 0: the outer dictionary
    offsets.push_back(quint32(body.size()));
    body += QByteArray("\xD1", 1) + be32(3) + be32(2);  // 1: the inner one
    offsets.push_back(quint32(body.size()));
    body += QByteArray("\x51y", 2);  // 2: "y"
    offsets.push_back(quint32(body.size()));
    // Only the marker and the first payload byte are appended. The key's other five bytes are the
    // first five of object 4, which is how the two come to overlap.
    body += QByteArray("\x63\x41", 2);  // 3: the key, units 0x415F 0x1200 0x0001
    offsets.push_back(quint32(body.size()));
    // The bytes are 5F 12 00 00 01 00: an ASCII string whose count follows as a 4-byte integer.
    // After the cut at the NUL behind "x" the count is 1, so they read 5F 12 00 00 00 01, and the
    // key's third unit changes from 0x0001 to 0x0000.
    body += QByteArray("\x5F\x12", 2) + be32(256);  // 4: "cut", 256 characters long
    body += QByteArray("x\0", 2) + QByteArray(254, 'z');
    const quint32 table = quint32(body.size());
    for (quint32 offset : offsets) body += be32(offset);
    QByteArray trailer(6, '\0');
    trailer += char(4);
    trailer += char(4);
    // The trailer's numbers are 8 bytes wide, so each 4-byte value gets four zero bytes in front.
    trailer += QByteArray(4, '\0') + be32(quint32(offsets.size()));
    trailer += QByteArray(8, '\0');
    trailer += QByteArray(4, '\0') + be32(table);

    const DictionaryRef d = Plists::parse(body + trailer).toDictionary();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->keys(), QStringList{"x"});
    const DictionaryRef inner = d->value("x").toDictionary();
    ASSERT_TRUE(inner);
    // Two of the three units remain, because the third became a NUL when the other string was cut
    // and was then cut off itself. A single pass that had already looked at this key would have
    // left the NUL in place.
    EXPECT_EQ(inner->keys(), QStringList{QStringLiteral("\u415F\u1200")});
}
