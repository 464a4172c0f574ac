#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Dictionary.h"
#include "platform/Variant.h"

// The settings store: one property-list file in the user's Preferences folder, read once and
// cached for the run. Readers get deep copies of the cache; a save merges the caller's
// top-level entries into the cache and rewrites the whole file.
class Preferences {
  public:
    static constexpr int kKeptDamagedCopies = 5;

    // The file is "com.<maker>.<product>.plist". Reads nothing.
    Preferences(const QString& maker, const QString& product);
    virtual ~Preferences() = default;

    // Merges the dictionary into the cache (into an emptied one when merge is false) and writes
    // the whole cache. True only when the new file is in place; the cache keeps the merged
    // entries either way, so a later save writes them too.
    virtual bool save(const platform::DictionaryRef& dictionary, bool merge);
    // Reads the file when asked to or when nothing is cached yet; returns a deep copy.
    virtual platform::DictionaryRef load(bool reload);
    // The stored settings laid over the defaults, entry by entry at the top level.
    virtual platform::DictionaryRef load(const platform::DictionaryRef& defaults);
    // A cached entry itself (not a copy), or the default.
    virtual platform::Variant get(const QString& key, const platform::Variant& fallback) const;
    // The listed entries that the cache has, not copied.
    virtual platform::DictionaryRef get(const QStringList& keys) const;

    // The file's name inside the Preferences folder, and its full path ("" without a folder).
    const QString& fileName() const { return path; }
    QString filePath() const;

  private:
    // Into a target (does nothing for nil); the same name as the merge into a new dictionary,
    // told apart by the target's pointer.
    static void mergeDictionaries(platform::Dictionary* target,
                                  const platform::DictionaryRef& source);
    static platform::DictionaryRef cloneDictionary(const platform::DictionaryRef& dictionary);
    static platform::DictionaryRef mergeDictionaries(const platform::DictionaryRef& first,
                                                     const platform::DictionaryRef& second);
    // Keeps a copy of an unreadable settings file before anything overwrites it, as
    // "<name>.damaged-<n>", n one past the highest kept; the oldest beyond the last few go.
    bool keepDamagedCopy(const QString& file);
    QList<int> damagedCopyNumbers(const QString& folder) const;
    // Removes the temporary files that interrupted saves of this file left in the folder.
    void removeStaleTemporaries(const QString& folder) const;

    QString path;
    platform::DictionaryRef prefs;
    // The file on disk could not be read at the last load: it may still hold settings that
    // we failed to understand, so it is copied aside before the first overwrite.
    bool damaged = false;
};
