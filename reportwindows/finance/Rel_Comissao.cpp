// "Relação de Comissão": the salespeople's commissions of a period of inclusion or sale days, open
// or paid, one line per salesperson, day and status, or one line per product of each order under
// its salesperson, for one salesperson, order or receipt.
#include "reports/Consulta.h"
#include "reportwindows/finance/LinhaTotais.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace qv::reports {

namespace comissao {

using qv::data::Variant;

// These are filter keys shared by the filters, bindings and checks. kVendedor, kPedido and kRecibo
// are also the names of the check boxes that the window hooks look up.
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kVendedor = "cbFiltraVendedor";
constexpr const char* kTipo = "rgTipoRelatorio";
constexpr const char* kPedido = "cbFiltraNumeroPedido";
constexpr const char* kRecibo = "cbFiltraNumeroRecibo";
constexpr const char* kTipoData = "rgTipoData";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// A flat list without groups, closed by one total of the commissions.
report::DataReport Sintetico() {
  report::DataReport r = ppRelatorio("Relação de Comissão Sintético");
  // The period legend is written to the label the variant names, ppLabel2, so the common report's
  // label is renamed to match. The names here and in the variant's legendas must stay equal.
  r.frame.FindBand("ppTitleBand")->Find("ppLabelFiltrosRelatorio")->name = "ppLabel2";
  const auto c = report::Align::Center;
  Colunas(r, {{"Vendedor", "VENDEDOR", 4},
              {"Data Inclusão", "DATAINCLUSAO", 1.2, {}, c},
              {"Data Pag. Comissão", "DATAPAGAMENTO", 1.4, {}, c},
              {"Valor Comissão", "VALORCOMISSAO", 1.4, kMoeda, report::Align::Right}});
  ResumoTotais(r, {"VALORCOMISSAO"}, "Total Geral Líquido:");
  return r;
}

// Groups the product lines by salesperson and prints the same three totals under each group and at
// the end of the report.
report::DataReport Analitico() {
  report::DataReport r = ppRelatorio("Relação de Comissão Analítico");
  r.frame.FindBand("ppTitleBand")->Find("ppLabelFiltrosRelatorio")->name = "ppLabel4";
  const auto c = report::Align::Center, d = report::Align::Right;
  Colunas(r, {{"Cód.", "CODEXTPRODUTO", 0.8},
              {"Descrição", "NOMEPRODUTO", 3},
              {"Inclusão", "DATAINCLUSAO", 1, {}, c},
              {"Pedido", "NUMEROPEDIDO", 0.8, {}, c},
              {"Emissão", "DATAEMISSAO", 1, {}, c},
              {"Val. Líquido", "VALORLIQUIDO", 1.2, kMoeda, d},
              {"% Comissão", "PERCETCOMISSAO", 1, "#,0.00;-#,0.00", d},
              {"Val. Comissão", "VALORCOMISSAO", 1.2, kMoeda, d}});
  // The first entry has no field because its caption announces a number of records, not a sum. One
  // list feeds both total lines, so they cannot drift apart.
  const std::vector<std::pair<std::string, std::string>> totais = {
      {"Total Registros:", ""}, {"Total Líquido:", "VALORLIQUIDO"}, {"Total Comissão:", "VALORCOMISSAO"}};
  // The group follows NOMEVENDEDOR, so the records must arrive with each salesperson's lines
  // together; depoisConsulta sorts them for that.
  report::Group& vendedor = AdicionaGrupo(r, "NOMEVENDEDOR", "Vendedor:");
  vendedor.keepTogether = true;
  // The footer is emptied first so that it holds only the totals line added next.
  vendedor.footer.elements.clear();
  LinhaTotais(vendedor.footer, r, totais, report::Element::Scope::Group);
  // The summary band is built here instead of with ResumoTotais: a rule across the content width,
  // then the totals with report scope. It is moved into the report only once filled.
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  LinhaTotais(s, r, totais, report::Element::Scope::Report);
  r.summary = std::move(s);
  return r;
}

// Position 1 is Analítico. The checks pass the report state, while the window hooks pass the form
// itself.
bool Analitica(Estado e) { return e.Indice(kTipo) == 1; }

// Does nothing when the box does not exist. Unticking may be reported as a change too, but the
// branches of aoMudar for the boxes act only on a ticked one, so it goes no further.
void Desmarca(TForm_Rel_Declarativo& d, const char* caixa) {
  if (auto* c = d.findChild<QCheckBox*>(caixa)) c->setChecked(false);
}

}  // namespace comissao

// Prepares the bindings both report types share, completes one variant for each type, then
// assembles filters, checks, layouts and window hooks.
ReportDef DefRelComissao() {
  using namespace comissao;
  using namespace qv::data;
  using qv::core::tcIgual;
  FiltroDef vendedor = Pesquisa(kVendedor, "Filtrar Vendedor", "edtbtnCodExVendedor", "edtNomeVendedor", "TPessoa");
  // Only people marked as employees can be found as salespeople.
  vendedor.fixos = {{"FUNCIONARIO", Variant("S")}};
  // The two date bindings exclude each other through the date type radio, so the period limits
  // either the inclusion or the sale date. The company applies in both cases.
  const std::vector<Ligacao> comuns = {
      {RadioIgual(kTipoData, 0), "DATAINCLUSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kTipoData, 1), "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}}};
  const Ligacao porVendedor{Marcado(kVendedor), "CODVENDEDOR", ftInteger, tcIgual, Chave(kVendedor), {}};
  // Has no condition, so a report shows either open or paid commissions, never both. The value is
  // worked out from the radio when the report runs: position 0 gives N, any other gives S.
  const Ligacao status{{}, "COMISSAOPAGA", ftString, tcIgual,
                       [](Estado e) { return Variant(e.Indice(kStatus) == 0 ? "N" : "S"); }, {}};
  // Shared by both legends and evaluated with the state at run time. Date type 1 with status 0
  // gives "Período Venda: ... até ... - Abertas ".
  const Texto periodo = [](Estado e) {
    return std::string(e.Indice(kTipoData) == 0 ? "Período Inclusão: " : "Período Venda: ") + DataCurta(e.Inicio(kPeriodo)) +
           " até " + DataCurta(e.Fim(kPeriodo)) + (e.Indice(kStatus) == 0 ? " - Abertas " : " - Pagas ");
  };
  VarianteDef sintetico;
  sintetico.quando = RadioIgual(kTipo, 0);
  sintetico.campos = {{"VENDEDOR", ftString, 60},
                      {"DATAINCLUSAO", ftDate},
                      {"DATAPAGAMENTO", ftDate},
                      {"COMISSAOPAGA", ftString, 1},
                      {"VALORCOMISSAO", ftFloat}};
  sintetico.ligacoes = comuns;
  // Keeps zero and negative commissions out of the synthetic report. The analytic one has no such
  // limit.
  sintetico.ligacoes.push_back({{}, "VALORCOMISSAO", ftFloat, qv::core::tcMaiorQue, Literal(Variant(0)), {}});
  sintetico.ligacoes.push_back(porVendedor);
  sintetico.ligacoes.push_back(status);
  sintetico.membro = [](TConsulta& q, DataSet& cds, Estado) { return q.Rel_Relacao_Comissao_Sintetico(cds); };
  sintetico.layout = "pprcomissaosintetico";
  sintetico.titulo = "Relação de Comissão";
  sintetico.legendas = {{"ppLabel2", {Peca(periodo)}, ""}};
  // Of what was set above, only the title is kept from the copy; everything else is replaced
  // below. Assigning comuns to ligacoes also drops the greater-than-zero binding.
  VarianteDef analitico = sintetico;
  analitico.quando = RadioIgual(kTipo, 1);
  analitico.campos = {{"CODVENDEDOR", ftInteger},     {"NOMEVENDEDOR", ftString, 60}, {"DATAINCLUSAO", ftDate},
                      {"NUMEROPEDIDO", ftInteger},    {"DATAEMISSAO", ftDate},        {"CODEXTPRODUTO", ftInteger},
                      {"NOMEPRODUTO", ftString, 120}, {"VALORLIQUIDO", ftFloat},      {"PERCETCOMISSAO", ftFloat},
                      {"VALORCOMISSAO", ftFloat},     {"COMISSAOPAGA", ftString, 1},  {"CODEMPRESA", ftInteger}};
  analitico.ligacoes = comuns;
  analitico.ligacoes.push_back(porVendedor);
  // Digits only reach these boxes: the numbers go as integers.
  const auto numero = [](const char* filtro, const char* campo) {
    // Copies the two pointers, which refer to constants and literals that outlive this function.
    // The text is read when the report runs, not when the definition is built.
    return [filtro, campo](Estado e) {
      return Variant(qv::text::InteiroCampo<std::int64_t>(e.TextoFiltro(filtro), campo));
    };
  };
  // Order and receipt numbers are bound only in this variant, which is why the window enables
  // their boxes just for the analytic type.
  analitico.ligacoes.push_back({Marcado(kPedido), "NUMEROPEDIDO", ftInteger, tcIgual, numero(kPedido, "Pedido"), {}});
  analitico.ligacoes.push_back({Marcado(kRecibo), "NUMERORECIBO", ftInteger, tcIgual, numero(kRecibo, "Recibo"), {}});
  analitico.ligacoes.push_back(status);
  analitico.membro = [](TConsulta& q, DataSet& cds, Estado) { return q.Rel_Relacao_Comissao_Analitico(cds); };
  analitico.layout = "pprcomissaoanalitico";
  analitico.legendas = {{"ppLabel4", {Peca(periodo)}, ""}};
  // These two filters supply the check box and the typed text; the comparison is the integer
  // equality bound above.
  FiltroDef pedido = TextoLike(kPedido, "Filtrar Número Pedido", "edtNumeroPedido", false);
  FiltroDef recibo = TextoLike(kRecibo, "Filtrar Número Recibo", "edtNumeroRecibo", false);
  // Fails only when the type is analytic, the box is ticked and nothing was typed. An unticked box
  // may stay empty.
  const auto vazio = [](const char* filtro) {
    return [filtro](Estado e) { return Analitica(e) && e.Marcado(filtro) && e.TextoFiltro(filtro).empty(); };
  };
  // The names given to layout must match those in the variants, since that is how each variant
  // finds its report. The status values 0 and 1 are not sent to the query; its binding turns the
  // position into N or S.
  return DefRelatorio("TForm_Rel_Comissao", "Relação de Comissão")
      .espera("Gerando relatório ...", false)
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(::qv::reports::Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kStatus, "Status Pagamento", {{"Abertas", Variant(0)}, {"Pagas", Variant(1)}}, 1, 2))
      .filtro(std::move(vendedor))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", Variant(0)}, {"Analítico", Variant(1)}}, 0, 2))
      .filtro(std::move(pedido))
      .filtro(std::move(recibo))
      .filtro(Radio(kTipoData, "Filtrar por Tipo de Data", {{"Data Inclusão", Variant(0)}, {"Data Venda", Variant(1)}}, 0, 2))
      .checa(vazio(kPedido), "Digite o número do pedido!")
      .checa(vazio(kRecibo), "Digite o número do recibo!")
      .layout("pprcomissaosintetico", Sintetico)
      .layout("pprcomissaoanalitico", Analitico)
      .variante(std::move(sintetico))
      .variante(std::move(analitico))
      .depoisConsulta([](ExecucaoRelatorio& x) {
        // One block per salesperson, in order, whatever order the view answered in.
        if (Analitica(x.dialogo)) x.dados.SetIndexFieldNames("NOMEVENDEDOR;NUMEROPEDIDO");
      })
      .aoCriar([](TForm_Rel_Declarativo& d) {
        for (const char* nome : {"edtNumeroPedido", "edtNumeroRecibo"}) {
          auto* e = d.findChild<QLineEdit*>(nome);
          // The pattern also accepts an empty text, so the checks on the order and receipt are
          // still needed. The edit is the validator's parent and deletes it.
          e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        }
        // The window opens on Sintético, which has no order or receipt filter, so both boxes start
        // disabled.
        for (const char* caixa : {kPedido, kRecibo}) d.findChild<QCheckBox*>(caixa)->setEnabled(false);
      })
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        if (filtro == kTipo) {
          const bool analitica = Analitica(d);
          for (const char* caixa : {kPedido, kRecibo}) {
            // Unticked on leaving the analytic type, so that coming back to it starts with no
            // order or receipt selected.
            if (!analitica) Desmarca(d, caixa);
            d.findChild<QCheckBox*>(caixa)->setEnabled(analitica);
          }
        } else if (filtro == kPedido && d.Marcado(kPedido)) {
          // An order number is searched without a salesperson or receipt, whose bindings would
          // otherwise still apply. The test for a ticked box matters: without it, unticking the
          // order would clear the other choices.
          Desmarca(d, kVendedor);
          Desmarca(d, kRecibo);
        } else if (filtro == kRecibo && d.Marcado(kRecibo)) {
          // The same for a receipt: the salesperson and order ticks are removed.
          Desmarca(d, kVendedor);
          Desmarca(d, kPedido);
        } else if (filtro == kVendedor && d.Marcado(kVendedor)) {
          Desmarca(d, kPedido);
        }
      })
      .build();
}

}  // namespace qv::reports
