#pragma once
// The item look-up's rules on datasets: how a product row of the NF-e product view (and a chosen
// grade) fills the item being written, how a combo item is split into its components and what the
// panel shows as the product's stock. They know nothing of widgets or of the server; the window
// reads the product, asks for the grade and shows the figures.

#include <cstdint>
#include <memory>
#include <string>

#include "fiscal/nfe/modelo/DadosNFe.h"

namespace qv::nfe {

namespace calc {
class TabelaAliquotasUF;
}

// What the look-up reads besides the product row and the note.
struct ContextoProdutoNFe {
  std::string EmpresaUF;
  std::string UFDestinatario;         // empty: the company's state
  int TipoImposto = 1;                // 3: Simples Nacional
  bool CalculaIpi = false;            // the NF-e setting calculaipiautompesqproduto
  qv::data::Date Hoje;                // promotions count only from their start to their end
  qv::data::Currency AliquotaPis;
  qv::data::Currency AliquotaCofins;
  // The states' rates the tax calculation uses too; null: the built-in ones.
  std::shared_ptr<const calc::TabelaAliquotasUF> Aliquotas;
};

// The grade chosen in the grade picker.
struct GradeEscolhida {
  std::int64_t Codigo = 0;
  std::string Descricao;
  qv::data::Currency Custo;
  qv::data::Currency Preco;
};

// The figures the panel shows beside the item after a look-up.
struct ExibicaoProdutoNFe {
  qv::data::Currency CustoAtual;
  qv::data::Currency VendaAtual;
  qv::data::Currency AliquotaInterestadual;
};

// The note's CFOP asks for references, has no payment or is the cost-price CFOP (any CFOP on an
// adjustment note): its items take the note's CFOP and never the interstate one.
bool CfopEspecialNFe(const qv::data::DataSet& cabecalho);

// Fills the current item row (in insert or edit) from the product row `produto` and the chosen
// grade (null: the product has none): price by kind of operation, price table and a promotion in
// force, CFOP (interstate "6.xxx" towards another state), stock flags and location, unit and CST
// codes of the note's direction, ICMS or ISS by product kind, taxable unit and IPI. `cfops` is the
// item CFOP list and `locais` the stock locations; both have their cursor moved.
ExibicaoProdutoNFe PreencheItemProduto(TDadosNFe& d, const qv::data::DataSet& produto, qv::data::DataSet& cfops,
                                       qv::data::DataSet& locais, const ContextoProdutoNFe& ctx,
                                       const GradeEscolhida* grade);

// Replaces the current combo item by its components (`combo`, rows of the combo view): the combo's
// gross total kept, its discount spread by the components' prices with the rounding residual on the
// last one, so that the components' discounts add up exactly. The new rows are posted and numbered
// from the deleted item's number on; the caller renumbers.
void InsereDadosProdutoCombo(TDadosNFe& d, qv::data::DataSet& combo, qv::data::DataSet& cfops,
                             qv::data::DataSet& locais, const ContextoProdutoNFe& ctx);

// The product's stock at the item's location as the panel shows it: the location's total (fiscal
// less reserved less consigned) less the quantity the note's other stock-moving items of the product
// already take there (plus it on an entry note). `achou` is false when the location has no row.
double EstoqueLocalNFe(qv::data::DataSet& estoque, const TDadosNFe& d, bool& achou);
// The sum of the location totals.
double EstoqueTotalNFe(qv::data::DataSet& estoque);

}  // namespace qv::nfe
