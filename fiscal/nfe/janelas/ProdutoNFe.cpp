/*
 * Writes product data into the note's current item row, splits a combo item into component rows
 * and computes stock figures for an item. The look-up and the split share the helpers at the top,
 * which write through Poe and Copia and so tolerate item layouts that lack a column. Some helpers
 * read back what an earlier one put in the item: the stock flags need CODCFOP, while the
 * interstate rate and the fallback taxable unit need the codes set by CodigosPorSentido. Searches
 * move the cursors of the CFOP and location lists. The look-up leaves its row unposted; the split
 * posts its rows.
 */
#include "fiscal/nfe/janelas/ProdutoNFe.h"

#include <vector>

#include "fiscal/nfe/calc/Aliquotas.h"
#include "fiscal/nfe/calc/Exato.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;

namespace {

// The cost-price CFOP's register key: a note under it values its items at cost.
constexpr std::int64_t kCfopPrecoCusto = 370;

// Writes a field the item dataset has (older layouts may lack some).
void Poe(DataSet& cds, std::string_view campo, const Variant& v) {
  if (cds.FindField(campo)) GravaCampo(cds, campo, v);
}
// A column the source row lacks writes Null, so a repeated look-up does not keep the value of the
// product chosen before.
void Copia(DataSet& item, std::string_view destino, const DataSet& origem, std::string_view campo) {
  const auto* f = origem.FindField(campo);
  Poe(item, destino, f ? f->Value() : Variant::Null());
}
Variant V(Currency c) { return Variant(c); }
Variant V(std::int64_t i) { return Variant(i); }

bool Entrada(const DataSet& cab) { return InteiroCampo(cab, "TIPOOPERACAO") == 0; }

// Only the recipient's state is put in capitals here; EmpresaUF is used as it stands, so
// comparisons count on it being in capitals already.
std::string UFDestino(const ContextoProdutoNFe& ctx) {
  return ctx.UFDestinatario.empty() ? ctx.EmpresaUF : qv::text::Maiusculas(ctx.UFDestinatario);
}
bool OutroEstado(const ContextoProdutoNFe& ctx) {
  return qv::text::Apara(UFDestino(ctx)) != qv::text::Apara(ctx.EmpresaUF);
}

// The one-letter kind of a CFOP of the item list ("D" return, "T" transport), empty when absent.
std::string TipoOperacaoCfop(DataSet& cfops, std::int64_t codigo) {
  if (codigo == 0 || !cfops.Locate("CODIGO", {Variant(codigo)})) return {};
  return qv::text::Maiusculas(TextoCampo(cfops, "TIPOOPERACAO"));
}
// On true the cursor rests on the row found, and callers read CFOP or the stock flags from it
// straight away. Key 0 is refused without a search.
bool NaLista(DataSet& cfops, std::int64_t codigo) {
  return codigo != 0 && cfops.Locate("CODIGO", {Variant(codigo)});
}

// The recipient's destination as the CFOP's first digit says it.
calc::Destino DestinoDoItem(const ContextoProdutoNFe& ctx) { return calc::DestinoDaOperacao(ctx.EmpresaUF, UFDestino(ctx)); }

// The CFOP of a product's CFOP text towards the recipient's destination ("5.102" → the list row of
// "6.102" or "7.102"; an ST sale's 5.405 goes to another state as 6.403); the note's CFOP when the list
// has none.
std::int64_t CfopParaDestino(DataSet& cfops, const std::string& cfopProduto, calc::Destino destino, bool excecao405,
                             std::int64_t cfopNota) {
  // The result is the row's register key, not its printed code. With excecao405 a product of
  // "5.405" sold to another state is searched as "6.403"; without it "6.405" itself is searched.
  std::string texto = calc::CfopDoDestino(cfopProduto, destino);
  if (excecao405 && destino == calc::Destino::Interestadual && texto == "6.405") texto = "6.403";
  if (!texto.empty() && cfops.Locate("CFOP", {Variant(texto)})) return InteiroCampo(cfops, "CODIGO");
  return cfopNota;
}

// Steps shared by the look-up and the combo split: stock flags by the item CFOP and the location.
void FlagsELocal(TDadosNFe& d, DataSet& cfops, DataSet& locais) {
  auto& item = d.cdsItens;
  // The item's CODCFOP must be written before this runs, since both flags are chosen by it.
  const auto cfopItem = InteiroCampo(item, "CODCFOP");
  if (NaLista(cfops, cfopItem)) {
    Poe(item, "MOVIMENTAESTOQUE", cfops.FieldByName("MOVIMENTAESTOQUE").Value());
    // An item under the note's own CFOP follows the header's ALTERAESTOQUE rather than the list's;
    // an item under another listed CFOP follows that CFOP's row.
    const bool daNota = cfopItem == InteiroCampo(d.cdsDados, "CODCFOP");
    Poe(item, "ALTERAESTOQUE",
        daNota ? d.cdsDados.FieldByName("ALTERAESTOQUE").Value() : cfops.FieldByName("ALTERAESTOQUE").Value());
  } else {
    Poe(item, "MOVIMENTAESTOQUE", Variant("S"));
    Poe(item, "ALTERAESTOQUE", Variant("S"));
  }
  // The note's location wins if the list has it, then the principal one, then the first row; an
  // empty list writes Null.
  const auto local = InteiroCampo(d.cdsDados, "LOCALESTOQUE");
  Variant escolhido = Variant::Null();
  if (local != 0 && locais.Locate("CODIGO", {Variant(local)})) escolhido = Variant(local);
  else if (locais.Locate("PRINCIPAL", {Variant("S")})) escolhido = locais.FieldByName("CODIGO").Value();
  else if (!locais.IsEmpty()) {
    locais.First();
    escolhido = locais.FieldByName("CODIGO").Value();
  }
  Poe(item, "LOCALESTOQUE", escolhido);
}

// Unit and CST codes of the note's direction.
void CodigosPorSentido(DataSet& item, const DataSet& p, bool entrada) {
  const struct {
    const char *destino, *deEntrada, *deSaida;
  } kCodigos[] = {{"CODUNIDADE", "CODUNIDADEENTRADA", "CODUNIDADESAIDA"},
                  {"CODCSTORIGEM", "CODORIGEMCSTENTRADA", "CODORIGEMCSTSAIDA"},
                  {"CODCST", "CODCSTENTRADA", "CODCSTSAIDA"},
                  {"CODCSTPIS", "CODCSTPISENTRADA", "CODCSTPISSAIDA"},
                  {"CODCSTCOFINS", "CODCSTCOFINSENTRADA", "CODCSTCOFINSSAIDA"}};
  for (const auto& c : kCodigos) Copia(item, c.destino, p, entrada ? c.deEntrada : c.deSaida);
}

// Within the state the product's own rate applies. Towards another state the rate comes from the
// states' table by origin, so CODCSTORIGEM has to be in the item first; under TipoImposto 3 origin
// 1 is used whatever the item holds.
Currency AliquotaIcms(const DataSet& item, const DataSet& p, const ContextoProdutoNFe& ctx) {
  if (!OutroEstado(ctx)) return ValorCampo(p, "ALIQUOTAICMS");
  const int origem = ctx.TipoImposto == 3 ? 1 : calc::OrigemDoRegistro(qv::text::Estreito<int>(InteiroCampo(item, "CODCSTORIGEM"), "CODCSTORIGEM"));
  return calc::SelecionaAliquotaInterEstadual(origem, ctx.EmpresaUF, UFDestino(ctx), calc::TabelaDe(ctx.Aliquotas));
}

void CopiaAnp(DataSet& item, const DataSet& p) {
  // A product without an ANP key clears all three fields, so fuel data of a previously chosen
  // product does not stay on the item.
  const bool tem = InteiroCampo(p, "ANP") >= 1;
  for (const char* c : {"ANP", "CODIGOANP", "DESCRICAOANP"})
    if (tem) Copia(item, c, p, c);
    else Poe(item, c, Variant::Null());
}

// The fields the look-up and the combo split copy alike from a product row.
void CopiaIdentidade(DataSet& item, const DataSet& p) {
  Copia(item, "CODPRODUTO", p, "CODIGO");
  Copia(item, "NOMEPRODUTO", p, "DESCRICAO");
  Copia(item, "CODIGOEXTERNOPRODUTO", p, "CODIGOEXTERNO");
}
// The ST reduction and its zeroing flag are filled from the same product columns as the ordinary
// ICMS ones, so both sides start out equal.
void CopiaReducoes(DataSet& item, const DataSet& p) {
  Copia(item, "CODCSOSN", p, "CODCSOSN");
  Copia(item, "PERCENTUALREDBC", p, "PERCENTUALREDBC");
  Copia(item, "PERCENTUALREDBCST", p, "PERCENTUALREDBC");
  Copia(item, "PERREDUCAOZERADA", p, "PERREDUCAOZERADA");
  Copia(item, "PERREDUCAOSTZERADA", p, "PERREDUCAOZERADA");
  Copia(item, "MVA", p, "MVA");
}
// PIS and COFINS rates come from the context, not from the product row, and the product's single
// FCP percentage serves both FCP and FCP-ST.
void CopiaTributos(DataSet& item, const DataSet& p, const ContextoProdutoNFe& ctx, Currency quantidade) {
  Copia(item, "INFADICIONAIS", p, "INFADICIONALPRODUTO");
  Poe(item, "ALIQUOTACOFINS", V(ctx.AliquotaCofins));
  Poe(item, "ALIQUOTAPIS", V(ctx.AliquotaPis));
  for (const char* c : {"IMPOSTOFEDERAL", "IMPOSTOESTADUAL", "IMPOSTOMUNICIPAL"}) Copia(item, c, p, c);
  Copia(item, "CODANVISA", p, "CODIGOANVISA");
  CopiaAnp(item, p);
  Copia(item, "PERCENTFCP", p, "PERCENTFCP");
  Copia(item, "PERCENTFCPST", p, "PERCENTFCP");
  // PESO is the weight of one unit: 3 units of 2.5 give a PESOPRODUTO of 2.5 and a PESOITEM of
  // 7.5.
  const Currency peso = ValorCampo(p, "PESO");
  Poe(item, "PESOPRODUTO", V(peso));
  Poe(item, "PESOITEM", V(quantidade * peso));
}
// The product row's column with the taxable unit's register code (a row read without it holds only
// the unit's text, which reads as none).
const char* CampoUnidadeTributada(const DataSet& p) {
  return p.FindField("CODUNIDADETRIBUTADA") ? "CODUNIDADETRIBUTADA" : "UNIDADETRIBUTADA";
}
// The taxable unit: the sale unit (0 taxable units per sale unit: the quantity itself) when the
// product has none of its own; the item total keeps the taxable quantity following the quantity.
void UnidadeTributada(DataSet& item, const DataSet& p, const char* campoUnidade, bool temUnidade,
                      Currency quantidade) {
  // Without a taxable unit of its own, the product's QUANTIDADETRIBUTADA is disregarded and 0 is
  // written, even if the column holds a number.
  const Currency porUnidade = temUnidade ? ValorCampo(p, "QUANTIDADETRIBUTADA") : Currency();
  Poe(item, "QUANTIDADEUNITTRIBUTADA", V(porUnidade));
  Poe(item, "QUANTIDADETRIBUTADA", V(calc::QuantidadeTributada(quantidade, porUnidade)));
  // The fallback reads CODUNIDADE back from the item, so CodigosPorSentido has to run earlier, as
  // it does in both callers.
  if (temUnidade) Copia(item, "CODUNIDADETRIBUTADA", p, campoUnidade);
  else Poe(item, "CODUNIDADETRIBUTADA", item.FieldByName("CODUNIDADE").Value());
}

}  // namespace

bool CfopEspecialNFe(const DataSet& cab) {
  // The rules below take int, so the fields are narrowed here. CODCFOP holds a register key,
  // comparable with kCfopPrecoCusto, and not a printed code such as "5.102".
  const int cfop = qv::text::Estreito<int>(InteiroCampo(cab, "CODCFOP"), "CODCFOP");
  const int finalidade = qv::text::Estreito<int>(InteiroCampo(cab, "FINALIDADENOTA"), "FINALIDADENOTA");
  return finalidade == 3 || cfop == kCfopPrecoCusto || calc::CfopReferenciado(cfop, finalidade) ||
         calc::CfopSemPagamento(cfop, finalidade) || calc::CfopParSemPagamento(cfop, finalidade);
}

// Expects QUANTIDADE to be in the item already, as cost total, weight and taxable quantity are
// worked out from it. The order of the steps matters: CFOP before stock flags, and unit and CST
// codes before the ICMS rate and the taxable unit.
ExibicaoProdutoNFe PreencheItemProduto(TDadosNFe& d, const DataSet& p, DataSet& cfops, DataSet& locais,
                                       const ContextoProdutoNFe& ctx, const GradeEscolhida* grade) {
  auto& item = d.cdsItens;
  const auto& cab = d.cdsDados;
  const bool entrada = Entrada(cab);
  const auto cfopNota = InteiroCampo(cab, "CODCFOP");
  const bool especial = CfopEspecialNFe(cab);
  const Currency quantidade = ValorCampo(item, "QUANTIDADE");
  ExibicaoProdutoNFe mostra;

  // Price and cost: the product's or the chosen grade's.
  const Currency custo = grade ? grade->Custo : ValorCampo(p, "CUSTO");
  Currency unitario = grade ? grade->Preco : ValorCampo(p, "PRECO");
  if (grade) {
    Poe(item, "GRADE", V(grade->Codigo));
    Poe(item, "GRADEDESCRICAO", Variant(grade->Descricao));
  } else {
    // Null removes a grade left on the item by an earlier look-up.
    Poe(item, "GRADE", Variant::Null());
    Poe(item, "GRADEDESCRICAO", Variant::Null());
  }
  Poe(item, "CUSTOATUAL", V(custo));
  Poe(item, "VALORCUSTO", V(custo));
  // The product is taken exactly and rounded once at the end, so rounding errors do not add up.
  Poe(item, "VALORCUSTOTOTAL", V((calc::Exato(quantidade) * calc::Exato(custo)).Arredonda()));
  mostra.CustoAtual = custo;
  // Taken before the operation, price table and promotion rules, so the panel shows the product's
  // or grade's list price even when the item gets another one.
  mostra.VendaAtual = unitario;

  // Price by the kind of operation: returns, transport and the cost-price CFOP value at cost; a sale
  // takes the price table's term price, then a promotion in force below it.
  const std::string tipoNota = TipoOperacaoCfop(cfops, cfopNota);
  const bool finalidadeAjuste = InteiroCampo(cab, "FINALIDADENOTA") == 3;
  if (tipoNota == "D" || tipoNota == "T" || cfopNota == kCfopPrecoCusto || finalidadeAjuste) {
    unitario = custo;
  } else {
    // The term price counts only when the note has a price table and the price is above zero;
    // otherwise the price chosen above stands.
    if (InteiroCampo(cab, "CODIGOPRODUTOPRECO") > 0 && ValorCampo(p, "VALOR_APRAZO") > 0)
      unitario = ValorCampo(p, "VALOR_APRAZO");
    const auto* inicio = p.FindField("INICIOPROMOCAO");
    const auto* fim = p.FindField("FINALPROMOCAO");
    const Currency promocional = ValorCampo(p, "VALOR_PROMOCIONAL");
    // Both end days are included, and a missing start or end switches the promotion off. A start
    // on or before 1 January 1970 counts as not filled in.
    const bool vigente = inicio && !inicio->IsNull() && inicio->AsDate() > qv::data::Date(1970, 1, 1) &&
                         inicio->AsDate() <= ctx.Hoje && fim && !fim->IsNull() && ctx.Hoje <= fim->AsDate();
    // A promotion can only lower the price: against 10.00, a promotional 8.00 is taken, while
    // 12.00 leaves 10.00.
    if (vigente && promocional > 0 && unitario > promocional) unitario = promocional;
  }
  Poe(item, "VALORUNITARIO", V(unitario));

  // Product fields.
  CopiaIdentidade(item, p);
  Copia(item, "CODBARRASPRODUTO", p, "CODBARRAS");
  Copia(item, "PERCDESCMXM", p, "PERCDESCONTOMAXIMO");
  Copia(item, "PERCACRECMXM", p, "PERCACRESCIMOMINIMO");
  Copia(item, "TIPO", p, "CODTIPO");
  for (const char* c : {"PERCENTGLP", "PERCENTGNN", "PERCENTGNI", "CODBENEFFISCAL"}) Copia(item, c, p, c);
  Copia(item, "VALORGLPPARTIDA", p, "PRECO");
  // Choosing a product drops any discount already on the item and sets the discount to be an
  // amount, not a percentage.
  Poe(item, "VALORDESCONTO", V(Currency()));
  Poe(item, "DESCONTO", V(Currency()));
  Poe(item, "DESCONTOPERCENTUAL", Variant("N"));

  // Item CFOP: the note's for special notes and transport, else the product's of the note's
  // direction when the list has it; towards another state or abroad its row of that destination.
  std::int64_t cfop = 0;
  if (especial || tipoNota == "T") {
    cfop = cfopNota;
  } else {
    // The product's own CFOP is used only if the item list offers it, because the stock flags and
    // the printed code are read from that list.
    const auto proprio = InteiroCampo(p, entrada ? "CODCFOPENTRADA" : "CODCFOPSAIDA");
    cfop = NaLista(cfops, proprio) ? proprio : cfopNota;
  }
  // This replaces the choice made above, also on transport notes that are not special. A sale of a
  // "5.102" product to another state ends with the key of "6.102", or with the note's CFOP if the
  // list has no such row.
  if (DestinoDoItem(ctx) != calc::Destino::Interna && !especial)
    cfop = CfopParaDestino(cfops, TextoCampo(p, entrada ? "CFOPENTRADA" : "CFOPSAIDA"), DestinoDoItem(ctx), !entrada,
                           cfopNota);
  if (cfop == 0) cfop = cfopNota;
  Poe(item, "CODCFOP", V(cfop));
  // Searched again because the steps above may have left the cursor on another row.
  if (NaLista(cfops, cfop)) Poe(item, "CFOP", cfops.FieldByName("CFOP").Value());
  FlagsELocal(d, cfops, locais);

  // Must precede the branch below: a service overwrites the origin and CST written here, and a
  // product's interstate rate reads the origin.
  CodigosPorSentido(item, p, entrada);
  // Kind 9 is taxed by ISS: its ISS rate is copied and the ICMS rate, reductions and MVA are
  // zeroed. Other kinds get the reverse, with a zero ISS rate.
  const bool servico = InteiroCampo(p, "CODTIPO") == 9;
  if (servico) {
    Poe(item, "CODCSTORIGEM", V(std::int64_t{0}));
    Poe(item, "CODCST", V(std::int64_t{0}));
    Copia(item, "ALIQUOTAISS", p, "ALIQUOTAISS");
    for (const char* c : {"ALIQUOTAICMS", "PERCENTUALREDBC", "PERCENTUALREDBCST", "MVA"}) Poe(item, c, V(Currency()));
    Poe(item, "CODCSOSN", V(std::int64_t{0}));
    Poe(item, "PERREDUCAOZERADA", Variant("N"));
    Poe(item, "PERREDUCAOSTZERADA", Variant("N"));
  } else {
    CopiaReducoes(item, p);
    Copia(item, "ALIQUOTAICMSST", p, "ALIQUOTAICMSST");
    mostra.AliquotaInterestadual = ValorCampo(p, "ALIQUOTAINTERESTADUAL");
    Poe(item, "ALIQUOTAICMS", V(AliquotaIcms(item, p, ctx)));
    Poe(item, "ALIQUOTAISS", V(Currency()));
  }

  // Cleared and copied values.
  for (const char* c : {"VALORBCICMS", "VALORBCISS", "VALORDEDUCAOISS", "VALORDESCINCISS", "VALORDESCCONDISS",
                        "VALOROUTROSISS", "VALORISSRET"})
    Poe(item, c, V(Currency()));
  Copia(item, "PRECOMAXIMO", p, "PRECOMAXIMO");
  CopiaTributos(item, p, ctx, quantidade);

  const char* unidade = CampoUnidadeTributada(p);
  UnidadeTributada(item, p, unidade, InteiroCampo(p, unidade) >= 1, quantidade);
  for (const char* c : {"ALIQUOTAADREM", "UFORIGEM", "PERCENTORIGEM", "PERCENTBIO"}) Copia(item, c, p, c);

  // With the setting off or no IPI value on the product, the item's IPI fields are left untouched.
  // IPIPERCENTUAL becomes "S" only for an exact "S" in the product.
  if (ctx.CalculaIpi && ValorCampo(p, "VALORIPISAIDA") > 0) {
    Copia(item, "CODCSTIPI", p, "CODCSTIPISAIDA");
    Copia(item, "IPI", p, "VALORIPISAIDA");
    Poe(item, "IPIPERCENTUAL", Variant(TextoCampo(p, "IPISAIDAPERCENT") == "S" ? "S" : "N"));
  }
  return mostra;
}

// Works in two passes over `combo`: the first computes prices, quantities and discounts, the
// second writes the rows. For a combo of 2 at 90.00 with 18.00 off, the discount is 10%.
// Components priced 60 (use 1) and 40 (use 2) are scaled by 0.9 to 2 at 54.00 and 4 at 18.00,
// 180.00 in all, with discounts of 10.80 and 7.20.
void InsereDadosProdutoCombo(TDadosNFe& d, DataSet& combo, DataSet& cfops, DataSet& locais,
                             const ContextoProdutoNFe& ctx) {
  using calc::Exato;
  auto& item = d.cdsItens;
  // An empty combo leaves the item as it is, and the early return also guarantees that
  // partes.back() exists further down.
  if (combo.IsEmpty()) return;
  const Currency u = ValorCampo(item, "VALORUNITARIO");
  const Currency q = ValorCampo(item, "QUANTIDADE");
  const Currency desconto = ValorCampo(item, "VALORDESCONTO");
  const auto numero = InteiroCampo(item, "CONTROLEITEM");
  const Currency bruto = (Exato(q) * Exato(u)).Arredonda();
  // A gross of zero gives 0% instead of a division by zero; the whole discount then reaches the
  // last component as residual.
  const Currency p = bruto > 0 ? (Exato(desconto) * Exato(100) / Exato(bruto)).Arredonda() : Currency();
  // PRECO is the price of a component's whole share in the combo, not of one unit, so it is summed
  // without QUANTIDADEUSO and divided by it later.
  Exato soma;
  for (combo.First(); !combo.Eof(); combo.Next()) soma = soma + Exato(ValorCampo(combo, "PRECO"));
  const Exato fator = soma > Exato(0) ? Exato(u) / soma : Exato(0);

  // Each component's discount at the combo's percentage; the residual goes to the last one.
  struct Componente {
    Currency unitario, quantidade, desconto;
  };
  std::vector<Componente> partes;
  Currency distribuido;
  for (combo.First(); !combo.Eof(); combo.Next()) {
    Componente c;
    const Exato preco = Exato(ValorCampo(combo, "PRECO")) * fator;
    // A missing or zero use counts as one unit, which also keeps the division below valid.
    Currency uso = ValorCampo(combo, "QUANTIDADEUSO");
    if (uso <= 0) uso = Currency::FromInt(1);
    c.unitario = (preco / Exato(uso)).Quatro();
    c.quantidade = (Exato(q) * Exato(uso)).Quatro();
    // Computed from the quantity and unit price as they will be written, so the discount matches
    // the row.
    c.desconto = (Exato(p) * Exato(c.quantidade) * Exato(c.unitario) / Exato(100)).Arredonda();
    distribuido += c.desconto;
    partes.push_back(c);
  }
  partes.back().desconto += desconto - distribuido;

  const bool entrada = Entrada(d.cdsDados);
  const auto cfopNota = InteiroCampo(d.cdsDados, "CODCFOP");
  const bool especial = CfopEspecialNFe(d.cdsDados);
  // All that is needed from the combo row has been read by now; after the deletion the cursor no
  // longer stands on it.
  item.Delete();
  std::size_t i = 0;
  for (combo.First(); !combo.Eof(); combo.Next(), ++i) {
    // Parts are matched to rows by position, so both passes must walk `combo` in the same order.
    const auto& c = partes[i];
    item.Append();
    // A combo at number 5 with three components yields 5, 6 and 7, which may repeat the numbers of
    // later items until the caller renumbers.
    Poe(item, "CONTROLEITEM", V(numero + static_cast<std::int64_t>(i)));
    Poe(item, "VALORUNITARIO", V(c.unitario));
    CopiaIdentidade(item, combo);
    Poe(item, "QUANTIDADE", V(c.quantidade));
    Poe(item, "VALORDESCONTO", V(c.desconto));
    Poe(item, "DESCONTO", V(c.desconto));
    Poe(item, "DESCONTOPERCENTUAL", Variant("N"));
    Poe(item, "IPIPERCENTUAL", Variant("N"));
    Poe(item, "PERCDESCMXM", V(Currency::FromInt(100)));
    Poe(item, "PERCACRECMXM", V(Currency::FromInt(100)));
    Poe(item, "INDICADORTOTAL", V(std::int64_t{1}));
    Poe(item, "MODBCST", V(std::int64_t{4}));
    // Within the state a component takes the note's CFOP, not its own product's as in the look-up;
    // the "6.403" exception is not applied here either.
    std::int64_t cfop = cfopNota;
    if (DestinoDoItem(ctx) != calc::Destino::Interna && !especial)
      cfop = CfopParaDestino(cfops, TextoCampo(combo, entrada ? "CFOPENTRADA" : "CFOPSAIDA"), DestinoDoItem(ctx), false,
                             cfopNota);
    if (cfop == 0) cfop = cfopNota;
    Poe(item, "CODCFOP", V(cfop));
    if (NaLista(cfops, cfop)) Poe(item, "CFOP", cfops.FieldByName("CFOP").Value());
    FlagsELocal(d, cfops, locais);
    CodigosPorSentido(item, combo, entrada);
    // Here a positive taxable quantity decides whether the component has its own taxable unit,
    // whereas the look-up tests the unit's key.
    UnidadeTributada(item, combo, CampoUnidadeTributada(combo), ValorCampo(combo, "QUANTIDADETRIBUTADA") > 0,
                     c.quantidade);
    CopiaReducoes(item, combo);
    Poe(item, "ALIQUOTAICMS", V(AliquotaIcms(item, combo, ctx)));
    Poe(item, "VALORBCICMS", V(Currency()));
    Poe(item, "PRECOMAXIMO", V(c.unitario));
    CopiaTributos(item, combo, ctx, c.quantidade);
    item.Post();
  }
}

namespace {
// What is free at one location: 100 fiscal, 10 reserved and 5 consigned give 85.
double TotalLinha(const DataSet& e) {
  return e.FieldByName("QUANTIDADEFISCAL").AsFloat() - e.FieldByName("QUANTIDADERESERVA").AsFloat() -
         e.FieldByName("QUANTIDADECONSIGNACAO").AsFloat();
}
}  // namespace

double EstoqueLocalNFe(DataSet& estoque, const TDadosNFe& d, bool& achou) {
  const auto& item = d.cdsItens;
  const auto produto = InteiroCampo(item, "CODPRODUTO");
  const auto local = InteiroCampo(item, "LOCALESTOQUE");
  achou = false;
  double total = 0;
  for (estoque.First(); !estoque.Eof(); estoque.Next()) {
    // The total is assigned, not added up, so one row per location is expected.
    if (InteiroCampo(estoque, "CODIGOLOCALESTOQUE") != local) continue;
    total = TotalLinha(estoque);
    achou = true;
  }
  if (!achou) return 0;
  // What the note's other stock-moving items of the product take at that location, read from a copy
  // of the posted rows so the item being written keeps its edit; the item being altered, or looked at
  // in the list, is not counted.
  DataSet outros;
  outros.CopyFrom(item);
  // Row 0 matches no row, so while a new item is being inserted all posted rows count. Otherwise
  // the comparison relies on the copy keeping the item's row numbers.
  const int atual = item.State() == qv::data::DataSetState::dsEdit || item.State() == qv::data::DataSetState::dsBrowse
                        ? item.RecNo()
                        : 0;
  double nota = 0;
  for (outros.First(); !outros.Eof(); outros.Next()) {
    if (outros.RecNo() == atual || InteiroCampo(outros, "CODPRODUTO") != produto ||
        InteiroCampo(outros, "LOCALESTOQUE") != local || TextoCampo(outros, "ALTERAESTOQUE") != "S")
      continue;
    nota += outros.FieldByName("QUANTIDADE").AsFloat();
  }
  // With 85 at the location and 20 on the note's other items, the panel shows 65 on an outgoing
  // note and 105 on an entry.
  return InteiroCampo(d.cdsDados, "TIPOOPERACAO") == 0 ? total + nota : total - nota;
}

// Unlike EstoqueLocalNFe, this leaves the note's own items out of account.
double EstoqueTotalNFe(DataSet& estoque) {
  double total = 0;
  for (estoque.First(); !estoque.Eof(); estoque.Next()) total += TotalLinha(estoque);
  return total;
}

}  // namespace qv::nfe
