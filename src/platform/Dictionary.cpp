#include "platform/Dictionary.h"

namespace platform {

int Dictionary::find(const QString& key) const {
    const auto exact = exact_.constFind(key);
    if (exact != exact_.constEnd()) return *exact;
    const auto it = index_.constFind(fold(key));
    return it == index_.constEnd() ? -1 : *it;
}

bool Dictionary::hasKey(const QString& key) const {
    return find(key) >= 0;
}

Variant Dictionary::value(const QString& key) const {
    const int at = find(key);
    return at < 0 ? Variant() : entries_[at].second;
}

Variant Dictionary::value(const QString& key, const Variant& fallback) const {
    const int at = find(key);
    return at < 0 ? fallback : entries_[at].second;
}

void Dictionary::setValue(const QString& key, const Variant& value) {
    const int at = find(key);
    if (at >= 0) {
        entries_[at].second = value;
        return;
    }
    insertExact(key, value);
}

void Dictionary::insertExact(const QString& key, const Variant& value) {
    const auto exact = exact_.constFind(key);
    if (exact != exact_.constEnd()) {
        entries_[*exact].second = value;
        return;
    }
    const int at = static_cast<int>(entries_.size());
    const QString folded = fold(key);
    if (!index_.contains(folded)) index_.insert(folded, at);  // the first of its fold
    exact_.insert(key, at);
    entries_.emplace_back(key, value);
}

bool Dictionary::remove(const QString& key) {
    const int at = find(key);
    if (at < 0) return false;
    entries_.erase(entries_.begin() + at);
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
    exact_.clear();
    for (int i = 0; i < count(); ++i) {
        const QString folded = fold(entries_[i].first);
        if (!index_.contains(folded)) index_.insert(folded, i);
        exact_.insert(entries_[i].first, i);
    }
}

}  // namespace platform
