#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>

#include "settings/Plists.h"
#include "settings/Preferences.h"
#include "support/SettingsFolder.h"

using platform::Dictionary;
using platform::DictionaryRef;
using platform::Variant;

class PreferencesTest : public SettingsFolder {
  protected:
    static DictionaryRef section(const char* key, const char* value) {
        auto d = Dictionary::create();
        d->setValue(key, value);
        return d;
    }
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
    first->value("time").toDictionary()->setValue("format", "changed");
    first->setValue("extra", true);
    EXPECT_EQ(second->value("time").toDictionary()->value("format").toString(), "HH:MM");
    EXPECT_EQ(store.load(false)->value("time").toDictionary()->value("format").toString(), "HH:MM");
    EXPECT_FALSE(store.load(false)->hasKey("extra"));
    EXPECT_EQ(onDisk()->value("time").toDictionary()->value("format").toString(), "HH:MM");
}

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

TEST_F(PreferencesTest, ASaveBeforeAnyLoadKeepsTheStoredSettings) {
    auto d = Dictionary::create();
    d->setValue("time", Variant(section("format", "HH:MM")));
    Plists::SaveAsPlist(settingsFile(), d, Plists::kFormatBinary);

    Preferences store("quelmont", "vorlix");
    ASSERT_TRUE(store.save(section("version", "2"), true));
    EXPECT_TRUE(onDisk()->hasKey("time"));
    EXPECT_TRUE(onDisk()->hasKey("version"));
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheOldFileAndTheCache) {
    Preferences store("quelmont", "vorlix");
    store.load(false);
    ASSERT_TRUE(store.save(section("a", "1"), true));
    const QByteArray before = readBytes(settingsFile());

    fillDiskAfter(3);
    EXPECT_FALSE(store.save(section("b", "2"), true));
    EXPECT_EQ(readBytes(settingsFile()), before);
    // The caller was told and keeps its change; the cache does not, so no later save writes
    // what the user may since have cancelled.
    EXPECT_FALSE(store.load(false)->hasKey("b"));

    platform::WholeFile::setWriteCall(nullptr);
    ASSERT_TRUE(store.save(section("c", "3"), true));
    EXPECT_EQ(onDisk()->keys(), (QStringList{"a", "c"}));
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
    EXPECT_EQ(readBytes(path("blocked")), "in the way");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(readBytes(settingsFile()), before);
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideBeforeTheFirstOverwrite) {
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
        Preferences store("quelmont", "vorlix");
        store.load(false);
        ASSERT_TRUE(store.save(section("a", "1"), true)) << i;
    }
    QStringList copies = QDir(dir.path()).entryList({"*.damaged*"}, QDir::Files, QDir::Name);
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
    const QStringList others = {
        "com.quelmont.vorlix.plist.damaged-1", "com.quelmont.vorlix.plist.bak",
        "com.quelmont.vorlix.plist.AbC1234",   "com.quelmont.vorlix.plist.a-c123",
        "com.other.app.plist.AbC123",          "notes.txt"};
    for (const QString& name : stale + others) writeBytes(path(name), "x");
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
    Preferences again("quelmont", "vorlix");
    again.load(false);
    ASSERT_TRUE(again.save(section("b", "2"), true));
    EXPECT_FALSE(QFile::exists(settingsFile() + ".damaged"));
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileIsNoSettingsAndCannotBeSaved) {
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    Preferences store("quelmont", "vorlix");
    EXPECT_EQ(store.load(false)->count(), 0);
    EXPECT_FALSE(store.save(section("a", "1"), true));
    EXPECT_FALSE(store.load(false)->hasKey("a"));  // the caller keeps it; the cache does not
}

TEST_F(PreferencesTest, TheFolderIsLookedUpAtEachSaveAndMadeWhenMissing) {
    Preferences store("quelmont", "vorlix");
    store.load(false);
    const QString fresh = path("fresh/config");
    qputenv("XDG_CONFIG_HOME", fresh.toUtf8());
    ASSERT_TRUE(store.save(section("a", "1"), true));
    EXPECT_TRUE(QFile::exists(fresh + "/com.quelmont.vorlix.plist"));

    // No home at all: nowhere to save.
    const QByteArray home = qgetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    EXPECT_FALSE(store.save(section("b", "2"), true));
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
    const DictionaryRef merged = store.load(defaults);
    EXPECT_EQ(merged->value("a").toString(), "stored");
    EXPECT_EQ(merged->value("b").toString(), "default");
    EXPECT_EQ(store.get("b", Variant()).toString(), "default");
    EXPECT_EQ(store.get("z", Variant("none")).toString(), "none");
    EXPECT_EQ(store.get(QStringList{"a", "z"})->keys(), QStringList{"a"});
}

namespace {

// Runs body in a child process that sees a 64 KiB file system at folder, in a mount namespace
// of its own (so nothing outlives the child); body returns 0 or the line of the check that
// failed. Returns 0, that line, or -1 when no file system can be mounted here.
int onSmallDisk(const QString& folder, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
            _exit(255);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -2;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

#define CHECK_IN_CHILD(condition) \
    if (!(condition)) return __LINE__ % 250 + 1

// Fills the file system of folder to its last byte.
void fillUp(const QString& folder) {
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(512, 'x');
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("x", 1) == 1) {
    }
}

}  // namespace

TEST_F(PreferencesTest, AFullDiskKeepsTheOldFileByteForByte) {
    const int result = onSmallDisk(dir.path(), [this]() -> int {
        Preferences store("quelmont", "vorlix");
        store.load(false);
        CHECK_IN_CHILD(store.save(section("a", "the old settings"), true));
        const QByteArray before = readBytes(settingsFile());
        fillUp(dir.path());

        CHECK_IN_CHILD(!store.save(section("b", QString(20000, 'x').toUtf8().constData()), true));
        CHECK_IN_CHILD(readBytes(settingsFile()) == before);
        CHECK_IN_CHILD(QDir(dir.path()).entryList(QDir::Files, QDir::Name) ==
                       (QStringList{"com.quelmont.vorlix.plist", "filler"}));

        // A damaged file on a full disk: kept aside, and still in its place.
        QFile::remove(path("filler"));
        const QByteArray damaged("bplist00 what the user had");
        writeBytes(settingsFile(), damaged);
        fillUp(dir.path());
        Preferences again("quelmont", "vorlix");
        again.load(false);
        CHECK_IN_CHILD(!again.save(section("b", QString(20000, 'x').toUtf8().constData()), true));
        CHECK_IN_CHILD(readBytes(settingsFile()) == damaged);
        CHECK_IN_CHILD(readBytes(settingsFile() + ".damaged-1") == damaged);
        return 0;
    });
    if (result == -1) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(result, 0) << "a check failed in the child (line % 250 + 1)";
}

TEST_F(PreferencesTest, AFailedWriteSaysWhyAndLeavesNoTemporary) {
    Preferences store("quelmont", "vorlix");
    store.load(false);
    ASSERT_TRUE(store.save(section("a", "1"), true));
    const QByteArray before = readBytes(settingsFile());
    // Room for part of the file, taken a little at a time.
    fillDiskAfter(20);
    EXPECT_FALSE(store.save(section("b", QString(5000, 'x').toUtf8().constData()), true));
    EXPECT_EQ(store.lastError(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_EQ(readBytes(settingsFile()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"com.quelmont.vorlix.plist"});

    // The damaged copy is made before the write and never at the cost of the original.
    writeBytes(settingsFile(), "bplist00 damaged");
    Preferences again("quelmont", "vorlix");
    again.load(false);
    EXPECT_FALSE(again.save(section("c", "3"), true));
    EXPECT_EQ(readBytes(settingsFile()), "bplist00 damaged");
    EXPECT_EQ(readBytes(settingsFile() + ".damaged-1"), "bplist00 damaged");
}

TEST_F(PreferencesTest, APathThatIsNoRegularFileIsNeitherReadNorWritten) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    // A device of our own, like /dev/null, so that a write through it could harm nothing else;
    // without the right to make one, a FIFO stands in.
    if (mknod(QFile::encodeName(path("device")).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        ASSERT_EQ(mkfifo(QFile::encodeName(path("device")).constData(), 0600), 0);
    }
    struct stat device;
    ASSERT_EQ(lstat(QFile::encodeName(path("device")).constData(), &device), 0);
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"a FIFO", [](const QString& p) { mkfifo(QFile::encodeName(p).constData(), 0600); }},
        {"a link to a FIFO", [this](const QString& p) { QFile::link(path("fifo"), p); }},
        {"a folder", [](const QString& p) { QDir().mkdir(p); }},
        {"a link to a folder", [this](const QString& p) { QFile::link(path("folder"), p); }},
        {"a link to a device", [this](const QString& p) { QFile::link(path("device"), p); }},
        {"a link to nothing", [this](const QString& p) { QFile::link(path("nothing"), p); }},
    };
    for (const auto& c : cases) {
        QFile::remove(settingsFile());
        QDir(settingsFile()).removeRecursively();
        c.make(settingsFile());
        struct stat before;
        ASSERT_EQ(lstat(QFile::encodeName(settingsFile()).constData(), &before), 0) << c.name;
        const QString linkBefore = QFileInfo(settingsFile()).symLinkTarget();

        Preferences store("quelmont", "vorlix");
        EXPECT_EQ(store.load(false)->count(), 0) << c.name;  // and at once: a FIFO never blocks
        EXPECT_FALSE(store.save(section("a", "1"), true)) << c.name;
        EXPECT_FALSE(store.lastError().isEmpty()) << c.name;

        struct stat after;
        ASSERT_EQ(lstat(QFile::encodeName(settingsFile()).constData(), &after), 0) << c.name;
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << c.name;
        EXPECT_EQ(QFileInfo(settingsFile()).symLinkTarget(), linkBefore) << c.name;
        EXPECT_FALSE(QFile::exists(path("nothing"))) << c.name;
    }
    struct stat deviceAfter;
    ASSERT_EQ(lstat(QFile::encodeName(path("device")).constData(), &deviceAfter), 0);
    EXPECT_EQ(deviceAfter.st_mode & S_IFMT, device.st_mode & S_IFMT);
}

TEST_F(PreferencesTest, ALinkToARegularFileIsFollowedAndTheFileReplacedInItsFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("dotfiles"));
    auto d = Dictionary::create();
    d->setValue("a", "from the dotfiles");
    ASSERT_TRUE(Plists::SaveAsPlist(path("dotfiles/vorlix.plist"), d, Plists::kFormatBinary));
    QFile::setPermissions(path("dotfiles/vorlix.plist"), QFileDevice::ReadOwner |
                                                             QFileDevice::WriteOwner |
                                                             QFileDevice::ReadGroup);
    ASSERT_TRUE(QFile::link(path("dotfiles/vorlix.plist"), settingsFile()));

    Preferences store("quelmont", "vorlix");
    EXPECT_EQ(store.load(false)->value("a").toString(), "from the dotfiles");
    ASSERT_TRUE(store.save(section("b", "2"), true));
    EXPECT_EQ(QFileInfo(settingsFile()).symLinkTarget(), path("dotfiles/vorlix.plist"));
    const DictionaryRef real = Plists::OpenAsPlist(path("dotfiles/vorlix.plist"));
    ASSERT_TRUE(real);
    EXPECT_EQ(real->keys(), (QStringList{"a", "b"}));
    EXPECT_EQ(QFile::permissions(path("dotfiles/vorlix.plist")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser | QFileDevice::ReadGroup);
    EXPECT_EQ(QDir(path("dotfiles")).entryList(QDir::Files), QStringList{"vorlix.plist"});
}

TEST_F(PreferencesTest, AnotherWritersChangesAreMergedWithThisRunsOwn) {
    auto stored = Dictionary::create();
    stored->setValue("statusOrder", "clock time");
    stored->setValue("tiptext", Variant(section("format", "old tip")));
    auto time = section("format", "HH:MM");
    time->setValue("separator", ":");
    stored->setValue("time", Variant(time));
    ASSERT_TRUE(Plists::SaveAsPlist(settingsFile(), stored, Plists::kFormatBinary));

    Preferences store("quelmont", "vorlix");
    const DictionaryRef mine = store.load(false);

    // Meanwhile another program rewrites the file.
    auto theirs = Dictionary::create();
    theirs->setValue("statusOrder", "date clock");
    theirs->setValue("tiptext", Variant(section("format", "their tip")));
    auto theirTime = section("format", "HH:MM");
    theirTime->setValue("separator", ".");
    theirs->setValue("time", Variant(theirTime));
    theirs->setValue("extra", "kept");
    ASSERT_TRUE(Plists::SaveAsPlist(settingsFile(), theirs, Plists::kFormatXML));

    // This run changed only the time format; it hands back everything it read, as OK does.
    mine->value("time").toDictionary()->setValue("format", "24:MM");
    ASSERT_TRUE(store.save(mine, true));
    const DictionaryRef file = onDisk();
    EXPECT_EQ(file->value("statusOrder").toString(), "date clock");
    EXPECT_EQ(file->value("tiptext").toDictionary()->value("format").toString(), "their tip");
    EXPECT_EQ(file->value("time").toDictionary()->value("format").toString(), "24:MM");
    EXPECT_EQ(file->value("time").toDictionary()->value("separator").toString(), ".");
    EXPECT_EQ(file->value("extra").toString(), "kept");
    EXPECT_EQ(store.load(false)->value("extra").toString(), "kept");

    // Without another change since, this run's next save is taken as it is.
    auto next = store.load(false);
    next->setValue("statusOrder", "time");
    ASSERT_TRUE(store.save(next, true));
    EXPECT_EQ(onDisk()->value("statusOrder").toString(), "time");
}

TEST_F(PreferencesTest, KeysThatDifferOnlyInCaseAreKeptApart) {
    const QByteArray xml =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>Time</key><dict><key>format</key><string>theirs</string></dict>"
        "<key>time</key><dict><key>format</key><string>ours</string></dict>"
        "</dict></plist>";
    writeBytes(settingsFile(), xml);
    Preferences store("quelmont", "vorlix");
    const DictionaryRef root = store.load(false);
    EXPECT_EQ(root->value("time").toDictionary()->value("format").toString(), "ours");
    root->value("time").toDictionary()->setValue("format", "changed");
    ASSERT_TRUE(store.save(root, true));
    const DictionaryRef file = onDisk();
    EXPECT_EQ(file->keys(), (QStringList{"Time", "time"}));
    EXPECT_EQ(file->value("Time").toDictionary()->value("format").toString(), "theirs");
    EXPECT_EQ(file->value("time").toDictionary()->value("format").toString(), "changed");
}
