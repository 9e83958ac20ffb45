#include "engines/core/DFeVariant.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace dfe {

namespace detail_variant {

bool Vazio(const Variant& v) { return v.IsEmptyOrNull(); }

[[noreturn]] void Falha(const Variant& v, const char* oque) {
  throw EConversao("'" + v.AsString() + "' não é " + oque);
}

}  // namespace detail_variant

namespace dv = detail_variant;

Variant Escalado(std::int64_t mantissa, int casas) { return Variant(Decimal::Escalado(mantissa, casas)); }

Variant Data(TDateTime d) {
  const double dia = std::floor(d);
  long long ms = std::llround((d - dia) * 86400000.0);
  long long serial = static_cast<long long>(dia);
  if (ms >= 86400000) {
    ++serial;
    ms -= 86400000;
  }
  return Variant(qv::data::DateTime(qv::data::Date::FromSerial(static_cast<std::int32_t>(serial)),
                                    qv::data::Time::FromMs(static_cast<std::int32_t>(ms))));
}

TDateTime ParaDataHora(const Variant& v) {
  if (dv::Vazio(v)) return 0;
  if (const auto* dt = v.Get<qv::data::DateTime>())
    return dt->GetDate().Serial() + dt->GetTime().Ms() / 86400000.0;
  // A time of day alone (a forecast hour) is the day's fraction, as a date-time on day 0.
  if (const auto* h = v.Get<qv::data::Time>()) return h->Ms() / 86400000.0;
  if (v.Type() != VarType::String) {
    if (auto d = v.TryDouble()) return *d;
    dv::Falha(v, "uma data e hora válida");
  }
  // ISO text: "YYYY-MM-DD", optionally followed by "T" or a blank and "hh:nn:ss".
  const std::string texto = v.AsString();
  std::string_view t = qv::text::Apara(texto);
  if (t.empty()) return 0;
  auto num = [&](std::size_t pos, std::size_t n, int& out) {
    if (pos + n > t.size()) return false;
    auto res = std::from_chars(t.data() + pos, t.data() + pos + n, out);
    return res.ec == std::errc() && res.ptr == t.data() + pos + n;
  };
  int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0;
  TDateTime data = 0, hora = 0;
  if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && num(0, 4, y) && num(5, 2, m) && num(8, 2, d) &&
      TryEncodeDate(y, m, d, data)) {
    if (t.size() == 10) return data;
    if (t.size() >= 19 && (t[10] == 'T' || t[10] == ' ') && t[13] == ':' && t[16] == ':' && num(11, 2, h) &&
        num(14, 2, n) && num(17, 2, s) && TryEncodeTime(h, n, s, 0, hora))
      return data + hora;
  }
  if (t.size() == 8 && t[2] == ':' && t[5] == ':' && num(0, 2, h) && num(3, 2, n) && num(6, 2, s) &&
      TryEncodeTime(h, n, s, 0, hora))
    return hora;
  dv::Falha(v, "uma data e hora válida");
}

std::string ParaTexto(const Variant& v) {
  switch (v.Type()) {
    case VarType::Currency: return Decimal::FromCurrency(*v.Get<qv::data::Currency>()).ToString();
    case VarType::Double: {
      char buf[64];
      const auto res = std::to_chars(buf, buf + sizeof buf, *v.Get<double>());
      return std::string(buf, res.ptr);
    }
    case VarType::DateTime: return FormatDateTime("yyyy-mm-dd hh:nn:ss", ParaDataHora(v));
    default: return v.AsString();
  }
}

std::optional<Decimal> ParaDecimal(const Variant& v) {
  if (dv::Vazio(v)) return Decimal();
  if (v.Get<qv::data::DateTime>()) return Decimal::FromDouble(ParaDataHora(v));
  return v.TryDecimal();
}

std::int64_t ParaInt64(const Variant& v) {
  if (dv::Vazio(v)) return 0;
  if (v.Get<qv::data::DateTime>()) {
    const double r = std::round(ParaDataHora(v));
    if (std::isfinite(r) && std::fabs(r) < 9.2e18) return static_cast<std::int64_t>(r);
  } else if (v.Type() == VarType::String) {
    // The layouts' integers: no thousands separator, no fraction.
    const std::string texto = v.AsString();
    std::string_view s = qv::text::Apara(texto);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t r = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), r);
    if (!s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size()) return r;
  } else if (auto r = v.TryInt64()) {
    return *r;
  }
  dv::Falha(v, "um número inteiro válido");
}

int ParaInteiro(const Variant& v) {
  const std::int64_t r = ParaInt64(v);
  if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
    dv::Falha(v, "um número inteiro válido");
  return static_cast<int>(r);
}

double ParaDouble(const Variant& v) {
  if (dv::Vazio(v)) return 0;
  if (v.Get<qv::data::DateTime>()) return ParaDataHora(v);
  if (v.Type() == VarType::String) {
    if (auto d = Decimal::Parse(v.AsString())) return d->ToDouble();
  } else if (auto d = v.TryDouble(); d && std::isfinite(*d)) {
    return *d;
  }
  dv::Falha(v, "um número válido");
}

bool ParaBooleano(const Variant& v) {
  if (v.Type() == VarType::String) {
    const std::string texto = v.AsString();
    const std::string_view t = qv::text::Apara(texto);
    if (t == "true" || t == "True" || t == "TRUE" || t == "1") return true;
    if (t == "false" || t == "False" || t == "FALSE" || t == "0" || t.empty()) return false;
    dv::Falha(v, "um valor lógico válido");
  }
  if (const auto* b = v.Get<bool>()) return *b;
  return ParaDouble(v) != 0;
}

}  // namespace dfe
