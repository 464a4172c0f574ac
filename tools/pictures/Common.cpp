/*
 * Shared helpers that create, shrink and grey images, plus the function that joins the groups of
 * pictures into one list, with the scaled pictures last.
 */
#include "Pictures.h"

namespace pictures {

QImage newGrey(int width, int height, int level) {
    QImage img(width, height, QImage::Format_Grayscale8);
    img.fill(qRgb(level, level, level));
    return img;
}

QImage newColour(int width, int height, QRgb fill) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

QImage reduce(const QImage& large, int width, int height) {
    // Qt's smooth reduction averages the covered area, which is what a 4x drawing needs.
    return large.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The result holds one byte per pixel, so luminance is written straight into the scan line; alpha
// is dropped.
QImage toGrey(const QImage& image) {
    QImage grey(image.width(), image.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            grey.scanLine(y)[x] = uchar(qGray(image.pixel(x, y)));
    return grey;
}

std::vector<Output> all() {
    std::vector<Output> out;
    // Each group's vector lives until its inner loop ends, so its images can be moved out.
    for (auto group : {languageStrips, iconFaces, calendarWindow, effects})
        for (Output& o : group()) out.push_back(std::move(o));
    for (Output& o : scaledPictures(languageWords())) out.push_back(std::move(o));
    return out;
}

}  // namespace pictures
