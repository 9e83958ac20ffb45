#pragma once
// TTransferenciaBancariaTovanel: a bank transfer received by an integrated Pix payment, kept as its
// JSON text in the receipt's Pix line until the receipt is written or the payment refunded.

#include <cstdint>
#include <string>

#include "platform/data/Currency.h"

namespace qv::finance {

struct TTransferenciaBancariaTovanel {
  std::string TipoPagamento;
  std::string Autorizacao;  // the provider's transaction id
  std::string RedeCartao;
  qv::data::Currency ValorLiquido;
  int Tipo = 0;
  std::string Data;  // ISO 8601 with the UTC designator, as the provider gave it
  std::int64_t ContaId = 0;  // the company's Pix receiving account
  std::string Conta;
  qv::data::Currency Valor;
  qv::data::Currency Taxa;  // the provider's fee
  std::string Msg;
  std::string Instituicao;
  std::string InformacoesGerador;
  std::string DocumentoPagador;
  bool Cancelada = false;
  std::string Status;
  std::string Agencia;
  std::string NomePagador;
  std::string Transacao;  // the charge's external reference (a UUID)

  // One JSON object, member names with a lower-case first letter.
  std::string ToJson() const;
  // Raises "A resposta da transferência bancária não é um objeto JSON." for a text that is no JSON object.
  static TTransferenciaBancariaTovanel FromJson(const std::string& json);
};

}  // namespace qv::finance
