/*
 * Supplies the common parts of the grouped product-per-order reports: a layout with one group and
 * totals, the look-up filters, and the conditions that tie those filters to the query's columns.
 * The filter builders and the condition list share the same filter-name constants, so a filter
 * renamed in one place must be renamed in the other. The field lists are plain values that a
 * caller joins to its own.
 */
#include "reportwindows/sales/ProdutosPorPedido.h"

#include "reportwindows/finance/LinhaTotais.h"

namespace qv::reports::produtos_pedido {

using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;

namespace {

// A total line whose quantity sum prints in its own format (empty: as the number comes).
void TotaisComQuantidade(report::Band& b, const report::DataReport& r, const Totais& totais,
                         report::Element::Scope escopo, const std::string& formatoQuantidade) {
  // The totals must be placed first, since the quantity's element is then found by name; a line
  // without a QUANTIDADE total is left as it is.
  LinhaTotais(b, r, totais, escopo);
  if (report::Element* q = b.Find("ppDBCalcTotalQUANTIDADE")) q->format = formatoQuantidade;
}

}  // namespace

report::DataReport Layout(const OpcoesLayout& o) {
  TOpcoesQuadro quadro;
  quadro.paisagem = o.paisagem;
  report::DataReport r = ppRelatorio(o.titulo, quadro);
  Colunas(r, o.colunas);
  report::Group& g = AdicionaGrupo(r, o.campoGrupo, "");
  g.keepTogether = o.junto;
  // The group breaks on campoGrupo while its header prints mostra, so rows can be grouped by one
  // field and titled by another.
  if (report::Element* nome = g.header.Find("ppDBTextGrupo" + o.campoGrupo)) nome->field = o.mostra;
  // Empties the footer the group came with, so that only these totals print there.
  g.footer.elements.clear();
  TotaisComQuantidade(g.footer, r, o.rodape, report::Element::Scope::Group, o.formatoQuantidadeGrupo);
  if (o.resumo) {
    report::Band s;
    s.name = "ppSummaryBand";
    s.kind = report::BandKind::Summary;
    s.Line(0, 1, r.frame.ContentWidth(), 1);
    TotaisComQuantidade(s, r, *o.resumo, report::Element::Scope::Report, o.formatoQuantidadeResumo);
    r.summary = std::move(s);
  } else {
    // Without a summary of its own the report drops any that the base layout set.
    r.summary.reset();
  }
  return r;
}

FiltroDef Destinatario() {
  FiltroDef f = Pesquisa(kDestinatario, "Filtrar Destinatário", "edtbtnCodExDestinatario", "edtNomeDestinatario",
                         "TPessoa");
  f.fixos = {{"CLIENTE", Variant("S")}};
  return f;
}
FiltroDef Grupo() {
  return Pesquisa(kGrupo, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO");
}
FiltroDef Produto() {
  return Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
}
FiltroDef Pdv() { return Pesquisa(kPdv, "Filtrar Pdv", "edtbtnCodexPdv", "edtNomePdv", "TPdv", "DESCRICAO"); }
FiltroDef Vendedor() {
  FiltroDef f = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodexVendedor", "edtNomeVendedor", "TPessoa");
  f.fixos = {{"FUNCIONARIO", Variant("S")}};
  f.falha = FalhaPesquisa::ErroAtencao;
  f.textoNaoEncontrado = "Vendedor não encontrado";
  return f;
}

// Each row starts with the condition under which it applies. The two date rows test different
// choices of one radio, so at most one filters. For the link and financial radios, choice 0 adds
// no condition. Ticking the cancelled box removes the STATUS condition, which lets cancelled rows
// in beside the others.
std::vector<Ligacao> Ligacoes() {
  using qv::core::tcIgual;
  // The issue date and the cash desk's opening date are days: the whole last day counts.
  return {
      {RadioIgual(kTipoData, 0), "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo),
       Fim(kPeriodo)},
      {RadioIgual(kTipoData, 1), "DATAABERTURA", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo),
       Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {RadioMaior(kVinculo, 0), "VINCULODOCUMENTO", ftInteger, tcIgual, IndiceRadio(kVinculo, -1), {}},
      {RadioMaior(kFinanceiro, 0), "STATUSFINANCEIRO", ftString, tcIgual, ValorRadio(kFinanceiro), {}},
      // Ticked with nobody chosen finds nothing.
      {Marcado(kDestinatario), "CODDESTINATARIO", ftInteger, tcIgual, Chave(kDestinatario), {}},
      // A code typed and never looked up still filters by that code.
      {Marcado(kGrupo), "CODEXGRUPO", ftInteger, tcIgual, CodigoDigitado(kGrupo), {}},
      {Marcado(kProduto), "CODEXPRODUTO", ftInteger, tcIgual, CodigoDigitado(kProduto), {}},
      {Marcado(kPdv), "CODPDV", ftInteger, tcIgual, Chave(kPdv), {}},
      {Marcado(kVendedor), "CODEXVENDEDOR", ftInteger, tcIgual, CodigoDigitado(kVendedor), {}},
      {Marcado(kTurno), "TURNOPDV", ftInteger, tcIgual, Inteiro(kTurno), {}},
      {NaoMarcado(kCancelados), "STATUS", ftString, qv::core::tcDiferente, Literal(Variant("Cancelado")), {}},
  };
}

std::vector<CampoDef> Valores() {
  return {{"QUANTIDADE", ftFloat}, {"VALORTOTAL", ftFloat}, {"DESCONTO", ftFloat}, {"VALORLIQUIDO", ftFloat}};
}

// Takes the first list by value, so the caller's copy stays unchanged; the second follows in
// order, and repeated fields are kept.
std::vector<CampoDef> Junta(std::vector<CampoDef> a, const std::vector<CampoDef>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace qv::reports::produtos_pedido
