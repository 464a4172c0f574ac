// Any bytes as a settings file, in whichever of the three forms they look like. Reading must
// never crash, hang or run out of memory, and whatever is read must write as a binary and as
// an XML property list and read back the same. The program's own keys are read first, as the
// settings store reads them.
#include <QByteArray>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Collection.h"
#include "platform/Dictionary.h"
#include "platform/Variant.h"
#include "settings/Plists.h"

using platform::Variant;

namespace {

// What a written tree reads back as: nil list elements (dates and data, which have no value
// here) are not written, so they are left out of the comparison.
bool same(const Variant& read, const Variant& back) {
    if (read.type() != back.type()) return false;
    switch (read.type()) {
        case Variant::Type::Double: {
            const double a = read.toDouble(), b = back.toDouble();
            return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
        }
        case Variant::Type::Dictionary: {
            const auto a = read.toDictionary(), b = back.toDictionary();
            if (a->count() != b->count()) return false;
            for (int i = 0; i < a->count(); ++i)
                if (a->key(i) != b->key(i) || !same(a->valueAt(i), b->valueAt(i))) return false;
            return true;
        }
        case Variant::Type::Collection: {
            const auto& a = read.toCollection()->items();
            const auto& b = back.toCollection()->items();
            size_t j = 0;
            for (const Variant& item : a) {
                if (item.isNil()) continue;
                if (j == b.size() || !same(item, b[j])) return false;
                ++j;
            }
            return j == b.size();
        }
        default:
            return read == back;
    }
}

void fail(const char* what, int32_t format) {
    std::fprintf(stderr, "settings reader: %s (format %d)\n", what, format);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const QStringList keysFirst = {"statusOrder", "time", "date", "calendar", "tiptext"};
    int32_t format = 0;
    const Variant read = Plists::parse(bytes, &format, keysFirst);
    if (read.isNil()) return 0;
    for (int32_t out : {Plists::kFormatBinary, Plists::kFormatXML}) {
        const QByteArray written = Plists::serialize(read, out);
        if (written.isEmpty()) fail("what was read cannot be written", out);
        int32_t again = 0;
        const Variant back = Plists::parse(written, &again, keysFirst);
        if (again != out) fail("what was written reads in another form", out);
        if (!same(read, back)) fail("what was written reads back otherwise", out);
    }
    return 0;
}
