#pragma once
// The receipt of card and wallet instalments: what the acquirer pays net of its fee, the rows a
// receipt saves in one batch, the automatic receipt on the due date and the write-off.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::finance {
class TCartao;
}

namespace qv::finance::receber {

// The net of `valor` at a fee of `taxa` percent: valor − the fee rounded to cents (ABNT), so the
// fee booked is exactly value − net. A rate of 0 or less leaves the value whole.
qv::data::Currency LiquidoPorTaxa(qv::data::Currency valor, qv::data::Currency taxa);

// The fee rate a typed received value leaves: the value is first brought into [0, valor], then
// rate = 100 − ABNT(received × 100 / valor). A card of value 0 divides nothing: its rate stays 0.
qv::data::Currency TaxaPorRecebido(qv::data::Currency valor, qv::data::Currency& recebido);

// One card or wallet receivable of a receipt as the receipt page edits it.
struct LinhaRecebivel {
  std::int64_t codigo = 0;
  std::string numeroDocumento;  // a wallet's transaction code
  qv::data::Date data;
  std::int64_t remessa = 0;
  qv::data::Currency recebido;
  qv::data::Currency taxa;
  std::int64_t planoConta = 0;
  std::int64_t centroCusto = 0;
  qv::data::Currency valorCartao;
};

// True when every row has its chart entry and cost centre, and its remittance when asked.
bool RecebimentoCompleto(const std::vector<LinhaRecebivel>& linhas, bool comRemessa = true);

// Receives the rows in one batch, each card crediting its administrator's account. A card no
// longer open (received or written off elsewhere) fails the whole batch, naming its document.
void GravaRecebimentoCartoes(const std::vector<LinhaRecebivel>& linhas);

// The open cards of the logged company due by now (due date before now + 24 h) whose
// administrator has a chart entry and a cost centre.
std::vector<std::shared_ptr<TCartao>> CartoesParaReceberNoBomPara();

// Receives those cards in one batch at the administrator's fee, each dated on its due date.
void RecebeCartoesNoBomPara(const std::vector<std::shared_ptr<TCartao>>& cartoes);

// Writes an open card off with the user's justification; nothing is posted.
void BaixaCartao(std::int64_t codigo, const std::string& motivo);

// Receives wallet receivables in one batch, each crediting the configured wallet account. One no
// longer open fails the whole batch, naming its transaction.
void GravaRecebimentoCarteiras(const std::vector<LinhaRecebivel>& linhas);

// Writes an open wallet receivable off; the justification is kept in upper case.
void BaixaCarteira(std::int64_t codigo, const std::string& motivo);

}  // namespace qv::finance::receber
