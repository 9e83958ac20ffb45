#pragma once
// The closing printouts of a conferred shift: "Fechamento Caixa Sintético" (presented, conferred,
// computed and difference totals by kind) and "Fechamento Caixa Analitico" (the same, then the
// withdrawals, supplies, expenses and products sold). They read the shift's stored records into
// datasets of their own, never the closing window's.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/DataSet.h"
#include "platform/report/Report.h"

namespace qv::finance {

struct ImpressaoFechamentoCaixa {
  std::string data, turno, pdv, usuario, usuarioConferencia, status, conferido;
  // Per kind, in the table's row order: cash, card, cheques, notes, credit used, wallets, transfers.
  double apresentado[7] = {}, conferencia[7] = {}, apurado[7] = {};
  double sangria = 0, suprimento = 0, despesa = 0, dinheiroFc = 0;
  qv::data::DataSet sangrias, suprimentos, despesas, produtos;
};

// Reads the shift's stored figures (and, for the analytic form, its lists and products sold).
std::unique_ptr<ImpressaoFechamentoCaixa> CarregaImpressaoFechamentoCaixa(std::int64_t codCaixa, bool analitico);
report::Report MontaImpressaoFechamentoCaixa(const ImpressaoFechamentoCaixa& d, bool sintetico);
// Writes the printout to `arquivo`, making its folder.
void SalvaImpressaoFechamentoCaixaPdf(const report::Report& r, const std::filesystem::path& arquivo);

}  // namespace qv::finance
