#include "platform/PictureCache.h"

#include <QHash>

#include "platform/Resources.h"

namespace platform {

namespace {
// Keyed by full path, so a test's own Resources folder never sees the bundle's pictures.
QHash<QString, std::shared_ptr<Picture>>& cache() {
    static QHash<QString, std::shared_ptr<Picture>> pictures;
    return pictures;
}
}  // namespace

std::shared_ptr<Picture> PictureCache::get(const QString& fileName) {
    const QString path = Resources::path(fileName);
    auto it = cache().constFind(path);
    if (it != cache().constEnd()) return it.value();
    auto picture = Picture::open(path);
    if (picture) cache().insert(path, picture);
    return picture;
}

void PictureCache::clear() {
    cache().clear();
}

}  // namespace platform
