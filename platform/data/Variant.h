#pragma once
// Variant: the value of a field or property. It keeps "unassigned" (Empty: never loaded, unknown
// property) apart from Null (an empty field, a SQL null), and compares loosely the way the old
// run-time did, so the text "123" read from the server equals the integer 123.

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/data/Decimal.h"

namespace qv::data {

// Raw bytes of a blob field, kept apart from text so that comparisons stay by content.
struct Bytes {
  std::string dados;
  bool operator==(const Bytes&) const = default;
};

// A value that cannot be converted to the requested type.
class VariantError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class VarType { Empty, Null, Boolean, Int, Double, Currency, String, Date, Time, DateTime, Bytes, Decimal };

class Variant {
 public:
  Variant() = default;  // Empty
  static Variant Null();

  Variant(bool v) : v_(v) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Variant(T v) : v_(static_cast<std::int64_t>(v)) {}
  Variant(double v) : v_(v) {}
  Variant(Currency v) : v_(v) {}
  Variant(std::string v) : v_(std::move(v)) {}
  Variant(std::string_view v) : v_(std::string(v)) {}
  Variant(const char* v) : v_(std::string(v)) {}
  Variant(Date v) : v_(v) {}
  Variant(Time v) : v_(v) {}
  Variant(DateTime v) : v_(v) {}
  Variant(Bytes v) : v_(std::move(v)) {}
  Variant(Decimal v) : v_(std::move(v)) {}

  VarType Type() const { return static_cast<VarType>(v_.index()); }
  bool IsEmpty() const { return Type() == VarType::Empty; }
  bool IsNull() const { return Type() == VarType::Null; }
  bool IsEmptyOrNull() const { return IsEmpty() || IsNull(); }
  bool IsNumeric() const;  // Int, Double, Currency or Decimal

  // Empty and Null give ""; numbers use the C locale; dates use the pt-BR texts.
  std::string AsString() const;
  // The As* conversions throw VariantError for Empty, Null or a text that is not of the type.
  std::int64_t AsInt64() const;
  // AsInt64 within the range of an int.
  int AsInteger() const;
  double AsDouble() const;
  Currency AsCurrency() const;
  bool AsBool() const;
  Date AsDate() const;
  Time AsTime() const;
  DateTime AsDateTime() const;
  Bytes AsBytes() const;
  // Numbers and numeric text as an exact decimal (a float at 15 significant digits).
  Decimal AsDecimal() const;
  std::optional<Decimal> TryDecimal() const;

  std::optional<std::int64_t> TryInt64() const;
  std::optional<double> TryDouble() const;

  // Direct access when the caller knows the type.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&v_);
  }

  // Loose equality: numbers against numeric text, dates against date text, Empty only equals Empty.
  friend bool operator==(const Variant& a, const Variant& b);
  // Ordering for sorting: Empty and Null first, then by the loosely common type.
  static int Compare(const Variant& a, const Variant& b);

 private:
  struct EmptyTag {
    bool operator==(const EmptyTag&) const = default;
  };
  struct NullTag {
    bool operator==(const NullTag&) const = default;
  };
  std::variant<EmptyTag, NullTag, bool, std::int64_t, double, Currency, std::string, Date, Time, DateTime,
               Bytes, Decimal>
      v_;
};

// Parses a number typed in C or pt-BR form ("1234.5", "1.234,5"); nullopt for anything else.
std::optional<double> ParseNumero(std::string_view texto);
std::optional<std::int64_t> ParseInteiro(std::string_view texto);
// 15 significant digits, C locale: the old float-to-text.
std::string FormataDouble(double v);

}  // namespace qv::data
