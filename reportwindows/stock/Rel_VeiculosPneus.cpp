// The fleet's vehicle reports: "Relação de Veículos", "Manutenção de Veículos" (the expenses of a
// period), "Relação de Abastecimento" (fuellings per vehicle with km driven and km per litre),
// "Relação de Pneus" and "Relação Manutenção de Pneu do Veículo".
#include "core/net/Sessao.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/stock/Rel_FrotaComum.h"

namespace qv::reports {

namespace veiculos_pneus {

using namespace frota;
using qv::data::ftCurrency;
using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using Agregado = report::Element::Aggregate;
using Escopo = report::Element::Scope;

// Defines five fleet and tyre reports that follow one pattern: filters feed the conditions of a
// variant, the variant calls a query member, and a layout prints the rows. The tyre list has two
// variants, grouped by supplier or not, built by the same functions with a flag. The tyre
// maintenance report also acts after its query, to label the chosen tyre, and when a filter
// changes, to drop a tyre that may no longer fit. The control names kOrdem and kPeriodo serve more
// than one of the dialogs. Layout and field names are strings that must match between definition
// and layout.
constexpr const char* kOrdem = "rgOrdenar";
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kVeiculo = "cbVeiculo";
constexpr const char* kFornecedor = "cbFornecedor";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kKm = "#,0.00;-#,0.00";
constexpr const char* kLitros = "#,0.000;-#,0.000";

const auto kDireita = report::Align::Right;

// ---- "Relação de Veículos" ----
report::DataReport LayoutVeiculos() {
  report::DataReport r = ppRelatorio("Relação de Veículos");
  Colunas(r, {{"Código", "CODIGO", 0.8},
              {"Descrição", "DESCRICAO", 3},
              {"Ano Fabricação", "ANOFAB", 1.1},
              {"Ano Modelo", "ANOMOD", 1},
              {"Placa", "PLACA", 1},
              {"Venc. Renavam", "VENCIMENTORENAVAM", 1.1}});
  // The count is taken over CODIGO and gets an empty format; no column here has an amount to add.
  Resumo(r, {{"Quantidade: ", "CODIGO", Agregado::Count, {}}});
  return r;
}

// ---- "Manutenção de Veículos" ----
report::DataReport LayoutDespesas() {
  report::DataReport r = ppRelatorio("Manutenção de Veículos");
  Colunas(r, {{"Código", "CODIGO", 0.8},
              {"Descrição", "DESCRICAO", 2.6},
              {"Placa", "PLACAVEICULO", 1},
              {"Data", "DATA", 1},
              {"Fornecedor", "NOMEFORNECEDOR", 2.2},
              {"Valor", "VALOR", 1.2, "R$ #,0.00;-R$ #,0.00", kDireita}});
  // Two figures close the report: how many expenses were listed and what they add up to. The
  // detail column prints with R$ and the total with a plain $, so the formats are set separately.
  Resumo(r, {{"Quantidade: ", "CODIGO", Agregado::Count, {}},
             {"Custo Total das Manutenções:", "VALOR", Agregado::Sum, "$ #,0.00;-$ #,0.00"}});
  return r;
}

// ---- "Relação de Abastecimento" ----
report::DataReport LayoutAbastecimento() {
  report::DataReport r = ppRelatorio("Relação de Abastecimento");
  // The vehicle is missing from these columns because the group header prints its plate and
  // description once above its rows.
  Colunas(r, {{"Data Abastecimento", "DATAABASTECIMENTO", 1.2},
              {"Km", "KMVEICULO", 1, kKm, kDireita},
              {"Litros", "LITRAGEM", 1, kLitros, kDireita},
              {"Valor", "VALORTOTAL", 1, kMoeda, kDireita}});
  // The km driven and the km per litre come computed per vehicle on every row: printed, not summed.
  Grupo(r, "PLACAVEICULO", {Campo("", "PLACAVEICULO"), Campo("", "DESCRICAOVEICULO")},
        {{"Total Registros:", "DATAABASTECIMENTO", Agregado::Count, {}},
         {"Km Percorrido:", "KMPERCORRIDO", Agregado::Last, kKm},
         {"Km/l", "KML", Agregado::Last, kLitros},
         {"Total:", "VALORTOTAL", Agregado::Sum, kMoeda}});
  // The km figures belong to one vehicle, so they stop at the group footer. Three rows that all
  // carry 500 km driven print 500 there through Last; a sum would show 1500, and Last over the
  // whole report would show just the final vehicle's figure.
  Resumo(r, {{"Total Registros:", "DATAABASTECIMENTO", Agregado::Count, {}},
             {"Total Geral:", "VALORTOTAL", Agregado::Sum, kMoeda}});
  return r;
}

// ---- "Relação de Pneus" ----
constexpr const char* kAquisicao = "chkFiltraDataAquisicao";
// Read by index: 0 adds no condition, 1 keeps active tyres and 2 inactive ones. The same index
// also decides which tyres the look-up offers.
constexpr const char* kAtivo = "rgPneuAtivo";
constexpr const char* kPneu = "chkFiltraPneu";
constexpr const char* kFornecedorPneu = "chkFiltrarFornecedor";
constexpr const char* kMarca = "chkFiltrarMarca";
constexpr const char* kModelo = "chkFiltrarModelo";
constexpr const char* kReferencia = "chkFiltrarReferencia";
constexpr const char* kAgrupar = "rgAgrupar";

// One builder for both tyre layouts, so a column changed here changes in the two of them. The flag
// adds the supplier group and its totals.
report::DataReport LayoutPneus(bool porFornecedor) {
  report::DataReport r = ppRelatorio("Relação de Pneus", {.paisagem = true});
  Colunas(r, {{"Dt Aquisição", "DATAAQUISICAO", 1},
              {"Cód.", "CODEXPNEU", 0.6},
              {"Referência", "REFERENCIA", 1.6},
              {"Marca", "MARCA", 1.4},
              {"Modelo", "MODELO", 1.4},
              {"Ativo", "ATIVO_STR", 0.5},
              {"Tração", "TRACAO_STR", 0.6},
              {"Tipo Pneu", "TIPOPNEU_STR", 1.5},
              {"Status", "STATUS_STR", 1},
              {"Km Pneu", "KMPNEU", 0.9, kKm, kDireita},
              {"Valor", "VALOR", 1, kMoeda, kDireita}});
  // Grouping relies on a supplier's rows being together, which is why VariantePneus asks the query
  // for supplier order when the flag is set. The group also prints the supplier's name, which has
  // no column of its own.
  if (porFornecedor)
    Grupo(r, "NOMEFORNECEDOR", {Campo("", "NOMEFORNECEDOR")},
          {{"Total Registros:", "CODEXPNEU", Agregado::Count, {}},
           {"Valor Total por Fornecedor:", "VALOR", Agregado::Sum, kMoeda}});
  Resumo(r, {{"Total Registros:", "CODEXPNEU", Agregado::Count, {}}, {"Valor Total:", "VALOR", Agregado::Sum, kMoeda}});
  return r;
}

// The flag has to steer four things alike: the radio index that selects the variant, the query's
// order, the layout name and, through that name, whether the supplier group exists.
VarianteDef VariantePneus(bool porFornecedor) {
  VarianteDef v;
  v.quando = RadioIgual(kAgrupar, porFornecedor ? 1 : 0);
  // The three text filters differ only in box and column. The box name is used twice, to see
  // whether the filter is on and to fetch the typed text.
  const auto texto = [](const char* caixa, const char* coluna) {
    return Ligacao{Marcado(caixa), coluna, ftString, qv::core::tcLike, TextoDigitado(caixa), {}};
  };
  // The first condition has no guard and holds the report to the current company. The two ATIVO
  // lines exclude each other, since the radio has one index at a time; at index 0 neither applies
  // and both kinds are listed.
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {Marcado(kAquisicao), "DATAAQUISICAO", ftDate, qv::core::tcBetween, Inicio(kAquisicao), Fim(kAquisicao)},
      {RadioIgual(kAtivo, 1), "ATIVO", ftString, qv::core::tcIgual, Literal(Variant("S")), {}},
      {RadioIgual(kAtivo, 2), "ATIVO", ftString, qv::core::tcIgual, Literal(Variant("N")), {}},
      {Marcado(kPneu), "CODPNEU", ftInteger, qv::core::tcIgual, Chave(kPneu), {}},
      {Marcado(kFornecedorPneu), "CODFORNECEDOR", ftInteger, qv::core::tcIgual, Chave(kFornecedorPneu), {}},
      texto(kMarca, "MARCA"),
      texto(kModelo, "MODELO"),
      texto(kReferencia, "REFERENCIA"),
  };
  // The flag is captured by value because the lambda outlives this call.
  v.membro = [porFornecedor](TConsulta& q, qv::data::DataSet& cds, Estado) {
    return q.Rel_RelacaoPneus(cds, porFornecedor ? TConsulta::TOrdemPneus::Fornecedor
                                                 : TConsulta::TOrdemPneus::DataAquisicao);
  };
  // These names must equal the ones registered in DefRelRelacaoPneus.
  v.layout = porFornecedor ? "ppRelacaoPneusPorFornecedor" : "ppRelacaoPneusSemGrupo";
  v.titulo = "Relação de Pneus";
  // The caption piece is tied to the acquisition box, so with the box clear no period is printed
  // and the report does not claim a restriction that was not applied.
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca(
                     [](Estado e) {
                       return "Período de Aquisição: " + DataCurta(e.Inicio(kAquisicao)) + " até " +
                              DataCurta(e.Fim(kAquisicao));
                     },
                     Marcado(kAquisicao))},
                 ""}};
  return v;
}

// ---- "Relação Manutenção de Pneu do Veículo" ----
constexpr const char* kTipoPeriodo = "rgTipoPeriodo";
constexpr const char* kVeiculoPneu = "cbFiltraVeiculo";
constexpr const char* kMotorista = "cbFiltraMotorista";
// Works by index like kAtivo, but the conditions of this report compare with SIM and NÃO, where
// the tyre list compares with S and N.
constexpr const char* kAtivoManutencao = "rgAtivo";
constexpr const char* kPneuManutencao = "cbFiltraPneu";
constexpr const char* kMarcaPneu = "cbFiltraMarcaPneu";
constexpr const char* kStatus = "cbFiltraStatus";
constexpr const char* kTipo = "cbFiltraTipo";
// Shared by the layout, which creates the label empty, and RotuloPneu, which supplies its text
// after the query. If the names differed, the text would have no label to go to.
constexpr const char* kRotuloPneu = "ppLabelPneu";

report::DataReport LayoutManutencaoPneu() {
  report::DataReport r = ppRelatorio("Relação Manutenção de Pneu do Veículo", {.paisagem = true});
  const double w = r.frame.ContentWidth();
  report::Band* titulo = r.frame.FindBand("ppTitleBand");
  // The label starts 30 mm from the left and ends 30 mm plus 160 units short of the right edge,
  // centred between the two. It is 14 high at 62, so its lower edge is at 76 and the band must
  // stay at least that tall.
  titulo->Label(kRotuloPneu, report::MmToPx(30), 62, w - 2 * report::MmToPx(30) - 160, 14, "", {}, report::Align::Center);
  titulo->height = report::MmToPx(23) + 6;
  Colunas(r, {{"Controle", "CONTROLE", 0.7, {}, kDireita},
              {"Código", "CODEXPNEU", 0.7, {}, kDireita},
              {"Referência", "REFERENCIAPNEU", 1.8},
              {"Status Pneu", "DESCRICAOSTATUSPNEU", 1.3},
              {"Tipo Pneu", "DESCRICAOTIPOPNEU", 1.6},
              {"Remoção", "DESCRICAOREMOCAOPNEU", 0.7},
              {"Km Início Uso", "KMINICIO", 1, kKm, kDireita},
              {"Km Fim Uso", "KMFIM", 1, kKm, kDireita},
              {"Km Rodado", "KMRODADO", 1, kKm, kDireita},
              {"Valor", "VALOR", 1, kMoeda, kDireita}});
  // A maintenance document becomes a group keyed by its external code, with the document's own
  // data in the header. The last argument is empty, so it has no footer totals.
  report::Group& documento =
      Grupo(r, "CODEXMANUPNEUVEICULO",
            {Campo("Código:", "CODEXMANUPNEUVEICULO"), Campo("Data Lançamento:", "DATALANCAMENTO"),
             Campo("Data Movimento", "DATAMOVIMENTO"), Campo("Km do Veículo:", "KMVEICULO", kKm),
             Campo("Valor Total:", "VALORTOTAL", kMoeda)},
            {});
  // Adds a second line, with vehicle and driver, to the same header. This is done before the next
  // group is created, while the reference to this one is still in use.
  LinhaTotais(documento.header, w,
              {Campo("Veículo:", "PLACAVEICULO"), Campo("", "DESCRICAOVEICULO"), Campo("Motorista:", "CODEXMOTORISTA"),
               Campo("", "NOMEMOTORISTA")},
              Escopo::Group, "Grupo2", 20);
  // The column captions under every document's header, not once per page.
  report::Band* cabecalho = r.frame.FindBand("ppHeaderBand");
  // CODEMPRESA is the same on every row, because the query is held to one company, so this group
  // does not break by its own value. Being added after the document group it sits inside it, and
  // so starts again with each document.
  report::Group& colunas = AdicionaGrupo(r, "CODEMPRESA", "");
  colunas.keepTogether = true;
  // The captions are copied, so Colunas must have filled the page header before this point.
  colunas.header.elements = cabecalho->elements;
  colunas.header.height = cabecalho->height;
  colunas.footer.elements.clear();
  colunas.footer.height = 2;
  // The page header is hidden after the copy; left visible, it would print the captions a second
  // time at the top of the page.
  cabecalho->visible = false;
  // These totals run over the detail lines. A document with three tyres of 100 adds 3 to the count
  // and 300 to the total. VALORTOTAL is a document figure printed in the header, and summing it
  // per line would count it once for each tyre.
  Resumo(r, {{"Total de Manutenções:", "CONTROLE", Agregado::Count, {}},
             {"Total Km Rodado Geral:", "KMRODADO", Agregado::Sum, kKm},
             {"Total Geral:", "VALOR", Agregado::Sum, kMoeda}});
  return r;
}

// The tyre look-up offers the active tyres, or the inactive ones, as the radio says.
std::function<std::vector<std::pair<std::string, Variant>>(Estado)> PneusDoRadio(const char* radio) {
  // The radio is read when the look-up calls this function, so the current choice counts and not
  // the one at definition time. The captured name is a bare pointer and must outlive the
  // definition, as the constants passed here do.
  return [radio](Estado e) {
    std::vector<std::pair<std::string, Variant>> fixos;
    // Uses the index and not the radio's value, because the tyre register is filtered by S and N
    // while one of the two dialogs gives its radio the values SIM and NÃO. Index 0 leaves the list
    // empty, so no restriction is made.
    if (e.Indice(radio) == 1) fixos.emplace_back("ATIVO", Variant("S"));
    if (e.Indice(radio) == 2) fixos.emplace_back("ATIVO", Variant("N"));
    return fixos;
  };
}

// "Pneu: code - Referencia: reference", and whether the first row's tyre is still in use.
void RotuloPneu(ExecucaoRelatorio& x) {
  std::string texto;
  // Both tests matter: without a chosen tyre the rows may belong to many tyres, and without rows
  // there is no tyre state to read.
  if (x.dialogo.Marcado(kPneuManutencao) && !x.dados.IsEmpty()) {
    // The CODPNEU condition is on whenever this box is ticked, so the rows belong to one tyre and
    // the first is enough to tell its state.
    x.dados.First();
    texto = "Pneu: " + x.dialogo.Codigo(kPneuManutencao) + " - Referencia: " + x.dialogo.Nome(kPneuManutencao);
    // Anything other than exactly SIM counts as inactive and brings in the inactivation date.
    if (x.dados.FieldByName("ATIVOPNEU").AsString() == "SIM")
      texto += " - Ativo";
    else
      texto += " - Inativo - Data Inativação:" + DataCurta(x.dados.FieldByName("DATAINATIVACAO").Value());
  }
  // Written in either case, so without a chosen tyre, or without rows, the label is given an empty
  // text.
  x.layout.labels[kRotuloPneu] = texto;
}

}  // namespace veiculos_pneus

ReportDef DefRelRelacaoVeiculos() {
  using namespace veiculos_pneus;
  VarianteDef v;
  // Here and in DefRelManutencaoVeiculo the columns carry their table name and the condition ends
  // in true; the other reports of the fleet use bare column names and leave that flag out. Keep
  // the two together when adding a condition.
  v.ligacoes = {{{}, "TVeiculo.CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}, true}};
  // The radio index goes to the query unchanged, so the item order below is an agreement with that
  // member: 0 is code, 4 is plate, 5 is the Renavam due date. Inserting an item in the middle
  // would shift the orders after it.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) { return q.Rel_RelacaoVeiculos(cds, e.Indice(kOrdem)); };
  v.layout = "ppRel_Principal";
  v.titulo = "Relação de Veículos";
  return DefRelatorio("TForm_Rel_RelacaoVeiculos", "Relação de Veículos")
      .filtro(Radio(kOrdem, "Ordenar por",
                    {{"Código", 0}, {"Descrição", 1}, {"Ano de Fabricação", 2}, {"Ano do Modelo", 3}, {"Placa", 4},
                     {"Vencimento renavam", 5}},
                    0, 2))
      .campos({{"CODIGO", ftString, 20},
               {"DESCRICAO", ftString, 50},
               {"ANOFAB", ftString, 20},
               {"ANOMOD", ftString, 20},
               {"PLACA", ftString, 20},
               {"VENCIMENTORENAVAM", ftDate}})
      .layout("ppRel_Principal", LayoutVeiculos)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelManutencaoVeiculo() {
  using namespace veiculos_pneus;
  FiltroDef fornecedor =
      PesquisaPessoa(kFornecedor, "Fornecedor", "edtFornecedor", "edtNomeFornecedor", "FORNECEDOR");
  fornecedor.limpaAntes = true;
  VarianteDef v;
  // Company and period are unconditional, so the expenses shown fall in the chosen days even when
  // neither box is ticked. Vehicle and supplier narrow them further by internal key.
  v.ligacoes = {
      {{}, "TVeiculoDespesa.CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}, true},
      {{}, "TVeiculoDespesa.DATA", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo), true},
      {Marcado(kVeiculo), "TVeiculoDespesa.CODVEICULO", ftInteger, qv::core::tcIgual, Chave(kVeiculo), {}, true},
      {Marcado(kFornecedor), "TVeiculoDespesa.CODFORNECEDOR", ftInteger, qv::core::tcIgual, Chave(kFornecedor), {},
       true},
  };
  // As in the vehicle list, the index is passed on as it is, but the meanings differ: here 2 is
  // the plate and 3 the date.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_ManutencaoVeiculo(cds, e.Indice(kOrdem));
  };
  v.layout = "ppRel_Principal";
  v.titulo = "Manutenção de Veículos";
  // The checks borrow just the failure test from each ready-made rule, with an empty message
  // there, and supply this dialog's own wording beside it.
  return DefRelatorio("TForm_Rel_ManutencaoVeiculo", "Manutenção de Veículos")
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Período", RegraPeriodo::Hoje))
      .filtro(PesquisaPlaca(kVeiculo, "Veículo", "edtVeiculo", "edtDescricaoVeiculo"))
      .filtro(std::move(fornecedor))
      .filtro(Radio(kOrdem, "Ordenar por",
                    {{"Código", 0}, {"Descrição", 1}, {"Placa de Veículo", 2}, {"Data", 3}, {"Fornecedor", 4},
                     {"Valor", 5}},
                    0, 2))
      .checa(ChaveInvalida(kVeiculo, "").falha, "Código do veículo inválido!")
      .checa(ChaveInvalida(kFornecedor, "").falha, "Código do fornecedor inválido!")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos({{"CODIGO", ftString, 20},
               {"DESCRICAO", ftString, 100},
               {"PLACAVEICULO", ftString, 20},
               {"DATA", ftDate},
               {"NOMEFORNECEDOR", ftString, 60},
               {"VALOR", ftCurrency}})
      .layout("ppRel_Principal", LayoutDespesas)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelRelacaoAbastecimento() {
  using namespace veiculos_pneus;
  FiltroDef veiculo = PesquisaPlaca("cbFiltraVeiculo", "Filtrar Veículo", "edtbtnPlacaVeiculo", "edtDescricaoVeiculo");
  veiculo.limpaAoCancelar = false;
  VarianteDef v;
  // The vehicle is matched by the plate as typed, a string, and not by an internal key as in the
  // other reports here that filter on a vehicle.
  v.ligacoes = {{Marcado("cbFiltraVeiculo"), "PLACAVEICULO", ftString, qv::core::tcIgual,
                 CodigoDigitado("cbFiltraVeiculo"), {}}};
  // Period and company are arguments of the query member, not conditions, which is why the list
  // above holds just the vehicle. The company is read from the active session when the report
  // runs.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_RelacaoAbastecimento(cds, e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate(),
                                      static_cast<int>(qv::core::SessaoAtiva().IDEmpresa()));
  };
  // The server lists a period's fuellings by date: each vehicle's rows are brought together here.
  v.semOrdem = true;
  v.titulo = "Relação de Abastecimento";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  // The variant names no layout, and one layout is registered. The km and km per litre fields must
  // stay in the field list even though they have no column, since the vehicle's footer prints
  // them.
  return DefRelatorio("TForm_Rel_RelacaoAbastecimento", "Relação de Abastecimento")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Período Abastecimento"))
      .filtro(std::move(veiculo))
      .campos({{"DATAABASTECIMENTO", ftDate},
               {"CODIEMPRESA", ftInteger},
               {"PLACAVEICULO", ftString, 10},
               {"DESCRICAOVEICULO", ftString, 50},
               {"KMVEICULO", ftFloat},
               {"LITRAGEM", ftFloat},
               {"VALORTOTAL", ftFloat},
               {"KMPERCORRIDO", ftFloat},
               {"KML", ftFloat}})
      .layout("ppRelatorio", LayoutAbastecimento)
      .variante(std::move(v))
      .build();
}

ReportDef DefRelRelacaoPneus() {
  using namespace veiculos_pneus;
  FiltroDef aquisicao =
      PeriodoMarcado(kAquisicao, "Filtrar Período de Aquisição", "dtpAquisicaoInicial", "dtpAquisicaoFinal");
  // The period starts switched on, so a first run lists tyres acquired within the dates shown
  // unless the user clears the box.
  aquisicao.padrao = 1;
  aquisicao.repoeAoDesmarcar = true;
  FiltroDef pneu = Pesquisa(kPneu, "Filtrar Pneu", "edtbtnCodExPneu", "edtModeloPneu", "TPneu", "MODELO");
  pneu.limpaAoCancelar = true;
  // Makes the tyre look-up follow the Pneu Ativo radio, so it offers tyres that the ATIVO
  // condition of the query would also let through.
  pneu.fixosDoDialogo = PneusDoRadio(kAtivo);
  // LayoutPneus takes a flag and a layout function takes no argument, so two small lambdas fix the
  // flag. Their names pair with the variants: false goes with SemGrupo and true with
  // PorFornecedor.
  return DefRelatorio("TForm_Rel_RelacaoPneus", "Relação de Pneus")
      .filtro(std::move(aquisicao))
      .filtro(Radio(kAtivo, "Pneu Ativo", {{"Todos", {}}, {"Sim", Variant("S")}, {"Não", Variant("N")}}, 0, 3))
      .filtro(std::move(pneu))
      .filtro(PesquisaPessoa(kFornecedorPneu, "Filtrar Fornecedor", "edtbtnCodExFornecedor", "edtNomeFornecedor",
                             "FORNECEDOR"))
      .filtro(TextoLike(kMarca, "Filtrar Marca", "edtMarca"))
      .filtro(TextoLike(kModelo, "Filtrar Modelo", "edtModelo"))
      .filtro(TextoLike(kReferencia, "Filtrar Referência", "edtReferencia"))
      .filtro(Radio(kAgrupar, "Agrupar", {{"Nenhum", 0}, {"Fornecedor", 1}}, 0, 2))
      .campos({{"CODEXPNEU", ftInteger},
               {"MARCA", ftString, 60},
               {"MODELO", ftString, 60},
               {"VALOR", ftCurrency},
               {"TIPOPNEU_STR", ftString, 25},
               {"DATAAQUISICAO", ftDate},
               {"STATUS_STR", ftString, 25},
               {"ATIVO_STR", ftString, 3},
               {"TRACAO_STR", ftString, 3},
               {"KMPNEU", ftFloat},
               {"NOMEFORNECEDOR", ftString, 60},
               {"REFERENCIA", ftString, 60}})
      .layout("ppRelacaoPneusSemGrupo", [] { return LayoutPneus(false); })
      .layout("ppRelacaoPneusPorFornecedor", [] { return LayoutPneus(true); })
      .variante(VariantePneus(false))
      .variante(VariantePneus(true))
      .build();
}

ReportDef DefRelManutencaoPneuVeiculo() {
  using namespace veiculos_pneus;
  FiltroDef motorista =
      PesquisaPessoa(kMotorista, "Filtrar Motorista", "edtbtnCodExMotorista", "edtNomeMotorista", "FUNCIONARIO");
  motorista.limpaAoCancelar = true;
  FiltroDef pneu = Pesquisa(kPneuManutencao, "Filtrar Pneu", "edtbtnCodExPneu", "edtReferenciaPneu", "TPneu",
                            "REFERENCIA");
  pneu.limpaAoCancelar = true;
  // The look-up is restricted by this dialog's own radio, kAtivoManutencao; the helper is the one
  // the tyre list uses.
  pneu.fixosDoDialogo = PneusDoRadio(kAtivoManutencao);
  // The stored letters have meaning only within their own column: F is Reforma 2 for the status
  // and Off Road for the type in the next list. The conditions compare these letters, while the
  // report prints the description fields.
  FiltroDef status = ComboLista(kStatus, "Filtrar Status", "cmbStatus",
                                {{"Novo", Variant("N")},
                                 {"Usado", Variant("U")},
                                 {"Recauchutado", Variant("R")},
                                 {"Reforma 1", Variant("E")},
                                 {"Reforma 2", Variant("F")}});
  FiltroDef tipo = ComboLista(kTipo, "Filtrar Tipo", "cmbTipo",
                              {{"Nenhum", Variant("N")},
                               {"On Road(Liso)", Variant("O")},
                               {"Off Road(Borrachudo)", Variant("F")},
                               {"Misto(Usado)", Variant("M")},
                               {"Pneus Verdes", Variant("V")}});
  VarianteDef v;
  // The first radio decides which date the one period applies to: index 0 tests DATAMOVIMENTO,
  // index 1 DATALANCAMENTO, so one of the two conditions is active at a time. At index 0 of the
  // tyre radio neither ATIVOPNEU line applies. The remaining filters each follow their own box.
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {RadioIgual(kTipoPeriodo, 0), "DATAMOVIMENTO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kTipoPeriodo, 1), "DATALANCAMENTO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {Marcado(kVeiculoPneu), "CODVEICULO", ftInteger, qv::core::tcIgual, Chave(kVeiculoPneu), {}},
      {Marcado(kMotorista), "CODMOTORISTA", ftInteger, qv::core::tcIgual, Chave(kMotorista), {}},
      {RadioIgual(kAtivoManutencao, 1), "ATIVOPNEU", ftString, qv::core::tcIgual, Literal(Variant("SIM")), {}},
      {RadioIgual(kAtivoManutencao, 2), "ATIVOPNEU", ftString, qv::core::tcIgual, Literal(Variant("NÃO")), {}},
      {Marcado(kPneuManutencao), "CODPNEU", ftInteger, qv::core::tcIgual, Chave(kPneuManutencao), {}},
      {Marcado(kMarcaPneu), "MARCAPNEU", ftString, qv::core::tcLike, TextoDigitado(kMarcaPneu), {}},
      {Marcado(kStatus), "STATUSPNEU", ftString, qv::core::tcIgual, ChaveCombo(kStatus), {}},
      {Marcado(kTipo), "TIPOPNEU", ftString, qv::core::tcIgual, ChaveCombo(kTipo), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Manutencao_Pneu_Veiculo(cds); };
  v.layout = "ppr_Relacao_Manutencao_pneu_veiculo";
  v.titulo = "Relação Manutenção de Pneu do Veículo";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  // ATIVOPNEU and DATAINATIVACAO have no column in the layout but must stay in the field list,
  // because RotuloPneu reads them from the first row. CODEMPRESA is also needed there: the caption
  // group is keyed on it.
  return DefRelatorio("TForm_Rel_Manutencao_Pneu_Veiculo", "Manutenção Pneu Veículo")
      .espera("Gerando relatório ...", false)
      .filtro(Radio(kTipoPeriodo, "Tipo Período", {{"Movimento", 0}, {"Lançamento", 1}}, 0, 2))
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Período"))
      .filtro(PesquisaPlaca(kVeiculoPneu, "Filtrar Veículo", "edtPlacaVeiculo", "edtDescricaoVeiculo"))
      .filtro(std::move(motorista))
      .filtro(Radio(kAtivoManutencao, "Pneu Ativo", {{"Todos", {}}, {"Sim", Variant("SIM")}, {"Não", Variant("NÃO")}},
                    0, 3))
      .filtro(std::move(pneu))
      .filtro(TextoLike(kMarcaPneu, "Filtrar Marca Pneu", "edtMarcaPneu", false))
      .filtro(std::move(status))
      .filtro(std::move(tipo))
      .campos({{"CODEXMANUPNEUVEICULO", ftInteger},
               {"CODEMPRESA", ftInteger},
               {"DATALANCAMENTO", ftDate},
               {"DATAMOVIMENTO", ftDate},
               {"KMVEICULO", ftFloat},
               {"VALORTOTAL", ftFloat},
               {"PLACAVEICULO", ftString, 10},
               {"DESCRICAOVEICULO", ftString, 50},
               {"CODEXMOTORISTA", ftInteger},
               {"NOMEMOTORISTA", ftString, 60},
               {"CONTROLE", ftInteger},
               {"CODEXPNEU", ftInteger},
               {"REFERENCIAPNEU", ftString, 60},
               {"ATIVOPNEU", ftString, 3},
               {"DATAINATIVACAO", ftDate},
               {"DESCRICAOREMOCAOPNEU", ftString, 3},
               {"DESCRICAOSTATUSPNEU", ftString, 60},
               {"DESCRICAOTIPOPNEU", ftString, 60},
               {"KMINICIO", ftFloat},
               {"KMFIM", ftFloat},
               {"KMRODADO", ftFloat},
               {"VALOR", ftFloat}})
      .layout("ppr_Relacao_Manutencao_pneu_veiculo", LayoutManutencaoPneu)
      .variante(std::move(v))
      .depoisConsulta(RotuloPneu)
      // A tyre chosen under one "Pneu Ativo" choice is dropped when the choice changes.
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // A key of 1 or more means a tyre is chosen; the look-up is then set to an empty code.
        // Keeping an active tyre after switching to Não would ask for one tyre that is both that
        // code and inactive, and list nothing.
        if (filtro == kAtivoManutencao && d.Chave(kPneuManutencao) >= 1) d.Pesquisa(kPneuManutencao, "", false);
      })
      .build();
}

}  // namespace qv::reports
