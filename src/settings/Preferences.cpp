/*
 * Keeps one settings dictionary in memory and stores it as a binary property list in the
 * preferences folder. Loading fills that cache from the file, saving lays entries into it and
 * writes it out whole, and the getters read the cache alone, so they find nothing until a load or
 * save has filled it. Loading and saving pass dictionaries through a recursive clone, so a
 * caller's later changes to its own dictionaries do not reach the cache. A file that has content
 * but cannot be read marks the state as damaged, and the next save then copies it aside before
 * replacing it.
 */
#include "settings/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

#include "platform/PreferencesFolder.h"
#include "settings/Plists.h"

using platform::Dictionary;
using platform::DictionaryRef;
using platform::Variant;

// Holds only the file name: "acme" and "tool" give com.acme.tool.plist. The folder is looked up
// anew on each use.
Preferences::Preferences(const QString& maker, const QString& product)
    : path(QStringLiteral("com.") + maker + QLatin1Char('.') + product + QStringLiteral(".plist")) {
}

QString Preferences::filePath() const {
    const QString folder = platform::PreferencesFolder::path();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + path;
}

// A reload drops cached changes that were not written.
DictionaryRef Preferences::load(bool reload) {
    if (reload || !prefs) {
        const QString file = filePath();
        prefs = Plists::OpenAsPlist(file);
        damaged = false;
        if (!prefs) {
            prefs = Dictionary::create();
            const QFileInfo info(file);
            // Missing and zero-length files simply start empty; a file with content that breaks a
            // Plists limit counts as damaged too.
            damaged = !file.isEmpty() && info.isFile() && info.size() > 0;
        }
    }
    return cloneDictionary(prefs);
}

// Stored values win over defaults: {a:1, b:2} under a stored {b:3} gives {a:1, b:3}. The result
// becomes the cache, so the next save writes the defaults as well.
DictionaryRef Preferences::load(const DictionaryRef& defaults) {
    if (!defaults) return load(false);
    prefs = mergeDictionaries(defaults, load(false));
    return cloneDictionary(prefs);
}

// Merging can add or replace keys but not remove them; that takes a save with merge off. The cache
// changes even when the write fails.
bool Preferences::save(const DictionaryRef& dictionary, bool merge) {
    // Merging into a cache that was never loaded would write the caller's few entries over
    // everything else in the file; load first so they are laid over the stored settings.
    if (merge && !prefs) load(false);
    if (!merge || !prefs) prefs = Dictionary::create();
    mergeDictionaries(prefs.get(), dictionary);

    const QString folder = platform::PreferencesFolder::ensurePath();
    if (folder.isEmpty()) return false;
    removeStaleTemporaries(folder);
    const QString file = filePath();
    // The copy must come before the write that replaces the file. If it fails, the flag stays set
    // and the next save tries again.
    if (damaged && !keepDamagedCopy(file)) return false;
    return Plists::SaveAsPlist(file, prefs, Plists::kFormatBinary);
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
    // Nine digits at most keep toInt within the range of an int.
    const QRegularExpression numbered(QStringLiteral("^") + QRegularExpression::escape(path) +
                                      QStringLiteral("\\.damaged-([0-9]{1,9})$"));
    QList<int> numbers;
    const QStringList names =
        QDir(folder).entryList({path + QStringLiteral(".damaged-*")}, QDir::Files | QDir::Hidden);
    for (const QString& entry : names) {
        const auto match = numbered.match(entry);
        if (match.hasMatch()) numbers.append(match.captured(1).toInt());
    }
    // Names sort 10 before 9, but callers need the highest number last.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool Preferences::keepDamagedCopy(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile()) {
        damaged = false;  // nothing left to keep
        return true;
    }
    // Each damaged file gets a number of its own, one past the highest kept, so no copy is
    // ever written over; only the newest few are kept.
    const QString folder = info.absolutePath();
    const QList<int> before = damagedCopyNumbers(folder);
    // Kept copies 3, 4 and 7 make the new one 8; gaps are not refilled.
    const int number = before.isEmpty() ? 1 : before.last() + 1;
    const QString copy = file + QStringLiteral(".damaged-") + QString::number(number);
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) return false;
    // Nothing appears under the final name until commit, so an early return leaves no partial
    // copy.
    QSaveFile out(copy);
    if (!out.open(QIODevice::WriteOnly)) return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0) return false;
        if (n == 0) break;
        if (out.write(buffer, n) != n) return false;
    }
    if (!out.commit()) return false;
    damaged = false;

    // Listed again so that the new copy counts; the lowest numbers go first.
    QList<int> kept = damagedCopyNumbers(folder);
    while (kept.size() > kKeptDamagedCopies) {
        QFile::remove(file + QStringLiteral(".damaged-") + QString::number(kept.takeFirst()));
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

// Entries of source replace those of target whole, nested dictionaries included: {w:{a:1}}
// overlaid with {w:{b:2}} gives {w:{b:2}}. Only dictionaries are cloned; lists are passed on as
// they are.
void Preferences::mergeDictionaries(Dictionary* target, const DictionaryRef& source) {
    if (!target || !source) return;
    // A snapshot of the entries, in case source and target are the same dictionary.
    const QStringList keys = source->keys();
    for (const QString& key : keys) {
        const Variant value = source->value(key);
        if (value.isDictionary())
            target->setValue(key, Variant(cloneDictionary(value.toDictionary())));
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
