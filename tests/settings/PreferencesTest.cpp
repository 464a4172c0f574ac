/*
 * Checks how a Preferences store keeps its settings in a property list file and in an in-memory
 * cache. Most tests prepare the settings file or folder, drive load, save and get on a store, then
 * compare the store's answers with a separate read of the file, so that cache and disk are judged
 * apart. The environment variables and the Plists writer hook are shared by the whole process, so
 * a test that changes them has to mind the code that runs afterwards.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "settings/Plists.h"
#include "settings/Preferences.h"
#include "support/SettingsFolder.h"

using platform::Dictionary;
using platform::DictionaryRef;
using platform::Variant;

class PreferencesTest : public SettingsFolder {
  protected:
    // Builds a dictionary with a single entry. Tests wrap it in a Variant to nest it as a section,
    // or hand it straight to save as the whole set of top-level settings.
    static DictionaryRef section(const char* key, const char* value) {
        auto d = Dictionary::create();
        d->setValue(key, value);
        return d;
    }
    // Parses the file anew on each call and bypasses the store, so a value found only in the cache
    // can't satisfy a check on the disk.
    DictionaryRef onDisk() const { return Plists::OpenAsPlist(settingsFile()); }
};

TEST_F(PreferencesTest, FirstRunStartsEmptyAndTheFirstSaveCreatesTheFile) {
    Preferences store("quelmont", "vorlix");
    EXPECT_EQ(store.fileName(), "com.quelmont.vorlix.plist");
    EXPECT_EQ(store.load(false)->count(), 0);

    auto d = Dictionary::create();
    d->setValue("version", "1.0");
    d->setValue("time", Variant(section("format", "HH:MM")));
    ASSERT_TRUE(store.save(d, true));
    int32_t format = 0;
    const DictionaryRef file = Plists::OpenAsPlist(settingsFile(), format);
    ASSERT_TRUE(file);
    EXPECT_EQ(format, Plists::kFormatBinary);
    // List equality includes order, and "version" before "time" is not alphabetical, so this also
    // pins that keys come back in the order they were set.
    EXPECT_EQ(file->keys(), (QStringList{"version", "time"}));
    EXPECT_EQ(file->value("time").toDictionary()->value("format").toString(), "HH:MM");
}

TEST_F(PreferencesTest, LoadsAreIndependentDeepCopies) {
    auto d = Dictionary::create();
    d->setValue("time", Variant(section("format", "HH:MM")));
    Plists::SaveAsPlist(settingsFile(), d, Plists::kFormatXML);  // any readable format

    Preferences store("quelmont", "vorlix");
    const DictionaryRef first = store.load(false);
    const DictionaryRef second = store.load(false);
    // The two edits probe different depths: a shallow copy would keep "extra" out of the other
    // loads but still let the changed "format" through the shared inner dictionary.
    first->value("time").toDictionary()->setValue("format", "changed");
    first->setValue("extra", true);
    EXPECT_EQ(second->value("time").toDictionary()->value("format").toString(), "HH:MM");
    EXPECT_EQ(store.load(false)->value("time").toDictionary()->value("format").toString(), "HH:MM");
    EXPECT_FALSE(store.load(false)->hasKey("extra"));
    EXPECT_EQ(onDisk()->value("time").toDictionary()->value("format").toString(), "HH:MM");
}

// Merging works on top-level keys only. The first save holds time {separator, format} and
// menuOnRight; the second holds time {format} alone, so "separator" disappears with the old
// section while menuOnRight, which the second doesn't mention, survives.
TEST_F(PreferencesTest, ASaveReplacesSectionsWholeAndKeepsOtherKeys) {
    Preferences store("quelmont", "vorlix");
    store.load(false);
    auto first = Dictionary::create();
    auto time = section("separator", ".");
    time->setValue("format", "HH:MM");
    first->setValue("time", Variant(time));
    first->setValue("menuOnRight", false);
    ASSERT_TRUE(store.save(first, true));

    auto second = Dictionary::create();
    second->setValue("time", Variant(section("format", "24:MM")));
    ASSERT_TRUE(store.save(second, true));
    const DictionaryRef file = onDisk();
    EXPECT_FALSE(file->value("time").toDictionary()->hasKey("separator"));
    EXPECT_FALSE(store.load(false)->value("time").toDictionary()->hasKey("separator"));
    EXPECT_EQ(file->value("menuOnRight"), Variant(false));

    // A later change to the caller's section does not reach the cache.
    second->value("time").toDictionary()->setValue("format", "later");
    EXPECT_EQ(store.load(false)->value("time").toDictionary()->value("format").toString(), "24:MM");

    // Without merging, the file holds exactly the given entries.
    ASSERT_TRUE(store.save(section("only", "this"), false));
    EXPECT_EQ(onDisk()->keys(), QStringList{"only"});
}

// With no load beforehand, the merge still has to take in what the file holds; merging into an
// empty cache would drop "time" from the disk.
TEST_F(PreferencesTest, ASaveBeforeAnyLoadKeepsTheStoredSettings) {
    auto d = Dictionary::create();
    d->setValue("time", Variant(section("format", "HH:MM")));
    Plists::SaveAsPlist(settingsFile(), d, Plists::kFormatBinary);

    Preferences store("quelmont", "vorlix");
    ASSERT_TRUE(store.save(section("version", "2"), true));
    EXPECT_TRUE(onDisk()->hasKey("time"));
    EXPECT_TRUE(onDisk()->hasKey("version"));
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheOldFileAndTheMergedCache) {
    Preferences store("quelmont", "vorlix");
    store.load(false);
    ASSERT_TRUE(store.save(section("a", "1"), true));
    const QByteArray before = readBytes(settingsFile());

    Plists::setWriter([](QIODevice& out, const QByteArray& bytes) -> qint64 {
        // Returns 3, less than the size of the data, which the save must treat as a failure even
        // though no error value is returned.
        return out.write(bytes.left(3));  // the disk is full after three bytes
    });
    EXPECT_FALSE(store.save(section("b", "2"), true));
    EXPECT_EQ(readBytes(settingsFile()), before);

    // The hook is static and outlives the store, so without this reset the next save would be cut
    // short too.
    Plists::setWriter(nullptr);
    ASSERT_TRUE(store.save(section("c", "3"), true));
    // "b" was never written by its own save, but it stayed in the cache and reaches the disk with
    // the next one that succeeds.
    EXPECT_EQ(onDisk()->keys(), (QStringList{"a", "b", "c"}));
}

// A folder below a regular file can be written by nobody, the superuser included.
TEST_F(PreferencesTest, AnUnwritableFolderFailsTheSaveAndKeepsTheFile) {
    Preferences store("quelmont", "vorlix");
    store.load(false);
    ASSERT_TRUE(store.save(section("a", "1"), true));
    const QByteArray before = readBytes(settingsFile());
    writeBytes(path("blocked"), "in the way");
    qputenv("XDG_CONFIG_HOME", path("blocked/config").toUtf8());
    EXPECT_FALSE(store.save(section("b", "2"), true));
    // The save must not clear the obstacle away to make room for its folder.
    EXPECT_EQ(readBytes(path("blocked")), "in the way");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(readBytes(settingsFile()), before);
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideBeforeTheFirstOverwrite) {
    // The text starts with the binary property list signature, so the damage shows only when the
    // content after it is parsed.
    const QByteArray damaged("bplist00 this was once the user's settings");
    writeBytes(settingsFile(), damaged);
    Preferences store("quelmont", "vorlix");
    EXPECT_EQ(store.load(false)->count(), 0);

    ASSERT_TRUE(store.save(section("a", "1"), true));
    EXPECT_EQ(readBytes(settingsFile() + ".damaged-1"), damaged);
    EXPECT_EQ(onDisk()->value("a").toString(), "1");

    // Later saves leave the kept copy alone.
    writeBytes(settingsFile() + ".damaged-1", "kept");
    ASSERT_TRUE(store.save(section("b", "2"), true));
    EXPECT_EQ(readBytes(settingsFile() + ".damaged-1"), "kept");
}

TEST_F(PreferencesTest, EveryDamagedFileIsKeptUntilFiveNewerAre) {
    writeBytes(settingsFile() + ".damaged", "from an older version");
    for (int i = 1; i <= 7; ++i) {
        writeBytes(settingsFile(), "damaged " + QByteArray::number(i));
        // A new store is needed in each round, because a damaged file is set aside only before a
        // store's first overwrite.
        Preferences store("quelmont", "vorlix");
        store.load(false);
        ASSERT_TRUE(store.save(section("a", "1"), true)) << i;
    }
    QStringList copies = QDir(dir.path()).entryList({"*.damaged*"}, QDir::Files, QDir::Name);
    // Seven rounds make copies 1 to 7 and the five newest stay, so 1 and 2 are gone. The
    // unnumbered copy neither counts towards the five nor gets removed.
    EXPECT_EQ(copies,
              (QStringList{
                  "com.quelmont.vorlix.plist.damaged", "com.quelmont.vorlix.plist.damaged-3",
                  "com.quelmont.vorlix.plist.damaged-4", "com.quelmont.vorlix.plist.damaged-5",
                  "com.quelmont.vorlix.plist.damaged-6", "com.quelmont.vorlix.plist.damaged-7"}));
    for (int i = 3; i <= 7; ++i)
        EXPECT_EQ(readBytes(settingsFile() + ".damaged-" + QString::number(i)),
                  "damaged " + QByteArray::number(i));
    EXPECT_EQ(readBytes(settingsFile() + ".damaged"), "from an older version");
}

TEST_F(PreferencesTest, ASaveRemovesTheTemporariesOfInterruptedSaves) {
    const QStringList stale = {"com.quelmont.vorlix.plist.AbC123",
                               "com.quelmont.vorlix.plist.x0Y9zq",
                               "com.quelmont.vorlix.plist.damaged-2.Qw3rTy"};
    // Near misses that must survive: a temporary ends in a dot and exactly six letters or digits,
    // whereas these have a hyphen in the ending, three or seven characters, or another base name.
    const QStringList others = {
        "com.quelmont.vorlix.plist.damaged-1", "com.quelmont.vorlix.plist.bak",
        "com.quelmont.vorlix.plist.AbC1234",   "com.quelmont.vorlix.plist.a-c123",
        "com.other.app.plist.AbC123",          "notes.txt"};
    for (const QString& name : stale + others) writeBytes(path(name), "x");
    // "folder" has six letters and so fits the pattern of a temporary, but it is a directory and
    // must stay.
    ASSERT_TRUE(QDir(dir.path()).mkdir("com.quelmont.vorlix.plist.folder"));

    Preferences store("quelmont", "vorlix");
    store.load(false);
    ASSERT_TRUE(store.save(section("a", "1"), true));
    QStringList expected = others;
    expected << "com.quelmont.vorlix.plist";
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    EXPECT_TRUE(QFileInfo(path("com.quelmont.vorlix.plist.folder")).isDir());
}

TEST_F(PreferencesTest, AReadableOrMissingFileLeavesNoDamagedCopy) {
    Preferences store("quelmont", "vorlix");
    store.load(false);
    ASSERT_TRUE(store.save(section("a", "1"), true));
    // The first store started without a file and this one starts from a readable file, which
    // covers both cases.
    Preferences again("quelmont", "vorlix");
    again.load(false);
    ASSERT_TRUE(again.save(section("b", "2"), true));
    EXPECT_FALSE(QFile::exists(settingsFile() + ".damaged"));
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileIsNoSettingsAndCannotBeSaved) {
    // Creates a directory at the very path where the settings file belongs.
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    Preferences store("quelmont", "vorlix");
    EXPECT_EQ(store.load(false)->count(), 0);
    EXPECT_FALSE(store.save(section("a", "1"), true));
    EXPECT_EQ(store.load(false)->value("a").toString(), "1");  // still in the cache
}

TEST_F(PreferencesTest, TheFolderIsLookedUpAtEachSaveAndMadeWhenMissing) {
    Preferences store("quelmont", "vorlix");
    store.load(false);
    const QString fresh = path("fresh/config");
    // Changed after the load, so the save passes only if it looks the folder up again; both
    // "fresh" and "config" have to be created.
    qputenv("XDG_CONFIG_HOME", fresh.toUtf8());
    ASSERT_TRUE(store.save(section("a", "1"), true));
    EXPECT_TRUE(QFile::exists(fresh + "/com.quelmont.vorlix.plist"));

    // No home at all: nowhere to save.
    const QByteArray home = qgetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    EXPECT_FALSE(store.save(section("b", "2"), true));
    // Put back because later tests run in the same process and would otherwise have no home.
    qputenv("HOME", home);
}

TEST_F(PreferencesTest, DefaultsAndDirectReads) {
    auto stored = Dictionary::create();
    stored->setValue("a", "stored");
    Plists::SaveAsPlist(settingsFile(), stored, Plists::kFormatBinary);

    Preferences store("quelmont", "vorlix");
    auto defaults = Dictionary::create();
    defaults->setValue("a", "default");
    defaults->setValue("b", "default");
    // Stored values win over defaults: "a" is in both and stays "stored", while "b" is filled in
    // from the defaults.
    const DictionaryRef merged = store.load(defaults);
    EXPECT_EQ(merged->value("a").toString(), "stored");
    EXPECT_EQ(merged->value("b").toString(), "default");
    EXPECT_EQ(store.get("b", Variant()).toString(), "default");
    EXPECT_EQ(store.get("z", Variant("none")).toString(), "none");
    // A lookup by list returns just the keys that exist; "z" is left out instead of appearing with
    // an empty value.
    EXPECT_EQ(store.get(QStringList{"a", "z"})->keys(), QStringList{"a"});
}
