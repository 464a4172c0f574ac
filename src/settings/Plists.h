#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/Dictionary.h"
#include "platform/Variant.h"

// libplist's node handle; the same typedef as <plist/plist.h>, so callers need not include it.
typedef void* plist_t;

// Reading and writing property-list files as trees of Dictionary, Collection and plain
// values. Binary and XML go through libplist; the old text format, which libplist lacks, has a
// small reader of its own here.
namespace Plists {

enum Format : int32_t {
    kFormatOpenStep = 1,
    kFormatXML = 100,
    kFormatBinary = 200,
};

// Limits that keep a hostile or broken file from exhausting the stack or the memory: a file
// beyond any of them reads as unreadable.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
constexpr int kMaxDepth = 256;
constexpr qint64 kMaxNodes = 1 << 20;
// A binary list names shared objects once and libplist builds each use anew: a file of a few
// bytes could make it build a million nodes, so fewer uses are allowed there.
constexpr qint64 kMaxBinaryNodes = 1 << 18;
// A file within those limits keeps only its first values (depth first; keys not counted):
// the rest of every longer list and dictionary is left out. Real settings hold a few dozen;
// libplist's binary writer takes time growing with the square of the distinct texts, so
// without a bound one save of a tree read from a hostile file could take minutes.
constexpr qint64 kMaxKeptValues = 20000;
// And each list or dictionary keeps its first entries only, so one long list (an item order
// of 100,000 names) cannot crowd out the settings stored after it.
constexpr int kMaxKeptEntries = 1000;

// The top-level dictionary of the file, or nullptr when the file is missing, not a regular
// file (never opened for long: a FIFO cannot hang the read), a folder, unreadable, too large,
// not a property list, or its top level is not a dictionary. When the file was parsed, format
// receives its format (1, 100 or 200); otherwise it is left unchanged.
platform::DictionaryRef OpenAsPlist(const QString& file, int32_t& format);
platform::DictionaryRef OpenAsPlist(const QString& file);

// Writes the dictionary to the file in the format (100 or 200; the old text format cannot be
// written). The file is replaced whole (platform::WholeFile::write): a failed write leaves the
// old file as it was. True only when the new file is in place; error receives the reason.
bool SaveAsPlist(const QString& file, const platform::DictionaryRef& dictionary, int32_t format,
                 QString* error = nullptr);

// The value tree of a whole property list held in memory (nil when it cannot be parsed or breaks
// a limit), with its format. The top-level keys named in keysFirst (without regard to case) are
// read before all others, so that the kept values hold them wherever they stand in the file;
// trimmed tells whether values beyond the kept bounds were left out.
platform::Variant parse(const QByteArray& bytes, int32_t* format = nullptr,
                        const QStringList& keysFirst = {}, bool* trimmed = nullptr);
// The bytes of a value tree as a property list; empty when it has no property-list form (a nil
// root, nesting beyond the limit, or an unwritable format).
QByteArray serialize(const platform::Variant& value, int32_t format);

// One libplist node as a value (nil for dates, data and other kinds without a counterpart).
platform::Variant CFItemToVariant(plist_t item);
// A value as a new libplist node that the caller frees, or nullptr when it has no form. Nil
// elements of lists and nil entries of dictionaries (left by dropped dates or data) are left out.
plist_t VariantToCFItem(const platform::Variant& value);

}  // namespace Plists
