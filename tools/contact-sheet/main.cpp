// Writes one PNG with every clock and calendar icon style and every picture strip, enlarged
// four times without smoothing, on a light and a dark ground, so that they can be checked
// by eye. Usage: vorlix-contact-sheet OUT.png [RESOURCES-FOLDER]

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

#include "formatting/Languages.h"
#include "platform/Date.h"
#include "platform/Graphics.h"
#include "platform/Localization.h"
#include "platform/PictureCache.h"
#include "platform/Resources.h"
#include "statusbar/CalendarIcon.h"
#include "statusbar/ClockIcon.h"

using platform::Date;
using platform::Picture;

namespace {

constexpr int kZoom = 4;
constexpr QRgb kLight = 0xFFE8E8E8;
constexpr QRgb kDark = 0xFF2B2B2B;
constexpr QRgb kSelected = 0xFF3370D6;
// 0xRRGGBB without an alpha byte, unlike the QRgb grounds above.
constexpr platform::Colour kBlue = 0x155FFC;

struct Tile {
    QString label;
    QImage image;  // premultiplied, at its own size
    // Changes only the ground behind the first copy; the image must already be drawn in its
    // highlighted form.
    bool highlighted = false;
    int zoom = kZoom;
};

// Collects all rows before painting, because the size of the sheet is known only once every row
// has been measured.
class Sheet {
  public:
    // A heading is a row without tiles; render() recognises it by the empty list and sets it in
    // bold.
    void heading(const QString& text) { rows_.push_back({text, {}}); }
    void row(const QString& label, std::vector<Tile> tiles) {
        rows_.push_back({label, std::move(tiles)});
    }

    // Goes over the rows twice, first to measure and then to paint. Both passes must use the same
    // row height and tile width, or rows would overlap or run off the sheet.
    QImage render() const {
        const int labelWidth = 200, gap = 10;
        int width = 0, height = gap;
        for (const Row& r : rows_) {
            int w = labelWidth;
            int h = 24;
            for (const Tile& t : r.tiles) {
                // Each tile is shown on two grounds, each reaching 4 pixels past the picture on
                // every side. A picture 20 wide at zoom 4 takes 2 * (80 + 8) + 10 = 186 pixels.
                w += 2 * (t.image.width() * t.zoom + 8) + gap;
                // 8 for the ground's border and 16 for the label line below it.
                h = std::max(h, t.image.height() * t.zoom + 8 + 16);
            }
            width = std::max(width, w);
            height += h + gap;
        }
        QImage sheet(width + gap, height, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        QFont font(QStringLiteral("DejaVu Sans"));
        // Set in pixels, not points, so the text keeps its size relative to the fixed boxes
        // whatever the screen's resolution.
        font.setPixelSize(11);
        int y = gap;
        for (const Row& r : rows_) {
            font.setBold(r.tiles.empty());
            p.setFont(font);
            p.setPen(Qt::black);
            int h = 24;
            for (const Tile& t : r.tiles) h = std::max(h, t.image.height() * t.zoom + 8 + 16);
            // Starts at gap and is 190 wide, so it ends at 200, where the tiles begin.
            p.drawText(QRect(gap, y, 190, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       r.label);
            int x = labelWidth;
            font.setBold(false);
            p.setFont(font);
            for (const Tile& t : r.tiles) {
                // Fast transformation repeats pixels without blending, so each one becomes a plain
                // square of zoom x zoom.
                const QImage big = t.image.scaled(t.image.size() * t.zoom, Qt::IgnoreAspectRatio,
                                                  Qt::FastTransformation);
                const QRgb grounds[] = {t.highlighted ? kSelected : kLight, kDark};
                for (QRgb ground : grounds) {
                    p.fillRect(QRect(x, y, big.width() + 8, big.height() + 8), QColor(ground));
                    p.drawImage(x + 4, y + 4, big);
                    x += big.width() + 8;
                }
                p.setPen(Qt::black);
                const int span = 2 * (big.width() + 8);
                // By now x is past both grounds, so x - span / 2 is their middle. For a picture 20
                // wide at zoom 4 starting at 200, x is 376 and span 176, which puts the 120-wide
                // box at 228, centred on 288.
                p.drawText(QRect(x - span / 2 - 60, y + big.height() + 8, 120, 16),
                           Qt::AlignHCenter | Qt::AlignTop, t.label);
                x += gap;
            }
            y += h + gap;
        }
        return sheet;
    }

  private:
    struct Row {
        QString label;
        std::vector<Tile> tiles;
    };
    std::vector<Row> rows_;
};

// The clock item's own step: the four-times picture reduced into the icon size.
QImage clockTile(ClockIcon& icon, const Date& now, platform::Colour colour, bool highlighted) {
    const auto big = icon.getImage(now, true, true, colour, highlighted);
    Picture shown(icon.getWidth(), icon.getHeight());
    shown.mask()->graphics().clearRect(0, 0, shown.width(), shown.height());
    // The colours and the mask are reduced in separate steps with the same rectangles, so that
    // their edges stay aligned.
    shown.graphics().drawPicture(*big, 0, 0, shown.width(), shown.height(), 0, 0, big->width(),
                                 big->height());
    shown.mask()->graphics().drawPicture(*big->mask(), 0, 0, shown.width(), shown.height(), 0, 0,
                                         big->width(), big->height());
    return shown.toImage();
}

// The table is shared by the whole program, so this has to run before the icons for that language
// are drawn.
void setLanguage(const QString& name) {
    platform::Localization::setTable({{QStringLiteral("Languages.kLanguage"), name}});
}

QImage stripTile(const QString& file) {
    const auto p = platform::PictureCache::get(file);
    // A missing file does not stop the sheet: a 14 x 7 block, 56 x 28 once enlarged, takes its
    // place above the label that tells which strip it is.
    if (!p) {
        QImage missing(14, 7, QImage::Format_ARGB32_Premultiplied);
        missing.fill(0xFFFF00FF);  // loud, so a missing file is seen at once
        return missing;
    }
    return p->toImage();
}

}  // namespace

// Returns 0 on success, 1 when the PNG cannot be written and 2 when the output name is missing.
int main(int argc, char** argv) {
    // Has to come before the QApplication, whose constructor loads the platform plugin. A value
    // already in the environment wins; otherwise the tool needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Tested after the QApplication is built, since its constructor takes Qt's own options out of
    // argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [RESOURCES-FOLDER]\n", argv[0]);
        return 2;
    }
    // Set before the first icon or strip is made, so that their pictures come from this folder.
    if (argc > 2) platform::Resources::setFolder(QString::fromLocal8Bit(argv[2]));

    Sheet sheet;
    sheet.heading(QStringLiteral("Clock styles (reduced from 4x, as the clock item draws them)"));
    const char* clockNames[] = {"Classic",           "Narrow Border",         "Narrow with Dots",
                                "Narrow with Ticks", "Borderless with Ticks", "Square with Ticks"};
    // Styles count from 1 and the names from 0, so the limit must match the length of the name
    // list.
    for (int style = 1; style <= 6; ++style) {
        ClockIcon icon(QString::fromUtf8(clockNames[style - 1]), style);
        // The hands stand at a right angle, apart, and on top of each other.
        const Date three(2025, 11, 5, 3, 0, 0), tenTen(2025, 11, 5, 10, 10, 30),
            noon(2025, 11, 5, 12, 0, 0);
        // The last tile skips the reduction in clockTile() and is shown at zoom 1, so the large
        // source picture can be compared with its reduced form.
        sheet.row(QStringLiteral("%1 %2").arg(style).arg(icon.getName()),
                  {{"3:00:00", clockTile(icon, three, 0, false)},
                   {"10:10:30", clockTile(icon, tenTen, 0, false)},
                   {"12:00:00", clockTile(icon, noon, 0, false)},
                   {"tinted blue", clockTile(icon, tenTen, kBlue, false)},
                   {"highlighted", clockTile(icon, tenTen, kBlue, true), true},
                   {"4x picture, actual size",
                    icon.getImage(tenTen, true, true, 0, false)->toImage(), false, 1}});
    }

    sheet.heading(QStringLiteral("Calendar styles"));
    const char* calendarNames[] = {"Classic", "Inverted", "Tiny", "iCal"};
    // One call of getImage(): month and day are passed on as they are, and both are false for the
    // date-only pictures.
    struct Shot {
        const char* label;
        Date date;
        bool month, day;
        platform::Colour colour;
        bool highlighted;
    };
    const Shot shots[] = {
        {"Wed 5, day", Date(2025, 11, 5), false, true, 0, false},
        {"Sat 8, day", Date(2025, 11, 8), false, true, 0, false},
        {"Dec 14, month", Date(2025, 12, 14), true, false, 0, false},
        {"1, date only", Date(2025, 3, 1), false, false, 0, false},
        {"7, date only", Date(2025, 3, 7), false, false, 0, false},
        {"25, date only", Date(2025, 3, 25), false, false, 0, false},
        {"Wed 5, red", Date(2025, 11, 5), false, true, 0xFF0000, false},
        {"Wed 5, lit", Date(2025, 11, 5), false, true, 0, true},
        {"25, lit", Date(2025, 3, 25), false, false, 0, true},
    };
    for (const char* language : {"English", "French", "German"}) {
        setLanguage(QString::fromUtf8(language));
        // English gets all four styles, French and German only the first two, which makes 4 + 2 +
        // 2 = 8 rows.
        for (int style = 1; style <= 4; ++style) {
            if (style > 2 && qstrcmp(language, "English") != 0) continue;  // no band to vary
            CalendarIcon icon(QString::fromUtf8(calendarNames[style - 1]), style);
            std::vector<Tile> tiles;
            for (const Shot& s : shots)
                tiles.push_back(
                    {QString::fromUtf8(s.label),
                     icon.getImage(s.date, s.month, s.day, s.colour, s.highlighted)->toImage(),
                     s.highlighted});
            sheet.row(QStringLiteral("%1 %2 (%3)").arg(style).arg(icon.getName(), language),
                      std::move(tiles));
        }
    }

    sheet.heading(QStringLiteral("Strips (magenta: file missing)"));
    // Each suffix names two files, such as daysEn.pct and monthsEn.pct; the digits have a single
    // strip for all languages.
    const char* suffixes[] = {"En", "Fr", "De", "It", "Es", "Nl", "No", "Pt"};
    std::vector<Tile> days, months;
    for (const char* s : suffixes) {
        days.push_back({QString::fromUtf8(s), stripTile(QStringLiteral("days%1.pct").arg(s))});
        months.push_back({QString::fromUtf8(s), stripTile(QStringLiteral("months%1.pct").arg(s))});
    }
    sheet.row(QStringLiteral("weekdays"), std::move(days));
    sheet.row(QStringLiteral("months"), std::move(months));
    sheet.row(QStringLiteral("digits"), {{"numbers.pct", stripTile("numbers.pct")}});

    const QImage out = sheet.render();
    // The format is given explicitly, so the output name needs no .png ending.
    if (!out.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
