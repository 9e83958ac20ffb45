#pragma once
// Values an NF-e item takes from other documents: the ST withheld earlier in the chain, the import
// declaration's values per good, a combo product split into its components, and the prorating of a
// source item to the quantity returned or grouped.

#include "fiscal/nfe/calc/Calculo.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv::nfe::calc {

// A value of a source line taken for `quantidade` units out of the line's `quantidadeOrigem`: rounded
// value / quantidadeOrigem x quantidade (0 when the source has no quantity).
Currency ProporcionaValor(Currency valor, Currency quantidadeOrigem, Currency quantidade);

// The withheld-ST values of an inbound invoice item of the same product.
struct ItemEntradaStRetido {
  Currency QUANTIDADEENTRADA;
  Currency VALORBCICMSSTRETIDO;
  Currency PERCENTUALST;
  Currency VALORICMSSUBSTITUTO;
  Currency VALORICMSSTRETIDO;
  Currency VALORBCICMSSTRETIDODEST;
  Currency VALORICMSSTRETIDODEST;
};
// "Calc Ult. Nota": the inbound item's withheld ST prorated to the item's quantity.
Item CalculaIcmsStRetidoUltimaNota(Item item, const ItemEntradaStRetido& entrada);

// The ST dialog's row: base B, reduction R, rate A, MVA M and the consumer ST percentage.
struct IcmsStRetido {
  Currency BCICMSSTRETIDA;
  Currency PERCENTREDUCAOST;
  Currency ALIQUOTAST;
  Currency PERCENTMVA;
  Currency PERCENTSTCONSUM;
  Currency ICMSSTRETIDO;
  Currency ICMSPROPRIOST;
  Currency BCICMSSTRETIDADEST;
  Currency ICMSSTSTRETIDODEST;
};
IcmsStRetido CalculaValoresIcmsRetido(IcmsStRetido linha);
// "Calc Manual": the dialog computed on the item's total, copied into the item.
Item CalculaIcmsStRetidoManual(Item item, IcmsStRetido linha);

// An import declaration: foreign-currency values, the exchange rate and the rates of the declaration.
struct DeclaracaoImportacao {
  Currency DOLLAR;
  Currency FOB;
  Currency FRETE;
  Currency SEGURO;
  Currency ACRESCIMO;
  Currency PESO;
  Currency OUTRASREAL;
  Currency ALIQUOTAPIS;
  Currency ALIQUOTACOFINS;
  Currency CIF;
  Currency FOBREAL;
  Currency FRETEREAL;
  Currency CIFREAL;
  Currency PISREAL;
  Currency COFINSREAL;
};
struct MercadoriaImportada {
  Currency quantidade;
  Currency valorUnitario;  // foreign currency
  Currency II;             // import tax rate, %
  Currency frete;
  Currency cif;
  Currency cifreal;
  Currency valorii;
  Currency valorunitarionota;
  Currency despesas;
};
DeclaracaoImportacao CalculaValores(DeclaracaoImportacao di);
// Each good's share of weight, freight, insurance and surcharge, its CIF in reais, import tax, unit value
// for the note (CIF in reais by quantity, without the import tax) and expenses. A zero weight, FOB or total quantity gives zero shares instead of a division.
std::vector<MercadoriaImportada> CalculaValoresItens(const DeclaracaoImportacao& di,
                                                     std::vector<MercadoriaImportada> mercadorias);

// A component of a combo product: its price, its quantity in one combo unit and the item data the product
// look-up gave it (codes, rates).
struct ComponenteCombo {
  Currency PRECO;
  Currency QUANTIDADEUSO;
  Item item;
};
// The combo item split into its components, each recomputed; their discounts add up to the combo's.
std::vector<Item> InsereDadosProdutoCombo(const Item& combo, const std::vector<ComponenteCombo>& componentes,
                                          const Cabecalho& cab, const Contexto& ctx);

// A return item of `quantidadeDevolvida` out of the source item's quantity: the source's values prorated
// (a discount or IPI given as a percentage is copied), CSOSN 900 under the Simples Nacional when ICMS
// remains; the source's line its origin, whose IBS/CBS base and rates it gives back (IbsCbsDaOrigem.h).
Item ProporcionaItemDevolucao(const Item& fonte, Currency quantidadeDevolvida, const Contexto& ctx);

// An item of an NF-e that groups consumer receipts, from a receipt line: the unit value is the line's
// total by its quantity, the line's total the gross value the item total starts from.
Item ItemDeCupom(Item item, Currency total, Currency quantidade, Currency desconto, Currency outras);

// The totals of an adjusting NF-e over receipts: products are the rounded gross totals of its items.
struct TotaisAjusteCupons {
  Currency TOTALPRODUTOS;
  Currency TOTALDESCONTO;
  Currency TOTALOUTRASDESPESAS;
  Currency TOTALICMSST;
  Currency TOTALNOTA() const { return (TOTALPRODUTOS + TOTALICMSST + TOTALOUTRASDESPESAS - TOTALDESCONTO).Arredonda(2); }
  void Soma(const Item& item, Currency totalBruto) {
    TOTALPRODUTOS += totalBruto.Arredonda(2);
    TOTALDESCONTO += item.VALORDESCONTO;
    TOTALOUTRASDESPESAS += item.VALOROUTRASDESPESAS;
    TOTALICMSST += item.VALORICMSST;
  }
};

// The entry CFOP ("1.202") by which a company takes back its own sale of CFOP `venda` ("5.102" or
// "5102"), as the CFOP table pairs them: a sale of its production (x.101) or of goods bought (x.102)
// comes back as x.201 or x.202, one to the Manaus Free Zone (x.109, x.110) as x.203 or x.204, one under
// tax substitution (x.401; x.403 and x.405) as x.410 or x.411; the sale's place (5 the state, 6 another,
// 7 abroad) becomes the entry's (1, 2, 3). Empty for a CFOP that is no sale of these.
std::string CfopDevolucaoDaVenda(std::string_view venda);

}  // namespace qv::nfe::calc
