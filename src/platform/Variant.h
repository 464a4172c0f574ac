#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <variant>

namespace platform {

class Dictionary;
class Collection;
using DictionaryRef = std::shared_ptr<Dictionary>;
using CollectionRef = std::shared_ptr<Collection>;

// One value of the settings tree: nil, a plain value, or a shared reference to a
// dictionary or collection. Copying a Variant copies references, never containers.
class Variant {
  public:
    enum class Type { Nil, Bool, Int32, Int64, Double, String, Dictionary, Collection };

    Variant() = default;
    Variant(bool b) : v_(b) {}
    Variant(int32_t i) : v_(i) {}
    Variant(int64_t i) : v_(i) {}
    Variant(double d) : v_(d) {}
    Variant(const QString& s) : v_(s) {}
    Variant(const char* s) : v_(QString::fromUtf8(s)) {}
    Variant(DictionaryRef d);
    Variant(CollectionRef c);

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNil() const { return type() == Type::Nil; }
    bool isBool() const { return type() == Type::Bool; }
    bool isString() const { return type() == Type::String; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isCollection() const { return type() == Type::Collection; }
    bool isObject() const { return isDictionary() || isCollection(); }

    // A number of any kind, or text that reads as a number.
    bool isNumeric() const;

    // Conversions. Numbers convert between kinds; text converts to a number when it
    // reads as one; "true"/"false" (any case) convert to booleans; anything else
    // gives the fallback.
    bool toBool(bool fallback = false) const;
    int32_t toInt32(int32_t fallback = 0) const;
    int64_t toInt64(int64_t fallback = 0) const;
    double toDouble(double fallback = 0.0) const;
    // Plain values as text (booleans as "true"/"false"); nil and containers give "".
    QString toString() const;
    DictionaryRef toDictionary() const;
    CollectionRef toCollection() const;

    // Same kind and same plain value; containers compare by identity.
    bool operator==(const Variant& other) const { return v_ == other.v_; }
    bool operator!=(const Variant& other) const { return !(*this == other); }

  private:
    std::variant<std::monostate, bool, int32_t, int64_t, double, QString, DictionaryRef,
                 CollectionRef>
        v_;
};

}  // namespace platform
