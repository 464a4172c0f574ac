/*
 * Picks the weekday and month strip files for the current language and fetches them through the
 * picture cache. All four getters go through stripsOfLanguage(), so days and months follow the
 * same language rule, and the overloads differ only in passing a scale on to the cache.
 */
#include <QString>

#include "formatting/Languages.h"
#include "platform/PictureCache.h"

namespace Languages {

namespace {
// One language with its two file names; the name is matched against languageName().
struct Strips {
    const char* language;
    const char* days;
    const char* months;
};

// Norwegian and Danish share one pair of strips; any language not listed uses English.
constexpr Strips kStrips[] = {
    {"French", "daysFr.pct", "monthsFr.pct"},
    {"German", "daysDe.pct", "monthsDe.pct"},
    {"Italian", "daysIt.pct", "monthsIt.pct"},
    {"Spanish", "daysEs.pct", "monthsEs.pct"},
    {"Dutch", "daysNl.pct", "monthsNl.pct"},
    {"Norwegian", "daysNo.pct", "monthsNo.pct"},
    {"Danish", "daysNo.pct", "monthsNo.pct"},
    {"Brazilian Portuguese", "daysPt.pct", "monthsPt.pct"},
};
// Kept out of the table because it is the fallback, not a name to match.
constexpr Strips kEnglish = {"English", "daysEn.pct", "monthsEn.pct"};

// The reference stays valid for the whole run, since it points to a constant and never to a local.
// Case is ignored in the match.
const Strips& stripsOfLanguage() {
    const QString language = languageName();
    for (const Strips& s : kStrips)
        if (language.compare(QLatin1String(s.language), Qt::CaseInsensitive) == 0) return s;
    return kEnglish;
}
}  // namespace

std::shared_ptr<platform::Picture> getDaysImage() {
    return platform::PictureCache::get(QLatin1String(stripsOfLanguage().days));
}

std::shared_ptr<platform::Picture> getMonthsImage() {
    return platform::PictureCache::get(QLatin1String(stripsOfLanguage().months));
}

std::shared_ptr<platform::Picture> getDaysImage(double scale) {
    return platform::PictureCache::get(QLatin1String(stripsOfLanguage().days), scale);
}

std::shared_ptr<platform::Picture> getMonthsImage(double scale) {
    return platform::PictureCache::get(QLatin1String(stripsOfLanguage().months), scale);
}

}  // namespace Languages
