#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Reads an icon family file (an "icns" header followed by typed chunks) and hands out the
// image of one size. Only the PNG-coded chunks are understood, which is what our bundle has.
class IconFamily {
  public:
    // The best image of at least `size` pixels (or the largest), scaled to size x size;
    // null when the file is missing, damaged or holds no PNG chunk.
    static QImage open(const QString& path, int size);
};

}  // namespace platform
