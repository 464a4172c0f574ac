/*
 * Finds pictures by resource path in one shared map and opens them on a miss. A request for
 * another scale picks the file drawn for a whole scale, labels it with that scale, resamples it if
 * needed and stores the result under a key of its own.
 */
#include "platform/PictureCache.h"

#include <QHash>
#include <cmath>

#include "platform/Resources.h"

namespace platform {

namespace {
// Keyed by full path (and, for other scales, the scale), so a test's own Resources folder
// never sees the bundle's pictures.
QHash<QString, std::shared_ptr<Picture>>& cache() {
    static QHash<QString, std::shared_ptr<Picture>> pictures;
    return pictures;
}

constexpr int kLargestDrawnScale = 3;
}  // namespace

std::shared_ptr<Picture> PictureCache::get(const QString& fileName) {
    const QString path = Resources::path(fileName);
    auto it = cache().constFind(path);
    if (it != cache().constEnd()) return it.value();
    auto picture = Picture::open(path);
    if (picture) cache().insert(path, picture);
    return picture;
}

QString PictureCache::scaledFileName(const QString& fileName, int drawnScale) {
    if (drawnScale <= 1) return fileName;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("@%1x").arg(drawnScale);
    return dot < 0 ? fileName + suffix : fileName.left(dot) + suffix + fileName.mid(dot);
}

int PictureCache::drawnScaleFor(double scale) {
    if (scale <= 1.0) return 1;
    // 1.25 takes the 2x drawing and 4 is held at 3. The small subtraction keeps a scale a rounding
    // error above 2 from moving up to 3.
    return std::min(kLargestDrawnScale, static_cast<int>(std::ceil(scale - 1e-9)));
}

std::shared_ptr<Picture> PictureCache::get(const QString& fileName, double scale) {
    if (scale <= 0 || scale == 1.0) return get(fileName);
    const int drawn = drawnScaleFor(scale);
    const QString key =
        Resources::path(fileName) + QStringLiteral("@scale=") + QString::number(scale);
    if (const auto it = cache().constFind(key); it != cache().constEnd()) return it.value();
    auto picture = Picture::open(Resources::path(scaledFileName(fileName, drawn)));
    if (!picture) return nullptr;
    // Must come before atScale(), which works from the logical size: 96 pixels drawn for 3x are 32
    // logical, so 80 at 2.5.
    picture->setScale(drawn);
    if (scale != drawn) picture = picture->atScale(scale);
    cache().insert(key, picture);
    return picture;
}

// Pictures that callers still hold stay alive through their shared pointers.
void PictureCache::clear() {
    cache().clear();
}

}  // namespace platform
