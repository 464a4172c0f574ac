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
    // Forgets every loaded picture (tests that point the Resources folder elsewhere).
    static void clear();
};

}  // namespace platform
