#pragma once
// The seven registers of a shift's closing: what they include (written at once, marked as the
// closing's own with document kind "8" and the shift as their document) and what they write off.
// Each include and write-off moves its amount between the kind's computed total and the computed
// cash in hand of the loaded shift. A consolidated shift is refused ("Caixa já Consolidado"); a
// failed write leaves the lists and the totals as they were.

#include <cstdint>
#include <string>

#include "finance/caixa/TotaisCaixa.h"
#include "platform/data/DateTime.h"

namespace qv::finance::caixa {

class TurnoCaixa;

// An expense, withdrawal or supply (accounts: expenses only).
struct NovoMovimentoCaixa {
  Currency valor;
  std::string obs;
  std::int64_t planoConta = 0, centroCusto = 0, conta = 0;
};

struct NovaNotaCaixa {
  std::int64_t cliente = 0;
  std::string documento;
  std::string descricao;
  Currency total;
  int parcelas = 1;
  qv::data::Date vencimento;
  int intervaloDias = 30;
  std::int64_t planoConta = 0, centroCusto = 0;
  qv::data::Date dataTitulo;  // "Data Título": the titles' date
};

struct NovoCartaoCaixa {
  std::int64_t administradora = 0;
  int diasPagamento = 0;  // the administrator's term, spacing the instalments
  std::string autorizacao, documento;
  Currency total;
  int parcelas = 1;
  qv::data::Date bomPara;
  std::int64_t planoConta = 0, centroCusto = 0;
};

struct NovoChequeCaixa {
  std::int64_t cliente = 0;
  std::string emissor, cpfCnpj, agencia, conta, numero;
  std::int64_t banco = 0;
  std::string tipoPessoa = "F";  // "Tipo Pessoa": 'F' natural, 'J' legal person
  bool terceiros = false;        // "Cheque de Terceiros": issued by someone other than the client
  qv::data::Date inclusao;       // "Data Inclusão"
  qv::data::Date bomPara;
  Currency valor;
  std::int64_t planoConta = 0, centroCusto = 0;
};

struct NovaCarteiraCaixa {
  int tipoCarteira = 0;  // 0 PicPay, 1 Mercado Pago
  std::string transacao, autorizacao;
  qv::data::Date data;
  Currency valor;
  std::int64_t planoConta = 0, centroCusto = 0;
};

void IncluiMovimentoCaixa(TurnoCaixa& turno, Especie especie, const NovoMovimentoCaixa& m);
void IncluiNotasCaixa(TurnoCaixa& turno, const NovaNotaCaixa& n);
void IncluiCartaoCaixa(TurnoCaixa& turno, const NovoCartaoCaixa& c);
void IncluiChequeCaixa(TurnoCaixa& turno, const NovoChequeCaixa& c);
void IncluiCarteiraCaixa(TurnoCaixa& turno, const NovaCarteiraCaixa& c);

// Writes off the record `codigo` of the kind's list with the justification (trimmed; at most 120
// characters). Receipts must be open ('A'); expenses, withdrawals and supplies not written off yet.
void BaixaRegistroCaixa(TurnoCaixa& turno, Especie especie, std::int64_t codigo, const std::string& justificativa);

// The status texts of the registers' grids.
std::string TextoStatusRegistro(Especie especie, std::string_view status);
// The wallet grid's type text: 0 "Pic-Pay", 1 "Merc. Pag", any other " - ".
std::string TextoTipoCarteira(std::int64_t tipo);

}  // namespace qv::finance::caixa
