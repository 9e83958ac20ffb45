/*
 * Rebuilds the note's items and payment forms from the documents it references: purchase notes or
 * a user's selection for returns, and consumer receipts. Documentos supplies the keys, a query
 * brings the source rows, and each row used is appended to cdsItens, filled, calculated and
 * posted. The refills start by emptying the items and end with one CalculaTotais, so the totals
 * are right even when nothing was found. Within a row the order counts: CODCFOP goes in before
 * BandeirasEstoque, and the fields before CalculaTotalItem.
 */
#include "fiscal/nfe/janelas/ReferenciasNFe.h"

#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/gui/APIJanelas.h"
#include "fiscal/nfe/calc/Aliquotas.h"
#include "fiscal/nfe/calc/Derivados.h"
#include "fiscal/nfe/calc/Faturamento.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;

namespace {

// Callers return or skip the query when there are no keys, so no filter is built over an empty
// list.
qv::core::TListaIn Lista(const std::vector<std::int64_t>& chaves) {
  std::vector<Variant> v;
  for (auto c : chaves) v.push_back(Variant(c));
  return qv::core::TFiltro::GeraArrayFiltro(v, qv::core::ftInteger);
}

// A missing column and a null both read as zero here, and likewise as 0 or an empty text in the
// two helpers below, so sources with different columns can share the copying code.
Currency Valor(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  if (!f || f->IsNull()) return Currency();
  return Currency::FromDouble(f->AsFloat());
}

std::int64_t Inteiro(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

std::string Texto(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsString() : std::string();
}

// The item fields a returned product takes from its source row.
void CopiaFonteDevolucao(const DataSet& f, DataSet& i) {
  // These fields are copied only if the source has the column; otherwise the item keeps what it
  // holds. The amounts further down are always written, with zero for a missing column.
  for (const char* c : {"CODPRODUTO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "CODUNIDADE", "CODCST", "CODCSTORIGEM",
                        "CODCSTPIS", "CODCSTCOFINS", "INFADICIONAIS", "DESCONTOPERCENTUAL",
                        "IPIPERCENTUAL"})
    if (f.FindField(c)) GravaCampo(i, c, f.FieldByName(c).Value());
  for (const char* c : {"ALIQUOTAICMS", "PERCENTUALREDBC", "ALIQUOTAPIS", "ALIQUOTACOFINS", "PERCDESCMXM",
                        "VALORUNITARIO"})
    GravaCampo(i, c, Variant(Valor(f, c)));
  // A source without an IPI situation, or with key 0, gets key 14, so the field does not stay
  // empty.
  GravaCampo(i, "CODCSTIPI", Variant(Inteiro(f, "CODCSTIPI") > 0 ? Inteiro(f, "CODCSTIPI") : std::int64_t{14}));
  GravaCampo(i, "ALIQUOTAISS", Variant(Currency()));
  if (Inteiro(f, "ANP") > 0) GravaCampo(i, "ANP", Variant(Inteiro(f, "ANP")));
  GravaCampo(i, "INDICADORTOTAL", Variant(std::int64_t{1}));
}

// The taxable unit and quantity of an item of `quantidade` units.
void UnidadeTributada(const DataSet& f, DataSet& i, Currency quantidade) {
  // The sale unit is read from the source row, not from the item, so this may run before the
  // item's CODUNIDADE is written, as happens for receipts.
  const auto u = calc::UnidadeTributadaDoItem(Inteiro(f, "CODUNIDADETRIBUTADA"), Valor(f, "QUANTIDADETRIBUTADA"),
                                              Inteiro(f, "CODUNIDADE"), quantidade);
  GravaCampo(i, "QUANTIDADEUNITTRIBUTADA", Variant(u.porUnidade));
  GravaCampo(i, "QUANTIDADETRIBUTADA", Variant(u.quantidade));
  GravaCampo(i, "CODUNIDADETRIBUTADA", Variant(u.unidade));
}

}  // namespace

std::vector<std::int64_t> TReferenciasNFe::Documentos(const DataSet& referencias, int tipo) {
  std::vector<std::int64_t> d;
  if (!referencias.Active()) return d;
  DataSet& r = const_cast<DataSet&>(referencias);
  // Posts a reference still being edited so that it is counted too. This and the cursor movement
  // are why the const is cast away; the cursor ends after the last row.
  PostaEdicao(r);
  for (r.First(); !r.Eof(); r.Next())
    if (InteiroCampo(r, "TIPODOCUMENTO") == tipo && InteiroCampo(r, "CODIGODOCUMENTOREF") > 0)
      d.push_back(InteiroCampo(r, "CODIGODOCUMENTOREF"));
  return d;
}

void TReferenciasNFe::ItensNotasEntrada(const std::vector<std::int64_t>& notas, DataSet& destino) {
  // Emptied before the check for keys, so without notes no old rows remain; a dataset that was
  // never opened stays closed, which the caller tests with Active.
  if (destino.Active()) destino.EmptyDataSet();
  if (notas.empty()) return;
  qv::reports::TConsulta q;
  q.SetFiltroViewLista("CODIGONF", qv::core::ftInteger, qv::core::tcIn, Lista(notas));
  q.pesquisaNotaEntradaItens(destino);
}

void TReferenciasNFe::EsvaziaItens(TForm_Cadastro_NFe& j) {
  // The per-item datasets go together with the items, or their rows would outlive the items they
  // belong to. Closed ones are skipped.
  for (DataSet* d : {&j.cdsItens, &j.cdsItemImportacao, &j.cdsItemImportacaoAdicao, &j.cdsItemRastreabilidade,
                     &j.cdsItemExportacao, &j.cdsItemVeiculosNovos})
    if (d->Active()) d->EmptyDataSet();
}

std::int64_t TReferenciasNFe::LocalEstoque(TForm_Cadastro_NFe& j) {
  auto& l = j.cdsLocalEstoque;
  // With no location list to check against, the header's value is returned as it is. Otherwise the
  // header's location must be in the list, failing which the principal one and then the first row
  // are taken.
  if (!l.Active() || l.IsEmpty()) return InteiroCampo(j.cdsDados, "LOCALESTOQUE");
  const Variant cabecalho = j.cdsDados.FieldByName("LOCALESTOQUE").Value();
  if (!cabecalho.IsEmptyOrNull() && l.Locate("CODIGO", {cabecalho})) return InteiroCampo(l, "CODIGO");
  if (l.Locate("PRINCIPAL", {Variant("S")})) return InteiroCampo(l, "CODIGO");
  l.First();
  return InteiroCampo(l, "CODIGO");
}

// The stock flags of the item being written: from the item CFOP list when its CFOP is there.
void TReferenciasNFe::BandeirasEstoque(TForm_Cadastro_NFe& j) {
  auto& i = j.cdsItens;
  // Reads the CFOP back from the item, so CODCFOP must have been written before the call.
  const Variant cfop = i.FieldByName("CODCFOP").Value();
  if (j.cdsComboCFOPItens.Active() && j.cdsComboCFOPItens.Locate("CODIGO", {cfop})) {
    GravaCampo(i, "CFOP", j.cdsComboCFOPItens.FieldByName("CFOP").Value());
    GravaCampo(i, "MOVIMENTAESTOQUE", j.cdsComboCFOPItens.FieldByName("MOVIMENTAESTOQUE").Value());
    // For a listed CFOP the header decides whether stock is altered, and an empty header value
    // counts as "S"; the list supplies only the printed code and MOVIMENTAESTOQUE.
    const std::string altera = TextoCampo(j.cdsDados, "ALTERAESTOQUE");
    GravaCampo(i, "ALTERAESTOQUE", Variant(altera.empty() ? std::string("S") : altera));
  } else {
    GravaCampo(i, "MOVIMENTAESTOQUE", Variant("S"));
    GravaCampo(i, "ALTERAESTOQUE", Variant("S"));
  }
}

void TReferenciasNFe::DevolveTodosProdutos(TForm_Cadastro_NFe& j) {
  EsvaziaItens(j);
  DataSet fonte;
  ItensNotasEntrada(Documentos(j.cdsNFeReferenciada, trNotaEntrada), fonte);
  // Context, location and CFOP are taken once, as they are the same for all returned items.
  const calc::Contexto ctx = j.ContextoCalculo();
  const std::int64_t local = LocalEstoque(j);
  const Variant cfop = j.cdsDados.FieldByName("CODCFOP").Value();
  int n = 0;
  if (fonte.Active())
    for (fonte.First(); !fonte.Eof(); fonte.Next()) {
      auto& i = j.cdsItens;
      i.Append();
      const Currency q = Valor(fonte, "QUANTIDADE");
      // The calculated item is written first because the copies that follow overwrite some of its
      // fields, such as VALORUNITARIO, with the source's values.
      LinhaDoItem(calc::ProporcionaItemDevolucao(ItemDaLinha(fonte), q, ctx), i);
      GravaCampo(i, "CONTROLEITEM", Variant(std::int64_t{++n}));
      GravaCampo(i, "CODCFOP", cfop);
      CopiaFonteDevolucao(fonte, i);
      BandeirasEstoque(j);
      UnidadeTributada(fonte, i, q);
      GravaCampo(i, "LOCALESTOQUE", Variant(local));
      j.CalculaTotalItem();
      // Under TipoImposto 3 PIS and COFINS are not recalculated for the item.
      if (ctx.TipoImposto != 3) j.CalculaValoresPisCofins();
      PostaEdicao(i);
    }
  j.CalculaTotais();
}

void TReferenciasNFe::DevolveProdutosSelecionados(TForm_Cadastro_NFe& j, const DataSet& selecao) {
  EsvaziaItens(j);
  DataSet& s = const_cast<DataSet&>(selecao);
  const calc::Contexto ctx = j.ContextoCalculo();
  const std::int64_t local = LocalEstoque(j);
  const Variant cfop = j.cdsDados.FieldByName("CODCFOP").Value();
  int n = 0;
  if (s.Active())
    for (s.First(); !s.Eof(); s.Next()) {
      const Currency devolver = Valor(s, "QUANTIDADEDEV");
      // Rows with nothing to return are skipped before an item is appended and take no number:
      // quantities 2, 0 and 5 become items 1 and 2.
      if (devolver <= Currency()) continue;
      auto& i = j.cdsItens;
      i.Append();
      LinhaDoItem(calc::ProporcionaItemDevolucao(ItemDaLinha(s), devolver, ctx), i);
      GravaCampo(i, "CONTROLEITEM", Variant(std::int64_t{++n}));
      GravaCampo(i, "CODCFOP", cfop);
      CopiaFonteDevolucao(s, i);
      BandeirasEstoque(j);
      // Uses the quantity being returned, not the source's full quantity, so the taxable quantity
      // fits the partial return.
      UnidadeTributada(s, i, devolver);
      GravaCampo(i, "LOCALESTOQUE", Variant(local));
      j.CalculaTotalItem();
      if (ctx.TipoImposto != 3) j.CalculaValoresPisCofins();
      PostaEdicao(i);
    }
  j.CalculaTotais();
}

void TReferenciasNFe::PreencheItensNFCe(TForm_Cadastro_NFe& j) {
  EsvaziaItens(j);
  const auto cupons = Documentos(j.cdsNFeReferenciada, trNFCe);
  if (!cupons.empty()) {
    DataSet fonte;
    qv::reports::TConsulta q;
    q.SetFiltroViewLista("CODIGONFCE", qv::core::ftInteger, qv::core::tcIn, Lista(cupons));
    q.pesquisaNFCeItens(fonte);
    const calc::Contexto ctx = j.ContextoCalculo();
    const std::int64_t local = LocalEstoque(j);
    const std::int64_t cfopNota = InteiroCampo(j.cdsDados, "CODCFOP");
    int n = 0;
    for (fonte.First(); fonte.Active() && !fonte.Eof(); fonte.Next()) {
      auto& i = j.cdsItens;
      i.Append();
      GravaCampo(i, "CONTROLEITEM", Variant(std::int64_t{++n}));
      const bool gorjeta = Texto(fonte, "GORJETA") == "S";
      // A row marked both ways counts as a tip, so just one of the two flags is written.
      const bool couvert = !gorjeta && Texto(fonte, "COUVERT") == "S";
      if (gorjeta || couvert) {
        // Tips and cover charges have no product, so they get a fixed name and zero-filled NCM and
        // CEST in place of product codes.
        GravaCampo(i, "NOMEPRODUTO", Variant(gorjeta ? "GORJETA" : "COUVERT ARTÍSTICO"));
        GravaCampo(i, "NCMPRODUTO", Variant("00000000"));
        GravaCampo(i, "CESTPRODUTO", Variant("0000000"));
        GravaCampo(i, gorjeta ? "GORJETA" : "COUVERT", Variant("S"));
      } else {
        for (const char* c : {"CODPRODUTO", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO"})
          GravaCampo(i, c, fonte.FieldByName(c).Value());
      }
      // A return of receipt sales: CFOP by the item's ICMS situation.
      std::int64_t cfop = cfopNota;
      // For these two kinds of note CFOP, the item's own is chosen by CSOSN under TipoImposto 3
      // and by CST otherwise: CST code 4 gives 1411, code 1 gives 1202. Under another note CFOP
      // the item keeps the note's.
      if (const int nacional = calc::ChaveNacionalCfop(static_cast<int>(cfopNota)); nacional == 19 || nacional == 53) {
        const std::int64_t csosn = Inteiro(fonte, "CODCSOSN"), cst = Inteiro(fonte, "CODCST");
        const bool st = ctx.TipoImposto == 3 ? (csosn == 4 || csosn == 5 || csosn == 6 || csosn == 9)
                                             : (cst == 2 || cst == 4 || cst == 9 || cst == 10);
        cfop = st ? 1411 : 1202;
      }
      GravaCampo(i, "CODCFOP", Variant(cfop));
      BandeirasEstoque(j);
      const Currency q = Valor(fonte, "QUANTIDADE");
      UnidadeTributada(fonte, i, q);
      GravaCampo(i, "CODUNIDADE", Variant(Inteiro(fonte, "CODUNIDADE")));
      // Read through Inteiro, so a null code in the receipt is stored as 0.
      for (const char* c : {"CODCST", "CODCSTORIGEM", "CODCSTPIS", "CODCSTCOFINS", "CODCSOSN", "CODCSTIPI", "TIPO"})
        GravaCampo(i, c, Variant(Inteiro(fonte, c)));
      for (const char* c : {"DESCONTOPERCENTUAL", "IPIPERCENTUAL", "INFADICIONAIS"})
        GravaCampo(i, c, fonte.FieldByName(c).Value());
      for (const char* c :
           {"ALIQUOTAICMS", "ALIQUOTAISS", "VALORBCICMS", "VALORICMS", "PERCENTUALREDBC", "VALORBCICMSST", "VALORICMSST",
            "VALORIMPOSTOITEM", "VALORBCPIS", "VALORBCCOFINS", "ALIQUOTAPIS", "ALIQUOTACOFINS", "VALORPIS",
            "VALORCOFINS", "VALOROUTROS", "VALORISENTO", "VALORIPI", "DESCONTO", "IPI", "IMPOSTOFEDERAL",
            "IMPOSTOESTADUAL", "IMPOSTOMUNICIPAL", "PERCDESCMXM", "VALORICMSMONORET", "BCMONORET", "ALIQUOTAADREM",
            "PERCENTORIGEM"})
        GravaCampo(i, c, Variant(Valor(fonte, c)));
      GravaCampo(i, "UFORIGEM", Variant(Texto(fonte, "UFORIGEM")));
      const bool combustivel = Inteiro(fonte, "ANP") > 0;
      if (combustivel) {
        GravaCampo(i, "ANP", Variant(Inteiro(fonte, "ANP")));
        GravaCampo(i, "CODIGOANP", Variant(Texto(fonte, "CODIGOANP")));
        for (const char* c : {"PERCENTGLP", "PERCENTGNN", "PERCENTGNI"}) GravaCampo(i, c, Variant(Valor(fonte, c)));
      }
      // ItemDeCupom starts from the item row itself, so the copies above must come first; its
      // result, including the unit price, is then written back over them.
      const calc::Item item = calc::ItemDeCupom(ItemDaLinha(i), Valor(fonte, "VALORTOTAL"), q,
                                                Valor(fonte, "VALORDESCONTO"), Valor(fonte, "VALOROUTRASDESPESAS"));
      LinhaDoItem(item, i);
      // Waits for ItemDeCupom because it takes the unit price from its result.
      if (combustivel) GravaCampo(i, "VALORGLPPARTIDA", Variant(item.VALORUNITARIO));
      GravaCampo(i, "LOCALESTOQUE", Variant(local));
      GravaCampo(i, "VALORCUSTO", Variant(Valor(fonte, "CUSTOITEM")));
      // CUSTOITEM is a unit cost: 3 units at 2.50 give a total cost of 7.50.
      GravaCampo(i, "VALORCUSTOTOTAL", Variant(Valor(fonte, "CUSTOITEM") * q));
      // CalculaValoresPisCofins is not called as it is for returns; the receipt's PIS and COFINS
      // values were copied above.
      j.CalculaTotalItem();
      PostaEdicao(i);
    }
  }
  j.CalculaTotais();
}

void TReferenciasNFe::PreencheFormasPagamentoNFCe(TForm_Cadastro_NFe& j) {
  qv::core::gui::API::TelaEspera(true, "Calculando formas de pagamento...");
  // The destructor closes the wait window on every way out, including the early return and an
  // exception from the query.
  struct Fecha {
    ~Fecha() { qv::core::gui::API::TelaEspera(false); }
  } fecha;
  auto& formas = j.cdsFormaPagamento;
  // Cleared before the check for receipts, so a note without them ends up with no payment forms.
  if (formas.Active()) formas.EmptyDataSet();
  const auto cupons = Documentos(j.cdsNFeReferenciada, trNFCe);
  if (cupons.empty()) return;
  qv::core::TClasseBase pagamentos("TPedidoPagamento");
  pagamentos.SetFiltro("TIPODOCUMENTOPEDIDO", qv::core::tcIgual, Variant(std::int64_t{2}));
  pagamentos.SetFiltroLista("CODNFCE", qv::core::tcIn, Lista(cupons));
  std::vector<calc::PagamentoCupom> linhas;
  for (const auto& l : pagamentos.BDToList())
    linhas.push_back({l->GetCampo("TIPO").AsString(), l->GetCampo("TIPOPAGAMENTO").AsString(),
                      l->GetCampo("VALOR").AsCurrency()});
  // The receipts' payments are grouped first, so a row is added for each resulting form and not
  // for each payment read.
  for (const auto& f : calc::AgrupaFormasPagamentoNFCe(linhas)) {
    formas.Append();
    formas.FieldByName("TIPOPAGAMENTO").SetValue(Variant(f.TIPOPAGAMENTO));
    formas.FieldByName("VALOR").SetValue(Variant(f.VALOR));
    formas.Post();
  }
}

}  // namespace qv::nfe
