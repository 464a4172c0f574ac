#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Dictionary.h"
#include "platform/Variant.h"

// Base of every settings view: wraps one dictionary of the settings tree by reference, so a
// change through the view is at once in every other holder's hands. Copying a view copies the
// reference, never the dictionary.
class PrefsAccessor {
  public:
    // Wraps the dictionary itself; a new empty one when given none.
    explicit PrefsAccessor(platform::DictionaryRef prefs = nullptr);
    virtual ~PrefsAccessor() = default;

    // The wrapped dictionary itself, no copy.
    operator platform::DictionaryRef() const { return getPrefs(); }
    // Public rather than protected: a section is stored back into its root through it.
    platform::DictionaryRef getPrefs() const { return prefs; }

  protected:
    // The stored value, or the default when the key is missing or the stored value is of
    // another kind than the default (numbers, and text that reads as a number, count as one
    // kind; so do dictionaries and lists). No default: the stored value as it is.
    platform::Variant getValue(const QString& key,
                               const platform::Variant& fallback = platform::Variant()) const;
    bool hasValue(const QString& key) const;
    void setValue(const QString& key, const platform::Variant& value);
    // Copies the entries into the dictionary under the key when there is one there; otherwise
    // stores the given dictionary itself under the key.
    void mergeValues(const QString& key, const platform::DictionaryRef& dictionary);
    // Copies the entries into the wrapped dictionary.
    void mergeValues(const platform::DictionaryRef& dictionary);

    // Conversions that the carrying-over of older settings uses: true when the value has a
    // sensible reading of that kind (a boolean, a number, text such as "true" or "12"), so a
    // value of a foreign kind leaves the new setting at its default.
    static bool asBool(const platform::Variant& value, bool* out);
    static bool asInt32(const platform::Variant& value, int32_t* out);
    static bool asText(const platform::Variant& value, QString* out);

    // Icon styles are stored by number, 1 to count; any other stored number reads as style 1.
    static int32_t styleNumber(int32_t stored, int32_t count) {
        return stored >= 1 && stored <= count ? stored : 1;
    }

  private:
    platform::DictionaryRef prefs;
};
