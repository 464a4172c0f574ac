/*
 * Reads and writes one wrapped dictionary on behalf of the settings views, checking a read against
 * the kind of its default. Writes go straight into the shared dictionary, so other views over it
 * see them at once. The conversion helpers serve loosely typed old values instead and report
 * whether a reading exists.
 */
#include "settings/PrefsAccessor.h"

using platform::Dictionary;
using platform::DictionaryRef;
using platform::Variant;

namespace {

// Kinds as the settings compare them: every container is one kind.
int kindOf(const Variant& v) {
    return v.isObject() ? static_cast<int>(Variant::Type::Dictionary) : static_cast<int>(v.type());
}

void copyEntries(const DictionaryRef& target, const DictionaryRef& source) {
    if (!target || !source) return;
    const QStringList keys = source->keys();  // source may be target itself
    for (const QString& key : keys) target->setValue(key, source->value(key));
}

}  // namespace

// In the initializer, prefs names the parameter, so the null test and the move both act on the
// argument.
PrefsAccessor::PrefsAccessor(DictionaryRef prefs)
    : prefs(prefs ? std::move(prefs) : Dictionary::create()) {}

Variant PrefsAccessor::getValue(const QString& key, const Variant& fallback) const {
    if (!prefs->hasKey(key)) return fallback;
    const Variant stored = prefs->value(key);
    if (fallback.isNil()) return stored;
    if (kindOf(stored) == kindOf(fallback)) return stored;
    // Returned unconverted: a stored text "3" against a default of 1 stays text, and the caller's
    // toInt32 makes the number.
    if (stored.isNumeric() && fallback.isNumeric()) return stored;
    return fallback;
}

bool PrefsAccessor::hasValue(const QString& key) const {
    return prefs->hasKey(key);
}

void PrefsAccessor::setValue(const QString& key, const Variant& value) {
    if (!prefs) prefs = Dictionary::create();
    prefs->setValue(key, value);
}

void PrefsAccessor::mergeValues(const QString& key, const DictionaryRef& dictionary) {
    if (!dictionary) return;
    const DictionaryRef existing = prefs->value(key).toDictionary();
    if (existing) {
        // The stored dictionary is filled rather than replaced, so views that hold it see the new
        // entries; an entry that is itself a dictionary is replaced whole.
        copyEntries(existing, dictionary);
        setValue(key, Variant(existing));
    } else {
        setValue(key, Variant(dictionary));
    }
}

void PrefsAccessor::mergeValues(const DictionaryRef& dictionary) {
    copyEntries(prefs, dictionary);
}

// Other text, such as "yes", gives false and leaves *out untouched, so *out counts only after a
// true result.
bool PrefsAccessor::asBool(const Variant& value, bool* out) {
    if (value.isBool() || value.isNumeric()) {
        *out = value.toBool();
        return true;
    }
    if (!value.isString()) return false;
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        *out = true;
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        *out = false;
        return true;
    }
    return false;
}

bool PrefsAccessor::asInt32(const Variant& value, int32_t* out) {
    if (!value.isNumeric()) return false;
    *out = value.toInt32();
    return true;
}

bool PrefsAccessor::asText(const Variant& value, QString* out) {
    // Numbers and booleans pass as their text form.
    if (value.isNil() || value.isObject()) return false;
    *out = value.toString();
    return true;
}
