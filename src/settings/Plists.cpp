#include "settings/Plists.h"

#include <plist/plist.h>

#include <QSet>
#include <QStringDecoder>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Collection.h"
#include "platform/WholeFile.h"

using platform::Collection;
using platform::CollectionRef;
using platform::Dictionary;
using platform::DictionaryRef;
using platform::Variant;

namespace Plists {

namespace {

struct PlistDeleter {
    void operator()(void* node) const {
        if (node) plist_free(node);
    }
};
using PlistHolder = std::unique_ptr<void, PlistDeleter>;

// The values still to keep while converting; once spent, the rest of every list and
// dictionary is left out, and trimmed says so.
struct Budget {
    qint64 left = kMaxKeptValues;
    bool trimmed = false;
    QStringList keysFirst;         // top-level keys to read before the others
    QSet<quint64> unsignedValues;  // integers a binary list stored as unsigned

    bool spend() {
        if (left <= 0) {
            trimmed = true;
            return false;
        }
        --left;
        return true;
    }
    bool isFirst(const QString& key) const { return keysFirst.contains(key, Qt::CaseInsensitive); }
};

// --- Limits checked before libplist builds anything -------------------------------------------

// libplist follows object references in a binary list recursively and expands shared objects
// anew at each use, so a small file can nest deeply enough to overflow the stack or expand to
// billions of nodes. Walk the reference graph ourselves, iteratively, and refuse such files.
//
// The same walk cuts every string object at its first NUL by shortening its stored count:
// libplist asserts that a string holds no NUL, and would abort the program on reading one.
// The bytes are changed (a copy is made on the first change) only where such a NUL is.
bool prepareBinary(QByteArray& bytes, QSet<quint64>* unsignedValues) {
    const quint64 length = static_cast<quint64>(bytes.size());
    if (length < 8 + 32) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const unsigned char* trailer = data + length - 32;
    const int offsetSize = trailer[6];
    const int refSize = trailer[7];
    auto readBE = [](const unsigned char* p, int size) {
        quint64 v = 0;
        for (int i = 0; i < size; ++i) v = (v << 8) | p[i];
        return v;
    };
    const quint64 objectCount = readBE(trailer + 8, 8);
    const quint64 topObject = readBE(trailer + 16, 8);
    const quint64 tableOffset = readBE(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8) return false;
    if (objectCount == 0 || topObject >= objectCount) return false;
    const quint64 tableEnd = length - 32;
    if (tableOffset < 8 || tableOffset > tableEnd) return false;
    if (objectCount > (tableEnd - tableOffset) / static_cast<quint64>(offsetSize)) return false;

    // An object's kind and count, where its count is written (0 when in the marker) and where
    // its content starts; false for an object that runs past the object area.
    struct Object {
        int kind = 0;
        quint64 count = 0;
        quint64 countAt = 0;
        int countSize = 0;
        quint64 content = 0;
    };
    auto objectAt = [&](quint64 object, Object* o) {
        const quint64 offset = readBE(data + tableOffset + object * offsetSize, offsetSize);
        if (offset < 8 || offset >= tableOffset) return false;
        const unsigned char marker = data[offset];
        o->kind = marker >> 4;
        o->count = marker & 0x0F;
        o->countAt = 0;
        o->countSize = 0;
        o->content = offset + 1;
        const bool counted =
            o->kind == 0x5 || o->kind == 0x6 || o->kind == 0xA || o->kind == 0xC || o->kind == 0xD;
        if (!counted || o->count != 0x0F) return true;
        quint64 pos = offset + 1;
        if (pos >= tableOffset) return false;
        const unsigned char intMarker = data[pos];
        if ((intMarker >> 4) != 0x1) return false;
        const int size = 1 << (intMarker & 0x0F);
        if (size > 8 || pos + 1 + size > tableOffset) return false;
        o->count = readBE(data + pos + 1, size);
        o->countAt = pos + 1;
        o->countSize = size;
        o->content = pos + 1 + size;
        return true;
    };

    // Strings are looked at once each, however often they are referred to.
    std::vector<bool> seen(static_cast<size_t>(objectCount), false);
    bool changed = false;
    auto cutAtNul = [&](quint64 object, const Object& o) {
        if (seen[object]) return;
        seen[object] = true;
        const quint64 unit = o.kind == 0x6 ? 2 : 1;
        if (o.count > (tableOffset - o.content) / unit) return;  // libplist refuses it
        quint64 nul = 0;
        while (nul < o.count) {
            const unsigned char* at = data + o.content + nul * unit;
            if (at[0] == 0 && (unit == 1 || at[1] == 0)) break;
            ++nul;
        }
        if (nul == o.count) return;
        changed = true;
        auto* out = reinterpret_cast<unsigned char*>(bytes.data());  // detaches once
        data = out;
        const quint64 offset = readBE(data + tableOffset + object * offsetSize, offsetSize);
        if (nul == 0) {
            // libplist refuses an empty UTF-16 string; an empty one is an empty one.
            out[offset] = 0x50;
        } else if (o.countSize == 0) {
            out[offset] = static_cast<unsigned char>(o.kind << 4 | nul);
        } else {
            for (int i = o.countSize - 1; i >= 0; --i)
                out[o.countAt + (o.countSize - 1 - i)] = static_cast<unsigned char>(nul >> (8 * i));
        }
    };

    // A 16-byte integer: libplist keeps its low eight bytes as unsigned. Its value is clamped
    // to what a 64-bit integer holds instead, so 2^64 + 14 is the largest, not 14; a negative
    // one becomes an eight-byte integer (its first eight bytes rewritten), which libplist
    // reads as signed.
    auto clampWide = [&](const Object& o) {
        if (o.content + 16 > tableOffset) return;  // libplist refuses it
        const quint64 high = readBE(data + o.content, 8);
        const quint64 low = readBE(data + o.content + 8, 8);
        const bool negative = (high >> 63) != 0;
        // libplist reads these as signed; the values that were unsigned are noted.
        if (!negative) unsignedValues->insert(high == 0 ? low : UINT64_MAX);
        if (!negative && high == 0) return;
        changed = true;
        auto* out = reinterpret_cast<unsigned char*>(bytes.data());
        data = out;
        auto writeBE = [&](quint64 at, quint64 v) {
            for (int i = 7; i >= 0; --i)
                out[at + (7 - i)] = static_cast<unsigned char>(v >> (8 * i));
        };
        if (!negative) {
            writeBE(o.content, 0);
            writeBE(o.content + 8, UINT64_MAX);
            return;
        }
        const bool fits = high == UINT64_MAX && (low >> 63) != 0;
        out[o.content - 1] = 0x13;
        writeBE(o.content, fits ? low : static_cast<quint64>(INT64_MIN));
    };

    // Objects may overlap, so a change made for one can put a NUL into another already looked
    // at, or change references: the walk is repeated over the changed bytes until it changes
    // nothing, and a file that keeps changing is refused.
    for (int pass = 0;; ++pass) {
        if (pass == 8) return false;
        changed = false;
        seen.assign(seen.size(), false);
        std::vector<std::pair<quint64, int>> stack{{topObject, 1}};
        qint64 visited = 0;
        while (!stack.empty()) {
            const auto [object, depth] = stack.back();
            stack.pop_back();
            if (++visited > kMaxBinaryNodes || depth > kMaxDepth) return false;
            Object o;
            if (!objectAt(object, &o)) return false;
            if (o.kind == 0x5 || o.kind == 0x6) {
                cutAtNul(object, o);
                continue;
            }
            if (o.kind == 0x1 && o.count == 4) {
                clampWide(o);
                continue;
            }
            if (o.kind != 0xA && o.kind != 0xC && o.kind != 0xD) continue;
            const quint64 refCount = o.kind == 0xD ? o.count * 2 : o.count;
            if (o.count > tableOffset ||
                refCount > (tableOffset - o.content) / static_cast<quint64>(refSize))
                return false;
            for (quint64 i = 0; i < refCount; ++i) {
                const quint64 child = readBE(data + o.content + i * refSize, refSize);
                if (child >= objectCount) return false;
                stack.emplace_back(child, depth + 1);
                if (static_cast<qint64>(stack.size()) > kMaxBinaryNodes) return false;
            }
        }
        if (!changed) break;
    }
    return true;
}

// libplist parses XML without recursion but frees and converts trees recursively; count the
// nesting of containers (and the elements) before it builds one.
bool xmlWithinLimits(const QByteArray& bytes) {
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    int depth = 0;
    qint64 elements = 0;
    auto startsWith = [&](const char* at, const char* word) {
        const size_t n = std::strlen(word);
        return static_cast<size_t>(end - at) >= n && std::memcmp(at, word, n) == 0;
    };
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '<', end - p));
        if (!p) break;
        if (startsWith(p, "<!--")) {
            const char* close = p + 4;
            while (close < end && !startsWith(close, "-->")) ++close;
            p = close + 3;
            continue;
        }
        if (++elements > kMaxNodes) return false;
        const bool closing = p + 1 < end && p[1] == '/';
        const char* name = p + (closing ? 2 : 1);
        const bool container = startsWith(name, "dict") || startsWith(name, "array");
        const char* tagEnd = static_cast<const char*>(std::memchr(p, '>', end - p));
        if (!tagEnd) break;
        if (container) {
            const char* after = name + (startsWith(name, "dict") ? 4 : 5);
            const bool wholeName =
                after < end && (*after == '>' || *after == '/' || *after == ' ' || *after == '\t' ||
                                *after == '\n' || *after == '\r');
            const bool selfClosing = tagEnd > p && tagEnd[-1] == '/';
            if (wholeName && closing) {
                --depth;
            } else if (wholeName && !selfClosing && ++depth > kMaxDepth) {
                return false;
            }
        }
        p = tagEnd + 1;
    }
    return true;
}

// libplist reads an <integer> as C does, so "0123" is octal 83 and an empty one 0. The text
// of each is made what other readers take it for: decimal (leading zeros dropped) or
// hexadecimal after "0x", clamped to the 64-bit range; anything else refuses the file.
bool decimalIntegers(QByteArray& bytes) {
    static const QByteArray kOpen("<integer");
    static const QByteArray kClose("</integer>");
    QByteArray out;
    qsizetype copied = 0;
    qsizetype at = 0;
    for (;;) {
        at = bytes.indexOf('<', at);
        if (at < 0) break;
        if (bytes.mid(at, 4) == "<!--") {
            const qsizetype close = bytes.indexOf("-->", at + 4);
            if (close < 0) break;
            at = close + 3;
            continue;
        }
        if (bytes.mid(at, 9) == "<![CDATA[") {
            const qsizetype close = bytes.indexOf("]]>", at + 9);
            if (close < 0) break;
            at = close + 3;
            continue;
        }
        if (bytes.mid(at, kOpen.size()) != kOpen) {
            ++at;
            continue;
        }
        if (at + kOpen.size() >= bytes.size()) return false;
        const char after = bytes.at(at + kOpen.size());
        if (after != '>' && after != '/' && !std::isspace(static_cast<unsigned char>(after))) {
            ++at;  // another element whose name begins so
            continue;
        }
        const qsizetype tagEnd = bytes.indexOf('>', at);
        if (tagEnd < 0) return false;
        if (bytes.at(tagEnd - 1) == '/') return false;  // <integer/> holds no number
        const qsizetype close = bytes.indexOf(kClose, tagEnd + 1);
        if (close < 0) return false;
        const QByteArray raw = bytes.mid(tagEnd + 1, close - tagEnd - 1).trimmed();
        const bool negative = raw.startsWith('-');
        const QByteArray digits = raw.startsWith('-') || raw.startsWith('+') ? raw.mid(1) : raw;
        const bool hex = !negative && (digits.startsWith("0x") || digits.startsWith("0X"));
        const QByteArray body = hex ? digits.mid(2) : digits;
        if (body.isEmpty()) return false;
        uint64_t magnitude = 0;
        bool beyond = false;
        const uint64_t base = hex ? 16 : 10;
        for (const char c : body) {
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return false;
            if (magnitude > (UINT64_MAX - static_cast<uint64_t>(digit)) / base) beyond = true;
            if (!beyond) magnitude = magnitude * base + static_cast<uint64_t>(digit);
        }
        QByteArray canonical;
        if (negative) {
            const uint64_t limit = static_cast<uint64_t>(INT64_MAX) + 1;
            if (beyond || magnitude > limit) magnitude = limit;
            canonical = magnitude == 0 ? QByteArray("0") : "-" + QByteArray::number(magnitude);
        } else {
            canonical = QByteArray::number(beyond ? UINT64_MAX : magnitude);
        }
        if (canonical != bytes.mid(tagEnd + 1, close - tagEnd - 1)) {
            out += bytes.mid(copied, tagEnd + 1 - copied);
            out += canonical;
            copied = close;
        }
        at = close + kClose.size();
    }
    if (copied > 0) {
        out += bytes.mid(copied);
        bytes = out;
    }
    return true;
}

// --- The old text format -------------------------------------------------------------------

// Dictionaries { key = value; }, arrays ( a, b ), quoted and bare strings, <hex> data (which,
// like every data item, reads as nil), comments; and the strings-file form, a top level of
// key = value; pairs without braces. Every leaf is text, as in the format itself.
class OpenStepReader {
  public:
    explicit OpenStepReader(QString text) : s_(std::move(text)) {}

    bool parseDocument(Variant* out) {
        skipSpace();
        if (atEnd()) return false;
        const int start = pos_;
        Variant first;
        if (!parseValue(&first, 1)) return false;
        skipSpace();
        if (atEnd()) {
            *out = first;
            return true;
        }
        // key = value; at the top: a strings file, read as one dictionary.
        if (peek() != '=' || !first.isString()) return false;
        pos_ = start;
        auto dict = Dictionary::create();
        if (!parseEntries(dict, 1, QChar())) return false;
        *out = Variant(dict);
        return true;
    }

  private:
    bool atEnd() const { return pos_ >= s_.size(); }
    QChar peek() const { return s_.at(pos_); }

    bool nodeBudget() { return ++nodes_ <= kMaxNodes; }

    void skipSpace() {
        while (!atEnd()) {
            const QChar c = peek();
            if (c.isSpace()) {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_.at(pos_ + 1) == '/') {
                while (!atEnd() && peek() != '\n') ++pos_;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_.at(pos_ + 1) == '*') {
                const int close = s_.indexOf(QStringLiteral("*/"), pos_ + 2);
                pos_ = close < 0 ? s_.size() : close + 2;
            } else {
                return;
            }
        }
    }

    static bool isBare(QChar c) {
        return (c.unicode() < 128 && c.isLetterOrNumber()) || c == '_' || c == '$' || c == '+' ||
               c == '/' || c == ':' || c == '.' || c == '-';
    }

    bool parseValue(Variant* out, int depth) {
        if (depth > kMaxDepth || !nodeBudget()) return false;
        skipSpace();
        if (atEnd()) return false;
        const QChar c = peek();
        if (c == '{') {
            ++pos_;
            auto dict = Dictionary::create();
            if (!parseEntries(dict, depth, QChar('}'))) return false;
            *out = Variant(dict);
            return true;
        }
        if (c == '(') {
            ++pos_;
            auto list = Collection::create();
            skipSpace();
            if (!atEnd() && peek() == ')') {
                ++pos_;
                *out = Variant(list);
                return true;
            }
            for (;;) {
                Variant item;
                if (!parseValue(&item, depth + 1)) return false;
                list->append(item);
                skipSpace();
                if (atEnd()) return false;
                if (peek() == ',') {
                    ++pos_;
                    skipSpace();
                    if (!atEnd() && peek() == ')') {  // a trailing comma is tolerated
                        ++pos_;
                        break;
                    }
                    continue;
                }
                if (peek() == ')') {
                    ++pos_;
                    break;
                }
                return false;
            }
            *out = Variant(list);
            return true;
        }
        if (c == '<') {
            const int close = s_.indexOf('>', pos_ + 1);
            if (close < 0) return false;
            for (int i = pos_ + 1; i < close; ++i) {
                const QChar h = s_.at(i);
                if (!h.isSpace() && !isHexDigit(h)) return false;
            }
            pos_ = close + 1;
            *out = Variant();  // data has no counterpart in the tree
            return true;
        }
        if (c == '"' || c == '\'') return parseQuoted(out);
        if (isBare(c)) {
            const int start = pos_;
            while (!atEnd() && isBare(peek())) ++pos_;
            *out = Variant(s_.mid(start, pos_ - start));
            return true;
        }
        return false;
    }

    // Entries up to the closing brace, or up to the end of the text when close is null.
    bool parseEntries(const DictionaryRef& dict, int depth, QChar close) {
        for (;;) {
            skipSpace();
            if (close.isNull() ? atEnd() : (!atEnd() && peek() == close)) {
                if (!close.isNull()) ++pos_;
                return true;
            }
            if (atEnd()) return false;
            Variant key;
            if (!parseValue(&key, depth + 1) || !key.isString()) return false;
            skipSpace();
            if (atEnd() || peek() != '=') return false;
            ++pos_;
            Variant value;
            if (!parseValue(&value, depth + 1)) return false;
            skipSpace();
            if (!atEnd() && peek() == ';') {
                ++pos_;
            } else if (!(atEnd() ? close.isNull() : peek() == close)) {
                return false;  // pairs are separated by semicolons
            }
            if (!value.isNil()) dict->setValue(key.toString(), value);
        }
    }

    static bool isHexDigit(QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    }

    bool parseQuoted(Variant* out) {
        const QChar quote = peek();
        ++pos_;
        QString text;
        while (!atEnd() && peek() != quote) {
            QChar c = peek();
            ++pos_;
            if (c != '\\') {
                text.append(c);
                continue;
            }
            if (atEnd()) return false;
            c = peek();
            ++pos_;
            switch (c.unicode()) {
                case 'n':
                    text.append('\n');
                    break;
                case 't':
                    text.append('\t');
                    break;
                case 'r':
                    text.append('\r');
                    break;
                case 'a':
                    text.append(QChar(7));
                    break;
                case 'b':
                    text.append(QChar(8));
                    break;
                case 'f':
                    text.append(QChar(12));
                    break;
                case 'v':
                    text.append(QChar(11));
                    break;
                case 'U':
                case 'u': {
                    uint code = 0;
                    int n = 0;
                    while (n < 4 && !atEnd() && isHexDigit(peek())) {
                        code = code * 16 + QString(peek()).toUInt(nullptr, 16);
                        ++pos_;
                        ++n;
                    }
                    text.append(QChar(static_cast<char16_t>(code)));
                    break;
                }
                default:
                    if (c >= '0' && c <= '7') {
                        uint code = c.unicode() - '0';
                        for (int n = 1; n < 3 && !atEnd() && peek() >= '0' && peek() <= '7'; ++n) {
                            code = code * 8 + (peek().unicode() - '0');
                            ++pos_;
                        }
                        text.append(QChar(static_cast<char16_t>(code)));
                    } else {
                        text.append(c);
                    }
            }
        }
        if (atEnd()) return false;
        ++pos_;  // closing quote
        *out = Variant(wellFormed(text));
        return true;
    }

    // The text up to a NUL, as the other forms read it, with an unpaired surrogate (from a
    // \U escape) made a replacement character, as it would come back after a save.
    static QString wellFormed(QString text) {
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0) text.truncate(nul);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                ++i;
            } else if (c.isSurrogate()) {
                text[i] = QChar::ReplacementCharacter;
            }
        }
        return text;
    }

    QString s_;
    int pos_ = 0;
    qint64 nodes_ = 0;
};

// UTF-8 as text, keeping a byte-order mark at its start (QString::fromUtf8 drops it, and a
// format that begins with one would lose it at each save).
QString fromUtf8(const char* text, qsizetype length) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text, length));
}

// The text of a string or key up to its first NUL: libplist hands strings over as C strings,
// so text past a NUL cannot be written back; it is cut alike in every form.
QString cutText(const char* text, qsizetype length) {
    if (!text) return QString();
    const void* nul = std::memchr(text, 0, static_cast<size_t>(length));
    if (nul) length = static_cast<const char*>(nul) - text;
    return fromUtf8(text, length);
}

// The first values of a tree read whole, as the libplist forms keep them while converting.
Variant keepFirst(const Variant& value, Budget& budget, int depth) {
    if (!budget.spend()) return Variant();
    if (const auto dict = value.toDictionary()) {
        auto kept = Dictionary::create();
        const bool twoPasses = depth == 1 && !budget.keysFirst.isEmpty();
        for (int pass = twoPasses ? 0 : 1; pass < 2; ++pass) {
            for (int i = 0; i < dict->count(); ++i) {
                if (twoPasses && (pass == 0) != budget.isFirst(dict->key(i))) continue;
                if (kept->count() >= kMaxKeptEntries) {
                    budget.trimmed = true;
                    break;
                }
                const Variant v = keepFirst(dict->valueAt(i), budget, depth + 1);
                if (!v.isNil()) kept->insertExact(dict->key(i), v);
            }
        }
        return Variant(kept);
    }
    if (const auto list = value.toCollection()) {
        auto kept = Collection::create();
        for (const Variant& item : list->items()) {
            if (kept->count() >= kMaxKeptEntries) {
                budget.trimmed = true;
                break;
            }
            const Variant v = keepFirst(item, budget, depth + 1);
            if (v.isNil() && budget.left <= 0) break;
            kept->append(v);
        }
        return Variant(kept);
    }
    return value;
}

QString decodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(QStringDecoder::Utf16);
        return decoder(bytes);
    }
    QString text = fromUtf8(bytes.constData(), bytes.size());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);  // the file's mark, not text
    return text;
}

bool looksLikeXml(const QByteArray& bytes) {
    int i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) i = 3;
    while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
    if (i + 1 >= bytes.size() || bytes[i] != '<') return false;
    const char next = bytes[i + 1];
    return next == '?' || next == '!' || bytes.mid(i, 6) == "<plist";
}

// --- Conversions -----------------------------------------------------------------------------

// Whether libplist holds an integer as unsigned: it keeps that apart from the value and says
// it only when writing, so the rare integer beyond the signed range is written out to see.
bool heldUnsigned(plist_t item) {
    char* out = nullptr;
    uint32_t length = 0;
    plist_to_xml(item, &out, &length);
    const bool negative =
        out && QByteArrayView(out, static_cast<qsizetype>(length)).contains("<integer>-");
    plist_to_xml_free(out);
    return out && !negative;
}

// An integer node that libplist writes as unsigned: only its XML reader makes one.
plist_t unsignedNode(uint64_t value) {
    const QByteArray xml = QByteArrayLiteral("<plist version=\"1.0\"><integer>") +
                           QByteArray::number(static_cast<qulonglong>(value)) +
                           QByteArrayLiteral("</integer></plist>");
    plist_t node = nullptr;
    plist_from_xml(xml.constData(), static_cast<uint32_t>(xml.size()), &node);
    return node;
}

Variant toVariant(plist_t item, int depth, Budget& budget) {
    if (!item || depth > kMaxDepth || !budget.spend()) return Variant();
    switch (plist_get_node_type(item)) {
        case PLIST_DICT: {
            auto dict = Dictionary::create();
            // The top level's own keys first when asked, then the rest in the file's order.
            const bool twoPasses = depth == 1 && !budget.keysFirst.isEmpty();
            for (int pass = twoPasses ? 0 : 1; pass < 2; ++pass) {
                plist_dict_iter iter = nullptr;
                plist_dict_new_iter(item, &iter);
                if (!iter) break;
                for (;;) {
                    char* key = nullptr;
                    plist_t value = nullptr;
                    plist_dict_next_item(item, iter, &key, &value);
                    if (!key) break;
                    const QString name = cutText(key, static_cast<qsizetype>(std::strlen(key)));
                    std::free(key);
                    if (twoPasses && (pass == 0) != budget.isFirst(name)) continue;
                    if (budget.left <= 0 || dict->count() >= kMaxKeptEntries) {
                        budget.trimmed = true;
                        break;
                    }
                    const Variant converted = toVariant(value, depth + 1, budget);
                    if (!converted.isNil()) dict->insertExact(name, converted);
                }
                std::free(iter);
            }
            return Variant(dict);
        }
        case PLIST_ARRAY: {
            // Walked with the iterator: libplist finds an element by index by counting from
            // the first, so indexing a long list would take time growing with its square.
            auto list = Collection::create();
            plist_array_iter iter = nullptr;
            plist_array_new_iter(item, &iter);
            if (!iter) return Variant(list);
            for (;;) {
                plist_t element = nullptr;
                plist_array_next_item(item, iter, &element);
                if (!element) break;
                if (budget.left <= 0 || list->count() >= kMaxKeptEntries) {
                    budget.trimmed = true;
                    break;
                }
                list->append(toVariant(element, depth + 1, budget));
            }
            std::free(iter);
            return Variant(list);
        }
        case PLIST_STRING: {
            // Read by length: the copying getter asserts that the text holds no NUL.
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(item, &length);
            if (length > static_cast<uint64_t>(kMaxFileSize)) return Variant();
            return Variant(cutText(text, static_cast<qsizetype>(length)));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(item, &d);
            // The XML form has no negative zero: it is zero in every form alike.
            return Variant(d == 0 ? 0.0 : d);
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(item, &u);
            if (u > static_cast<uint64_t>(INT64_MAX) &&
                (budget.unsignedValues.contains(u) || heldUnsigned(item)))
                return Variant::fromUnsigned(u);
            return Variant(static_cast<int64_t>(u));
        }
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(item, &b);
            return Variant(b != 0);
        }
        default:
            return Variant();  // dates, data, keyed-archive ids
    }
}

plist_t toItem(const Variant& value, int depth) {
    if (depth > kMaxDepth) return nullptr;
    switch (value.type()) {
        case Variant::Type::Dictionary: {
            const DictionaryRef dict = value.toDictionary();
            PlistHolder node(plist_new_dict());
            for (int i = 0; i < dict->count(); ++i) {
                const Variant& entry = dict->valueAt(i);
                if (entry.isNil()) continue;
                plist_t child = toItem(entry, depth + 1);
                if (!child) return nullptr;
                plist_dict_set_item(node.get(), dict->key(i).toUtf8().constData(), child);
            }
            return node.release();
        }
        case Variant::Type::Collection: {
            const CollectionRef list = value.toCollection();
            PlistHolder node(plist_new_array());
            for (const Variant& entry : list->items()) {
                // A dropped date or data element is a hole in memory; writing it would need a
                // value we do not have, so the rest of the list is written without it.
                if (entry.isNil()) continue;
                plist_t child = toItem(entry, depth + 1);
                if (!child) return nullptr;
                plist_array_append_item(node.get(), child);
            }
            return node.release();
        }
        case Variant::Type::String:
            // As a C string: text past a NUL is not written, as it is not read.
            return plist_new_string(value.toString().toUtf8().constData());
        case Variant::Type::Double:
            return plist_new_real(value.toDouble() == 0 ? 0.0 : value.toDouble());
        case Variant::Type::Int32:
        case Variant::Type::Int64:
            // Written as 64-bit signed: libplist stores the two's complement and readers take
            // eight-byte integers as signed.
            return plist_new_uint(static_cast<uint64_t>(value.toInt64()));
        case Variant::Type::UInt64:
            return unsignedNode(value.toUInt64());
        case Variant::Type::Bool:
            return plist_new_bool(value.toBool() ? 1 : 0);
        default:
            return nullptr;
    }
}

}  // namespace

Variant CFItemToVariant(plist_t item) {
    Budget budget;
    return toVariant(item, 1, budget);
}

plist_t VariantToCFItem(const Variant& value) {
    return toItem(value, 1);
}

Variant parse(const QByteArray& bytes, int32_t* format, const QStringList& keysFirst,
              bool* trimmed) {
    if (bytes.size() > kMaxFileSize || bytes.isEmpty()) return Variant();
    Budget budget;
    budget.keysFirst = keysFirst;
    const auto finish = [&](Variant root, int32_t read) {
        if (root.isNil()) return Variant();
        if (format) *format = read;
        if (trimmed) *trimmed = budget.trimmed;
        return root;
    };
    if (bytes.startsWith("bplist")) {
        QByteArray prepared = bytes;  // shared until an object must be mended
        if (!bytes.startsWith("bplist00") || !prepareBinary(prepared, &budget.unsignedValues))
            return Variant();
        plist_t root = nullptr;
        plist_from_bin(prepared.constData(), static_cast<uint32_t>(prepared.size()), &root);
        PlistHolder holder(root);
        if (!root) return Variant();
        return finish(toVariant(root, 1, budget), kFormatBinary);
    }
    // libplist reads UTF-8 only, without a byte-order mark; a list in UTF-16 carries its mark.
    QByteArray text = bytes;
    if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(QStringDecoder::Utf16);
        text = QString(decoder(text)).toUtf8();
        if (text.size() > kMaxFileSize) return Variant();
    }
    if (looksLikeXml(text)) {
        if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
        if (!xmlWithinLimits(text) || !decimalIntegers(text)) return Variant();
        plist_t root = nullptr;
        plist_from_xml(text.constData(), static_cast<uint32_t>(text.size()), &root);
        PlistHolder holder(root);
        if (!root) return Variant();
        return finish(toVariant(root, 1, budget), kFormatXML);
    }
    Variant root;
    if (!OpenStepReader(decodeText(text)).parseDocument(&root) || root.isNil()) return Variant();
    return finish(keepFirst(root, budget, 1), kFormatOpenStep);
}

QByteArray serialize(const Variant& value, int32_t format) {
    if (format != kFormatBinary && format != kFormatXML) return QByteArray();
    PlistHolder root(VariantToCFItem(value));
    if (!root) return QByteArray();
    char* out = nullptr;
    uint32_t length = 0;
    QByteArray bytes;
    if (format == kFormatBinary) {
        plist_to_bin(root.get(), &out, &length);
        if (out) bytes = QByteArray(out, static_cast<qsizetype>(length));
        plist_to_bin_free(out);
    } else {
        plist_to_xml(root.get(), &out, &length);
        if (out) bytes = QByteArray(out, static_cast<qsizetype>(length));
        plist_to_xml_free(out);
    }
    return bytes;
}

DictionaryRef OpenAsPlist(const QString& file, int32_t& format) {
    if (file.isEmpty()) return nullptr;
    QByteArray bytes;
    if (platform::WholeFile::read(file, kMaxFileSize, &bytes) !=
        platform::WholeFile::ReadResult::Read)
        return nullptr;
    return parse(bytes, &format).toDictionary();
}

DictionaryRef OpenAsPlist(const QString& file) {
    int32_t ignored = 0;
    return OpenAsPlist(file, ignored);
}

bool SaveAsPlist(const QString& file, const DictionaryRef& dictionary, int32_t format,
                 QString* error) {
    if (file.isEmpty() || !dictionary) {
        if (error) *error = QStringLiteral("No file to write");
        return false;
    }
    const QByteArray bytes = serialize(Variant(dictionary), format);
    if (bytes.isEmpty()) {
        if (error) *error = QStringLiteral("The settings have no property-list form");
        return false;
    }
    return platform::WholeFile::write(file, bytes, error);
}

}  // namespace Plists
