#include "settings/Plists.h"

#include <plist/plist.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Collection.h"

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

Writer& writerSlot() {
    static Writer writer;
    return writer;
}

qint64 plainWrite(QIODevice& device, const QByteArray& bytes) {
    return device.write(bytes);
}

// --- Limits checked before libplist builds anything -------------------------------------------

// libplist follows object references in a binary list recursively and expands shared objects
// anew at each use, so a small file can nest deeply enough to overflow the stack or expand to
// billions of nodes. Walk the reference graph ourselves, iteratively, and refuse such files.
//
// The same walk cuts every string object at its first NUL by shortening its stored count:
// libplist asserts that a string holds no NUL, and would abort the program on reading one.
// The bytes are changed (a copy is made on the first change) only where such a NUL is.
bool prepareBinary(QByteArray& bytes) {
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
        auto* out = reinterpret_cast<unsigned char*>(bytes.data());  // detaches once
        data = out;
        const quint64 offset = readBE(data + tableOffset + object * offsetSize, offsetSize);
        if (o.countSize == 0) {
            out[offset] = static_cast<unsigned char>(o.kind << 4 | nul);
        } else {
            for (int i = o.countSize - 1; i >= 0; --i)
                out[o.countAt + (o.countSize - 1 - i)] = static_cast<unsigned char>(nul >> (8 * i));
        }
    };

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
Variant keepFirst(const Variant& value, qint64& budget) {
    if (budget <= 0) return Variant();
    --budget;
    if (const auto dict = value.toDictionary()) {
        auto kept = Dictionary::create();
        for (int i = 0; i < dict->count() && budget > 0 && kept->count() < kMaxKeptEntries; ++i) {
            const Variant v = keepFirst(dict->valueAt(i), budget);
            if (!v.isNil()) kept->setValue(dict->key(i), v);
        }
        return Variant(kept);
    }
    if (const auto list = value.toCollection()) {
        auto kept = Collection::create();
        for (const Variant& item : list->items()) {
            if (budget <= 0 || kept->count() >= kMaxKeptEntries) break;
            kept->append(keepFirst(item, budget));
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

// budget: the values still to keep; once spent, the rest of every list and dictionary is left
// out (a nil here).
Variant toVariant(plist_t item, int depth, qint64& budget) {
    if (!item || depth > kMaxDepth || budget <= 0) return Variant();
    --budget;
    switch (plist_get_node_type(item)) {
        case PLIST_DICT: {
            auto dict = Dictionary::create();
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(item, &iter);
            if (!iter) return Variant(dict);
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(item, iter, &key, &value);
                if (!key) break;
                if (budget <= 0 || dict->count() >= kMaxKeptEntries) {
                    std::free(key);
                    break;
                }
                const Variant converted = toVariant(value, depth + 1, budget);
                if (!converted.isNil())
                    dict->setValue(cutText(key, static_cast<qsizetype>(std::strlen(key))),
                                   converted);
                std::free(key);
            }
            std::free(iter);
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
                if (!element || budget <= 0 || list->count() >= kMaxKeptEntries) break;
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
            return Variant(d);
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(item, &u);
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
            return plist_new_real(value.toDouble());
        case Variant::Type::Int32:
        case Variant::Type::Int64:
            // Written as 64-bit signed: libplist stores the two's complement and readers take
            // eight-byte integers as signed.
            return plist_new_uint(static_cast<uint64_t>(value.toInt64()));
        case Variant::Type::Bool:
            return plist_new_bool(value.toBool() ? 1 : 0);
        default:
            return nullptr;
    }
}

}  // namespace

Variant CFItemToVariant(plist_t item) {
    qint64 budget = kMaxKeptValues;
    return toVariant(item, 1, budget);
}

plist_t VariantToCFItem(const Variant& value) {
    return toItem(value, 1);
}

Variant parse(const QByteArray& bytes, int32_t* format) {
    if (bytes.size() > kMaxFileSize || bytes.isEmpty()) return Variant();
    if (bytes.startsWith("bplist")) {
        QByteArray prepared = bytes;  // shared until a string must be cut
        if (!bytes.startsWith("bplist00") || !prepareBinary(prepared)) return Variant();
        plist_t root = nullptr;
        plist_from_bin(prepared.constData(), static_cast<uint32_t>(prepared.size()), &root);
        PlistHolder holder(root);
        if (!root) return Variant();
        if (format) *format = kFormatBinary;
        return CFItemToVariant(root);
    }
    if (looksLikeXml(bytes)) {
        if (!xmlWithinLimits(bytes)) return Variant();
        plist_t root = nullptr;
        plist_from_xml(bytes.constData(), static_cast<uint32_t>(bytes.size()), &root);
        PlistHolder holder(root);
        if (!root) return Variant();
        if (format) *format = kFormatXML;
        return CFItemToVariant(root);
    }
    Variant root;
    if (!OpenStepReader(decodeText(bytes)).parseDocument(&root) || root.isNil()) return Variant();
    qint64 budget = kMaxKeptValues;
    root = keepFirst(root, budget);
    if (format) *format = kFormatOpenStep;
    return root;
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
    const QFileInfo info(file);
    if (!info.exists() || info.isDir()) return nullptr;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return nullptr;
    // Read one byte past the cap so that an oversized file (or a device that never ends) is
    // recognised without reading it all.
    const QByteArray bytes = in.read(kMaxFileSize + 1);
    in.close();
    const Variant root = parse(bytes, &format);
    return root.toDictionary();
}

DictionaryRef OpenAsPlist(const QString& file) {
    int32_t ignored = 0;
    return OpenAsPlist(file, ignored);
}

bool SaveAsPlist(const QString& file, const DictionaryRef& dictionary, int32_t format) {
    if (file.isEmpty() || !dictionary) return false;
    if (QFileInfo(file).isDir()) return false;
    const QByteArray bytes = serialize(Variant(dictionary), format);
    if (bytes.isEmpty()) return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const Writer& writer = writerSlot();
    const qint64 written = writer ? writer(out, bytes) : plainWrite(out, bytes);
    if (written != bytes.size()) {
        out.cancelWriting();
        out.commit();  // discards the temporary file; the old file stays
        return false;
    }
    return out.commit();
}

void setWriter(Writer writer) {
    writerSlot() = std::move(writer);
}

}  // namespace Plists
