/*
 * Keeps entries in a vector for order and a hash from folded key to vector position for lookup.
 * Both must change together, and each lookup folds its key first.
 */
#include "platform/Dictionary.h"

namespace platform {

bool Dictionary::hasKey(const QString& key) const {
    return index_.contains(fold(key));
}

Variant Dictionary::value(const QString& key) const {
    const auto it = index_.constFind(fold(key));
    return it == index_.constEnd() ? Variant() : entries_[*it].second;
}

Variant Dictionary::value(const QString& key, const Variant& fallback) const {
    const auto it = index_.constFind(fold(key));
    return it == index_.constEnd() ? fallback : entries_[*it].second;
}

void Dictionary::setValue(const QString& key, const Variant& value) {
    const QString folded = fold(key);
    const auto it = index_.constFind(folded);
    if (it != index_.constEnd()) {
        // Only the value changes, so the entry keeps its position and first spelling.
        entries_[*it].second = value;
        return;
    }
    // The size before the append is the position the new entry will take.
    index_.insert(folded, static_cast<int>(entries_.size()));
    entries_.emplace_back(key, value);
}

bool Dictionary::remove(const QString& key) {
    const auto it = index_.constFind(fold(key));
    if (it == index_.constEnd()) return false;
    entries_.erase(entries_.begin() + *it);
    // Erasing shifts later entries down: with three entries, removing position 1 moves position 2
    // to 1, so the stored positions must be rebuilt.
    reindex();
    return true;
}

QStringList Dictionary::keys() const {
    QStringList out;
    out.reserve(count());
    for (const auto& e : entries_) out.append(e.first);
    return out;
}

void Dictionary::reindex() {
    index_.clear();
    for (int i = 0; i < count(); ++i) index_.insert(fold(entries_[i].first), i);
}

}  // namespace platform
