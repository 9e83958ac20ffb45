/*
 * Turns the stored JSON text of a prepayment into a plain struct and works out the due day of an
 * instalment. Each FromJson parses through Objeto, which throws an AppError for text that is not a
 * JSON object, then copies the members it knows. Absent or null members become zero or empty
 * without an error, so a caller must check the values it depends on.
 */
#include "sales/PrePagamento.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/base/Erros.h"
#include "platform/text/JsonExterno.h"

namespace qv::vendas {

namespace {

using Json = nlohmann::json;

Json Objeto(std::string_view texto) {
  Json j = qv::text::JsonExternoOuDescartado<Json>(texto);
  if (j.is_discarded()) throw qv::core::AppError("Não foi possível ler o pré-pagamento: o texto não é um JSON válido.");
  if (!j.is_object()) throw qv::core::AppError("Não foi possível ler o pré-pagamento: o texto não é um objeto JSON.");
  return j;
}

// A member of the wrong type, such as text where a number is wanted, makes get throw the JSON
// library's own exception, not an AppError.
template <class T>
T Membro(const Json& j, const char* nome) {
  const auto it = j.find(nome);
  if (it == j.end() || it->is_null()) return T{};
  return it->get<T>();
}

// More lenient than Membro: an amount sent as text, such as "10.50", gives zero instead of an
// exception.
qv::data::Currency Dinheiro(const Json& j, const char* nome) {
  const auto it = j.find(nome);
  return it != j.end() && it->is_number() ? qv::data::ValorDoCampo(it->get<double>(), nome) : qv::data::Currency();
}

void RecusaVazio(std::string_view texto, const char* mensagem) {
  if (texto.empty() || texto == "null") throw qv::core::AppError(mensagem);
}

}  // namespace

TPrePagamentoCartao TPrePagamentoCartao::FromJson(std::string_view pJson) {
  const Json j = Objeto(pJson);
  TPrePagamentoCartao r;
  r.Administradora = Membro<std::int64_t>(j, "administradora");
  r.Parcelas = Membro<int>(j, "parcelas");
  r.Valor = Dinheiro(j, "valor");
  r.Autorizacao = Membro<std::string>(j, "autorizacao");
  return r;
}

TPrePagamentoTitulos TPrePagamentoTitulos::FromJson(std::string_view pJson) {
  RecusaVazio(pJson, "Não foi possível gerar Pré-pagamento Títulos");
  const Json j = Objeto(pJson);
  TPrePagamentoTitulos r;
  r.Parcela = Membro<int>(j, "parcela");
  r.Parcelas = Membro<int>(j, "parcelas");
  r.Valor = Dinheiro(j, "valor");
  r.Data = Membro<std::string>(j, "data");
  r.Autorizacao = Membro<std::string>(j, "autorizacao");
  return r;
}

// FromJson accepts any string as the date; an unreadable one shows up here, as the zero date.
qv::data::Date TPrePagamentoTitulos::Vencimento() const { return DataIsoUtc(Data); }

TPrePagamentoPix TPrePagamentoPix::FromJson(std::string_view pJson) {
  RecusaVazio(pJson, "Não foi possível gerar Pré-pagamento Pix");
  const Json j = Objeto(pJson);
  TPrePagamentoPix r;
  r.Conta = Membro<std::int64_t>(j, "conta");
  r.Valor = Dinheiro(j, "valor");
  r.Autorizacao = Membro<std::string>(j, "autorizacao");
  return r;
}

qv::data::Date DataIsoUtc(std::string_view texto) {
  const std::string t(texto);
  int a = 0, m = 0, d = 0, h = 0, mi = 0;
  if (std::sscanf(t.c_str(), "%4d-%2d-%2d", &a, &m, &d) != 3 || !qv::data::Date::Valida(a, m, d)) return {};
  const qv::data::Date dia(a, m, d);
  if (t.size() <= 10 || (t[10] != 'T' && t[10] != ' ')) return dia;
  if (std::sscanf(t.c_str() + 11, "%2d:%2d", &h, &mi) != 2) return dia;
  // The offset after the time (Z, +hh:mm, -hh:mm) moves the clock to UTC.
  const auto pos = t.find_first_of("Z+-", 16);
  // The search above starts at 16, just past hh:mm, so the dashes of the date are not taken for an
  // offset. Without an offset the clock counts as UTC. For 2024-05-09T21:00:00-03:00 it is 1260
  // minutes, the minus sign adds 180, and 1440 moves the day to 10 May; 01:00+03:00 gives -120 and
  // the day before.
  int minutos = h * 60 + mi;
  if (pos != std::string::npos && t[pos] != 'Z') {
    int oh = 0, om = 0;
    std::sscanf(t.c_str() + pos + 1, "%2d:%2d", &oh, &om);
    minutos -= (t[pos] == '+' ? 1 : -1) * (oh * 60 + om);
  }
  if (minutos < 0) return dia.AddDias(-1);
  if (minutos >= 24 * 60) return dia.AddDias(1);
  return dia;
}

}  // namespace qv::vendas
