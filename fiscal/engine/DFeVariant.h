#pragma once
// The loose value passed between the field writer, the tag reader and the models.

#include "platform/data/Currency.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace dfe {

// Day count since 1899-12-30 with the time of day as the fraction; 0 means "not set".
using TDateTime = double;

// The loose value that the field writer takes and the tag reader gives back. It keeps apart
// text, integers, binary floats, exact scaled decimals (money) and date-times, so the writer
// formats each the way its field type asks without going through the process locale.
class Variant {
 public:
  enum class Kind : std::uint8_t { Null, Text, Integer, Float, Decimal, Boolean, DateTime };

  Variant() = default;
  Variant(const char* v) : kind_(v ? Kind::Text : Kind::Null), text_(v ? v : "") {}
  Variant(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}
  Variant(std::string_view v) : kind_(Kind::Text), text_(v) {}
  Variant(bool v) : kind_(Kind::Boolean), int_(v ? 1 : 0) {}
  Variant(int v) : kind_(Kind::Integer), int_(v) {}
  Variant(long v) : kind_(Kind::Integer), int_(v) {}
  Variant(long long v) : kind_(Kind::Integer), int_(v) {}
  Variant(unsigned v) : kind_(Kind::Integer), int_(v) {}
  Variant(unsigned long v) : kind_(Kind::Integer), int_(static_cast<std::int64_t>(v)) {}
  Variant(unsigned long long v) : kind_(Kind::Integer), int_(static_cast<std::int64_t>(v)) {}
  Variant(double v) : kind_(Kind::Float), float_(v) {}
  // Money keeps its four exact places.
  Variant(qv::data::Currency v) : kind_(Kind::Decimal), int_(v.Raw()), casas_(4) {}

  // An exact decimal: mantissa scaled by 10^casas (a currency of 4 places is Escalado(v, 4)).
  static Variant Escalado(std::int64_t mantissa, int casas);
  static Variant Data(TDateTime v);

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }

  // Plain text form: numbers in C-locale decimal, dates as ISO text, null as empty.
  std::string AsString() const;
  // Throw dfe::EConversao when the value does not convert; the Try forms answer false instead.
  std::int64_t AsInt64() const;
  int AsInteger() const;
  double AsDouble() const;
  TDateTime AsDateTime() const;
  bool AsBoolean() const;
  bool TryInt64(std::int64_t& out) const;
  bool TryDouble(double& out) const;

  // The exact decimal digits rounded half away from zero to `casas` places, as an unsigned
  // digit string with no separator, plus the sign; false when the value is not a number.
  bool TryDecimal(int casas, bool& negativo, std::string& digitos) const;

  std::int64_t mantissa() const { return int_; }
  int casas() const { return casas_; }

 private:
  Kind kind_ = Kind::Null;
  std::string text_;
  std::int64_t int_ = 0;
  double float_ = 0;
  int casas_ = 0;
};

bool operator==(const Variant& a, const Variant& b);

}  // namespace dfe
