#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace pictures {

// One file of the bundle's Resources folder. Most are plain PNG data (whatever the name
// ends with); a file with raw bytes (the icon family) writes those and keeps `image` only
// for the contact sheet.
struct Output {
    QString fileName;
    QImage image;
    QByteArray raw;
};

// A grey picture in which 0 is black: masks (black opaque, white transparent) and the
// light-on-dark strips.
QImage newGrey(int width, int height, int level);
// An opaque colour picture.
QImage newColour(int width, int height, QRgb fill);
// Area-averaging reduction of a drawing made at a larger scale.
QImage reduce(const QImage& large, int width, int height);
// Grey level from a drawing's luminance (for masks drawn with QPainter in colour).
QImage toGrey(const QImage& image);
// A rounded rectangle's mask, drawn `scale` times larger and reduced, for soft edges.
QImage roundedMask(int width, int height, double radius, int scale);

// The words of one language's strips.
struct LanguageWords {
    QString suffix;      // file names are "days" / "months" + suffix + ".pct"
    QStringList days;    // Sunday first
    QStringList months;  // January first
};
const std::vector<LanguageWords>& languageWords();

std::vector<Output> languageStrips();  // weekday and month strips, digit strip
std::vector<Output> iconFaces();       // square clock face, calendar pages, their masks
std::vector<Output> calendarWindow();  // panel, arrow, divider, info, shadow, menu strip
std::vector<Output> effects();         // poof sprite, application icon
// The pictures of the menu-bar icons (faces, pages, strips, digits) drawn for 2x and 3x
// screens, named "name@2x.ext" and "name@3x.ext".
std::vector<Output> scaledPictures(const std::vector<LanguageWords>& languages);

// The application icon for the desktop's icon theme, one file per size under
// "<size>x<size>/apps/"; not part of the Resources folder.
std::vector<Output> themeIcons();

// Every picture, in contact-sheet order.
std::vector<Output> all();

// The contact sheet: each picture four times enlarged, on light and dark ground, labelled.
QImage contactSheet(const std::vector<Output>& outputs);

}  // namespace pictures
