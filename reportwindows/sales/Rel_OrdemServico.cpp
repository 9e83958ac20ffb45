// The reports of the "Ordem de Serviço" group: the orders of a period or of one client's history,
// their payments, the products and services they used and the next exchanges their lines call for.
#include "core/base/Erros.h"
#include "core/net/Sessao.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Heranca_Diag.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/sales/LayoutConsignacao.h"
#include "platform/text/Inteiro.h"

#include <QCheckBox>
#include <QDateEdit>

#include <algorithm>

namespace qv::reports {

namespace ordem_servico {

using consignacao::Busca;
using consignacao::Calcula;
using consignacao::ChaveMarcada;
using consignacao::Grupo;
using consignacao::kDireita;
using consignacao::kMoeda;
using consignacao::kQuantidade;
using consignacao::LegendaPeriodo;
using consignacao::LinhaTotais;
using consignacao::Pares;
using consignacao::PeriodoPreSelecionado;
using consignacao::RadioEscolhido;
using consignacao::Resumo;
using consignacao::SoDigitos;
using consignacao::Total;
using qv::core::tcBetween;
using qv::core::tcIgual;
using qv::data::ftDate;
using qv::data::ftDateTime;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftMemo;
using qv::data::ftString;
using qv::data::Variant;

// These names are shared by more than one report of this namespace. They identify the filter in
// the definition, and some are also used to find the control on the form, so changing one affects
// each report that registers it.
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kTipoRelatorio = "rgTipoRelatorio";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kFinanceiro = "rgStatusFinanceiro";
constexpr const char* kNumero = "chkFiltraNumeroOS";
constexpr const char* kResponsavel = "chkFiltraResponsavel";


// The search reads TPessoa and offers only rows with FUNCIONARIO = S. The box and code editor
// names are parameters because the reports use different ones, edtbtnCodResponsavel in one and
// edtbtnCodExResponsavel in others, while the editor for the name is the same.
FiltroDef Responsavel(const char* caixa, const char* codigo) {
  FiltroDef f = Busca(caixa, "Filtrar Técnico/Responsável", codigo, "edtNomeResponsavel", "TPessoa",
                      {{"FUNCIONARIO", Variant("S")}});
  f.enterVazioIgnora = true;
  return f;
}
// The counterpart for clients, limited to CLIENTE = S. Here the editors are fixed and the caption
// varies: the products report shows the same search as "Filtrar Recebedor".
FiltroDef Cliente(const char* caixa, const char* legenda) {
  FiltroDef f = Busca(caixa, legenda, "edtbtnCodExDestinatario", "edtNomeDestinatario", "TPessoa",
                      {{"CLIENTE", Variant("S")}});
  f.enterVazioIgnora = true;
  return f;
}

// Only "F" counts as finished; any other content, an empty status included, is printed as
// "Aberta". The comparison is exact, so a lower case "f" would be open too.
std::string StatusOrdem(const qv::data::DataSet& d) {
  return d.FieldByName("STATUS").AsString() == "F" ? "Finalizada" : "Aberta";
}

// ---- "Relação Ordem de Serviço" ----
constexpr const char* kRelatorio = "rgRelatorio";
// AplicaTipo looks up a QCheckBox under the first two of these names, so the string has to match
// the object name of the box as well as the filter.
constexpr const char* kData = "cbData";
constexpr const char* kCliente = "cbFiltraDestinatario";
constexpr const char* kBem = "cbFiltraBem";
constexpr const char* kResponsavelOs = "cbFiltraResponsavel";

// The columns hold only data of the order itself, grouped by client. The grand total adds
// VALORLIQUIDOORDEMSERVICO row by row, so it is right only while the query returns one row per
// order; a join that repeats an order would count it twice.
report::DataReport Sintetico() {
  report::DataReport r = ppRelatorio("Relação Ordem de Serviço por Destinatário");
  Colunas(r, {{"Número O.S", "NUMEROORDEMSERVICO", 0.9, {}, kDireita},
              {"Data Emissão", "DATAEMISSAO", 1, {}, report::Align::Center},
              {"Data Entrega", "DATAENTREGA", 1, {}, report::Align::Center},
              {"Descrição Bem", "DESCRICAOBEM", 2.4},
              {"KM", "KMVEICULO", 0.8, "#,0.##", kDireita},
              {"Status", "STATUS_STR", 1},
              {"Valor Líquido", "VALORLIQUIDOORDEMSERVICO", 1.2, kMoeda, kDireita}});
  Grupo(r, "NOMEDESTINATARIO", {{{"", "NOMEDESTINATARIO", ""}}}, {}, 400);
  Resumo(r, {{{"Total Geral:", "VALORLIQUIDOORDEMSERVICO"}}});
  return r;
}

// A detail row is one product or service of an order. The order's own totals come along on those
// rows, so they are printed in the group header and not summed: an order of 300 with three lines
// would otherwise add up to 900.
report::DataReport Analitico() {
  report::DataReport r = ppRelatorio("Relação Ordem de Serviço");
  Colunas(r, {{"Código", "CODEXPRODUTOSERVICO", 0.7, {}, kDireita},
              {"Descrição", "PRODUTOSERVICODESCRICAO", 2.6},
              {"Marca", "MARCAPRODUTOSERVICO", 1.1},
              {"Próx. Troca", "DATAPROXIMATROCAPRODUTOSERVICO", 0.9, {}, report::Align::Center},
              {"Vl. Unit.", "VALORUNITARIOPRODUTOSERVICO", 1, kMoeda, kDireita},
              {"Quant.", "QUANTIDADEPRODUTOSERVICO", 0.8, kQuantidade, kDireita},
              {"Vl. Desc.", "DESCONTOITEM", 0.9, kMoeda, kDireita},
              {"Valor Total", "VALORLIQUIDOPRODUTOSERVICO", 1, kMoeda, kDireita}});
  // The outer group is the order, with four header lines. The returned reference is used for the
  // footer before the next group is added, so it is not needed once the report's list of groups
  // grows.
  report::Group& os =
      Grupo(r, "NUMEROORDEMSERVICO",
            {{{"Nº Ordem Serviço:", "NUMEROORDEMSERVICO", ""},
              {"Data Emissão:", "DATAEMISSAO", ""},
              {"Data Entrega:", "DATAENTREGA", ""},
              {"Data Garantia:", "DATAGARANTIA", ""},
              {"Status:", "STATUS_STR", ""}},
             {{"Cliente:", "NOMEDESTINATARIO", ""}, {"Valor Total:", "VALORBRUTOORDEMSERVICO", kMoeda}},
             {{"Resp./Técnico:", "NOMERESPONSAVEL", ""}, {"Valor Total Desc:", "VALORDESCONTO", kMoeda}},
             {{"Bem:", "DESCRICAOBEM", ""}, {"Km:", "KMVEICULO", "#,0.##"}, {"Valor Líquido:", "VALORLIQUIDOORDEMSERVICO", kMoeda}}},
            {}, 150);
  // The order's own discount, then its lines' discounts summed by kind.
  Pares(os.footer, 2, {{"Valor Total Desc O.S: ", "VALORDESCONTOORDEMSERVICO", kMoeda}}, 90);
  // DESCONTOPRODUTO and DESCONTOSERVICO are line values, so unlike the stored value above they are
  // summed. Group scope starts them again with each order: product discounts of 2 and 3 print 5
  // here and add nothing to the next order.
  LinhaTotais(r, os.footer, 18,
              {{"Valor Total Desc Produto:", "DESCONTOPRODUTO"}, {"Valor Total Desc Serviço:", "DESCONTOSERVICO"}},
              report::Element::Scope::Group);
  // This group is added second and therefore lies inside the order: the lines are split by
  // TIPOPRODUTOSERVICO, each part with its row count and net total. A total with an empty field
  // name counts rows.
  Grupo(r, "TIPOPRODUTOSERVICO", {{{"", "TIPOPRODUTOSERVICO", ""}}},
        {{{"Total Registros", ""}, {"Valor Total:", "VALORLIQUIDOPRODUTOSERVICO"}}}, 200);
  return r;
}

// Layout for the "Responsável" type, the only one of the three grouped by the person in charge.
// The client is a wide column of its own here, which is why the page is landscape.
report::DataReport PorResponsavel() {
  TOpcoesQuadro paisagem;
  paisagem.paisagem = true;
  report::DataReport r = ppRelatorio("Relação Ordem de Serviço por Responsável", paisagem);
  Colunas(r, {{"Número O.S", "NUMEROORDEMSERVICO", 0.9, {}, kDireita},
              {"Data Emissão", "DATAEMISSAO", 1, {}, report::Align::Center},
              {"Data Entrega", "DATAENTREGA", 1, {}, report::Align::Center},
              {"Nome do Destinatário", "NOMEDESTINATARIO", 3},
              {"Descrição Bem", "DESCRICAOBEM", 2},
              {"Status", "STATUS_STR", 1},
              {"Valor Líquido", "VALORLIQUIDOORDEMSERVICO", 1.2, kMoeda, kDireita}});
  Grupo(r, "NOMERESPONSAVEL", {{{"", "NOMERESPONSAVEL", ""}}, {{"", "NOMEDESTINATARIO", ""}}}, {}, 400);
  Resumo(r, {{{"Total Geral:", "VALORLIQUIDOORDEMSERVICO"}}});
  return r;
}

// Choosing a "Tipo" sets the date box, the client box and the report-kind choice as one.
void AplicaTipo(TForm_Rel_Declarativo& d) {
  // With "Histórico" (1) the date box is shown but unticked and the client box is ticked: the
  // history is of one client, and a period is optional. With "Período" (0) and "Responsável" (2)
  // the date box is hidden and ticked, since their queries always take the two dates. It runs at
  // creation and at each change of type, so the controls agree with the type from the start.
  const int tipo = d.Indice(kRelatorio);
  if (auto* data = d.findChild<QCheckBox*>(kData)) {
    data->setVisible(tipo == 1);
    data->setChecked(tipo != 1);
  }
  // Leaving "Histórico" unticks the client box again, so a client chosen for a history does not go
  // on narrowing the other types unnoticed.
  if (auto* cliente = d.findChild<QCheckBox*>(kCliente)) cliente->setChecked(tipo == 1);
  // "Responsável" has a single layout, so the choice between synthetic and analytic has no effect
  // there and is hidden and disabled. VarianteOrdem ignores that choice for type 2 in the same
  // way.
  if (auto* tipoRelatorio = d.findChild<QWidget*>(kTipoRelatorio)) {
    tipoRelatorio->setVisible(tipo != 2);
    tipoRelatorio->setEnabled(tipo != 2);
  }
}

// STATUS has to be in the list although no column prints it: STATUS_STR is worked out from it by
// the calculated field in the definition.
std::vector<CampoDef> CamposSintetico() {
  return {{"NUMEROORDEMSERVICO", ftInteger}, {"DATAEMISSAO", ftDate},           {"DATAENTREGA", ftDate},
          {"DESCRICAOBEM", ftString, 60},    {"NOMEDESTINATARIO", ftString, 60}, {"VALORLIQUIDOORDEMSERVICO", ftFloat},
          {"STATUS", ftString, 1},           {"KMVEICULO", ftFloat},            {"STATUS_STR", ftString, 15}};
}

// Besides the query's fields the list holds two that the report fills in: STATUS_STR, from the
// calculated field, and VALORDESCONTO, computed after the query. Both must be declared here for
// the layout to print them.
std::vector<CampoDef> CamposAnalitico() {
  std::vector<CampoDef> c = {{"NUMEROORDEMSERVICO", ftInteger}, {"DATAEMISSAO", ftDate}, {"DATAENTREGA", ftDate},
                             {"DATAGARANTIA", ftDate}, {"DEFEITOAPRESENTADO", ftMemo}, {"OBSERVACAO", ftMemo},
                             {"SOLUCAO", ftMemo}};
  for (const char* f : {"VALORBRUTOORDEMSERVICO", "VALORDESCONTOORDEMSERVICO", "VALORLIQUIDOORDEMSERVICO"})
    c.push_back({f, ftFloat});
  c.push_back({"DESCRICAOBEM", ftString, 60});
  c.push_back({"CODEXDESTINATARIO", ftInteger});
  c.push_back({"NOMEDESTINATARIO", ftString, 60});
  c.push_back({"CODEXRESPONSAVEL", ftInteger});
  c.push_back({"NOMERESPONSAVEL", ftString, 60});
  c.push_back({"CODEXPRODUTOSERVICO", ftInteger});
  c.push_back({"PRODUTOSERVICODESCRICAO", ftString, 120});
  for (const char* f : {"QUANTIDADEPRODUTOSERVICO", "VALORUNITARIOPRODUTOSERVICO", "VALORLIQUIDOPRODUTOSERVICO"})
    c.push_back({f, ftFloat});
  c.push_back({"TIPOPRODUTOSERVICO", ftString, 10});
  c.push_back({"STATUS", ftString, 1});
  c.push_back({"DATAPROXIMATROCAPRODUTOSERVICO", ftDate});
  c.push_back({"KMVEICULO", ftFloat});
  c.push_back({"MARCAPRODUTOSERVICO", ftString, 60});
  for (const char* f : {"DESCONTOTOTAL", "DESCONTOITEM", "DESCONTOPRODUTO", "DESCONTOSERVICO"}) c.push_back({f, ftFloat});
  c.push_back({"STATUS_STR", ftString, 15});
  c.push_back({"VALORDESCONTO", ftFloat});
  return c;
}

// The state parameter is not used: the company comes from the active session when the report runs,
// not when its definition is built.
int EmpresaLogada(Estado) { return static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()); }

// Builds the variant for one type and one report kind, both given as radio indices. The condition
// copies the two numbers, so it stays valid after the function returns. For type 2 the report kind
// is not compared, so a value left over in the hidden radio cannot keep the variant from matching.
VarianteDef VarianteOrdem(int tipo, int analitica) {
  VarianteDef v;
  v.quando = [tipo, analitica](Estado e) {
    return e.Indice(kRelatorio) == tipo && (tipo == 2 || e.Indice(kTipoRelatorio) == analitica);
  };
  // Period and client each reach the query in one of two ways, depending on the type. In a history
  // the client is an argument and the dates are a binding, if ticked; in the other types the dates
  // are arguments and the client is a binding, if ticked. The first two conditions mirror this, so
  // neither value is applied twice.
  v.ligacoes = {{[](Estado e) { return e.Indice(kRelatorio) == 1 && e.Marcado(kData); }, "DATAEMISSAO", ftDate,
                 tcBetween, Inicio(kData), Fim(kData)},
                {[](Estado e) { return e.Indice(kRelatorio) != 1 && e.Marcado(kCliente); }, "CODDESTINATARIO",
                 ftInteger, tcIgual, Chave(kCliente)},
                ChaveMarcada(kBem, "CODBEM"),
                ChaveMarcada(kResponsavelOs, "CODRESPONSAVEL"),
                RadioEscolhido(kStatus, "STATUS")};
  // These read the state passed to them at run time. The query functions below capture them by
  // copy, since they are called long after this function has returned.
  const auto inicio = [](Estado e) { return e.Inicio(kData).AsDate(); };
  const auto fim = [](Estado e) { return e.Fim(kData).AsDate(); };
  const auto cliente = [](Estado e) { return e.Chave(kCliente); };
  if (tipo == 2) {
    v.campos = {{"NUMEROORDEMSERVICO", ftInteger}, {"DATAEMISSAO", ftDate},
                {"DATAENTREGA", ftDate},           {"DESCRICAOBEM", ftString, 20},
                {"NOMEDESTINATARIO", ftString, 60}, {"VALORLIQUIDOORDEMSERVICO", ftFloat},
                {"STATUS", ftString, 20},          {"NOMERESPONSAVEL", ftString, 60},
                {"STATUS_STR", ftString, 30}};
    v.membro = [=](TConsulta& q, qv::data::DataSet& cds, Estado e) {
      return q.Rel_Relacao_OrdemServicoSinteticoPorResponsavel(cds, inicio(e), fim(e), EmpresaLogada(e));
    };
    v.layout = "pprResponsavelProduto";
  } else if (analitica) {
    v.campos = CamposAnalitico();
    v.membro = [=](TConsulta& q, qv::data::DataSet& cds, Estado e) {
      // The history queries get the client's key where the others get the two dates. A key of 0,
      // meaning no client, does not arrive here because the check in the definition stops that
      // run.
      return tipo == 1 ? q.Rel_Relacao_OrdemServicoAnaliticoHistorico(cds, cliente(e), EmpresaLogada(e))
                       : q.Rel_Relacao_OrdemServicoAnalitico(cds, inicio(e), fim(e), EmpresaLogada(e));
    };
    v.layout = "pprRelatorioAnalitico";
  } else {
    v.campos = CamposSintetico();
    v.membro = [=](TConsulta& q, qv::data::DataSet& cds, Estado e) {
      return tipo == 1 ? q.Rel_Relacao_OrdemServicoSinteticoHistorico(cds, cliente(e), EmpresaLogada(e))
                       : q.Rel_Relacao_OrdemServicoSintetico(cds, inicio(e), fim(e), EmpresaLogada(e));
    };
    v.layout = "pprRelatorioSintetico";
  }
  v.titulo = "Relação Ordem de Serviço";
  v.legendas = LegendaPeriodo(kData);
  return v;
}

// ---- "Forma Pagamento por Ordem de Serviço" ----
constexpr const char* kTipoData = "rgtipodata";
// This report's period box has a name of its own, different from kPeriodo, so its bindings and
// caption must use this constant.
constexpr const char* kPeriodoPagamento = "groupPeriodo";
constexpr const char* kForma = "cbFiltraFormaPagamento";

// The values are text because TIPOPAGAMENTO is compared as a string of two characters: as a
// number, "01" would lose its zero and match nothing. The list is fixed here, so a further payment
// type cannot be chosen as a filter until it is added.
std::vector<ItemLista> FormasPagamento() {
  return {{"DINHEIRO", Variant("01")},
          {"CHEQUE", Variant("02")},
          {"CARTÃO DE CRÉDITO", Variant("03")},
          {"CARTÃO DE DÉBITO", Variant("04")},
          {"CRÉDITO LOJA", Variant("05")},
          {"VALE ALIMENTAÇÃO", Variant("10")},
          {"VALE REFEIÇÃO", Variant("11")},
          {"VALE PRESENTE", Variant("12")},
          {"VALE COMBUSTÍVEL", Variant("13")},
          {"DUPLICATA MERCANTIL", Variant("14")},
          {"BOLETO BANCÁRIO", Variant("15")},
          {"SEM PAGAMENTO(AJUSTE E DEVOLUÇÃO)", Variant("90")},
          {"OUTROS", Variant("99")}};
}

// A row is the total of one payment type, so "Total Registros" counts the types that occur in the
// period and not the single payments.
report::DataReport PagamentoSintetico() {
  report::DataReport r = ppRelatorio("Forma Pagamento por O.S Sintético");
  Colunas(r, {{"Forma de Pagamento", "NOMETIPOPAGAMENTO", 4}, {"Valor Pago", "VALORPAGO", 1.2, kMoeda, kDireita}});
  Resumo(r, {{{"Total Registros:", ""}, {"Valor Total Pago", "VALORPAGO"}}});
  return r;
}

report::DataReport PagamentoAnalitico() {
  report::DataReport r = ppRelatorio("Forma Pagamento por O.S Analítico");
  Colunas(r, {{"Data Emissão", "DATAEMISSAO", 1, {}, report::Align::Center},
              {"Data Recebimento", "DATARECEBIMENTO", 1.1, {}, report::Align::Center},
              {"Cliente", "NOMECLIENTE", 3},
              {"Nº Ordem Serv.", "NUMEROORDEMSERVICO", 1, {}, kDireita},
              {"Valor Pago", "VALORPAGO", 1.2, kMoeda, kDireita}});
  // The same totals serve the group footer and the summary, so both always show the same figures,
  // once per payment type and once for the whole report.
  const std::vector<Total> totais = {{"Total Registros:", ""}, {"Valor Total Pago", "VALORPAGO"}};
  Grupo(r, "NOMETIPOPAGAMENTO", {{{"", "NOMETIPOPAGAMENTO", ""}}}, {totais}, 300);
  Resumo(r, {totais});
  return r;
}

// ---- products and services per order ----
// A typed order number; an empty box is number 0, which no order has.
Valor Numero() {
  // The text is read when the report runs, not when the bindings are built. Both branches give a
  // std::int64_t, so the parameter has the same type with an empty box. A ticked box without a
  // number therefore finds no rows instead of lifting the filter.
  return [](Estado e) {
    const std::string t = e.TextoFiltro(kNumero);
    return Variant(t.empty() ? std::int64_t{0} : qv::text::InteiroCampo<std::int64_t>(t, "Número da OS"));
  };
}

// The conditions common to the product and service reports. Company and issue period are always
// applied; the two radios go through RadioEscolhido, and the order number counts only while its
// box is ticked. Fields that only one of the reports filters by come in as extras in
// VarianteItens.
std::vector<Ligacao> LigacoesItens() {
  return {{{}, "CODEMPRESA", ftInteger, tcIgual, qv::reports::Empresa(), {}},
          {{}, "DATAEMISSAO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
          RadioEscolhido(kStatus, "STATUS"),
          RadioEscolhido(kFinanceiro, "STATUSFINANCEIRO"),
          {Marcado(kNumero), "NUMEROORDEMSERVICO", ftInteger, tcIgual, Numero(), {}}};
}

// The six item layouts: a title, the break field printed alone in the group header, the leading
// columns, then quantity, unit value, gross, discount and net; the group footer and the summary
// count the rows and sum the quantity (unless `semQuantidadeGeral`) and the net value.
report::DataReport LayoutItens(const char* titulo, const char* quebra, std::vector<TColuna> colunas,
                               const char* formatoQuantidadeGrupo = kQuantidade, bool semQuantidadeGeral = false) {
  report::DataReport r = ppRelatorio(titulo);
  // The five value columns go after the caller's own, so the layouts differ only in their leading
  // columns. The loop takes a copy of each entry and can therefore move it on. The field names
  // must match those that CamposItens adds.
  for (TColuna c : std::vector<TColuna>{{"Quant.", "QUANTIDADE", 0.8, kQuantidade, kDireita},
                                        {"Vl.Unit", "VALORUNITARIO", 1, kMoeda, kDireita},
                                        {"Valor Bruto", "VALORTOTAL", 1, kMoeda, kDireita},
                                        {"Desconto", "VALORDESCONTO", 1, kMoeda, kDireita},
                                        {"Valor Líquido", "VALORLIQUIDO", 1.1, kMoeda, kDireita}})
    colunas.push_back(std::move(c));
  Colunas(r, colunas);
  // The break field is also the text of the group header, without a caption. It has to be among
  // the fields of the variant that uses this layout; NOMEGRUPO, for example, is declared in both
  // product variants.
  Grupo(r, quebra, {{{"", quebra, ""}}},
        {{{"Total Registros:", ""},
          {"Quant. Total", "QUANTIDADE", formatoQuantidadeGrupo},
          {"Total Líquido", "VALORLIQUIDO"}}},
        300);
  // The summary is put together step by step because the quantity can be left out. With
  // semQuantidadeGeral set it shows only the row count and the net total, while the group footers
  // keep their quantity.
  std::vector<Total> resumo = {{"Total Registros:", ""}};
  if (!semQuantidadeGeral) resumo.push_back({"Quant. Geral:", "QUANTIDADE", kQuantidade});
  resumo.push_back({"Total Geral Líquido", "VALORLIQUIDO"});
  Resumo(r, {resumo});
  return r;
}

// Takes the fields particular to one variant and appends the five amounts that LayoutItens prints,
// so a value column added there needs its field added here too.
std::vector<CampoDef> CamposItens(std::vector<CampoDef> inicio) {
  for (const char* f : {"VALORUNITARIO", "QUANTIDADE", "VALORTOTAL", "VALORDESCONTO", "VALORLIQUIDO"})
    inicio.push_back({f, ftFloat});
  return inicio;
}

// Ties one item of a radio to its fields, query and layout. The layout is given by name and must
// be one registered in the same definition. The remaining settings are the same for all item
// variants.
VarianteDef VarianteItens(const char* radio, int indice, std::vector<CampoDef> campos, Membro membro,
                          const char* layout, std::vector<Ligacao> extras) {
  VarianteDef v;
  v.quando = RadioIgual(radio, indice);
  v.campos = std::move(campos);
  v.ligacoes = LigacoesItens();
  // The extras are a parameter by value, so moving them out empties only this call's copy; the
  // caller passes the same list to the next variant.
  for (Ligacao& l : extras) v.ligacoes.push_back(std::move(l));
  v.membro = std::move(membro);
  v.layout = layout;
  v.titulo = "Relação Ordem de Serviço";
  v.legendas = LegendaPeriodo(kPeriodo, "Período Emissão: ");
  return v;
}

// Starts the definition of both item reports with the one filter they begin with. It is returned
// by value, and the caller goes on adding to its own object.
DefRelatorio BaseItens(const char* cls, const char* cabecalho) {
  DefRelatorio def(cls, cabecalho);
  def.filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Emissão"));
  return def;
}

DefRelatorio& StatusENumero(DefRelatorio& def) {
  def.filtro(Radio(kStatus, "Status", {{"Todos", {}}, {"Aberto", Variant("A")}, {"Finalizado", Variant("F")}}, 0, 3))
      .filtro(Radio(kFinanceiro, "Status Financeiro",
                    {{"Todos", {}}, {"Recebidos", Variant("R")}, {"Não Recebidos", Variant("N")}}, 0, 3))
      .filtro(TextoLike(kNumero, "Filtrar Nº Ordem de Serviço", "edtNumeroOS", false))
      .aoCriar(SoDigitos("edtNumeroOS"));
  return def;
}

// Every service type, ordered by its number, shown as number and description in upper case.
std::vector<ItemLista> TiposServico() {
  qv::data::DataSet ds;
  // The two empty lists are the condition fields and their values: no restriction, hence all
  // service types.
  TForm_Heranca_Diag::ComboGrid("TServicoTipo", ds, std::vector<std::string>{}, std::vector<Variant>{});
  // The number is kept beside the item as a sort key, because the item itself holds only the
  // finished text and the key CODIGO. The text goes through QString so that accented letters are
  // put in upper case as well.
  std::vector<std::pair<std::string, ItemLista>> tipos;
  for (ds.First(); !ds.Eof(); ds.Next())
    tipos.push_back({ds.FieldByName("NUMERO").AsString(),
                     {QString::fromStdString(ds.FieldByName("NUMERO").AsString() + " - " +
                                             ds.FieldByName("DESCRICAO").AsString())
                          .toUpper()
                          .toStdString(),
                      Variant(ds.FieldByName("CODIGO").AsInteger())}});
  // The sort is stable: types with the same NUMERO stay in the order in which the data set
  // returned them.
  std::stable_sort(tipos.begin(), tipos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ItemLista> itens;
  for (auto& [numero, item] : tipos) itens.push_back(std::move(item));
  return itens;
}

// ---- next exchanges ----
constexpr const char* kPreSelecionado = "rgFiltraPeriodosPreSelecionados";
// Both names are used three times: for the filter, for its bindings and for the check of the typed
// code. They must stay the same in all three.
constexpr const char* kProdutoTroca = "cbFiltraProduto";
constexpr const char* kServicoTroca = "cbFiltraServico";

// The rows are the order lines with a next exchange date, grouped by order and then by kind of
// item, so products and services of one order are listed apart.
report::DataReport ProximaTroca() {
  report::DataReport r = ppRelatorio("Relação de Próxima Troca");
  Colunas(r, {{"Código", "CODEXTERNO", 0.8, {}, kDireita},
              {"Descrição", "DESCRICAO", 3},
              {"Data Próx. Troca", "DATAPROXIMATROCA", 1.1, {}, report::Align::Center},
              {"Quantidade", "QUANTIDADE", 1, kQuantidade, kDireita},
              {"Valor Unitário", "VALORUNITARIO", 1.1, kMoeda, kDireita},
              {"Valor Total", "VALORLIQUIDO", 1.1, kMoeda, kDireita}});
  // Order of the calls matters: this group is added first and is the outer one. Its footer sums
  // the net value of one order over both kinds, which is why the inner group needs no total.
  Grupo(r, "NUMEROORDEMSERVICO",
        {{{"Número OS:", "NUMEROORDEMSERVICO", ""},
          {"Destinatário:", "NOMEDESTINATARIO", ""},
          {"Data Emissão:", "DATAEMISSAO", ""}}},
        {{{"Valor Total:", "VALORLIQUIDO"}}}, 150);
  Grupo(r, "TIPOPRODUTO", {{{"", "TIPOPRODUTO", ""}}}, {}, 200);
  // The first total has no field and so counts rows: two products and one service give 3, whatever
  // their quantities.
  Resumo(r, {{{"Total Produtos/Serviços:", ""}, {"Total Geral:", "VALORLIQUIDO"}}});
  return r;
}

// A ticked item box wants a typed code; the focus goes to the code so the user can type it.
void ExigeCodigo(Estado e, const char* filtro, const char* editor, const char* mensagem) {
  // Nothing is asked for while the box is unticked or once a code is present. Otherwise the focus
  // is set before the exception is thrown, as nothing after the throw would run; a missing editor
  // is skipped and the message still comes.
  if (!e.Marcado(filtro) || !e.Codigo(filtro).empty()) return;
  if (auto* c = e.findChild<QWidget*>(editor)) c->setFocus();
  throw qv::core::AppError("Atenção", mensagem);
}

}  // namespace ordem_servico

// The five variants cover each choice exactly once: "Responsável" with either report kind, and
// "Período" and "Histórico" with each of the two. AplicaTipo keeps the controls in step with the
// type, and the variant whose condition holds supplies query, fields and layout.
ReportDef DefRelRelacaoOrdemServico() {
  using namespace ordem_servico;
  FiltroDef data = PeriodoMarcado(kData, "Filtrar Data", "dedtDataInicial", "dedtDataFinal");
  data.padrao = 1;
  FiltroDef bem = Busca(kBem, "Filtrar Bem", "edtbtnCodExBem", "edtNomeBem", "TBem", {}, "DESCRICAO");
  bem.enterVazioIgnora = true;
  // The check applies only to "Histórico" and compares the client's key with 0, so it also catches
  // a ticked box with nobody found. For the other types the client is optional and is not checked.
  DefRelatorio def("TForm_Rel_Relacao_OrdemServico", "Relação Ordem de Serviço");
  def.vazio(SemResultado::CaixaRelatorio)
      .filtro(Radio(kRelatorio, "Tipo", {{"Período", 0}, {"Histórico", 1}, {"Responsável", 2}}))
      .filtro(Radio(kTipoRelatorio, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}))
      .filtro(Radio(kStatus, "Status", {{"Todos", {}}, {"Abertas", Variant("A")}, {"Finalizadas", Variant("F")}}))
      .filtro(std::move(data))
      .filtro(Cliente(kCliente, "Filtrar Cliente"))
      .filtro(std::move(bem))
      .filtro(Responsavel(kResponsavelOs, "edtbtnCodResponsavel"))
      .checa([](Estado e) { return e.Indice(kRelatorio) == 1 && e.Chave(kCliente) == 0; }, "Selecione um cliente")
      .calculado("STATUS_STR", [](const qv::data::DataSet& d) { return Variant(StatusOrdem(d)); })
      .layout("pprRelatorioSintetico", Sintetico)
      .layout("pprRelatorioAnalitico", Analitico)
      .layout("pprResponsavelProduto", PorResponsavel)
      .variante(VarianteOrdem(2, 0))
      .variante(VarianteOrdem(0, 0))
      .variante(VarianteOrdem(1, 0))
      .variante(VarianteOrdem(0, 1))
      .variante(VarianteOrdem(1, 1))
      .depoisConsulta([](ExecucaoRelatorio& x) {
        // The discount in the order's header is the difference between gross and net: 250 gross
        // and 230 net give 20. It is worked out once the query has filled the data, and is
        // separate from the stored VALORDESCONTOORDEMSERVICO printed in the footer.
        Calcula(x.dados, "VALORDESCONTO", [](const qv::data::DataSet& d) {
          return Variant(d.FieldByName("VALORBRUTOORDEMSERVICO").AsFloat() -
                         d.FieldByName("VALORLIQUIDOORDEMSERVICO").AsFloat());
        });
      })
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // The hook is called for any filter, so the name is tested first. Without the test a
        // change to the client or date box would run AplicaTipo and undo what the user had just
        // ticked.
        if (filtro == kRelatorio) AplicaTipo(d);
      })
      .aoCriar(AplicaTipo);
  def.def().checagem.tipo = qv::core::TmErro;
  // These are the fields at report level; each variant made by VarianteOrdem sets its own list as
  // well, so a new column of one variant belongs there.
  def.def().campos = CamposSintetico();
  return def.build();
}

// Lists what was paid on service orders by payment type. One radio picks the date the period
// refers to, the other picks between totals per type and single payments.
ReportDef DefRelFormaPagamentoPorOS() {
  using namespace ordem_servico;
  FiltroDef forma = ComboLista(kForma, "Filtrar Forma Pagamento", "lcbFormaPagamento", FormasPagamento());
  // Both variants share everything but fields, query and layout, so one function builds them. The
  // flag becomes the radio index: false matches item 0, "Sintético", and true matches item 1,
  // "Analítico".
  auto variante = [](bool analitica) {
    VarianteDef v;
    v.quando = RadioIgual(kTipoRelatorio, analitica ? 1 : 0);
    // The same period is bound to one of two fields. The two conditions exclude each other: item 0
    // filters DATAEMISSAO and item 1 DATARECEBIMENTO. An added kind of date needs a binding of its
    // own, or the period would not be applied at all.
    v.ligacoes = {{RadioIgual(kTipoData, 1), "DATARECEBIMENTO", ftDateTime, tcBetween, Inicio(kPeriodoPagamento),
                   Fim(kPeriodoPagamento)},
                  {RadioIgual(kTipoData, 0), "DATAEMISSAO", ftDateTime, tcBetween, Inicio(kPeriodoPagamento),
                   Fim(kPeriodoPagamento)},
                  {{}, "CODEMPRESA", ftInteger, tcIgual, qv::reports::Empresa(), {}},
                  {Marcado(kForma), "TIPOPAGAMENTO", ftString, tcIgual, ChaveCombo(kForma), {}}};
    if (analitica) {
      v.campos = {{"DATAEMISSAO", ftDate},          {"DATARECEBIMENTO", ftDate},     {"NOMECLIENTE", ftString, 60},
                  {"TIPOPAGAMENTO", ftString, 2},   {"NOMETIPOPAGAMENTO", ftString, 60},
                  {"NUMEROORDEMSERVICO", ftInteger}, {"VALORPAGO", ftFloat}};
      v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) {
        return q.Rel_RelacaoFormaPagamentoOrdemServicoAnalitico(cds);
      };
      v.layout = "ppRelatorio";
    } else {
      v.campos = {{"TIPOPAGAMENTO", ftString, 2}, {"NOMETIPOPAGAMENTO", ftString, 30}, {"VALORPAGO", ftFloat}};
      v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) {
        return q.Rel_RelacaoFormaPagamentoOrdemServicoSintetico(cds);
      };
      // The layout names must match the registrations below letter by letter, the double "r" in
      // this one included.
      v.layout = "ppRrelatorioFormaPgOsSintetico";
    }
    v.titulo = "Forma Pagamento por Ordem de Serviço";
    v.legendas = LegendaPeriodo(kPeriodoPagamento);
    return v;
  };
  FiltroDef periodo = Periodo(kPeriodoPagamento, "dedtDataInicial", "dedtDataFinal", "");
  return DefRelatorio("TForm_Rel_FormaPagamentoPorOS", "Forma Pagamento por Ordem de Serviço")
      .filtro(Radio(kTipoData, "Tipo de Data", {{"Emissão", 0}, {"Recebimento", 1}}, 0, 2))
      .filtro(std::move(periodo))
      .filtro(Radio(kTipoRelatorio, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .filtro(std::move(forma))
      .layout("ppRelatorio", PagamentoAnalitico)
      .layout("ppRrelatorioFormaPgOsSintetico", PagamentoSintetico)
      .variante(variante(false))
      .variante(variante(true))
      .build();
}

ReportDef DefRelRelacaoProdutosOrdemServico() {
  using namespace ordem_servico;
  constexpr const char* kProduto = "chkFiltraProduto";
  constexpr const char* kGrupo = "chkFiltraGrupo";
  constexpr const char* kRecebedor = "chkFiltraDestinatario";
  FiltroDef produto = Busca(kProduto, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", {},
                            "DESCRICAO");
  FiltroDef grupo = Busca(kGrupo, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", {}, "DESCRICAO");
  produto.enterVazioIgnora = grupo.enterVazioIgnora = true;
  // Both variants get a copy of this list, so the four filters act the same in either report kind.
  // The list uses only the filter names; the filters themselves are moved into the definition
  // further down.
  const std::vector<Ligacao> extras = {ChaveMarcada(kProduto, "CODPRODUTO"), ChaveMarcada(kGrupo, "CODGRUPO"),
                                       ChaveMarcada(kRecebedor, "CODRECEBEDOR"),
                                       ChaveMarcada(kResponsavel, "CODRESPONSAVEL")};
  DefRelatorio def = BaseItens("TForm_Rel_RelacaoProdutosOrdemServico", "Produtos Pela Ordem de Serviço");
  def.filtro(Radio(kTipoRelatorio, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 3));
  // StatusENumero returns a reference to def, so the chain goes on filling the same object, and
  // def.build() at the end sees all of it.
  StatusENumero(def)
      .filtro(std::move(produto))
      .filtro(std::move(grupo))
      .filtro(Cliente(kRecebedor, "Filtrar Recebedor"))
      .filtro(Responsavel(kResponsavel, "edtbtnCodExResponsavel"))
      .layout("ppProdutosOrdemServicoSinteticoGrupo",
              [] {
                // The synthetic layout is the only one that passes the two optional arguments:
                // group quantities are printed with two decimals, and the summary leaves out the
                // overall quantity.
                return LayoutItens("Relação Produtos pela Ord. de Serviço", "NOMEGRUPO",
                                   {{"Cód Produto", "CODEXPRODUTO", 0.8, {}, kDireita}, {"Descrição", "NOMEPRODUTO", 3}},
                                   "#,0.00;-#,0.00", true);
              })
      .layout("ppProdutosOrdemServicoAnaliticoGrupo",
              [] {
                // The analytic layout adds the order number as a leading column, which is why
                // NUMEROORDEMSERVICO is declared only in the second variant's fields.
                return LayoutItens("Relação Produtos pela Ord. Serviço", "NOMEGRUPO",
                                   {{"Nº O.S.", "NUMEROORDEMSERVICO", 0.7, {}, kDireita},
                                    {"Cód Prod.", "CODEXPRODUTO", 0.8, {}, kDireita},
                                    {"Descrição", "NOMEPRODUTO", 2.6}});
              })
      .variante(VarianteItens(kTipoRelatorio, 0,
                              CamposItens({{"CODEXPRODUTO", ftInteger}, {"NOMEPRODUTO", ftString, 120},
                                           {"NOMEGRUPO", ftString, 60}}),
                              [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                                return q.Rel_RelacaoProdutosOrdemServicoSintetico(cds);
                              },
                              "ppProdutosOrdemServicoSinteticoGrupo", extras))
      .variante(VarianteItens(kTipoRelatorio, 1,
                              CamposItens({{"NUMEROORDEMSERVICO", ftInteger}, {"CODEXPRODUTO", ftInteger},
                                           {"NOMEPRODUTO", ftString, 120}, {"NOMEGRUPO", ftString, 60}}),
                              [](TConsulta& q, qv::data::DataSet& cds, Estado) {
                                return q.Rel_RelacaoProdutosOrdemServicoAnalitico(cds);
                              },
                              "ppProdutosOrdemServicoAnaliticoGrupo", extras));
  return def.build();
}

// One radio decides how the services are grouped, and each of its four items has its own query,
// fields and layout. The index passed to VarianteItens must equal the value of the radio item, so
// a new grouping needs an item, a layout and a variant.
ReportDef DefRelRelacaoServicosOrdemServico() {
  using namespace ordem_servico;
  constexpr const char* kAgrupar = "rgAgrupar";
  constexpr const char* kServico = "chkFiltraServico";
  constexpr const char* kClienteOs = "chkFiltraDestinatario";
  constexpr const char* kTipoServico = "chkFiltraTipoServico";
  FiltroDef servico = Busca(kServico, "Filtrar Serviço", "edtbtnCodExServico", "edtNomeServico", "TServico", {},
                            "DESCRICAO");
  servico.enterVazioIgnora = true;
  FiltroDef tipo = ComboLista(kTipoServico, "Filtrar Tipo Serviço", "cmbTipoServico", {});
  // The function itself is stored, not its result. Building the definition therefore does not read
  // the service types; the list is fetched when the combo asks for it.
  tipo.fonte = TiposServico;
  const std::vector<Ligacao> extras = {ChaveMarcada(kServico, "CODSERVICO"),
                                       {Marcado(kTipoServico), "CODTIPOSERVICO", ftInteger, tcIgual,
                                        ChaveCombo(kTipoServico), {}},
                                       ChaveMarcada(kClienteOs, "CODDESTINATARIO"),
                                       ChaveMarcada(kResponsavel, "CODRESPONSAVEL")};
  // The four queries have the same signature, so a pointer to the member function is enough to
  // tell them apart. The pointer is copied into the returned function, which stays usable after
  // this definition has been built.
  const auto membro = [](bool (TConsulta::*m)(qv::data::DataSet&)) -> Membro {
    return [m](TConsulta& q, qv::data::DataSet& cds, Estado) { return (q.*m)(cds); };
  };
  DefRelatorio def = BaseItens("TForm_Rel_RelacaoServicosOrdemServico", "Serviços Pela Ordem de Serviço");
  def.filtro(Radio(kAgrupar, "Agrupar",
                   {{"Tipo Serviço", 0}, {"Data", 1}, {"Tipo Serviço(Simplificado)", 2}, {"Cliente", 3}}));
  StatusENumero(def)
      .filtro(std::move(servico))
      .filtro(Cliente(kClienteOs, "Filtrar Cliente O.S."))
      .filtro(Responsavel(kResponsavel, "edtbtnCodExResponsavel"))
      .filtro(std::move(tipo))
      .layout("ppRelacaoServicosOrdemServicoTipoServico",
              [] {
                // This layout and the simplified one break on the same field; the difference in
                // the columns is the order number, which is shown only here.
                return LayoutItens("Relação Serviços pela Ord. Serviço", "DESCRICAOTIPOSERVICO",
                                   {{"Nº O.S.", "NUMEROORDEMSERVICO", 0.7, {}, kDireita},
                                    {"Ordem", "CODORDEM", 0.5, {}, kDireita},
                                    {"Cód.", "CODEXSERVICO", 0.6, {}, kDireita},
                                    {"Descrição", "NOMESERVICO", 2.4}});
              })
      .layout("ppServicosOrdemServicoData",
              [] {
                // Here the groups are days: the break field is the issue date, so the group header
                // prints a date instead of a name.
                return LayoutItens("Relação Serviços pela Ord. Serviço", "DATAEMISSAO",
                                   {{"Ordem", "CODORDEM", 0.5, {}, kDireita},
                                    {"Cód Serv.", "CODEXSERVICO", 0.7, {}, kDireita},
                                    {"Descrição", "NOMESERVICO", 2.6}});
              })
      .layout("ppRelacaoServicosOrdemServicoTipoServicoSimplificado",
              [] {
                return LayoutItens("Relação Serviços pela Ord. Serviço", "DESCRICAOTIPOSERVICO",
                                   {{"Ordem", "CODORDEM", 0.5, {}, kDireita},
                                    {"Cód Serv.", "CODEXSERVICO", 0.7, {}, kDireita},
                                    {"Descrição", "NOMESERVICO", 2.6}});
              })
      .layout("ppServicosOrdemServicoAnaliticoCliente",
              [] {
                return LayoutItens("Relação Serviços pela Ord. Serviço", "NOMEDESTINATARIO",
                                   {{"Ordem", "CODORDEM", 0.5, {}, kDireita},
                                    {"Cód Ser.", "CODEXSERVICO", 0.7, {}, kDireita},
                                    {"Descrição", "NOMESERVICO", 2.6}});
              })
      .variante(VarianteItens(kAgrupar, 0,
                              CamposItens({{"NUMEROORDEMSERVICO", ftInteger}, {"CODORDEM", ftInteger},
                                           {"CODEXSERVICO", ftInteger}, {"NOMESERVICO", ftString, 120},
                                           {"DESCRICAOTIPOSERVICO", ftString, 500}}),
                              membro(&TConsulta::Rel_RelacaoServicosOrdemServicoTipoServico),
                              "ppRelacaoServicosOrdemServicoTipoServico", extras))
      .variante(VarianteItens(kAgrupar, 1,
                              CamposItens({{"DATAEMISSAO", ftDate}, {"CODORDEM", ftInteger}, {"CODEXSERVICO", ftInteger},
                                           {"NOMESERVICO", ftString, 120}}),
                              membro(&TConsulta::Rel_RelacaoServicosOrdemServicoData), "ppServicosOrdemServicoData",
                              extras))
      .variante(VarianteItens(kAgrupar, 2,
                              CamposItens({{"CODORDEM", ftInteger}, {"CODEXSERVICO", ftInteger},
                                           {"NOMESERVICO", ftString, 120}, {"DESCRICAOTIPOSERVICO", ftString, 500}}),
                              membro(&TConsulta::Rel_RelacaoServicosOrdemServicoTipoServicoSimplificado),
                              "ppRelacaoServicosOrdemServicoTipoServicoSimplificado", extras))
      .variante(VarianteItens(kAgrupar, 3,
                              CamposItens({{"CODORDEM", ftInteger}, {"CODEXSERVICO", ftInteger},
                                           {"NOMESERVICO", ftString, 120}, {"NOMEDESTINATARIO", ftString, 60}}),
                              membro(&TConsulta::Rel_RelacaoServicosOrdemServicoCliente),
                              "ppServicosOrdemServicoAnaliticoCliente", extras));
  return def.build();
}

// Lists the items whose next exchange falls within a period. The dates can be typed or taken from
// a preset, and the list can be narrowed to a product or a service by its typed code.
ReportDef DefRelProximasTrocasOs() {
  using namespace ordem_servico;
  FiltroDef produto = Busca(kProdutoTroca, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", {},
                            "DESCRICAO");
  FiltroDef servico = Busca(kServicoTroca, "Filtrar Serviço", "edtbtnCodExServico", "edtNomeServico", "TServico", {},
                            "DESCRICAO");
  VarianteDef v;
  // Each filter needs a pair of bindings because products and services are in the same result: the
  // same CODEXTERNO can belong to one of each, and TIPOPRODUTO tells them apart. The literals must
  // be spelled as the query returns them, accent included.
  v.ligacoes = {{Marcado(kProdutoTroca), "TIPOPRODUTO", ftString, tcIgual, Literal(Variant("Produto")), {}},
                {Marcado(kProdutoTroca), "CODEXTERNO", ftString, tcIgual, CodigoDigitado(kProdutoTroca), {}},
                {Marcado(kServicoTroca), "TIPOPRODUTO", ftString, tcIgual, Literal(Variant("Serviço")), {}},
                {Marcado(kServicoTroca), "CODEXTERNO", ftString, tcIgual, CodigoDigitado(kServicoTroca), {}}};
  // The codes are checked before the query is called, so a ticked box without a code ends the run
  // with its message and no query. The product comes first: with both codes missing, its message
  // is the one shown.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    ExigeCodigo(e, kProdutoTroca, "edtbtnCodExProduto", "Digite o produto!");
    ExigeCodigo(e, kServicoTroca, "edtbtnCodExServico", "Digite o serviço!");
    return q.Rel_Relacao_Proxima_Troca(cds, e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate(), EmpresaLogada(e));
  };
  v.titulo = "Relação de Próxima Troca";
  v.legendas = LegendaPeriodo(kPeriodo);
  return DefRelatorio("TForm_Rel_ProximasTrocas_Os", "Relação Próximas Trocas")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Próxima Troca"))
      .filtro(Radio(kPreSelecionado, "Períodos Pré Selecionados",
                    {{"Período", 0}, {"Última Semana", 1}, {"Último Mês", 2}, {"Últimos 2 Meses", 3},
                     {"Últimos 3 Meses", 4}, {"Últimos 6 Meses", 5}}))
      .filtro(std::move(produto))
      .filtro(std::move(servico))
      .campos({{"NUMEROORDEMSERVICO", ftInteger},
               {"DATAEMISSAO", ftDate},
               {"NOMEDESTINATARIO", ftString, 120},
               {"CODEXDESTINATARIO", ftInteger},
               {"ORDEM", ftInteger},
               {"CODIGO", ftInteger},
               {"CODEXTERNO", ftInteger},
               {"DESCRICAO", ftString, 120},
               {"DATAPROXIMATROCA", ftDate},
               {"QUANTIDADE", ftFloat},
               {"VALORUNITARIO", ftFloat},
               {"VALORLIQUIDO", ftFloat},
               {"TIPOPRODUTO", ftString, 30}})
      .layout("ppRelatorio", ProximaTroca)
      .variante(std::move(v))
      // A preset period is set from today and cannot be edited; "Período" gives the dates back.
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Other filters also raise this event; returning early keeps them from resetting dates the
        // user has typed.
        if (filtro != kPreSelecionado) return;
        const int item = d.Indice(kPreSelecionado);
        // The period is computed for item 0 as well, so going back to "Período" also writes the
        // dates that PeriodoPreSelecionado returns for it, and does not bring back the ones typed
        // earlier.
        const auto [inicio, fim] = PeriodoPreSelecionado(item, QDate::currentDate());
        for (const auto& [nome, data] : {std::pair{"dedtDataInicial", inicio}, std::pair{"dedtDataFinal", fim}})
          if (auto* e = d.findChild<QDateEdit*>(nome)) {
            // A QDateEdit keeps its date within its minimum, so the lower limit is set first; in
            // the reverse order a start date before the old limit would not be taken as given.
            e->setMinimumDate(QDate(1900, 1, 1));
            e->setDate(data);
            // Only item 0 leaves the editors open for typing. The flag is set on each change, so
            // returning to item 0 releases what a preset had locked.
            e->setReadOnly(item > 0);
          }
      })
      .build();
}

}  // namespace qv::reports
