#pragma once
// The details of a payment taken for an order by another program (an ordering app), stored as JSON
// in TPedidoPrePagamento.DADOS: a card, a receivable instalment or a Pix. Members are named like the
// fields with a lower-case first letter; members not present keep the zero value.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::vendas {

struct TPrePagamentoCartao {
  std::int64_t Administradora = 0;
  int Parcelas = 0;
  qv::data::Currency Valor;
  std::string Autorizacao;
  static TPrePagamentoCartao FromJson(std::string_view pJson);
};

struct TPrePagamentoTitulos {
  int Parcela = 0;
  int Parcelas = 0;
  qv::data::Currency Valor;
  std::string Data;  // ISO 8601
  std::string Autorizacao;
  static TPrePagamentoTitulos FromJson(std::string_view pJson);
  // The day of `Data` in UTC; the zero date when it is no ISO 8601 date.
  qv::data::Date Vencimento() const;
};

struct TPrePagamentoPix {
  std::int64_t Conta = 0;
  qv::data::Currency Valor;
  std::string Autorizacao;
  static TPrePagamentoPix FromJson(std::string_view pJson);
};

// The UTC day of an ISO 8601 date or date-time ("2024-05-10", "2024-05-10T00:00:00Z",
// "2024-05-09T21:00:00-03:00"); the zero date for anything else.
qv::data::Date DataIsoUtc(std::string_view texto);

}  // namespace qv::vendas
