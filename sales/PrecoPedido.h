#pragma once
// The arithmetic of a sales order and of a quotation: an item's total, its own discount typed as a
// value or as "p%", the price and discount limits, the header discount spread over the items, the
// ICMS-ST estimate, the totals, the price of a looked-up product and the re-pricing on a payment-type
// change. Pure functions over plain rows: no Qt, no server. Money is Currency and every rounding to
// cents is the ABNT rule on the exact value; quantities keep their three decimals. The three ways a
// quotation differs from an order are a PoliticaPreco value, so both documents call the same code.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/data/Currency.h"

namespace qv::vendas {

using qv::data::Currency;

struct PoliticaPreco {
  // The item discount editor opens while the list price ≥ the price (order), or only while they are
  // equal (quotation).
  bool descontoSoComPrecoDeTabela = false;
  // Leaving the quantity drops a typed item discount (quotation).
  bool quantidadeZeraDesconto = false;
  // A header discount refused by a product's limit ends the whole action that triggered it
  // (quotation) instead of only the spread (order).
  bool limiteRateioEncerraAcao = false;
  std::string_view descontoMaiorQueBruto = "Valor de desconto maior que o valor bruto do pedido!";
};

inline constexpr PoliticaPreco kPoliticaPedido{};
inline constexpr PoliticaPreco kPoliticaOrcamento{true, true, true,
                                                  "Valor de desconto maior que o valor bruto do orçamento!"};

// One item as the pricing sees it; the window copies its dataset row in and the results back.
struct ItemPreco {
  int ordem = 0;
  std::int64_t codigoExterno = 0;
  std::string nome;
  double quantidade = 0;
  Currency valorUnitario;       // price charged
  Currency valorUnitarioAtual;  // the product's list price when entered or re-priced
  Currency desconto;            // the item's own discount
  Currency descontoRateio;      // its share of the header discount
  Currency custoUnitario;
  double percDescontoMaximo = 0;
  double percAcrescimoMaximo = 0;
  int codCst = 0;   // key of the CST register
  int codCsosn = 0; // key of the CSOSN register
  double percentualRedBc = 0;
  bool reducaoZerada = false;
  double mva = 0;
  double pesoTotal = 0;
  // Results.
  Currency valorLiquido;
  Currency valorCustoTotal;
  Currency valorIcmsSt;
};

// The logged company and the recipient's state, with the two rates already selected for them.
struct ContextoSt {
  int tipoImposto = 0;        // 3: Simples Nacional
  double aliquotaInterestadual = 0;
  double aliquotaInternaDestino = 0;
};

struct TotaisPedido {
  Currency desconto;  // header discount, a value
  Currency valorBruto;
  Currency descontoItem;
  Currency valorLiquido;
  Currency valorIcmsSt;
  Currency valorTotalSt;
  double pesoTotal = 0;
};

// Round(quantity × price) to cents, from the exact value.
Currency ValorBrutoItem(double quantidade, Currency valorUnitario);

// VALORLIQUIDO and VALORCUSTOTAL of the row.
void CalculaTotalItem(ItemPreco& item);

// The item discount as typed: a value ("5", "5,00") or "p%" (quantity × the unit share rounded,
// the product not rounded again). Unreadable text gives 0.
Currency CalculaDescontoItem(std::string_view texto, double quantidade, Currency valorUnitario);

struct EditoresItem {
  bool preco = true;
  bool desconto = false;
};
// Which of the price and discount editors may be used: an item is sold at a changed price or with a
// discount from the list price, never both. Applies the consequence to the row: a discount puts the
// price back to the list price, a closed discount editor empties the discount.
EditoresItem HabilitaEditoresItem(ItemPreco& item, const PoliticaPreco& politica);

// The product's limits; a refusal puts the price back to the list price.
bool ValidaPercAcrescimoMaximo(ItemPreco& item);
bool ValidaPercDescontoMaximo(ItemPreco& item);

// The checks of an item's save, first failing one wins; computes the item's totals on the way.
// `campo` names the editor to focus. The limits' refusals put the price back to the list price.
struct RecusaItem {
  enum Campo { Produto, Preco, Quantidade, Desconto };
  std::string mensagem;
  Campo campo = Produto;
};
std::optional<RecusaItem> ValidaItem(ItemPreco& item, std::int64_t codProduto);

// The ICMS-ST estimate of one row, from its net value.
Currency CalculaIcmsSt(const ItemPreco& item, const ContextoSt& contexto);

// Header discount: validates it against the gross value and the products' limits and spreads it over
// the items so the shares sum to it exactly (the last item takes the rounding). A refused discount
// becomes 0 and every share 0. Returns the warning to show, if any. Recomputes item totals and ST.
struct AvisoDesconto {
  std::string mensagem;
  bool encerraAcao = false;  // the policy's "end the whole action"
};
std::optional<AvisoDesconto> CalculaDesconto(TotaisPedido& totais, std::span<ItemPreco> itens,
                                             const ContextoSt& contexto, const PoliticaPreco& politica);

// The totals: gross = Σ round(Q × VU), so the header net equals the sum of the item nets; then the
// header discount is validated and spread, and the ST and net values follow.
std::optional<AvisoDesconto> Soma(TotaisPedido& totais, std::span<ItemPreco> itens, const ContextoSt& contexto,
                                  const PoliticaPreco& politica);

// The product row a look-up returns (the columns the price needs).
struct ProdutoConsultado {
  Currency preco;
  Currency precoCusto;
  Currency valorAvista;
  Currency valorAprazo;
  Currency valorPromocional;
  bool promocaoPercentual = false;  // DESCPERCENTPROMOCIONAL not "N"
  bool temPromocao = false;         // INICIOPROMOCAO after 01/01/1970
  // A chosen grade's price and cost replace the product's.
  std::optional<Currency> precoGrade;
  std::optional<Currency> custoGrade;
};

struct PrecoConsultado {
  Currency valorUnitario;  // also the list price of the row
  Currency custoUnitario;
  std::optional<Currency> valorTabela;
  std::optional<Currency> valorPromocional;  // shown even when not applied
};

// Price of a looked-up item: grade or list price, then the client's price table (0: cash, 1: credit),
// then a current promotion when it is below.
PrecoConsultado PrecoItemConsultado(const ProdutoConsultado& produto, std::int64_t codTabelaPreco,
                                    int avistaAprazo);

// Price of an item when the payment type changes: the table price of the new type, else the list
// price or a promotion given as a value below it. Dates, grades and percentage promotions play no part.
Currency PrecoTrocaPrazo(const ProdutoConsultado& produto, std::int64_t codTabelaPreco, int avistaAprazo);

// Stock shown while an item is entered: the main location's total less what the document holds.
double EstoqueDisponivel(double totalLocalPrincipal, double quantidadeNoDocumento);

}  // namespace qv::vendas
