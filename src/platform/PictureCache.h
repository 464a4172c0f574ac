#pragma once

#include <QString>
#include <memory>

#include "platform/Picture.h"

namespace platform {

// Pictures of the bundle's Resources folder, loaded by file name on first use and kept for
// the run. The pictures are shared: callers draw them, never into them. A file that is
// missing or unreadable gives nullptr and is not remembered, so a later request tries again.
class PictureCache {
  public:
    static std::shared_ptr<Picture> get(const QString& fileName);
    // The picture for a screen of the given scale. The bundle holds each picture drawn for 1x,
    // 2x and 3x screens ("name@2x.ext", "name@3x.ext"); a scale is drawn from the nearest
    // drawing at or above it (3x above 3), reduced where they differ. Scale 1 is get().
    static std::shared_ptr<Picture> get(const QString& fileName, double scale);
    // The file name of the drawing for a whole scale: "clock6.pct" at 2 is "clock6@2x.pct".
    static QString scaledFileName(const QString& fileName, int drawnScale);
    // The scale of the drawing a screen scale is made from: 1, 2 or 3.
    static int drawnScaleFor(double scale);
    // Forgets every loaded picture (tests that point the Resources folder elsewhere).
    static void clear();
};

}  // namespace platform
