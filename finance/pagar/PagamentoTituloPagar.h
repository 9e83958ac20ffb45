#pragma once
// Paying, writing off and issuing a cheque for payable titles. A payment is a list of rows: one
// per title, and under it the discount and surcharge sub-rows the confirmation of the title row
// creates, each booked on its own chart entry. The whole list is saved in one batch.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "finance/Recibo.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::finance {

class TChequePagar;

struct LinhaPagamento {
  std::int64_t codigo = 0;  // the title's key; sub-rows carry their title's
  bool subLinha = false;
  char descontoOuAcrescimo = ' ';  // sub-rows: 'D' discount, 'A' surcharge
  std::string numeroTitulo;
  std::string nomeFornecedor;  // sub-rows: their movement's text
  std::string descricao;
  qv::data::Date vencimento;
  qv::data::Date pagamento;
  qv::data::Currency valor;
  qv::data::Currency valorPago;
  qv::data::Currency desconto;
  qv::data::Currency acrescimo;
  bool parcial = false;
  std::int64_t conta = 0;
  std::int64_t centroCusto = 0;
  std::int64_t planoConta = 0;
};

// The OK picture: amounts agree (or a partial payment above 0), cost centre, chart entry and
// account set, and a payment date.
bool LinhaPagamentoConfirmada(const LinhaPagamento& l);
// A partial payment of a title row: paid less than value + surcharge − discount.
bool PagamentoParcial(const LinhaPagamento& l);
// The confirmation of the row at `i`: a title row gets its paid value and its discount and
// surcharge sub-rows (created, updated or removed); a sub-row changes nothing.
void ConfirmaLinhaPagamento(std::vector<LinhaPagamento>& linhas, std::size_t i);

inline constexpr const char* kTitulosNaoConfirmados =
    "Há títulos não confirmados, favor confirmar os itens marcados com X!";
inline constexpr const char* kPerguntaParcial =
    "Existem um ou mais títulos com valor inferior ao valor dos títulos selecionados!\rCaso confirmado será feito "
    "um novo título com o valor restante\rDeseja confirmar operação?";

// Saves the payment in one batch: each title paid (its debit posted by the title), the rest of a
// partial payment as a new open title, and one movement per sub-row. Refused, with nothing
// written, when a row is not confirmed or a title is no longer open; any failure rolls all back.
void GravaPagamentoTitulos(const std::vector<LinhaPagamento>& linhas, qv::data::Date hoje = qv::data::Date::Hoje());

// The marking rule of the list: why the title of `status` cannot join the marked ones of
// `statusMarcados` (empty when none is marked); nothing when it can.
std::optional<std::string> RecusaSelecaoTituloPagar(const std::string& statusMarcados, const std::string& status);

// The write-off of an open title with its justification (at most 120 characters once trimmed);
// no movement.
void BaixaTituloPagar(std::int64_t codigo, const std::string& justificativa);

// Inserts the cheque and marks the title paid by it (value paid 0, no movement), in one batch.
void GravaChequePagarDoTitulo(TChequePagar& cheque, std::int64_t codTitulo);

// The receipt of paid titles of one supplier, from the marked rows as the list holds them.
struct TituloPagoRecibo {
  std::string numero;
  qv::data::Date pagamento;
  qv::data::Currency valorPago;
  std::string fornecedor;
  std::int64_t codigoExterno = 0;
};
TRecibo ReciboTitulosPagos(const std::vector<TituloPagoRecibo>& titulos);

}  // namespace qv::finance
