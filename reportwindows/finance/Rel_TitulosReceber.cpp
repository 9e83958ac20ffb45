// "Títulos a Receber": the company's receivable titles of a period by movement, due or receipt date,
// open, received or all, for one client and by link to a bank slip; a plain list (optionally
// grouped by client), the received titles split by form of payment, or the totals per client.
// "Cliente Cobrança": the titles per client charged, with the recipient of the order behind them.
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reportwindows/finance/LinhaTotais.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QRadioButton>

#include <array>

namespace qv::reports {

namespace titulos_receber {

using qv::data::Variant;
using Totais = std::vector<std::pair<std::string, std::string>>;

// Two sections split by the semicolon: amounts from zero up use the first, negative ones the
// second, which puts the minus before the currency sign.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
// These ids do double duty: the conditions and texts read the chosen index by them, and Botao
// builds the names of the single radio buttons from them. Both windows share the status, filter
// and period ids, so a change here reaches both.
constexpr const char* kStatus = "rgstatus";
constexpr const char* kFiltro = "rgfiltro";
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kAgrupado = "rgOrdenacao";
constexpr const char* kBoleto = "rgboletogerado";
constexpr const char* kCliente = "cbcliente";

// The order is a contract: the values are compared with the index of the "Status" radio and also
// index the title arrays, so they must follow the option order in RadioStatus.
enum Status { Todas, AReceber, Recebidos };

// Button i of a radio group is named by id and index, so ("rgfiltro", 2) looks for "rgfiltro_2".
// findChild gives nullptr when there is no such child, and the callers use the result at once, so
// ask only for options that the window defines.
QRadioButton* Botao(TForm_Rel_Declarativo& d, const std::string& radio, int i) {
  return d.findChild<QRadioButton*>(QString::fromStdString(radio + "_" + std::to_string(i)));
}

// "Pagamento" only where received titles are asked; "Filtrar por" follows the status.
void AcoplaStatus(TForm_Rel_Declarativo& d) {
  // A negative index, as when nothing is chosen, counts as Todas.
  const int status = std::max(0, d.Indice(kStatus));
  Botao(d, kFiltro, 2)->setEnabled(status != AReceber);
  // The status index serves directly as the date index: Todas picks Movimento, AReceber picks
  // Vencimento, Recebidos picks Pagamento. A date the user chose before is overwritten. With
  // AReceber it also moves the choice off "Pagamento", which has just been disabled.
  Botao(d, kFiltro, status)->setChecked(true);
}

// The queries are bound by the option's index, not by "A" or "R", so reordering the options
// changes what gets filtered.
FiltroDef RadioStatus() {
  return Radio(kStatus, "Status", {{"Todas", {}}, {"A Receber", "A"}, {"Recebidos", "R"}}, 0, 2);
}
FiltroDef RadioFiltro() {
  // Index 0, 1 and 2 select the date field in the ligacoes of both windows and the wording in
  // TextoPeriodo; all of these must keep one order.
  return Radio(kFiltro, "Filtrar por", {{"Movimento", Variant(0)}, {"Vencimento", Variant(1)}, {"Pagamento", Variant(2)}},
               0, 2);
}
FiltroDef PeriodoHoje() {
  return ::qv::reports::Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje);
}

// A client looked up by its code; one not found is an error, and the box is left empty.
FiltroDef Cliente(std::string caixa, std::string legenda, std::string codigo, std::string nome) {
  FiltroDef f = Pesquisa(std::move(caixa), std::move(legenda), std::move(codigo), std::move(nome), "TPessoa");
  // Narrows the look-up to persons flagged as clients, so the code of some other person counts as
  // not found.
  f.fixos = {{"CLIENTE", Variant("S")}};
  f.falha = FalhaPesquisa::ErroAtencao;
  f.textoNaoEncontrado = "Cliente não encontrado";
  f.limpaAntes = true;
  return f;
}

// "Com movimento entre …", "Com vencimento entre …" or "Recebidos entre …" by the date filtered on.
PecaLegenda TextoPeriodo() {
  // The text is worked out from the form's state when the caption is asked for, not when the
  // report is defined. With "Vencimento" chosen (index 1) it starts "Com vencimento entre " and
  // goes on with the two dates of the period.
  return Peca([](Estado e) {
    static const char* const por[] = {"Com movimento entre ", "Com vencimento entre ", "Recebidos entre "};
    // An index outside 0 to 2 falls back to the movement wording instead of reading past the
    // array.
    const int i = e.Indice(kFiltro);
    return std::string(por[i >= 0 && i < 3 ? i : 0]) + DataCurta(e.Inicio(kPeriodo)) + " e " +
           DataCurta(e.Fim(kPeriodo));
  });
}

// A line of the title band under the run-time caption.
void SegundaLinha(report::DataReport& r, const std::string& nome, const std::string& texto) {
  // A layout with no title band is left as it is.
  if (report::Band* t = r.frame.FindBand("ppTitleBand")) {
    const double w = r.frame.ContentWidth();
    // The added line runs from y 62 to 76. A lower band is raised to 96 to hold it, and a taller
    // one keeps its height.
    t->height = std::max(t->height, 96.0);
    // 30 mm is kept free at both sides, so the centred text stays in the middle of the page.
    t->Label(nome, report::MmToPx(30), 62, w - 2 * report::MmToPx(30), 14, texto, report::Font{"Segoe UI", 10, false, false},
             report::Align::Center);
  }
}

// Replaces whatever the group footer held with a line of totals and makes the footer visible. Both
// layouts that use it call Colunas first, so r already has its columns when LinhaTotais receives
// it.
void TotaisEm(report::Band& b, const report::DataReport& r, const Totais& t, report::Element::Scope escopo) {
  b.elements.clear();
  b.visible = true;
  LinhaTotais(b, r, t, escopo);
}

// Builds the closing band from scratch and puts it in place of any summary r already had. The
// Report scope makes the sums run over the whole report, where the group footers use the same list
// with the Group scope.
void Resumo(report::DataReport& r, const Totais& t) {
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  LinhaTotais(s, r, t, report::Element::Scope::Report);
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  r.summary = std::move(s);
}

// One row per synthetic layout. status and porCliente are the key by which DefineTitulos picks the
// row, and id is the name the layout is registered under. The six rows cover the three statuses,
// each with and without grouping, so a new status needs two more rows.
struct LayoutSintetico {
  const char* id;
  Status status;
  bool porCliente;
  const char* titulo;
  const char* segundaLinha;  // under the period; empty: none
};

// clang-format off
const std::array<LayoutSintetico, 6> kSinteticos{{
  {"ppTodos", Todas, false, "Títulos a Receber/Recebidos", ""},
  {"ppTodosPorCliente", Todas, true, "Títulos a Receber/Recebidos", ""},
  {"ppReceber", AReceber, false, "Títulos a Receber", ""},
  {"ppReceberPorCliente", AReceber, true, "Títulos a Receber", ""},
  {"ppRecebido", Recebidos, false, "Títulos a Receber", "Títulos Recebidos"},
  {"ppRecebidoPorCliente", Recebidos, true, "Títulos Recebidos", ""},
}};
// clang-format on

report::DataReport Sintetico(const LayoutSintetico& l) {
  // Builds one of the six layouts from its row: the columns first, then the totals, the groups and
  // the summary, all three using the same list of totals.
  report::DataReport r = ppRelatorio(l.titulo);
  // Tests the first character, so segundaLinha must point to a string and never be null.
  if (*l.segundaLinha) SegundaLinha(r, "ppLabelTitulosRecebidos", l.segundaLinha);
  const auto c = report::Align::Center, d = report::Align::Right;
  const TColuna codigo{"Código", "CODEXCLIENTE", 0.8}, cliente{"Cliente", "NOMECLIENTE", 2.6},
      movimento{"Movimento", "DATAMOVIMENTO", 1.1, {}, c}, vencimento{"Vencimento", "DATAVENCIMENTO", 1.1, {}, c},
      recebimento{"Recebimento", "DATARECEBIMENTO", 1.2, {}, c}, valor{"Valor", "VALORTITULO", 1.2, kMoeda, d},
      recebido{"Valor Recebido", "VALORTITULORECEBIDO", 1.2, kMoeda, d};
  std::vector<TColuna> colunas;
  // Grouped by client, the name stands in the group header, so the code and name columns are left
  // out of the rows.
  if (!l.porCliente) colunas = {codigo, cliente};
  colunas.push_back(movimento);
  colunas.push_back(vencimento);
  if (l.porCliente) {
    // Grouped by client the value comes before the receipt, which the open list has not.
    if (l.status != AReceber) colunas.push_back(recebimento);
    colunas.push_back(valor);
    if (l.status != AReceber) colunas.push_back(recebido);
  } else if (l.status == AReceber) {
    colunas.push_back(valor);
  } else {
    // Todas and Recebidos without grouping share this order: Código, Cliente, Movimento,
    // Vencimento, Valor, Recebimento, Valor Recebido.
    colunas.push_back(valor);
    colunas.push_back(recebimento);
    colunas.push_back(recebido);
  }
  Colunas(r, colunas);
  // Sums just fields that the chosen layout also has as columns: the open list has no "Valor
  // Recebido" and so no total of it. The received list shows both amounts but sums the received
  // one.
  const Totais totais = l.status == Todas      ? Totais{{"Total Registros:", ""},
                                                        {"Total dos Títulos", "VALORTITULO"},
                                                        {"Total recebido", "VALORTITULORECEBIDO"}}
                        : l.status == AReceber ? Totais{{"Total Registros:", ""}, {"Total a Receber", "VALORTITULO"}}
                                               : Totais{{"Total Registros:", ""}, {"Total Recebido", "VALORTITULORECEBIDO"}};
  // The outer group, present in all six layouts. Its footer is filled before the client group is
  // added, so the reference is not used after the list of groups has changed.
  report::Group& tipo = AdicionaGrupo(r, "FUNCIONARIOSOUTROS", "");
  TotaisEm(tipo.footer, r, totais, report::Element::Scope::Group);
  if (l.porCliente) {
    // The inner group starts anew when NOMECLIENTE changes, so the rows of a client must arrive
    // together. The variant passes the grouping index on to the query.
    report::Group& porCliente = AdicionaGrupo(r, "NOMECLIENTE", "Cliente:");
    TotaisEm(porCliente.footer, r, totais, report::Element::Scope::Group);
  }
  Resumo(r, totais);
  return r;
}

// A landscape list without groups, in which the received amount is split by form of payment. Its
// summary has two rows: the column totals, and below them the overall amount received.
report::DataReport Detalhado() {
  TOpcoesQuadro paisagem;
  paisagem.paisagem = true;
  report::DataReport r = ppRelatorio("Títulos a Receber", paisagem);
  r.zebra.clear();
  const auto c = report::Align::Center, d = report::Align::Right;
  Colunas(r, {{"Cód", "CODEXCLIENTE", 0.8},
              {"Nome", "NOMECLIENTE", 4.2},
              {"Parcelas", "PARCELAS", 0.9, {}, c},
              {"Nº Título", "NUMEROTITULO", 1.1},
              {"Movi.", "DATAMOVIMENTO", 1, {}, c},
              {"Venci", "DATAVENCIMENTO", 1, {}, c},
              {"Valor Título", "VALORTITULO", 1.3, kMoeda, d},
              {"Recebimento", "DATARECEBIMENTO", 1.2, {}, c},
              {"Dinheiro", "VALORDINHEIRO", 1.1, kMoeda, d},
              {"Cheque", "VALORCHEQUE", 1.1, kMoeda, d},
              {"Pix", "VALOPIX", 1.1, kMoeda, d},
              {"Cartões", "VALORCARTAO", 1.1, kMoeda, d}});
  // Must run before the lines below: it creates the summary band that they dereference and extend.
  // The field names here have to match the columns above and the fields of the variant, VALOPIX
  // included.
  ResumoTotais(r, {"VALORTITULO", "VALORDINHEIRO", "VALORCHEQUE", "VALOPIX", "VALORCARTAO"});
  report::Band& s = *r.summary;
  const report::Font negrito{"Segoe UI", 8, true, false};
  // Finds the card column by the element name made from its field, to line up the second row with
  // it. Renaming or dropping that column would leave a null pointer here. The pointer is into the
  // detail band, so adding labels to the summary does not disturb it.
  const report::Element* cartoes = r.detail.Find("ppDBTextVALORCARTAO");
  // Makes room for the second row, which runs from y 24 to 38.
  s.height = report::MmToPx(11);
  // Starts 220 left of the card column and is 216 wide, which leaves a gap of 4 before the amount.
  s.Label("ppLabelTotalRecebido", cartoes->x - 220, 24, 216, 14, "Total dos Títulos Recebidos", negrito,
          report::Align::Right);
  report::Element& e =
      s.Label("ppDBCalcTotalRecebido", cartoes->x, 24, cartoes->w, 14, "", negrito, report::Align::Right);
  // VALORTOTALRECEBIDO is not a column of the list. It is summed straight from the dataset over
  // all rows, which is why the variant must declare it among its fields.
  e.field = "VALORTOTALRECEBIDO";
  e.format = kMoeda;
  e.aggregate = report::Element::Aggregate::Sum;
  e.scope = report::Element::Scope::Report;
  return r;
}

// One row per client. recebido picks the field once, for the column and for the sum below it, so
// the two cannot differ.
report::DataReport TotalCliente(bool recebido) {
  report::DataReport r = ppRelatorio("Títulos a Receber");
  SegundaLinha(r, "ppLabelTotalPorCliente", "Total Por Cliente");
  r.zebra.clear();
  const char* campo = recebido ? "VALORTITULORECEBIDO" : "VALORTITULO";
  Colunas(r, {{"Código", "CODEXCLIENTE", 1},
              {"Cliente", "NOMECLIENTE", 5},
              {recebido ? "Valor Recebido" : "Valor", campo, 1.5, kMoeda, report::Align::Right}});
  ResumoTotais(r, {campo}, "Valor Total:");
  return r;
}

// Collects the filters, checks and links once, then registers the variants: the detailed one, two
// with totals per client and six synthetic ones. Their conditions overlap, so the order in which
// they are added matters, the more specific ones first.
ReportDef DefineTitulos() {
  VarianteDef base;
  using qv::core::tcBetween;
  using qv::core::tcIgual;
  using qv::data::ftDate;
  using qv::data::ftInteger;
  using qv::data::ftString;
  base.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {RadioIgual(kFiltro, 0), "DATAMOVIMENTO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kFiltro, 1), "DATAVENCIMENTO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kFiltro, 2), "DATARECEBIMENTO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kStatus, 1), "STATUS", ftString, tcIgual, Literal(Variant("A")), {}},
      {RadioIgual(kStatus, 2), "STATUS", ftString, tcIgual, Literal(Variant("R")), {}},
      {RadioIgual(kBoleto, 1), "BOLETOVINCULADO", ftString, qv::core::tcMaiorQue, Literal(Variant("0")), {}},
      // No slip: the count is empty or zero.
      {RadioIgual(kBoleto, 2), "COALESCE(BOLETOVINCULADO,0)", ftString, tcIgual, Literal(Variant("0")), {}},
      {Marcado(kCliente), "CODCLIENTE", ftInteger, tcIgual, Chave(kCliente), {}}};

  // The fields listed at the end of this chain are those of the synthetic variants, which name
  // none of their own; the detailed and the total ones bring their own lists.
  DefRelatorio def("TForm_Rel_TitulosReceber", "Títulos a Receber");
  def.vazio(SemResultado::Advertencia)
      .filtro(RadioStatus())
      .filtro(RadioFiltro())
      .filtro(PeriodoHoje())
      .filtro(Cliente(kCliente, "Filtra Cliente", "edtbtnCodexClientePesquisa", "edtNomeClientePesquisa"))
      .filtro(Radio(kBoleto, "Filtrar Vínculo com Boleto", {{"Todos", {}}, {"Sim", "S"}, {"Não", "N"}}, 0, 3))
      .filtro(Radio(kTipo, "Tipo Relatório",
                    {{"Sintético", Variant(0)}, {"Detalhado", Variant(1)}, {"Total Cliente", Variant(2)}}, 0, 2))
      .filtro(Radio(kAgrupado, "Agrupado", {{"Sem Agrupamento", Variant(0)}, {"Clientes / Funcionários", Variant(1)}},
                    0, 1))
      // The filter is the key the look-up attached: a code typed without Enter has none.
      .checa(ChaveInvalida(kCliente, "").falha, "Código do cliente inválido!")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos({{"CODEMPRESA", ftInteger},
               {"STATUS", ftString, 1},
               {"CODCLIENTE", ftInteger},
               {"CODEXCLIENTE", ftInteger},
               {"NOMECLIENTE", ftString, 120},
               {"FUNCIONARIOSOUTROS", ftString, 30},
               {"DATAMOVIMENTO", ftDate},
               {"DATAVENCIMENTO", ftDate},
               {"DATARECEBIMENTO", ftDate},
               {"VALORTITULO", qv::data::ftFloat},
               {"VALORTITULORECEBIDO", qv::data::ftFloat}});

  // A copy of base, so a link added there reaches every variant made below.
  VarianteDef detalhado = base;
  detalhado.quando = RadioIgual(kTipo, 1);
  detalhado.campos = {{"CODIGO", ftInteger},           {"CODEMPRESA", ftInteger},
                      {"STATUS", ftString, 1},         {"NUMEROTITULO", ftString, 20},
                      {"CODCLIENTE", ftInteger},       {"CODEXCLIENTE", ftInteger},
                      {"NOMECLIENTE", ftString, 120},  {"DATAMOVIMENTO", ftDate},
                      {"DATAVENCIMENTO", ftDate},      {"DATARECEBIMENTO", ftDate},
                      {"VALORTITULO", qv::data::ftFloat}, {"PARCELAS", ftString, 10},
                      {"VALORDINHEIRO", qv::data::ftFloat}, {"VALORCHEQUE", qv::data::ftFloat},
                      {"VALORCARTAO", qv::data::ftFloat},   {"VALOPIX", qv::data::ftFloat},
                      {"VALORTOTALRECEBIDO", qv::data::ftFloat}};
  // The query takes no options from the form here; the choices reach it through the links alone.
  detalhado.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_TituloReceberPagosDetalhado(cds); };
  detalhado.layout = "pprRelatorioDetalhadoPago";
  detalhado.titulo = "Relação de Títulos a Receber - Recebidos - Detalhado";
  detalhado.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  // The layout name is read before the variant is moved away: since C++17 the object expression of
  // a call is evaluated before its arguments.
  def.layout(detalhado.layout, Detalhado).variante(std::move(detalhado));

  // The received case must come first, because the second condition, type 2 alone, holds for it
  // too. With type 2 and status 2 the received layout applies; with status 0 or 1 the first
  // condition fails and the general one is used.
  for (const bool recebido : {true, false}) {
    VarianteDef total = base;
    total.quando = recebido ? Condicao([](Estado e) { return e.Indice(kTipo) == 2 && e.Indice(kStatus) == Recebidos; })
                            : RadioIgual(kTipo, 2);
    total.campos = {{"CODEXCLIENTE", ftInteger},
                    {"NOMECLIENTE", ftString, 120},
                    {"VALORTITULO", qv::data::ftFloat},
                    {"VALORTITULORECEBIDO", qv::data::ftFloat}};
    total.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_TituloReceberTotalCliente(cds); };
    total.layout = recebido ? "pprTotalClienteRecebido" : "pprTotalCliente";
    total.titulo = recebido ? "Relação de Títulos a Receber - Recebidos - Total Por Cliente"
                            : "Relação de Títulos a Receber - A Receber - Total Por Cliente";
    total.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
    // recebido is captured by value, since the layout function outlives this loop.
    def.layout(total.layout, [recebido] { return TotalCliente(recebido); }).variante(std::move(total));
  }

  // Indexed by Status.
  static const char* const nomes[] = {"Relação de Títulos a Receber - Todos", "Relação de Títulos a Receber - A Receber",
                                      "Relação de Títulos a Receber - Recebidos"};
  for (const LayoutSintetico& l : kSinteticos) {
    // The lambdas keep the address of the row. That is valid later on because kSinteticos has
    // static storage; a local copy of the row would not do.
    const LayoutSintetico* pl = &l;
    VarianteDef s = base;
    // An index other than 1 counts as ungrouped. Status 1 with grouping 1 gives
    // "ppReceberPorCliente". The report type is not tested, so the condition also holds for the
    // detailed and total types, and these variants have to stay after those.
    s.quando = [pl](Estado e) { return e.Indice(kStatus) == pl->status && (e.Indice(kAgrupado) == 1) == pl->porCliente; };
    s.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
      // Unlike the other two queries, this one is also told the date and the grouping chosen.
      return q.Rel_TitulosAReceber(cds, e.Indice(kFiltro), e.Indice(kAgrupado));
    };
    s.layout = l.id;
    s.titulo = nomes[l.status];
    s.legendas = {{"ppLabelFiltrosRelatorio", {TextoPeriodo()}, ""}};
    def.layout(s.layout, [pl] { return Sintetico(*pl); }).variante(std::move(s));
  }
  return def
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // A change of grouping also sets the date filter back to the one that belongs to the
        // status. A change of the date filter itself matches neither branch, so the button checked
        // by AcoplaStatus sets off nothing more here.
        if (filtro == kStatus || filtro == kAgrupado) {
          AcoplaStatus(d);
        } else if (filtro == kTipo) {
          // Totals per client have no grouping.
          Botao(d, kAgrupado, 1)->setEnabled(d.Indice(kTipo) != 2);
          // Goes back to "Sem Agrupamento" on any change of type, so the grouped option cannot
          // stay chosen while it is disabled.
          Botao(d, kAgrupado, 0)->setChecked(true);
        }
      })
      .build();
}

// Ticked with a box that holds no client code, or "0".
RegraChecagem SemCodigo(std::string caixa, std::string mensagem) {
  // Widens the usual check for windows that filter by the typed code instead of the look-up key.
  // With the box ticked, an empty code, "0" and "000" have no character other than zero and fail;
  // "105" passes this part. The condition and the id are captured by value, as the rule is run
  // long after the call returns.
  const Condicao invalido = CodigoInvalido(caixa, "").falha;
  return {[invalido, caixa](Estado e) {
            return invalido(e) || (e.Marcado(caixa) && e.Codigo(caixa).find_first_not_of('0') == std::string::npos);
          },
          std::move(mensagem)};
}

// One group per client charged, with a header laid out by hand so that code, name and document
// share one line.
report::DataReport LayoutCobranca() {
  report::DataReport r = ppRelatorio("Relação Cliente Cobrança");
  const auto c = report::Align::Center, d = report::Align::Right;
  Colunas(r, {{"Título", "DSTITULO", 1.1},
              {"Pedido", "CODPEDIDO", 0.8, {}, d},
              {"Parc.", "PARCELAS", 0.6, {}, c},
              {"Destinatário", "NOMEDESTINATARIO", 2.3},
              {"Movimento", "DATATITULO", 1.1, {}, c},
              {"Vencimento", "VENCIMENTO", 1.1, {}, c},
              {"Status", "STATUS_STR", 1},
              {"Valor", "VALOR", 1.1, kMoeda, d},
              {"Valor Receb.", "VALORRECEBIDO", 1.2, kMoeda, d}});
  report::Group& g = AdicionaGrupo(r, "CODCLITITULO", "Código:");
  // Relies on AdicionaGrupo adding the shape and the caption first; whatever comes after them is
  // dropped.
  g.header.elements.resize(2);  // the shape and "Código:"; the values follow
  const report::Element* legenda = g.header.Find("ppLabelGrupoCODCLITITULO");
  const report::Font negrito{"Segoe UI", 8, true, false};
  const double w = r.frame.ContentWidth();
  // The captions are measured in the bold font, plus 8 of room, so the values start after the text
  // instead of over it.
  const double lwNome = report::TextWidth("Nome Cliente Cobrança:", negrito) + 8;
  const double lwCnpj = report::TextWidth("Cnpj/Cpf:", negrito) + 8;
  // The last use of legenda. The Label calls below add to the list it points into and may move its
  // elements, so its position has to be read before them.
  const double x = legenda->x + legenda->w;
  // 104 holds the document, 102 wide, and a margin of 2 at the right edge.
  const double xCnpj = w - 104 - lwCnpj;  // the document at the right end; the name takes what is between
  // The code takes x to x + 56, and the caption of the name starts at x + 60.
  g.header.Label("ppDBTextGrupoCODEXCLITITULO", x, 2, 56, 14, "").field = "CODEXCLITITULO";
  g.header.Label("ppLabelGrupoNOMECLITITULO", x + 60, 2, lwNome, 14, "Nome Cliente Cobrança:");
  // The width makes the name end at xCnpj - 4: it starts at x + 60 + lwNome and is xCnpj - x - 64
  // - lwNome wide. A longer caption or a narrower page takes its room from the name.
  g.header.Label("ppDBTextGrupoNOMECLITITULO", x + 60 + lwNome, 2, xCnpj - x - 64 - lwNome, 14, "").field =
      "NOMECLITITULO";
  g.header.Label("ppLabelGrupoCNPJCPF", xCnpj, 2, lwCnpj, 14, "Cnpj/Cpf:");
  g.header.Label("ppDBTextGrupoCNPJCPF", xCnpj + lwCnpj, 2, 102, 14, "").field = "CNPJCPF";
  TotaisEm(g.footer, r,
           {{"Quantidade de títulos:", ""}, {"Total:", "VALOR"}, {"", "VALORRECEBIDO"}}, report::Element::Scope::Group);
  // The same fields as in the group footer, now summed over the whole report.
  Resumo(r, {{"Quantidade total de títulos:", ""}, {"Total Geral:", "VALOR"}, {"", "VALORRECEBIDO"}});
  return r;
}

// One query and one layout serve all three statuses; the variants differ in condition and title.
// The recipient and the client charged are separate filters and can be combined.
ReportDef DefineCobranca() {
  constexpr const char* kDestinatario = "cbcliente";
  constexpr const char* kCobranca = "cbFiltraClienteCobranca";
  VarianteDef base;
  using qv::core::tcBetween;
  using qv::core::tcIgual;
  using qv::data::ftDate;
  using qv::data::ftInteger;
  using qv::data::ftString;
  // The date index picks the title date, the due date or the receipt date, as in the other window
  // but under this query's field names. Both client filters compare the typed code with a CODEX
  // field, so SemCodigo has to stop empty and zero codes first.
  base.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {RadioIgual(kFiltro, 0), "DATATITULO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kFiltro, 1), "VENCIMENTO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kFiltro, 2), "RECEBIMENTO", ftDate, tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kStatus, 1), "STATUS", ftString, tcIgual, Literal(Variant("A")), {}},
      {RadioIgual(kStatus, 2), "STATUS", ftString, tcIgual, Literal(Variant("R")), {}},
      {Marcado(kDestinatario), "CODEXDESTINATARIO", ftInteger, tcIgual, CodigoDigitado(kDestinatario), {}},
      {Marcado(kCobranca), "CODEXCLITITULO", ftInteger, tcIgual, CodigoDigitado(kCobranca), {}}};
  base.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Cliente_Cobranca(cds); };
  base.legendas = {{"ppLabelFiltrosRelatorio", {TextoPeriodo()}, ""}};
  DefRelatorio def("TForm_Rel_Cliente_Cobranca", "Cliente Cobrança");
  static const char* const nomes[] = {"Relação de Títulos a Receber - Todos", "Relação de Títulos a Receber - A Receber",
                                      "Relação de Títulos a Receber - Recebidos"};
  // s is both the radio index and the index of the title. The three conditions exclude one
  // another, so their order is free here.
  for (int s = 0; s < 3; ++s) {
    VarianteDef v = base;
    v.quando = RadioIgual(kStatus, s);
    v.titulo = nomes[s];
    def.variante(std::move(v));
  }
  // Cliente gives both boxes the same look-up rules; the group box is set afterwards to keep the
  // two apart on the form.
  FiltroDef destinatario = Cliente(kDestinatario, "Filtra Destinatário", "btnCodCliente", "edtCliente");
  destinatario.grupo = "gbcliente";
  FiltroDef cobranca = Cliente(kCobranca, "Filtra Cliente Cobrança", "btnCodClienteCobranca", "edtClienteCobranca");
  cobranca.grupo = "gbClienteCobranca";
  return def.vazio(SemResultado::Advertencia)
      .filtro(RadioStatus())
      .filtro(RadioFiltro())
      .filtro(PeriodoHoje())
      .filtro(std::move(destinatario))
      .filtro(std::move(cobranca))
      .checa(SemCodigo(kDestinatario, "").falha, "Código do cliente inválido!")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .checa(SemCodigo(kCobranca, "").falha, "Código do cliente cobrança inválido!")
      .campos({{"CODTITULO", ftInteger},
               {"DSTITULO", ftString, 20},
               {"CODPEDIDO", ftInteger},
               {"PARCELAS", ftString, 20},
               {"CODCLITITULO", ftInteger},
               {"CODEXCLITITULO", ftInteger},
               {"NOMECLITITULO", ftString, 80},
               {"CNPJCPF", ftString, 20},
               {"CODDESTINATARIO", ftInteger},
               {"CODEXDESTINATARIO", ftInteger},
               {"NOMEDESTINATARIO", ftString, 80},
               {"DATATITULO", ftDate},
               {"VENCIMENTO", ftDate},
               {"RECEBIMENTO", ftDate},
               {"STATUS", ftString, 1},
               {"VALOR", qv::data::ftFloat},
               {"VALORRECEBIDO", qv::data::ftFloat},
               {"STATUS_STR", ftString, 20}})
      .calculado("STATUS_STR",
                 [](const qv::data::DataSet& d) {
                   // Turns the status letter of the row into the text of the "Status" column. "C"
                   // and "P" can turn up only under "Todas", since the other two choices bind
                   // STATUS to "A" or "R". An unknown letter prints as blank.
                   const std::string s = d.FieldByName("STATUS").AsString();
                   return Variant(s == "A"   ? "Aberto"
                                  : s == "R" ? "Recebido"
                                  : s == "C" ? "Cancelado"
                                  : s == "P" ? "Processado"
                                             : "");
                 })
      .layout("ppRelatorio", LayoutCobranca)
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // There is no grouping or report type in this window, so the status is the one filter that
        // affects others.
        if (filtro == kStatus) AcoplaStatus(d);
      })
      .build();
}

}  // namespace titulos_receber

// The definitions are built anew on each call, and the caller receives them by value.
ReportDef DefRelTitulosReceber() { return titulos_receber::DefineTitulos(); }
ReportDef DefRelClienteCobranca() { return titulos_receber::DefineCobranca(); }

}  // namespace qv::reports
