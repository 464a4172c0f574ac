/*
 * Converts a settings value from the kind it holds to the kind a caller asks for. Each conversion
 * switches on type(), which is the index of the active alternative, so the std::get in a case
 * matches what is stored. Kinds without a conversion give the caller's fallback, an empty string
 * or a null reference. Text is read as a number by parseNumber(), and toInt32() narrows what
 * toInt64() finds.
 */
#include "platform/Variant.h"

#include "platform/Collection.h"
#include "platform/Dictionary.h"

namespace platform {

Variant::Variant(DictionaryRef d) {
    // A null reference leaves the value nil, so callers see isNil() and not an empty dictionary
    // reference.
    if (d) v_ = std::move(d);
}

Variant::Variant(CollectionRef c) {
    if (c) v_ = std::move(c);
}

namespace {

bool parseNumber(const QString& s, double* out) {
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    if (ok && out) *out = d;
    return ok;
}

}  // namespace

bool Variant::isNumeric() const {
    switch (type()) {
        case Type::Int32:
        case Type::Int64:
        case Type::Double:
            return true;
        case Type::String:
            return parseNumber(std::get<QString>(v_), nullptr);
        default:
            return false;
    }
}

bool Variant::toBool(bool fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(v_);
        case Type::Int32:
            return std::get<int32_t>(v_) != 0;
        case Type::Int64:
            return std::get<int64_t>(v_) != 0;
        case Type::Double:
            return std::get<double>(v_) != 0.0;
        case Type::String: {
            const QString s = std::get<QString>(v_).trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
            double d;
            // "0.0" is false and "2" is true; "yes" and empty text give the fallback.
            if (parseNumber(s, &d)) return d != 0.0;
            return fallback;
        }
        default:
            return fallback;
    }
}

int64_t Variant::toInt64(int64_t fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Type::Int32:
            return std::get<int32_t>(v_);
        case Type::Int64:
            return std::get<int64_t>(v_);
        case Type::Double: {
            const double d = std::get<double>(v_);
            // The bounds lie just inside the int64_t range of about 9.22e18 either way, because
            // casting a double beyond that range is undefined.
            if (!(d >= -9.2e18 && d <= 9.2e18)) return fallback;  // NaN and out of range
            return static_cast<int64_t>(d);
        }
        case Type::String: {
            bool ok = false;
            const QString s = std::get<QString>(v_).trimmed();
            // Whole numbers are tried first because a double would round large ones:
            // 9007199254740993 would become 9007199254740992. The second try takes "1e3" as 1000
            // and "2.7" as 2.
            const qlonglong i = s.toLongLong(&ok);
            if (ok) return i;
            double d;
            if (parseNumber(s, &d) && d >= -9.2e18 && d <= 9.2e18) return static_cast<int64_t>(d);
            return fallback;
        }
        default:
            return fallback;
    }
}

int32_t Variant::toInt32(int32_t fallback) const {
    if (!isNumeric() && !isBool()) return fallback;
    const int64_t i = toInt64(fallback);
    // Values beyond 32 bits are clamped: 3000000000 gives 2147483647. A number too large for
    // toInt64(), such as 1e30, gives the fallback instead.
    if (i > INT32_MAX) return INT32_MAX;
    if (i < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(i);
}

double Variant::toDouble(double fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        case Type::Int32:
            return std::get<int32_t>(v_);
        case Type::Int64:
            return static_cast<double>(std::get<int64_t>(v_));
        case Type::Double:
            return std::get<double>(v_);
        case Type::String: {
            double d;
            return parseNumber(std::get<QString>(v_), &d) ? d : fallback;
        }
        default:
            return fallback;
    }
}

QString Variant::toString() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(v_) ? QStringLiteral("true") : QStringLiteral("false");
        case Type::Int32:
            return QString::number(std::get<int32_t>(v_));
        case Type::Int64:
            return QString::number(std::get<int64_t>(v_));
        case Type::Double:
            // With 17 significant digits a finite double reads back as the same value, at the
            // price of text such as 0.10000000000000001 for 0.1.
            return QString::number(std::get<double>(v_), 'g', 17);
        case Type::String:
            return std::get<QString>(v_);
        default:
            return QString();
    }
}

DictionaryRef Variant::toDictionary() const {
    return isDictionary() ? std::get<DictionaryRef>(v_) : nullptr;
}

CollectionRef Variant::toCollection() const {
    return isCollection() ? std::get<CollectionRef>(v_) : nullptr;
}

}  // namespace platform
