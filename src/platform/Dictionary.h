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
// kept for writing. Entries keep their insertion order (no meaning attaches to it).
class Dictionary {
  public:
    static DictionaryRef create() { return std::make_shared<Dictionary>(); }

    bool hasKey(const QString& key) const;
    // The value under the key, or nil.
    Variant value(const QString& key) const;
    Variant value(const QString& key, const Variant& fallback) const;
    void setValue(const QString& key, const Variant& value);
    // Removes the entry; true when there was one.
    bool remove(const QString& key);

    int count() const { return static_cast<int>(entries_.size()); }
    // Entries by position, 0-based.
    const QString& key(int index) const { return entries_.at(index).first; }
    const Variant& valueAt(int index) const { return entries_.at(index).second; }
    QStringList keys() const;

  private:
    static QString fold(const QString& key) { return key.toCaseFolded(); }
    void reindex();

    std::vector<std::pair<QString, Variant>> entries_;
    QHash<QString, int> index_;
};

}  // namespace platform
