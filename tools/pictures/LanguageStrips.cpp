#include <QStringList>
#include <stdexcept>

#include "Pictures.h"
#include "PixelFont.h"

namespace pictures {

namespace {

constexpr int kCellWidth = 14;
constexpr int kCellHeight = 7;
constexpr int kDigitCellWidth = 6;
constexpr int kDigitCellHeight = 9;

}  // namespace

// The abbreviations as each language writes them in capitals. Norwegian and Danish share
// one strip; Swedish uses the English one.
const std::vector<LanguageWords>& languageWords() {
    static const std::vector<LanguageWords> list = {
        {"En",
         {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"},
         {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}},
        {"Fr",
         {"DIM", "LUN", "MAR", "MER", "JEU", "VEN", "SAM"},
         {"JAN", "FÉV", "MAR", "AVR", "MAI", "JUIN", "JUIL", "AOÛ", "SEP", "OCT", "NOV", "DÉC"}},
        {"De",
         {"SO", "MO", "DI", "MI", "DO", "FR", "SA"},
         {"JAN", "FEB", "MÄR", "APR", "MAI", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DEZ"}},
        {"It",
         {"DOM", "LUN", "MAR", "MER", "GIO", "VEN", "SAB"},
         {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"}},
        {"Es",
         {"DOM", "LUN", "MAR", "MIÉ", "JUE", "VIE", "SÁB"},
         {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"}},
        {"Nl",
         {"ZO", "MA", "DI", "WO", "DO", "VR", "ZA"},
         {"JAN", "FEB", "MRT", "APR", "MEI", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"}},
        {"No",
         {"SØN", "MAN", "TIR", "ONS", "TOR", "FRE", "LØR"},
         {"JAN", "FEB", "MAR", "APR", "MAI", "JUN", "JUL", "AUG", "SEP", "OKT", "NOV", "DES"}},
        {"Pt",
         {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"},
         {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"}},
    };
    return list;
}

namespace {

// White words on black, one 14 x 7 cell per word, stacked from the top.
QImage strip(const QStringList& words, const QString& fileName) {
    QImage grey = newGrey(kCellWidth, kCellHeight * int(words.size()), 0);
    for (int i = 0; i < words.size(); ++i) {
        if (!PixelFont::drawWord(grey, words[i], 0, i * kCellHeight, kCellWidth, 255))
            throw std::runtime_error(
                QStringLiteral("%1: cannot set \"%2\"").arg(fileName, words[i]).toStdString());
    }
    return grey;
}

// Digits 0 to 9, white on black, each in the left five columns of a 6 x 9 cell, one row
// of ground above and below the glyph.
QImage digitStrip() {
    QImage grey = newGrey(kDigitCellWidth, kDigitCellHeight * 10, 0);
    for (int d = 0; d < 10; ++d) PixelFont::drawGlyph(grey, PixelFont::digit(d), 0, d * 9 + 1, 255);
    return grey;
}

}  // namespace

std::vector<Output> languageStrips() {
    std::vector<Output> out;
    for (const LanguageWords& lang : languageWords()) {
        const QString days = "days" + lang.suffix + ".pct";
        out.push_back({days, strip(lang.days, days), {}});
        const QString months = "months" + lang.suffix + ".pct";
        out.push_back({months, strip(lang.months, months), {}});
    }
    out.push_back({"numbers.pct", digitStrip(), {}});
    return out;
}

}  // namespace pictures
