// The trip-control reports: "Controle de Viagens por Motorista", "Controle de Viagens Sintético",
// "Controle de Viagens Analitico", "Relação de Quantidade de Carga" (per driver, per vehicle or not
// grouped, each closed by the totals per unit of measure) and "Relação de Produtos Perigosos".
#include "reports/Consulta.h"
#include "reports/framework/Form_Heranca_Diag.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/stock/Rel_FrotaComum.h"

#include "platform/data/DataSet.h"

#include <algorithm>

namespace qv::reports {

namespace controle_viagens {

using namespace frota;
using qv::data::ftCurrency;
using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using Agregado = report::Element::Aggregate;
using Escopo = report::Element::Scope;

// Describes each report as data: filters, checks, fields, layouts and variants, gathered by a
// builder into the ReportDef that the DefRel functions return. A variant says when it applies,
// usually by a radio's index, how the filters reach the query, which TConsulta method or SQL text
// answers it, and which layout prints it. The links between these parts are strings: a filter's
// name in conditions and values, a layout's name in the variant and in its registration, and a
// field's name in the query, the field list and the columns. A name changed in one place must
// change in the others.
constexpr const char* kPeriodo = "gbPeriodo";
// The part after the semicolon is for negative numbers and puts a space after the minus;
// kQuantidadeCarga, used by the cargo report, has none.
constexpr const char* kQuantidade = "#,0.000;- #,0.000";
constexpr const char* kFrete = "$ #,0.00;-$ #,0.00";
const auto kDireita = report::Align::Right;

// ---- "Controle de Viagens por Motorista" ----
constexpr const char* kMotorista = "chbMotorista";
constexpr const char* kCapacidade = "rgCapacidade";

// One layout serves both choices of the capacity radio. The chosen field feeds the detail column
// and the sums of both groups, so the totals always add up the figures printed above them. The
// driver's group is added before the vehicle's, which makes the vehicle the inner one.
report::DataReport LayoutPorMotorista(bool porCapacidade) {
  report::DataReport r = ppRelatorio("Controle de Viagens por Motorista");
  const std::string campo = porCapacidade ? "QUANTPORCAPACIDADE" : "QUANTIDADE";
  Colunas(r, {{"Código", "CODIGO", 0.7, {}, kDireita},
              {"Data", "DATAPREVISTA", 1},
              {"Destinatário", "DESTINATARIO", 2.6},
              {porCapacidade ? "Quant. por Cap." : "Quantidade", campo, 1.1, kQuantidade, kDireita},
              {"Destino", "DESTINO", 2},
              {"Frete", "FRETE", 1.1, kFrete, kDireita}});
  Grupo(r, "MOTORISTA", {Campo("", "MOTORISTA")},
        {{"Quantidade Total:", campo, Agregado::Sum, kQuantidade}, {"Frete Total:", "FRETE", Agregado::Sum, kFrete}});
  Grupo(r, "DESCRICAOVEICULO", {Campo("", "DESCRICAOVEICULO")},
        {{porCapacidade ? "Quantidade Total Viagem:" : "Quantidade Total:", campo, Agregado::Sum, kQuantidade},
         {"Frete Total:", "FRETE", Agregado::Sum, kFrete}});
  return r;
}

// Index 0 of the capacity radio is the option that divides by the vehicle's capacity, index 1 the
// one that doesn't. Both variants ask the same query, whose answer has both quantities; what
// differs is the layout.
VarianteDef VariantePorMotorista(bool porCapacidade) {
  VarianteDef v;
  v.quando = RadioIgual(kCapacidade, porCapacidade ? 0 : 1);
  // Each entry starts with its condition: an empty one always applies, so company and period are
  // always sent, while the driver's key goes along only with its box ticked. The between entry
  // fills both values, the equal ones leave the second empty.
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "DATAPREVISTA", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {Marcado(kMotorista), "CODMOTORISTA", ftInteger, qv::core::tcIgual, Chave(kMotorista), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoControleViagensMotorista(cds); };
  v.layout = porCapacidade ? "pprImpressaoQuantporCapac" : "pprImpressaoQuantidade";
  // The same title for both variants, whichever quantity is printed.
  v.titulo = "Controle de Viagens por Motorista";
  return v;
}

// ---- "Controle de Viagens Sintético" ----
constexpr const char* kDestinatario = "chbDestinatario";
constexpr const char* kRemetente = "chbRemetente";
constexpr const char* kOrdem = "rgOrdenar";

// A flat list with no groups: the rows stay in the order the query gives them, which the user
// picks in the kOrdem radio, and the summary adds up the freight of the whole list.
report::DataReport LayoutSintetico() {
  report::DataReport r = ppRelatorio("Controle de Viagens Sintético");
  Colunas(r, {{"Código", "CODIGO", 0.7},
              {"Nº Ped.", "NUMEROPEDIDO", 0.7, {}, kDireita},
              {"Remetente", "NOMEFORNECEDOR", 2.4},
              {"Destinatário", "NOMEDESTINATARIO", 2.4},
              {"Data", "DATA", 1},
              {"Frete", "FRETE", 1.1, "R$ #,0.00;-R$ #,0.00", kDireita}});
  Resumo(r, {{"Frete Total ", "FRETE", Agregado::Sum, "R$ #,0.00;-R$ #,0.00"}});
  return r;
}

// A person typed into the code edit is looked up as the focus leaves it; an unknown code keeps the
// choice made before.
FiltroDef PessoaPorSaida(const char* caixa, const char* legenda, const char* codigo, const char* nome,
                         const char* papel, const char* naoLocalizado) {
  // Starts from the ordinary person search, so the search window still works beside the typed
  // code; the lines below change just what happens when the edit is left.
  FiltroDef f = PesquisaPessoa(caixa, legenda, codigo, nome, papel);
  f.porSaidaFoco = true;
  f.textoNaoLocalizado = naoLocalizado;
  f.mantemAoNaoLocalizar = true;
  return f;
}

// The sender's typed code is read over every person; its search window lists suppliers.
FiltroDef RemetenteDaViagem() {
  FiltroDef f = PessoaPorSaida(kRemetente, "Remetente", "edtCodRemetente", "edtNomeRemetente", "FORNECEDOR",
                               "Fornecedor não localizado!");
  f.fixosSoNaJanela = true;
  return f;
}

// ---- "Controle de Viagens Analitico" ----
// Two framed lines: each a row of captions over a row of values.
report::DataReport LayoutAnalitico() {
  // The landscape page is needed for the width: the detail holds up to eight fields side by side.
  report::DataReport r = ppRelatorio("Controle de Viagens Analítico", {.paisagem = true});
  const double w = r.frame.ContentWidth();
  // The caption is placed in the page header by the band's name, so this relies on ppRelatorio
  // giving the frame a band called exactly that.
  report::Band* cabecalho = r.frame.FindBand("ppHeaderBand");
  cabecalho->Label("ppLabelMotorista", 4, 2, 200, 14, "Motorista");
  // The break is on the driver's code, and the name is printed beside it, so two drivers of the
  // same name stay apart.
  Grupo(r, "CODMOTORISTA", {Campo("", "CODMOTORISTA"), Campo("", "MOTORISTA")}, {});
  Grupo(r, "CODVEICULO", {Campo("Placa:", "PLACA")}, {});
  // Applies to the group added last, the vehicle's, so it must stay right after that call. It lets
  // a vehicle's trips run over a page end instead of moving the whole block to the next page.
  r.groups.back().keepTogether = false;
  // Each inner list is one line of the frame, each pair a caption and its field. The field must be
  // one declared in DefRelControleViagensAnalitico, and as it also goes into the element names, it
  // should appear once.
  const std::vector<std::vector<std::pair<const char*, const char*>>> linhas = {
      {{"Data", "DATA"},
       {"Origem", "ORIGEM"},
       {"Destino", "DESTINO"},
       {"Transportadora", "TRANSPORTADORA"},
       {"Frete", "FRETE"},
       {"Peso", "PESO"},
       {"Pedágio", "VALORPEDAGIO"}},
      {{"Km Inicial", "KMINICIAL"},
       {"Km Final", "KMFINAL"},
       {"Km Rodado", "KMRODADO"},
       {"Litros", "LITROS"},
       {"Média", "MEDIA"},
       {"Posto", "POSTO"},
       {"Abastecimento", "VALORABASTECIMENTO"},
       {"Saldo", "SALDO"}}};
  // The band is drawn by hand from here on, so whatever elements and striping the standard report
  // brought are dropped first.
  r.detail.elements.clear();
  r.zebra.clear();
  const report::Font negrito{"Segoe UI", 8, true, false};
  const double altura = 15;
  // y runs down the band. The upper double rule is at 2 and 4, the first captions at 7 and their
  // values at 22; each line takes 2 * 15 + 2 = 32, so the second has captions at 39 and values at
  // 54. The lower rule falls at 71 and 73, and the band is 77 high. A third line in the table
  // would move the rule and the height by itself.
  double y = 2;
  r.detail.Line(0, y, w, y);
  r.detail.Line(0, y + 2, w, y + 2);
  y += 5;
  for (const auto& linha : linhas) {
    // Each line is divided by its own number of fields: at a width of 700 the seven of the first
    // get 100 each and the eight of the second 87.5, so the columns of the two lines don't align.
    const double passo = w / static_cast<double>(linha.size());
    double x = 0;
    for (const auto& [legenda, campo] : linha) {
      // The offset of 2 and the width cut by 4 leave a margin of 2 on both sides, which keeps
      // neighbouring texts from touching.
      r.detail.Label(std::string("ppLabel") + campo, x + 2, y, passo - 4, altura - 2, legenda, negrito);
      // The value is a label with no text of its own; setting the field on the element that Label
      // returns ties it to the data.
      r.detail.Label(std::string("ppDBText") + campo, x + 2, y + altura, passo - 4, altura - 2, "").field = campo;
      x += passo;
    }
    y += 2 * altura + 2;
  }
  r.detail.Line(0, y, w, y);
  r.detail.Line(0, y + 2, w, y + 2);
  // Worked out from the final y, so it must come after the loop and the closing rule.
  r.detail.height = y + 6;
  return r;
}

// ---- "Relação de Quantidade de Carga" ----
constexpr const char* kMotoristaCarga = "cbFiltraMotorista";
constexpr const char* kVeiculoCarga = "cbVeiculo";
constexpr const char* kProduto = "cbFiltraProduto";
constexpr const char* kUnidade = "cbFiltraUniMed";
constexpr const char* kAgrupamento = "rgAgrupamento";
constexpr const char* kQuantidadeCarga = "#,0.000;-#,0.000";
// Names the second dataset, the totals per unit. VarianteCarga declares its fields under this name
// and asks for it again when the query runs.
constexpr const char* kTotais = "cdsQuantTotaisPorUniMed";

// The totals per unit under the report's rows.
void TotaisPorUnidade(report::DataReport& r, bool agrupado) {
  // The grouped reports show the unit's description and its abbreviation, the ungrouped one the
  // abbreviation alone in the wider column. All the fields named here must be among those
  // VarianteCarga declares for kTotais.
  std::vector<TColuna> colunas;
  if (agrupado) colunas.push_back({"", "DESCRICAOUNIMED", 3});
  colunas.push_back({"", "UNIDADE", agrupado ? 1.0 : 3.0});
  colunas.push_back({"", "QUANTIDADE", 1.5, kQuantidadeCarga, kDireita});
  SubRelatorio(r, "Quantidades Totais Por Tipo de Unidade de Medida", colunas);
}

// agrupamento is the index of the kAgrupamento radio: 0 by driver, 1 by vehicle, 2 not grouped. It
// indexes the title array directly, so the caller must keep it within 0 to 2.
report::DataReport LayoutCarga(int agrupamento) {
  static const char* const titulos[] = {"Quantidade de Carga por Motorista", "Quantidade de Carga por Veículo",
                                        "Relação Quantidade de Carga"};
  report::DataReport r = ppRelatorio(titulos[agrupamento]);
  // The ungrouped list carries the driver and the product in its own columns, as no group header
  // shows them, and returns before any group is added.
  if (agrupamento == 2) {
    Colunas(r, {{"Data Emissão", "DATAEMISSAO", 1},
                {"Cód. Externo", "CODEXMOTORISTA", 0.8, {}, kDireita},
                {"Nome Motorista", "NOMEMOTORISTA", 2},
                {"Descrição Produto", "DESCRICAOPRODUTO", 2.6},
                {"Uni. Med.", "UNIDADE", 0.7},
                {"Quant. Produto", "QUANTIDADE", 1.1, kQuantidadeCarga, kDireita}});
    TotaisPorUnidade(r, false);
    return r;
  }
  // The columns show the side that isn't the group: vehicles under a driver, drivers under a
  // vehicle. The product is missing from both, since the innermost group's header names it.
  if (agrupamento == 0)
    Colunas(r, {{"Data Emissão", "DATAEMISSAO", 1},
                {"Placa", "PLACA", 1},
                {"Descrição Veículo", "DESCRICAOVEICULO", 3},
                {"Quant. Produto", "QUANTIDADE", 1.2, kQuantidadeCarga, kDireita},
                {"", "UNIDADE", 0.5}});
  else
    Colunas(r, {{"Data Emissão", "DATAEMISSAO", 1},
                {"Cód. Motorista", "CODEXMOTORISTA", 1, {}, kDireita},
                {"Nome Motorista", "NOMEMOTORISTA", 3},
                {"Quant. Produto", "QUANTIDADE", 1.2, kQuantidadeCarga, kDireita},
                {"", "UNIDADE", 0.5}});
  // The break is on a code or a plate, while the header prints the readable name. This group goes
  // in first because it is the outermost of the three.
  if (agrupamento == 0)
    Grupo(r, "CODEXMOTORISTA", {Campo("", "NOMEMOTORISTA")}, {});
  else
    Grupo(r, "PLACA", {Campo("", "DESCRICAOVEICULO")}, {});
  // The unit is grouped above the product so that no sum mixes units: 10 KG and 2 M3 of a driver
  // end in two totals, never in 12. The unit's abbreviation is printed after each sum.
  Grupo(r, "UNIDADE", {Campo("", "DESCRICAOUNIMED")},
        {{"Total por unidade de medida:", "QUANTIDADE", Agregado::Sum, kQuantidadeCarga}, Campo("", "UNIDADE")});
  Grupo(r, "DESCRICAOPRODUTO", {Campo("Produto:", "DESCRICAOPRODUTO")},
        {{"Total por produto:", "QUANTIDADE", Agregado::Sum, kQuantidadeCarga}, Campo("", "UNIDADE")});
  TotaisPorUnidade(r, true);
  return r;
}

// The CT-e's unit codes, which a trip's goods are stored with, by the abbreviation the trip window
// shows and, where it differs, the CT-e layout's name.
std::vector<ItemLista> Unidades() {
  // The position is the code stored with the goods: M3 is 0, KG is 1, up to MMBTU at 5. Reordering
  // the texts would make the filter pick other units, and a new one goes at the end with the
  // loop's limit raised to match.
  static const char* const kLegendas[] = {"M3", "KG", "TON", "UN - UNIDADE", "LT - LITROS", "MMBTU"};
  std::vector<ItemLista> itens;
  for (std::int64_t codigo = 0; codigo < 6; ++codigo) itens.push_back({kLegendas[codigo], Variant(codigo)});
  return itens;
}

VarianteDef VarianteCarga(int agrupamento) {
  VarianteDef v;
  // The three variants differ by this index, which also picks the query, the fields and the layout
  // below.
  v.quando = RadioIgual(kAgrupamento, agrupamento);
  // The filters are the same for all three groupings. The product is matched by the typed text
  // with LIKE, the others by key; the four optional ones count only with their box ticked.
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {Marcado(kMotoristaCarga), "CODMOTORISTA", ftInteger, qv::core::tcIgual, Chave(kMotoristaCarga), {}},
      {Marcado(kVeiculoCarga), "CODVEICULO", ftInteger, qv::core::tcIgual, Chave(kVeiculoCarga), {}},
      {Marcado(kProduto), "DESCRICAOPRODUTO", ftString, qv::core::tcLike, TextoDigitado(kProduto), {}},
      {Marcado(kUnidade), "CODUNIDADE", ftInteger, qv::core::tcIgual, ChaveCombo(kUnidade), {}},
  };
  // The index is captured by value because the function object outlives this call. One run fills
  // two datasets, the rows in x.dados and the totals per unit in the kTotais target. The grouped
  // query is told which order to use: a group breaks wherever its field changes, so a driver's
  // rows must come together or the driver would appear several times.
  v.membroAlvos = [agrupamento](TConsulta& q, ExecucaoRelatorio& x) {
    if (agrupamento == 2) return q.Rel_QuantidadeCargaPorMotoristaSemGrupo(x.dados, x.Alvo(kTotais));
    return q.Rel_QuantidadeCargaPorMotorista(
        x.dados, agrupamento == 1 ? TConsulta::TOrdemCarga::PorVeiculo : TConsulta::TOrdemCarga::PorMotorista,
        x.Alvo(kTotais));
  };
  // Gives the second dataset its structure, under the same name used in x.Alvo(kTotais) and with
  // the three columns TotaisPorUnidade prints.
  v.alvos = {{kTotais,
              {{"UNIDADE", ftString, 110}, {"QUANTIDADE", ftFloat}, {"DESCRICAOUNIMED", ftString, 100}},
              0,
              {}}};
  if (agrupamento == 2)
    // Without the vehicle the answer has two columns fewer: the description takes its own field.
    v.campos = {{"DESCRICAOPRODUTO", ftString, 120}, {"QUANTIDADE", ftFloat},       {"UNIDADE", ftString, 6},
                {"CODMOTORISTA", ftInteger},         {"CODEXMOTORISTA", ftInteger}, {"NOMEMOTORISTA", ftString, 60},
                {"DATAEMISSAO", ftDate},             {"DESCRICAOUNIMED", ftString, 100}};
  // In the order of the radio's options; each name must be one that
  // DefRelQuantidadeCargaPorMotorista registers, built there with the same index.
  static const char* const layouts[] = {"ppQuantidadeCargaPorMotorista", "ppQuantidadeCargaPorVeiculo",
                                        "ppQuantidadeCarga"};
  v.layout = layouts[agrupamento];
  v.titulo = agrupamento == 2 ? "Relação de Quantidade de Carga" : "Relação de Quantidade de Carga por Motorista";
  // Prints the chosen period in the label of this name, so a printed copy shows what it covers.
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

// ---- "Relação de Produtos Perigosos" ----
constexpr const char* kRota = "chbFiltrarRota";
constexpr const char* kOrigem = "edtOrigem";
constexpr const char* kDestino = "edtDestino";
// Index 0 groups by route and product, index 1 lists by issue date; VariantePerigosos turns it
// into porEmissao.
constexpr const char* kAgruparPor = "rgAgruparPor";

FiltroDef Municipio(const char* nome, const char* legenda, const char* codigo, const char* descricao) {
  // Serves both ends of the route, searching the towns by name and keeping the code as the key.
  FiltroDef f = Pesquisa(nome, legenda, codigo, descricao, "TMunicipio", "NOME", "CODIGO");
  // The town has no box of its own because the kRota option switches both ends together, as
  // RotaEscolhida checks.
  f.semCaixa = true;
  f.limpaAoCancelar = true;
  f.enterVazioAbre = true;
  f.buscaPorTexto = "NOME";
  f.falha = FalhaPesquisa::Esvazia;  // a key nobody has leaves the edit empty
  return f;
}

// An end counts only with the route box ticked and a town found, as a key of 0 means none. The SQL
// lines and the filter text both ask this condition, so the heading names exactly the towns that
// limit the rows. The pointer is captured, not the text, so ponta must be a constant that lives
// on, like kOrigem.
Condicao RotaEscolhida(const char* ponta) {
  return [ponta](Estado e) { return e.Marcado(kRota) && e.Chave(ponta) > 0; };
}

// The lines every statement of the report shares: the company, the period and the route's ends.
std::vector<LinhaSql> Filtros() {
  // These lines come right after WHERE, so the first has no AND and must stay unconditional; the
  // rest start with AND and can be left out one by one. With the route ticked and only an origin
  // chosen, the first three go into the statement. The {0} and {1} stand for the values listed
  // beside the text.
  return {{{}, "CODEMPRESA = {0}  \n", {{Empresa(), ftInteger}}},
          {{}, "AND EMISSAO BETWEEN {0} and {1} \n", {{Inicio(kPeriodo), ftDate}, {Fim(kPeriodo), ftDate}}},
          {RotaEscolhida(kOrigem), "AND CODORIGEM = {0}  \n", {{Chave(kOrigem), ftInteger}}},
          {RotaEscolhida(kDestino), "AND CODDESTINO = {0}  \n", {{Chave(kDestino), ftInteger}}}};
}

// Puts the shared filter lines between the two fixed parts of a statement. The order matters:
// antes must end with WHERE, and depois holds the grouping and ordering.
std::vector<LinhaSql> Linhas(std::initializer_list<const char*> antes, std::initializer_list<const char*> depois) {
  std::vector<LinhaSql> l;
  for (const char* t : antes) l.push_back({{}, std::string(t) + "\n", {}});
  // The lines can be moved out because Filtros returns a fresh list on each call, which lives
  // until the loop ends.
  for (LinhaSql& f : Filtros()) l.push_back(std::move(f));
  for (const char* t : depois) l.push_back({{}, std::string(t) + "\n", {}});
  // Drops the line break after the last line. The list is never empty, since Filtros always gives
  // four lines, and each text ends in a line break.
  l.back().texto.pop_back();
  return l;
}

std::string MontaTextoFiltros(Estado e) {
  std::string t = "Movimento " + DataCurta(e.Inicio(kPeriodo)) + " a " + DataCurta(e.Fim(kPeriodo));
  // Asks the same condition as the SQL lines, so a town left in the edit while the route box is
  // unticked isn't printed.
  if (RotaEscolhida(kOrigem)(e)) t += "- Origem: " + e.Nome(kOrigem) + " ";
  if (RotaEscolhida(kDestino)(e)) t += "- Destino: " + e.Nome(kDestino) + " ";
  return t;
}

// Both versions share eight columns. The list by issue puts the control number and the date before
// them; the grouped one can't, as one of its rows may add up several documents.
report::DataReport LayoutPerigosos(bool porEmissao) {
  report::DataReport r = ppRelatorio("Relação de Produtos Perigosos", {.paisagem = true});
  std::vector<TColuna> colunas;
  if (porEmissao) {
    colunas.push_back({"Controle", "CODEXTERNO", 0.7, {}, kDireita});
    colunas.push_back({"Emissão", "EMISSAO", 0.9});
  }
  for (const TColuna& c : std::initializer_list<TColuna>{{"Origem", "ORIGEM", 1.6},
                                                         {"Destino", "DESTINO", 1.6},
                                                         {"Produto", "NOMEPRODUTO", 2.4},
                                                         {"Quantidade", "QUANTIDADE", 1, "#,0.000;-#,0.000", kDireita},
                                                         {"UN", "UNIDADE", 0.5},
                                                         {"Nº ONU", "NUMEROONU", 0.6},
                                                         {"Classe", "CLASSERISCO", 0.8},
                                                         {"Grupo", "GRUPOEMBALAGEM", 0.8}})
    colunas.push_back(c);
  // Called once with the finished list, so both versions share the page width over all the columns
  // they really have.
  Colunas(r, colunas);
  return r;
}

// Unlike the other reports, this one brings its own SQL instead of calling a TConsulta method.
// Both statements read the same view with the same filters.
VarianteDef VariantePerigosos(bool porEmissao) {
  VarianteDef v;
  v.quando = RadioIgual(kAgruparPor, porEmissao ? 1 : 0);
  if (porEmissao) {
    // One row per record of the view, ordered by date and then by control number, with nothing
    // summed.
    v.sql = Linhas({"SELECT ", "   CODEXTERNO,", "   EMISSAO,", "   ORIGEM,", "   DESTINO,", "   NOMEPRODUTO,",
                    "   QUANTIDADE,", "   UNIDADE,", "   NUMEROONU,", "   CLASSERISCO,", "   GRUPOEMBALAGEM",
                    " FROM  RELATORIO.RELACAO_PRODUTOS_PERIGOSOS ", " WHERE "},
                   {" ORDER BY EMISSAO, CODEXTERNO, ORIGEM, DESTINO,CLASSERISCO "});
  } else {
    // GROUP BY counts positions in the select list: 1 to 7 are the descriptive columns and the sum
    // is the eighth. A column added before the sum needs its number added too. Two records of 100
    // and 50 with the same route, product, unit and risk data come out as one row of 150.
    v.sql = Linhas({"   SELECT ", "   ORIGEM,", "   DESTINO,", "   NOMEPRODUTO,", "   UNIDADE,", "   NUMEROONU,",
                    "   CLASSERISCO,", "   GRUPOEMBALAGEM,", "   sum(QUANTIDADE) as QUANTIDADE",
                    " FROM  RELATORIO.RELACAO_PRODUTOS_PERIGOSOS ", " WHERE "},
                   {" GROUP BY 1,2,3,4,5,6,7 ", " ORDER BY ORIGEM, DESTINO,CLASSERISCO "});
    // This answer has no control number or date and brings the sum last, so it declares its own
    // fields, in the order of the select list.
    v.campos = {{"ORIGEM", ftString, 80},         {"DESTINO", ftString, 80},    {"NOMEPRODUTO", ftString, 120},
                {"UNIDADE", ftString, 5},         {"NUMEROONU", ftString, 5},   {"CLASSERISCO", ftString, 80},
                {"GRUPOEMBALAGEM", ftString, 80}, {"QUANTIDADE", ftFloat}};
  }
  // These are the names registered in DefRelRelacaoProdutoPerigoso: ppRelatorio is built with
  // porEmissao true, the other with false.
  v.layout = porEmissao ? "ppRelatorio" : "ppReportOrigemDestino";
  v.titulo = "Relação de Produtos Perigosos";
  // The function itself is handed over, not its result, so the text is made from the filters as
  // they stand when the report runs.
  v.legendas = {{"ppLabelFiltrosRelatorio", {Peca(MontaTextoFiltros)}, ""}};
  return v;
}

}  // namespace controle_viagens

// Offers the two variants through the capacity radio, whose option values 0 and 1 are the indexes
// VariantePorMotorista tests. One field list serves both layouts, so it holds the plain quantity
// and the divided one.
ReportDef DefRelControleViagensPorMotorista() {
  using namespace controle_viagens;
  FiltroDef motorista =
      PesquisaPessoa(kMotorista, "Filtrar Motorista", "edtCodMotorista", "edtNomeMotorista", "FUNCIONARIO");
  motorista.enterVazioIgnora = true;
  return DefRelatorio("TForm_Rel_ControleViagensPorMotorista", "Controle de Viagens por Motoristas")
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Período"))
      .filtro(std::move(motorista))
      .filtro(Radio(kCapacidade, "Capacidade de Carga do veículo",
                    {{"Dividir Quantidade pela capacidade de carga do veículo", 0},
                     {"Não dividir Quant pela capacidade de carga do veículo", 1}}))
      .campos({{"CODIGO", ftInteger},
               {"DATAPREVISTA", ftDate},
               {"DESTINATARIO", ftString, 100},
               {"DESTINO", ftString, 100},
               {"FRETE", ftFloat},
               {"MOTORISTA", ftString, 60},
               {"DESCRICAOVEICULO", ftString, 100},
               {"CAPACIDADEVEICULO", ftInteger},
               {"QUANTIDADE", ftFloat},
               {"QUANTPORCAPACIDADE", ftFloat}})
      .layout("pprImpressaoQuantporCapac", [] { return LayoutPorMotorista(true); })
      .layout("pprImpressaoQuantidade", [] { return LayoutPorMotorista(false); })
      .variante(VariantePorMotorista(true))
      .variante(VariantePorMotorista(false))
      .build();
}

// Has a single variant, as the choices change the filters and the order but not the layout. The
// checks take their conditions from the shared helpers and pair them with this window's own
// messages.
ReportDef DefRelControleViagensSintetico() {
  using namespace controle_viagens;
  VarianteDef v;
  // The field names carry the table's prefix here. Recipient and sender are sent only when their
  // boxes are ticked, company and period always.
  v.ligacoes = {
      {{}, "TControleViagens.CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}, true},
      {{}, "TControleViagens.DATA", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo), true},
      {Marcado(kDestinatario), "TControleViagens.CODDESTINATARIO", ftInteger, qv::core::tcIgual, Chave(kDestinatario),
       {}, true},
      {Marcado(kRemetente), "TControleViagens.CODREMETENTE", ftInteger, qv::core::tcIgual, Chave(kRemetente), {},
       true},
  };
  // Ordering is left to the query, which gets the radio's index: choosing "Destinatário", the
  // third option, sends 2. The options' order in the radio below must therefore match what the
  // query expects.
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_RelacaoControleViagensSintetico(cds, e.Indice(kOrdem));
  };
  v.layout = "ppRel_Principal";
  v.titulo = "Controle de Viagens Sintético";
  return DefRelatorio("TForm_Rel_ControleViagensSintetico", "Controle de Viagens")
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Período", RegraPeriodo::Hoje))
      .filtro(PessoaPorSaida(kDestinatario, "Destinatário", "edtCodDestinatario", "edtNomeDestinatario", "CLIENTE",
                             "Destinatário não localizado!"))
      .filtro(RemetenteDaViagem())
      .filtro(Radio(kOrdem, "Ordenar por",
                    {{"Código", 0}, {"Remetente", 1}, {"Destinatário", 2}, {"Data", 3}, {"Frete", 4}}, 0, 2))
      .checa(ChaveInvalida(kDestinatario, "").falha, "Código do Destinatário inválido!")
      .checa(ChaveInvalida(kRemetente, "").falha, "Código do Fornecedor inválido!")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos({{"CODIGO", ftString, 20},
               {"NOMEFORNECEDOR", ftString, 60},
               {"NOMEDESTINATARIO", ftString, 60},
               {"DATA", ftDate},
               {"FRETE", ftCurrency},
               {"NUMEROPEDIDO", ftInteger}})
      .layout("ppRel_Principal", LayoutSintetico)
      .variante(std::move(v))
      .build();
}

// Company and period are the only filters, so there is nothing to choose between: one variant,
// which names no layout, and one registered layout.
ReportDef DefRelControleViagensAnalitico() {
  using namespace controle_viagens;
  VarianteDef v;
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "DATA", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoControleViagensAnalitico(cds); };
  // The view answers in no order: each driver's rows, and each vehicle's within them, are brought together.
  v.semOrdem = true;
  v.titulo = "Controle de Viagens Analítico";
  // The text is built from the state when the report runs, so it shows the dates then chosen.
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) {
                   return "COM MOVIMENTO ENTRE " + DataCurta(e.Inicio(kPeriodo)) + " E " + DataCurta(e.Fim(kPeriodo));
                 })},
                 ""}};
  return DefRelatorio("TForm_Rel_ControleViagensAnalitico", "Controle de Viagens")
      .espera("Gerando Relatório, Aguarde...", false)
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Data", RegraPeriodo::Hoje))
      .aoCriar([](TForm_Rel_Declarativo& d) { FinalSegueInicial(d, "dtpInicial", "dtpFinal"); })
      .campos({{"ORIGEM", ftString, 80},
               {"DESTINO", ftString, 80},
               {"TRANSPORTADORA", ftString, 80},
               {"FRETE", ftCurrency},
               {"PESO", ftFloat},
               {"MOTORISTA", ftString, 80},
               {"VALORPEDAGIO", ftCurrency},
               {"KMINICIAL", ftFloat},
               {"KMFINAL", ftFloat},
               {"LITROS", ftFloat},
               {"POSTO", ftString, 80},
               {"VALORABASTECIMENTO", ftCurrency},
               {"MEDIA", ftFloat},
               {"KMRODADO", ftFloat},
               {"SALDO", ftCurrency},
               {"PLACA", ftString, 10},
               {"DATA", ftDate},
               {"CODVEICULO", ftInteger},
               {"CODMOTORISTA", ftInteger}})
      .layout("ppRelatorio", LayoutAnalitico)
      .variante(std::move(v))
      .build();
}

// Registers one layout and one variant for each option of the grouping radio, all three built by
// the same functions with the index 0, 1 or 2. The field list here has the vehicle's columns,
// which the two grouped reports print; the ungrouped variant declares its own.
ReportDef DefRelQuantidadeCargaPorMotorista() {
  using namespace controle_viagens;
  FiltroDef motorista =
      PesquisaPessoa(kMotoristaCarga, "Filtrar Motorista", "edtbtnCodExMotorista", "edtNomeMotorista", "FUNCIONARIO");
  motorista.limpaAoCancelar = true;
  // Created with an empty list, as its items come from Unidades through fonte.
  FiltroDef unidade = ComboLista(kUnidade, "Filtrar Tipo de Medida", "cmbUnidade", {});
  unidade.fonte = Unidades;
  // Preselects M3, whose code is 0. Zero is a real unit here and not the absence of one, so it is
  // the box, not the key, that decides whether the unit filters.
  unidade.padrao = 0;
  return DefRelatorio("TForm_Rel_QuantidadeCargaPorMotorista", "Quantidade de Carga por Motorista")
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Período"))
      .filtro(std::move(motorista))
      .filtro(PesquisaPlaca(kVeiculoCarga, "Veículo", "edtVeiculo", "edtDescricaoVeiculo"))
      .filtro(TextoLike(kProduto, "Filtrar Descrição Produto", "edtDescricaoProduto"))
      .filtro(std::move(unidade))
      .filtro(Radio(kAgrupamento, "Agrupamento", {{"Por Motorista", 0}, {"Por Veículo", 1}, {"Não agrupar", 2}}, 0, 3))
      .campos({{"DESCRICAOPRODUTO", ftString, 120},
               {"QUANTIDADE", ftFloat},
               {"UNIDADE", ftString, 6},
               {"CODMOTORISTA", ftInteger},
               {"CODEXMOTORISTA", ftInteger},
               {"NOMEMOTORISTA", ftString, 60},
               {"DATAEMISSAO", ftDate},
               {"PLACA", ftString, 10},
               {"DESCRICAOVEICULO", ftString, 50},
               {"DESCRICAOUNIMED", ftString, 100}})
      .layout("ppQuantidadeCargaPorMotorista", [] { return LayoutCarga(0); })
      .layout("ppQuantidadeCargaPorVeiculo", [] { return LayoutCarga(1); })
      .layout("ppQuantidadeCarga", [] { return LayoutCarga(2); })
      .variante(VarianteCarga(0))
      .variante(VarianteCarga(1))
      .variante(VarianteCarga(2))
      .build();
}

// With the route box ticked, the first check refuses to run unless at least one end has a town; an
// origin alone or a destination alone is enough. Unticked, the ends are not looked at. The field
// list here fits the report by issue, while the grouped variant brings its own.
ReportDef DefRelRelacaoProdutoPerigoso() {
  using namespace controle_viagens;
  return DefRelatorio("TForm_Rel_RelacaoProdutoPerigoso", "Relação de Produtos Perigosos")
      .espera("Gerando Relatório, Aguarde ...", false)
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Data", RegraPeriodo::Hoje))
      .filtro(Opcao(kRota, "Filtrar Rota"))
      .filtro(Municipio(kOrigem, "Origem", "edtCodOrigem", "edtOrigemNome"))
      .filtro(Municipio(kDestino, "Destino", "edtCodDestino", "edtDestinoNome"))
      .filtro(Radio(kAgruparPor, "Agrupar por", {{"Origem x Destino", 0}, {"Emissão", 1}}, 0, 2))
      .checa(
          [](Estado e) { return e.Marcado(kRota) && e.Chave(kOrigem) <= 0 && e.Chave(kDestino) <= 0; },
          "Selecione Origem ou Destino válido(s)")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .aoCriar([](TForm_Rel_Declarativo& d) { FinalSegueInicial(d, "dtpInicial", "dtpFinal"); })
      .campos({{"CODEXTERNO", ftInteger},
               {"EMISSAO", ftDate},
               {"ORIGEM", ftString, 80},
               {"DESTINO", ftString, 80},
               {"NOMEPRODUTO", ftString, 120},
               {"QUANTIDADE", ftFloat},
               {"UNIDADE", ftString, 5},
               {"NUMEROONU", ftString, 5},
               {"CLASSERISCO", ftString, 80},
               {"GRUPOEMBALAGEM", ftString, 80}})
      .layout("ppReportOrigemDestino", [] { return LayoutPerigosos(false); })
      .layout("ppRelatorio", [] { return LayoutPerigosos(true); })
      .variante(VariantePerigosos(false))
      .variante(VariantePerigosos(true))
      .build();
}

}  // namespace qv::reports
