// "Forma Pagamento por Pedido" and "Relação Forma Pagamento Por Funcionário": what the company's
// sales orders received, by payment form, per order or per seller.
#include "core/net/Sessao.h"
#include "reports/Consulta.h"
#include "reportwindows/finance/LinhaTotais.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QString>

namespace qv::reports {

namespace forma_pagamento {

using qv::data::Variant;
using Totais = std::vector<std::pair<std::string, std::string>>;

// Describes two payment-form reports as data: filters, conditions on query columns, result fields
// and page layouts are gathered into a ReportDef, and the lambdas inside it call the TConsulta
// queries. The string constants tie the pieces together, because a filter's name is repeated in
// the conditions, checks and captions that read it. The per-order report has two variants sharing
// one condition list, while the per-seller report has a single variant whose query also takes the
// company and period as arguments. Layout functions build the bands first and then attach totals,
// per group and for the whole report.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kPeriodo = "grpPeriodo";
constexpr const char* kForma = "cbFiltraFormaPagamento";

// The NF-e payment methods the windows offer; the two windows name 05 and 19 each their own way.
std::vector<ItemLista> FormasPagamento(const char* notas, const char* credito) {
  // The values are text because the leading zero is part of the code: the conditions compare them
  // as ftString, where "1" would not match "01".
  return {{"DINHEIRO", Variant("01")},
          {"CHEQUE", Variant("02")},
          {"CARTÃO DE CRÉDITO", Variant("03")},
          {"CARTÃO DE DÉBITO", Variant("04")},
          {notas, Variant("05")},
          {"BOLETO BANCÁRIO", Variant("15")},
          {"DEP. BANCÁRIO", Variant("16")},
          {"PAG. INST. (PIX)", Variant("17")},
          {"TRANSF. BANCÁRIA/CART. DIGITAL", Variant("18")},
          {credito, Variant("19")}};
}

// Takes the report as const and returns the band, so the caller has to assign the result to
// r.summary. The layouts here call it after Colunas, once the columns are in the report it hands
// to LinhaTotais.
report::Band Resumo(const report::DataReport& r, const Totais& totais) {
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  // Report scope totals the whole run; the group footers use the same helper with Group scope.
  LinhaTotais(s, r, totais, report::Element::Scope::Report);
  return s;
}

// Each pair holds a caption and a field name. Both per-order layouts use this list, and the
// analytic one uses it twice, in the group footer and in the summary, so a change here shows in
// three places.
const Totais kTotaisPedido = {{"Total Registros:", ""}, {"Valor Total Pago", "VALORPAGO"}};

// Has no group, so the totals appear just once, in the summary.
report::DataReport LayoutSintetico() {
  report::DataReport r = ppRelatorio("Forma Pagamento por Pedido Sintético");
  Colunas(r, {{"Forma de Pagamento", "NOMETIPOPAGAMENTO", 3},
              {"Valor Pago", "VALORPAGO", 1, kMoeda, report::Align::Right}});
  r.summary = Resumo(r, kTotaisPedido);
  return r;
}

report::DataReport LayoutAnalitico() {
  report::DataReport r = ppRelatorio("Forma Pagamento por Pedido Analítico");
  Colunas(r, {{"Data Emissão", "DATAEMISSAO", 1, {}, report::Align::Center},
              {"Destinatário", "NOMEDESTINATARIO", 3},
              {"Nº Pedido", "NUMEROPEDIDO", 1, {}, report::Align::Right},
              {"Valor Pago", "VALORPAGO", 1.2, kMoeda, report::Align::Right}});
  // Must stay a reference: the footer edits below have to land in the group held by r, and a copy
  // would lose them. The group breaks on the payment form's name, not on its code.
  report::Group& g = AdicionaGrupo(r, "NOMETIPOPAGAMENTO", "");
  // Drops whatever AdicionaGrupo put in the footer, so that the totals line does not print on top
  // of it.
  g.footer.elements.clear();
  LinhaTotais(g.footer, r, kTotaisPedido, report::Element::Scope::Group);
  r.summary = Resumo(r, kTotaisPedido);
  return r;
}

// Groups by seller and lists payment forms as detail rows. The two credit amounts have no column,
// so they reach the page through the totals alone.
report::DataReport LayoutFuncionario() {
  report::DataReport r = ppRelatorio("Forma Pagamento por Funcionário");
  Colunas(r, {{"Forma de Pagamento", "NOMETIPOPAGAMENTO", 3},
              {"Valor", "VALORPAGO", 1, kMoeda, report::Align::Right}});
  report::Group& g = AdicionaGrupo(r, "NOMEVENDEDOR", "");
  g.keepTogether = true;
  g.footer.elements.clear();
  // These field names must also be in the definition's campos list, although two of them are not
  // columns.
  LinhaTotais(g.footer, r,
              {{"Total Forma de Pagamento:", "VALORPAGO"},
               {"Total Crédito Usado:", "VALORPAGOCREDITOUSADO"},
               {"Total Sem Crédito Usado:", "VALORPAGOSEMCREDITO"}},
              report::Element::Scope::Group);
  // Repeats the three sums of the seller footer over the whole report, with captions that mark
  // them as general.
  r.summary = Resumo(r, {{"Total Geral Forma de Pagamento:", "VALORPAGO"},
                         {"Total Geral Crédito Usado:", "VALORPAGOCREDITOUSADO"},
                         {"Total Geral Sem Crédito Usado:", "VALORPAGOSEMCREDITO"}});
  return r;
}

// A recipient filter compares the code as shown, so it must be a whole number of at least 1.
bool CodigoPositivo(const std::string& codigo) {
  // The flag is needed because toLongLong returns 0 on failure. Surrounding spaces are accepted,
  // so " 12 " gives 12, while "", "abc" and "1.5" leave ok false. "0" converts but fails the lower
  // bound.
  bool ok = false;
  const qlonglong n = QString::fromStdString(codigo).trimmed().toLongLong(&ok);
  return ok && n >= 1;
}

}  // namespace forma_pagamento

// Both variants receive copies of the same conditions and captions, and differ in fields, query,
// layout and title. A filter added to the window takes effect in both once its condition is in the
// shared list.
ReportDef DefRelFormaPagamentoPorPedido() {
  using namespace forma_pagamento;
  constexpr const char* kTipo = "rgTipoRelatorio";
  // The index chooses which date column the period applies to: 0 gives DATAEMISSAO and 1 gives
  // DATAABERTURACAIXA. The two conditions exclude each other, so one period never restricts both
  // dates.
  constexpr const char* kTipoData = "rgTipoData";
  constexpr const char* kDestinatario = "cbFiltraDestinatario";
  constexpr const char* kPdv = "chkFiltrarPDV";
  constexpr const char* kTurno = "chkFiltrarTurno";
  FiltroDef destinatario = Pesquisa(kDestinatario, "Filtrar Destinatário", "edtbtnCodExDestinatario",
                                    "edtNomeDestinatario", "TPessoa");
  // Limits the person search to records whose CLIENTE is "S"; the seller window does the same with
  // FUNCIONARIO.
  destinatario.fixos = {{"CLIENTE", Variant("S")}};
  destinatario.falha = FalhaPesquisa::ErroAtencao;
  destinatario.textoNaoEncontrado = "Destinatário não encontrado";
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar PDV", "btnPesquisaPDV", "edtPDV", "TPdv", "DESCRICAO");
  pdv.limpaAntes = true;

  // The issue date and the cash desk's opening date are days: the whole last day counts.
  const std::vector<Ligacao> ligacoes = {
      {RadioIgual(kTipoData, 0), "DATAEMISSAO", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo),
       Fim(kPeriodo)},
      {RadioIgual(kTipoData, 1), "DATAABERTURACAIXA", qv::data::ftDateTime, qv::core::tcBetween, Inicio(kPeriodo),
       Fim(kPeriodo)},
      {{}, "CODEMPRESA", qv::data::ftInteger, qv::core::tcIgual, Empresa(), {}},
      // The recipient's external code, as the editor shows it.
      {Marcado(kDestinatario), "CODIGODESTINATARIO", qv::data::ftInteger, qv::core::tcIgual,
       CodigoDigitado(kDestinatario), {}},
      {Marcado(kForma), "TIPOPAGAMENTO", qv::data::ftString, qv::core::tcIgual, ChaveCombo(kForma), {}},
      {Marcado(kPdv), "CODPDV", qv::data::ftInteger, qv::core::tcIgual, Chave(kPdv), {}},
      {Marcado(kTurno), "TURNOPDV", qv::data::ftInteger, qv::core::tcIgual, Inteiro(kTurno), {}},
  };
  const std::vector<Legenda> legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};

  VarianteDef sintetico;
  // Index 0 is also the radio's first option, "Sintético". The other variant has no condition and
  // is registered after this one, as the remaining case.
  sintetico.quando = RadioIgual(kTipo, 0);
  sintetico.ligacoes = ligacoes;
  // Two characters are enough for the payment codes, which run from "01" to "19".
  sintetico.campos = {{"TIPOPAGAMENTO", qv::data::ftString, 2},
                      {"NOMETIPOPAGAMENTO", qv::data::ftString, 30},
                      {"VALORPAGO", qv::data::ftFloat}};
  // The state parameter is left unnamed because this query gets its filter values through
  // ligacoes.
  sintetico.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) {
    return q.Rel_RelacaoFormaPagamentoPedidoSintetico(cds);
  };
  // Has to equal, letter for letter, the name under which LayoutSintetico is registered below. The
  // analytic name differs in capitals as well.
  sintetico.layout = "pprrelatorioFormapgPedidoSintetico";
  sintetico.titulo = "Forma Pagamento por Pedido Sintético";
  sintetico.legendas = legendas;

  VarianteDef analitico;
  analitico.ligacoes = ligacoes;
  analitico.campos = {{"DATAEMISSAO", qv::data::ftDate},           {"NOMEDESTINATARIO", qv::data::ftString, 60},
                      {"TIPOPAGAMENTO", qv::data::ftString, 2},     {"NOMETIPOPAGAMENTO", qv::data::ftString, 30},
                      {"NUMEROPEDIDO", qv::data::ftInteger},        {"VALORPAGO", qv::data::ftFloat}};
  analitico.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) {
    return q.Rel_RelacaoFormaPagamentoPedidoAnalitico(cds);
  };
  analitico.layout = "ppRrelatorioFormapgPedidoAnalitico";
  analitico.titulo = "Forma Pagamento por Pedido Analítico";
  analitico.legendas = legendas;

  // The checks cover ticked filters whose values would feed a condition. The recipient is tested
  // on its typed code because the condition compares that code, so "0" or "abc" is refused. The
  // filters and variants are moved into the chain and must not be read after it.
  return DefRelatorio("TForm_Rel_FormaPagamentoPorPedido", "Forma Pagamento por Pedido")
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .filtro(Radio(kTipoData, "Tipo Data", {{"Emissão Pedido", 0}, {"Abertura Caixa", 1}}, 0, 2))
      .filtro(std::move(destinatario))
      .filtro(ComboLista(kForma, "Filtrar Forma Pagamento", "lcbFormaPagamento",
                         FormasPagamento("NOTAS", "PROG. FID./CASHBACK/CRÉD. VIRTUAL")))
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(std::move(pdv))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .checa(ChaveInvalida(kPdv, "").falha, "Selecione um PDV válido!")
      .checa([=](Estado e) { return e.Marcado(kDestinatario) && !CodigoPositivo(e.Codigo(kDestinatario)); },
             "Selecione um Destinatário válido!")
      .checa([](Estado e) { return e.Marcado(kForma) && e.ValorItem(kForma).IsEmptyOrNull(); },
             "Selecione uma Forma de Pagamento valida!")
      .layout("pprrelatorioFormapgPedidoSintetico", LayoutSintetico)
      .layout("ppRrelatorioFormapgPedidoAnalitico", LayoutAnalitico)
      .variante(std::move(sintetico))
      .variante(std::move(analitico))
      .build();
}

ReportDef DefRelFormaPagamentoPorFuncionario() {
  using namespace forma_pagamento;
  constexpr const char* kFuncionario = "cbFiltraFuncionario";
  FiltroDef funcionario = Pesquisa(kFuncionario, "Filtrar Funcionário", "edtbtnCodExFuncionario",
                                   "edtNomeFuncionario", "TPessoa");
  funcionario.fixos = {{"FUNCIONARIO", Variant("S")}};
  funcionario.falha = FalhaPesquisa::ErroAtencao;
  funcionario.textoNaoEncontrado = "Funcionário não encontrado";
  funcionario.enterVazioIgnora = true;

  VarianteDef v;
  // Both conditions depend on a tick, so with neither box ticked this list restricts nothing.
  // Company and period are held by the query arguments below.
  v.ligacoes = {
      {Marcado(kForma), "CODTIPOPAGAMENTO", qv::data::ftString, qv::core::tcIgual, ChaveCombo(kForma), {}},
      // Ticked with nobody chosen finds nothing.
      {Marcado(kFuncionario), "CODVENDEDOR", qv::data::ftInteger, qv::core::tcIgual, Chave(kFuncionario), {}},
  };
  // The session is read when the query runs, not when the definition is built, so the company is
  // the one active at that moment.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_RelacaoFormaPagamentoPorFuncionario(cds, static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()),
                                                     e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate());
  };
  v.titulo = "Relação Forma Pagamento Por Funcionário";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  // Fields and layout are given once on the definition, since its single variant names neither.
  return DefRelatorio("TForm_Rel_FormaPagamentoPorFuncionario", "Relação Forma Pagamento Por Funcionário")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(std::move(funcionario))
      .filtro(Periodo(kPeriodo, "dedtDataInicio", "dedtDataFim", "Período"))
      .filtro(ComboLista(kForma, "Filtrar Forma de Pagamento", "lcbFormaPagamento",
                         FormasPagamento("NOTAS(TÍTULOS RECEBER)", "CRÉDITO USADO PELO CLIENTE")))
      .campos({{"CODTIPOPAGAMENTO", qv::data::ftString, 2},
               {"NOMETIPOPAGAMENTO", qv::data::ftString, 120},
               {"VALORPAGO", qv::data::ftFloat},
               {"VALORPAGOCREDITOUSADO", qv::data::ftFloat},
               {"VALORPAGOSEMCREDITO", qv::data::ftFloat},
               {"NOMEVENDEDOR", qv::data::ftString, 120}})
      .layout("ppRelatorio", LayoutFuncionario)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
