#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Variant.h"

namespace platform {

// Text keys matched without regard to case; the spelling of the first store of a key is
// kept for writing. Entries keep their insertion order (no meaning attaches to it). A file
// may hold keys that differ only in case ("Time" beside "time"): both are kept as entries of
// their own, and a key spelled exactly as asked is found before one that differs in case.
class Dictionary {
  public:
    static DictionaryRef create() { return std::make_shared<Dictionary>(); }

    bool hasKey(const QString& key) const;
    // The value under the key, or nil.
    Variant value(const QString& key) const;
    Variant value(const QString& key, const Variant& fallback) const;
    void setValue(const QString& key, const Variant& value);
    // Stores under exactly this spelling: replaces only an entry spelled the same, otherwise
    // adds one, even beside a key that differs in case.
    void insertExact(const QString& key, const Variant& value);
    bool hasExactKey(const QString& key) const { return exact_.contains(key); }
    // Removes the entry; true when there was one.
    bool remove(const QString& key);

    int count() const { return static_cast<int>(entries_.size()); }
    // Entries by position, 0-based.
    const QString& key(int index) const { return entries_.at(index).first; }
    const Variant& valueAt(int index) const { return entries_.at(index).second; }
    QStringList keys() const;

  private:
    static QString fold(const QString& key) { return key.toCaseFolded(); }
    // The entry a key means: the one spelled exactly so, else the first that matches in case.
    int find(const QString& key) const;
    void reindex();

    std::vector<std::pair<QString, Variant>> entries_;
    QHash<QString, int> index_;  // folded key -> its first entry
    QHash<QString, int> exact_;  // key as spelled -> its entry
};

}  // namespace platform
