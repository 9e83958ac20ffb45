#pragma once
// Rates by state and the fixed CFOP register-key sets that the NF-e tax rules test. Both are data: the
// internal rates and the state groups are tables in Aliquotas.cpp, the CFOP sets lists of key ranges.

#include "fiscal/nfe/calc/Calculo.h"
#include "platform/data/Currency.h"

#include <array>
#include <memory>
#include <string_view>

namespace qv::nfe::calc {

using qv::data::Currency;

// The ICMS rates of the 27 states: internal rate and poverty-fund (FCP) share of each, and the
// interstate rate of each pair. States change them by law, so the server keeps them as a table that
// reaches the kernel through the context; a new table starts from the rates built in here (FCP 0,
// pairs by the 7/12 rule of the regions), so a partly filled table still answers every state.
class TabelaAliquotasUF {
 public:
  TabelaAliquotasUF();
  // The built-in table, used when the context brings none.
  static const TabelaAliquotasUF& Padrao();

  // False for a text that is no state.
  bool DefineEstado(std::string_view uf, Currency interna, Currency fcp);
  bool DefineInterestadual(std::string_view ufOrigem, std::string_view ufDestino, Currency aliquota);

  Currency Interna(std::string_view uf) const;  // unknown or blank: 17
  Currency Fcp(std::string_view uf) const;      // unknown or blank: 0
  // The pair's rate (the internal rate of the state for one state); unknown states: 12.
  Currency Interestadual(std::string_view ufOrigem, std::string_view ufDestino) const;

 private:
  static constexpr int kNumEstados = 27;
  std::array<Currency, kNumEstados> interna_;
  std::array<Currency, kNumEstados> fcp_;
  std::array<Currency, kNumEstados * kNumEstados> interestadual_;
};

// The table given, or the built-in one.
inline const TabelaAliquotasUF& TabelaDe(const std::shared_ptr<const TabelaAliquotasUF>& tabela) {
  return tabela ? *tabela : TabelaAliquotasUF::Padrao();
}
inline const TabelaAliquotasUF& TabelaDe(const Contexto& ctx) { return TabelaDe(ctx.Aliquotas); }

// Internal ICMS rate of a state (blank or unknown: 17).
Currency SelecionaAliquotaInternaDestinatario(std::string_view uf,
                                              const TabelaAliquotasUF& tabela = TabelaAliquotasUF::Padrao());

// Interstate ICMS rate of an operation for goods of origin `origem` (the layout's code 0..8): 4 for
// imported goods and goods over 40 % import content (origins 1, 2, 3, 8); the internal rate when both
// states are equal; otherwise the table's rate of the pair (built in: 7 from the South and South-east,
// ES aside, to the other regions and ES; else 12).
Currency SelecionaAliquotaInterEstadual(int origem, std::string_view ufOrigem, std::string_view ufDestino,
                                        const TabelaAliquotasUF& tabela = TabelaAliquotasUF::Padrao());

// Origin code (0..8) of a CST-origin register key.
inline int OrigemDoRegistro(int codCstOrigem) { return codCstOrigem > 0 ? codCstOrigem - 1 : 0; }

// The register keys of the CFOP table are the national numbering's for its first rows and the CFOP's
// own number for the rows the national table brought after them (1202 for 1.202: the installation's
// table carries 1.202 under that key, never under the numbering's 19). The CFOPs a company takes its own
// sale back with (1.201 to 1.204, 1.410, 1.411 and the same of another state) are named by the fixed
// sets below under the numbering's keys: under their own number they are the same CFOPs. The
// numbering's key of a register key, or the key itself.
int ChaveNacionalCfop(int codCfop);

// Tests on CFOP register keys; `finalidade` 3 (adjustment) makes the first three true for any CFOP.
bool CfopReferenciado(int codCfop, int finalidade);
bool CfopSemPagamento(int codCfop, int finalidade);
bool CfopParSemPagamento(int codCfop, int finalidade);
bool CfopAgrupaCupom(int codCfop);
// The return CFOPs that take the products of inbound invoices, and of consumer receipts (309 and 446 aside).
bool CfopDevolucaoNotaEntrada(int codCfop);
bool CfopDevolucaoNFCe(int codCfop);
bool CfopEspecialSimples(int codCfop);

}  // namespace qv::nfe::calc
