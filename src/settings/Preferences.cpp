#include "settings/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "platform/Collection.h"
#include "platform/PreferencesFolder.h"
#include "platform/WholeFile.h"
#include "settings/Plists.h"

using platform::Dictionary;
using platform::DictionaryRef;
using platform::Variant;

Preferences::Preferences(const QString& maker, const QString& product)
    : path(QStringLiteral("com.") + maker + QLatin1Char('.') + product + QStringLiteral(".plist")) {
}

QString Preferences::filePath() const {
    const QString folder = platform::PreferencesFolder::path();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + path;
}

namespace {

QByteArray digestOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Deep equality of two values of the tree; dictionaries by their exact keys.
bool sameValue(const Variant& a, const Variant& b) {
    if (a.type() != b.type()) return false;
    if (const auto da = a.toDictionary()) {
        const auto db = b.toDictionary();
        if (da->count() != db->count()) return false;
        for (int i = 0; i < da->count(); ++i) {
            if (!db->hasExactKey(da->key(i)) || !sameValue(da->valueAt(i), db->value(da->key(i))))
                return false;
        }
        return true;
    }
    if (const auto ca = a.toCollection()) {
        const auto& ia = ca->items();
        const auto& ib = b.toCollection()->items();
        if (ia.size() != ib.size()) return false;
        for (size_t i = 0; i < ia.size(); ++i)
            if (!sameValue(ia[i], ib[i])) return false;
        return true;
    }
    return a == b;
}

// A three-way merge of dictionaries: an entry that ours changed from base (added, altered or
// removed) is ours; every other entry is theirs. Dictionaries that both sides hold are merged
// entry by entry in the same way.
DictionaryRef mergeThreeWays(const DictionaryRef& base, const DictionaryRef& ours,
                             const DictionaryRef& theirs) {
    auto merged = Dictionary::create();
    const auto take = [&](const QString& key) {
        const bool inBase = base->hasExactKey(key), inOurs = ours->hasExactKey(key),
                   inTheirs = theirs->hasExactKey(key);
        const Variant o = inOurs ? ours->value(key) : Variant();
        const Variant t = inTheirs ? theirs->value(key) : Variant();
        const bool unchanged = inOurs == inBase && (!inOurs || sameValue(o, base->value(key)));
        if (unchanged) {
            if (inTheirs) merged->insertExact(key, t);
        } else if (o.isDictionary() && t.isDictionary()) {
            const Variant b = inBase ? base->value(key) : Variant();
            const DictionaryRef bd = b.isDictionary() ? b.toDictionary() : Dictionary::create();
            merged->insertExact(key,
                                Variant(mergeThreeWays(bd, o.toDictionary(), t.toDictionary())));
        } else if (inOurs) {
            merged->insertExact(key, o);
        }
    };
    for (const QString& key : theirs->keys()) take(key);
    for (const QString& key : ours->keys())
        if (!theirs->hasExactKey(key)) take(key);
    return merged;
}

}  // namespace

void Preferences::readFile(const QString& file) {
    QByteArray bytes;
    QString reason;
    const auto result = platform::WholeFile::read(file, Plists::kMaxFileSize, &bytes, &reason);
    onDisk = Dictionary::create();
    diskDigest.clear();
    switch (result) {
        case platform::WholeFile::ReadResult::Missing:
            return;
        case platform::WholeFile::ReadResult::NotRegular:
        case platform::WholeFile::ReadResult::Failed:
            // Left as it is: a save refuses to write through it and says why.
            std::fprintf(stderr, "vorlix: %s: %s; the settings are not read from it\n",
                         qPrintable(file), qPrintable(reason));
            diskDigest = QByteArrayLiteral("unreadable");
            return;
        case platform::WholeFile::ReadResult::Read:
            break;
    }
    diskDigest = digestOf(bytes);
    bool trimmed = false;
    const DictionaryRef read = Plists::parse(bytes, nullptr, keysFirst, &trimmed).toDictionary();
    if (read) onDisk = read;
    // What could not be read, or was read only in part, is kept aside before an overwrite.
    if (!bytes.isEmpty() && (!read || trimmed)) damaged = true;
}

DictionaryRef Preferences::load(bool reload) {
    if (reload || !prefs) {
        damaged = false;
        readFile(filePath());
        prefs = cloneDictionary(onDisk);
    }
    return cloneDictionary(prefs);
}

void Preferences::mergeOutsideChanges(const QString& file) {
    QByteArray bytes;
    // Missing: the cache is written whole. Not a regular file, or unreadable: the write that
    // follows refuses it and says why.
    if (platform::WholeFile::read(file, Plists::kMaxFileSize, &bytes) !=
        platform::WholeFile::ReadResult::Read)
        return;
    const QByteArray digest = digestOf(bytes);
    if (digest == diskDigest) return;  // as this run left it
    bool trimmed = false;
    const DictionaryRef theirs = Plists::parse(bytes, nullptr, keysFirst, &trimmed).toDictionary();
    if ((!theirs || trimmed) && !bytes.isEmpty()) damaged = true;  // kept aside first
    if (!theirs) return;
    prefs = mergeThreeWays(onDisk ? onDisk : Dictionary::create(), prefs, theirs);
    onDisk = theirs;
    diskDigest = digest;
}

DictionaryRef Preferences::load(const DictionaryRef& defaults) {
    if (!defaults) return load(false);
    prefs = mergeDictionaries(defaults, load(false));
    return cloneDictionary(prefs);
}

bool Preferences::save(const DictionaryRef& dictionary, bool merge) {
    // Merging into a cache that was never loaded would write the caller's few entries over
    // everything else in the file; load first so they are laid over the stored settings.
    if (merge && !prefs) load(false);
    // A save that fails puts the cache back as it was: its caller hears of the failure and
    // keeps the changes itself, and they must neither come back after Cancel nor reach the
    // file later with some other save.
    const DictionaryRef cacheBefore = cloneDictionary(prefs);
    const DictionaryRef onDiskBefore = onDisk;
    const QByteArray digestBefore = diskDigest;
    if (writeMerged(dictionary, merge)) return true;
    prefs = cacheBefore ? cacheBefore : Dictionary::create();
    onDisk = onDiskBefore;
    diskDigest = digestBefore;
    return false;
}

bool Preferences::writeMerged(const DictionaryRef& dictionary, bool merge) {
    if (!merge || !prefs) prefs = Dictionary::create();
    mergeDictionaries(prefs.get(), dictionary);
    error.clear();

    const QString folder = platform::PreferencesFolder::ensurePath(&error);
    if (folder.isEmpty()) return false;
    removeStaleTemporaries(folder);
    const QString file = filePath();
    if (merge) mergeOutsideChanges(file);
    if (damaged && !keepDamagedCopy(file)) return false;
    const QByteArray bytes = Plists::serialize(Variant(prefs), Plists::kFormatBinary);
    if (bytes.isEmpty()) {
        error = QStringLiteral("The settings have no property-list form");
        return false;
    }
    if (!platform::WholeFile::write(file, bytes, &error)) return false;
    onDisk = cloneDictionary(prefs);
    diskDigest = digestOf(bytes);
    return true;
}

void Preferences::removeStaleTemporaries(const QString& folder) const {
    // A save writes "<name>.XXXXXX" and renames it; a kill in between leaves it behind, and
    // so does one while a damaged copy is written. Only names of exactly that shape are ours.
    const QString name = QRegularExpression::escape(path);
    static const QString kRandom = QStringLiteral("\\.[A-Za-z0-9]{6}");
    const QRegularExpression ours(QStringLiteral("^") + name +
                                  QStringLiteral("(\\.damaged(-[0-9]+)?)?") + kRandom +
                                  QStringLiteral("$"));
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({path + QStringLiteral(".*")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& entry : names) {
        const QString full = dir.filePath(entry);
        if (ours.match(entry).hasMatch() && !QFileInfo(full).isDir()) QFile::remove(full);
    }
}

QList<int> Preferences::damagedCopyNumbers(const QString& folder) const {
    const QRegularExpression numbered(QStringLiteral("^") + QRegularExpression::escape(path) +
                                      QStringLiteral("\\.damaged-([0-9]{1,9})$"));
    QList<int> numbers;
    const QStringList names =
        QDir(folder).entryList({path + QStringLiteral(".damaged-*")}, QDir::Files | QDir::Hidden);
    for (const QString& entry : names) {
        const auto match = numbered.match(entry);
        if (match.hasMatch()) numbers.append(match.captured(1).toInt());
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool Preferences::keepDamagedCopy(const QString& file) {
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        damaged = false;  // nothing left to keep
        return true;
    }
    // Each damaged file gets a number of its own, one past the highest kept, so no copy is
    // ever written over; only the newest few are kept.
    const QString folder = QFileInfo(filePath()).absolutePath();
    const QList<int> before = damagedCopyNumbers(folder);
    const int number = before.isEmpty() ? 1 : before.last() + 1;
    const QString copy =
        folder + QLatin1Char('/') + path + QStringLiteral(".damaged-") + QString::number(number);
    // A second name for the same file needs no space, so even a full disk keeps it; the save
    // then puts a new file in its place. Where links cannot be made, a copy is written whole.
    if (::linkat(AT_FDCWD, QFile::encodeName(file).constData(), AT_FDCWD,
                 QFile::encodeName(copy).constData(), AT_SYMLINK_FOLLOW) != 0) {
        constexpr qint64 kMaxCopied = 256 * 1024 * 1024;
        QByteArray bytes;
        if (platform::WholeFile::read(file, kMaxCopied, &bytes, &error) !=
            platform::WholeFile::ReadResult::Read)
            return false;
        if (bytes.size() > kMaxCopied) {
            error = QStringLiteral("The file is too large to keep a copy of");
            return false;
        }
        if (!platform::WholeFile::write(copy, bytes, &error)) return false;
    }
    damaged = false;

    QList<int> kept = damagedCopyNumbers(folder);
    while (kept.size() > kKeptDamagedCopies) {
        QFile::remove(folder + QLatin1Char('/') + path + QStringLiteral(".damaged-") +
                      QString::number(kept.takeFirst()));
    }
    return true;
}

Variant Preferences::get(const QString& key, const Variant& fallback) const {
    if (!prefs || !prefs->hasKey(key)) return fallback;
    return prefs->value(key);
}

DictionaryRef Preferences::get(const QStringList& keys) const {
    auto out = Dictionary::create();
    if (!prefs) return out;
    for (const QString& key : keys)
        if (prefs->hasKey(key)) out->setValue(key, prefs->value(key));
    return out;
}

void Preferences::mergeDictionaries(Dictionary* target, const DictionaryRef& source) {
    if (!target || !source) return;
    // A snapshot of the entries, in case source and target are the same dictionary.
    const QStringList keys = source->keys();
    QHash<QString, int> spellings;
    for (const QString& key : keys) ++spellings[key.toCaseFolded()];
    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys.at(i);
        Variant value = source->valueAt(i);
        if (value.isDictionary()) value = Variant(cloneDictionary(value.toDictionary()));
        // Keys that differ only in case are entries of their own where the source holds both,
        // and where the target has this very spelling; otherwise a key replaces its match.
        if (target->hasExactKey(key) || spellings.value(key.toCaseFolded()) > 1)
            target->insertExact(key, value);
        else
            target->setValue(key, value);
    }
}

DictionaryRef Preferences::cloneDictionary(const DictionaryRef& dictionary) {
    if (!dictionary) return nullptr;
    auto copy = Dictionary::create();
    mergeDictionaries(copy.get(), dictionary);
    return copy;
}

DictionaryRef Preferences::mergeDictionaries(const DictionaryRef& first,
                                             const DictionaryRef& second) {
    auto merged = Dictionary::create();
    mergeDictionaries(merged.get(), first);
    mergeDictionaries(merged.get(), second);
    return merged;
}
