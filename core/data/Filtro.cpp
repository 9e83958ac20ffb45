#include "core/data/Filtro.h"

#include "core/base/DAOUtils.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cctype>

namespace qv::core {

namespace filtro_detail {

[[noreturn]] void Recusa(std::string_view motivo, const Variant& v) {
  throw LiteralError(std::string(motivo) + ": '" + v.AsString() + "'");
}

std::string Inteiro(const Variant& v) {
  if (auto i = v.Get<std::int64_t>()) return std::to_string(*i);
  if (auto b = v.Get<bool>()) return *b ? "1" : "0";
  if (v.Get<std::string>()) {
    if (auto i = qv::data::ParseInteiro(qv::text::Apara(*v.Get<std::string>()))) return std::to_string(*i);
    Recusa("valor não é um número inteiro", v);
  }
  if (auto d = v.TryDouble(); d && *d == static_cast<double>(static_cast<std::int64_t>(*d)))
    return std::to_string(static_cast<std::int64_t>(*d));
  Recusa("valor não é um número inteiro", v);
}

std::string Decimal(const Variant& v) {
  if (auto c = v.Get<Currency>()) return c->ToString();
  if (auto i = v.Get<std::int64_t>()) return std::to_string(*i);
  if (auto d = v.Get<double>()) return TDAOUtils::FloatToSQL(*d);
  if (auto s = v.Get<std::string>()) {
    if (auto d = qv::data::ParseNumero(qv::text::Apara(*s))) return TDAOUtils::FloatToSQL(*d);
  }
  Recusa("valor não é um número", v);
}

template <class Fn>
auto Converte(const Variant& v, Fn fn) {
  try {
    return fn();
  } catch (const qv::data::VariantError&) {
    Recusa("valor não é do tipo do campo", v);
  }
}

bool ListaVerificada(std::string_view t) {
  // "( item , item )" where item is an integer, a decimal or a quoted text with doubled quotes.
  if (t.size() < 4 || t.substr(0, 2) != "( " || t.substr(t.size() - 2) != " )") return false;
  std::size_t i = 2;
  const std::size_t fim = t.size() - 2;
  while (true) {
    if (i >= fim) return false;
    if (t[i] == '\'') {
      ++i;
      while (true) {
        if (i >= fim) return false;
        if (t[i] == '\'') {
          if (i + 1 < fim && t[i + 1] == '\'') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (t[i] == '\0') return false;
        ++i;
      }
    } else {
      std::size_t ini = i;
      if (t[i] == '-') ++i;
      while (i < fim && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.')) ++i;
      if (i == ini || (i == ini + 1 && t[ini] == '-')) return false;
    }
    if (i == fim) return true;
    if (t.substr(i, 3) != " , ") return false;
    i += 3;
  }
}

}  // namespace filtro_detail

using namespace filtro_detail;

std::string SqlTexto(std::string_view texto) {
  std::string r;
  r.reserve(texto.size() + 3);
  // A backslash means the same whatever standard_conforming_strings says only inside an escape
  // string (E'...'), where it is doubled.
  const bool barra = texto.find('\\') != std::string_view::npos;
  if (barra) r += 'E';
  r += '\'';
  for (char c : texto) {
    if (c == '\0') throw LiteralError("texto com caractere nulo");
    if (c == '\'' || (barra && c == '\\')) r += c;
    r += c;
  }
  r += '\'';
  return r;
}

std::string EscapaLike(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  for (char c : texto) {
    if (c == '\\' || c == '%' || c == '_') r += '\\';
    r += c;
  }
  return r;
}

std::string SqlPadraoLike(std::string_view texto) { return SqlTexto("%" + EscapaLike(qv::text::Apara(texto)) + "%"); }

std::string SqlLiteral(const Variant& valor, TFieldType tipo) {
  if (valor.IsEmptyOrNull()) return "''";
  if (auto s = valor.Get<std::string>(); s && qv::text::Apara(*s).empty()) return "''";
  switch (tipo) {
    case ftString:
      return SqlTexto(valor.AsString());
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
      return Inteiro(valor);
    case ftFloat:
    case ftCurrency:
      return Decimal(valor);
    case ftBoolean:
      return SqlTexto(valor.AsString());
    case ftDate:
      return Converte(valor, [&] { return TDAOUtils::MontaData(valor.AsDate()); });
    case ftTime:
      return Converte(valor, [&] { return SqlTexto(valor.AsTime().ToString()); });
    case ftDateTime:
    case ftTimeStamp:
      return Converte(valor, [&] { return SqlTexto(TDAOUtils::MontaTimeStamp(valor.AsDateTime())); });
    case ftUnknown:
      // Numbers as they are; anything else quoted, never pasted bare.
      if (valor.IsNumeric()) return Decimal(valor);
      return SqlTexto(valor.AsString());
    case ftBlob:
      if (auto b = valor.Get<qv::data::Bytes>()) return SqlTexto(b->dados);
      return SqlTexto(valor.AsString());
    default:
      return SqlTexto(qv::text::Apara(valor.AsString()));
  }
}

TListaIn TListaIn::SubConsulta(std::string_view selectDoPrograma) {
  return TListaIn("(" + std::string(selectDoPrograma) + ")");
}

TListaIn TListaIn::Verificada(std::string_view texto) {
  if (!ListaVerificada(texto)) throw LiteralError("lista de IN fora do formato esperado");
  return TListaIn(std::string(texto));
}

void TFiltro::SetValor(Variant v) {
  if ((comparacao_ == tcIn || comparacao_ == tcNotIn) && !v.IsEmptyOrNull()) {
    lista_ = TListaIn::Verificada(v.AsString());
  }
  valor_ = std::move(v);
}

std::string TFiltro::AsStringSQL(bool inicial) const {
  const Variant& v = inicial ? valor_ : valorFinal_;
  if ((comparacao_ == tcLike || comparacao_ == tcNotLike) && (IsTexto(tipoCampo_) || tipoCampo_ == ftUnknown) &&
      !v.IsEmptyOrNull())
    return SqlPadraoLike(v.AsString());
  return SqlLiteral(v, tipoCampo_);
}

TListaIn TFiltro::GeraArrayFiltro(std::vector<Variant>& lista, TFieldType tipo) {
  std::sort(lista.begin(), lista.end(), [](const Variant& a, const Variant& b) { return Variant::Compare(a, b) < 0; });
  std::string r;
  for (const auto& v : lista) {
    if (v.IsEmptyOrNull()) continue;
    if (auto s = v.Get<std::string>(); s && qv::text::Apara(*s).empty()) continue;
    std::string item;
    if (qv::data::IsInteiro(tipo)) item = Inteiro(v);
    else if (tipo == ftFloat || tipo == ftCurrency) item = Decimal(v);
    else item = SqlTexto(qv::text::Apara(v.AsString()));
    r += r.empty() ? "( " : " , ";
    r += item;
  }
  if (!r.empty()) r += " )";
  return TListaIn(std::move(r));
}

std::string TFiltro::Condicao(std::string_view c) const {
  const std::string col(c);
  auto v = [&] { return AsStringSQL(true); };
  auto vf = [&] { return AsStringSQL(false); };
  switch (comparacao_) {
    case tcIgual: return col + " = " + v();
    case tcBetween: return col + " BETWEEN " + v() + " AND " + vf();
    case tcLike:
    case tcNotLike: {
      std::string alvo = IsTexto(tipoCampo_) || tipoCampo_ == ftUnknown ? "COALESCE(" + col + ",'')"
                                                                       : "COALESCE(CAST(" + col + " AS text),'')";
      return alvo + (comparacao_ == tcLike ? " LIKE " : " NOT LIKE ") + SqlPadraoLike(valor_.AsString());
    }
    case tcMaiorQue: return col + " > " + v();
    case tcMenorQue: return col + " < " + v();
    case tcDiferente: return col + " <> " + v();
    case tcIsNull: return col + " IS NULL";
    case tcIsNotNull: return col + " IS NOT NULL";
    case tcIn:
    case tcNotIn:
      // An empty list matches nothing (IN) or everything (NOT IN), instead of invalid SQL.
      if (lista_.Vazia()) return comparacao_ == tcIn ? "1 = 0" : "1 = 1";
      return col + (comparacao_ == tcIn ? " IN " : " NOT IN ") + lista_.Texto();
    case tcOR: return "( " + col + " = " + v() + " OR " + col + " = " + vf() + " )";
    case tcMaiorIgualQue: return col + " >= " + v();
    case tcMenorIgualQue: return col + " <= " + v();
    case tcIsNullOr: return "(" + col + " IS NULL OR " + col + " = " + v() + ")";
    case tcinArray: return col + " && " + v();
    case tcRegexNotMatch: return col + " !~ " + v();
    case tcRegexMatches: return col + " ~ " + v();
    // "@>" (contains) although the name says "is contained by": stored searches were built against it.
    case tcArrayIsContainedBy: return col + " @> " + v();
    case tcIsNullOrMaiorIgualQue: return "(" + col + " IS NULL OR " + col + " >= " + v() + ")";
  }
  return col + " = " + v();
}

std::string TFiltro::ConvertFiltroViewToSql(const TFiltro& filtro) {
  return "(" + filtro.Condicao(filtro.CampoBancoDados()) + ")";
}

}  // namespace qv::core
