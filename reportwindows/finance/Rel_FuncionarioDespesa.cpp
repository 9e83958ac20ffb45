// "Relação Funcionário Despesas": the expenses charged to the company's employees in a period
// (advances, shortages or credits of the cash shifts), per employee with what they accumulate:
// debits count against the employee, credits for.
#include "reports/Consulta.h"
#include "reportwindows/finance/LinhaTotais.h"
#include "reportwindows/finance/PesquisaFuncionario.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include "platform/data/DataSet.h"

namespace qv::reports {

namespace funcionario_despesa {

// What an expense adds to the employee's balance: a debit against, a credit for.
double SobraFalta(std::int64_t creditoDebito, double valor) { return creditoDebito != 0 ? -valor : valor; }

using qv::data::Variant;

// Each name identifies a filter in its declaration, in the bindings and, for the period, in the
// subtitle.
constexpr const char* kTipoPeriodo = "rgTipoPeriodo";
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kFuncionario = "cbFiltraVendedor";
constexpr const char* kTipo = "rgTipoDespesa";
constexpr const char* kStatus = "rgStatus";
constexpr const char* kCaixa = "fbFiltrarSomenteDespesaCaixa";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// SOBRAFALTA is printed nowhere as a column; it exists to be accumulated, per employee and for the
// whole report.
report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Relação Funcionário Despesas");
  const auto c = report::Align::Center;
  Colunas(r, {{"Pdv", "NOMEPDV", 2},
              {"Turno", "TURNO", 0.7, {}, c},
              {"Movimento", "DATAMOVIMENTO", 1.1, {}, c},
              {"Tipo Despesa", "TIPODESPESADESCRICAO", 2},
              {"Crédito / Débito", "CREDITODEBITODESCRICAO", 1.3},
              {"Valor", "VALOR", 1.3, kMoeda, report::Align::Right}});
  // Breaks on the employee's code and shows the name, so two employees who share a name but not a
  // code keep separate balances.
  report::Group& funcionario = AdicionaGrupo(r, "CODEXFUNCIONARIO", "");
  funcionario.header.Find("ppDBTextGrupoCODEXFUNCIONARIO")->field = "NOMEFUNCIONARIO";
  funcionario.keepTogether = true;
  // Clears the footer first, so the accumulated balance is its only content.
  funcionario.footer.elements.clear();
  // With a credit of 50 and a debit of 80 the employee's line shows -30.
  LinhaTotais(funcionario.footer, r, {{"Acumulado:", "SOBRAFALTA"}}, report::Element::Scope::Group);
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.Line(0, 1, r.frame.ContentWidth(), 1);
  // Same field over the report's scope: balances of -30 and 10 for two employees end in -20.
  LinhaTotais(s, r, {{"Acumulado:", "SOBRAFALTA"}}, report::Element::Scope::Report);
  r.summary = std::move(s);
  return r;
}

}  // namespace funcionario_despesa

// The server selects the rows through the bindings; the signed balance is worked out here for each
// row by SobraFalta.
ReportDef DefRelFuncionarioDespesa() {
  using namespace funcionario_despesa;
  using namespace qv::data;
  using qv::core::tcIgual;
  FiltroDef funcionario = PesquisaFuncionario(kFuncionario, "Filtrar Funcionário", "edtbtnCodexFuncionario",
                                              "edtNomeFuncionario");
  // The choice stays until a look-up fails or is cancelled.
  funcionario.limpaAntes = false;
  // Cancelling the search clears the employee, while merely starting a new one keeps the current
  // choice.
  funcionario.limpaAoCancelar = true;
  const auto texto = [](const char* t) { return Literal(Variant(t)); };
  VarianteDef v;
  // The period radio chooses which date is restricted: index 0 the launch date, index 1 the
  // movement date. For status, index 1 binds "N", index 2 binds "S", and index 0 matches neither
  // entry, so both kinds come. Reversed expenses stay out on every run through ESTORNADO equal to
  // "N".
  v.ligacoes = {{{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
                {{}, "ESTORNADO", ftString, tcIgual, texto("N"), {}},
                {RadioIgual(kTipoPeriodo, 0), "DATALANCAMENTO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
                {RadioIgual(kTipoPeriodo, 1), "DATAMOVIMENTO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
                {Marcado(kFuncionario), "CODFUNCIONARIO", ftInteger, tcIgual, Chave(kFuncionario), {}},
                {RadioIgual(kStatus, 1), "STATUS", ftString, tcIgual, texto("N"), {}},
                {RadioIgual(kStatus, 2), "STATUS", ftString, tcIgual, texto("S"), {}},
                {RadioMaior(kTipo, 0), "TIPODESPESA", ftInteger, tcIgual, IndiceRadio(kTipo), {}},
                {Marcado(kCaixa), "CODCAIXA", ftInteger, qv::core::tcMaiorQue, Literal(Variant(0)), {}}};
  // The dialog state goes unused, since the bindings already carry every choice.
  v.membro = [](TConsulta& q, DataSet& cds, Estado) { return q.Rel_Relacao_FuncionarioDespesa(cds); };
  v.titulo = "Relação Funcionário Despesas";
  // Shows the dates alone; the subtitle does not say whether they are launch or movement dates.
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_Funcionario_Despesa", "Relação Funcionário Despesas")
      .espera("Gerando relatório ...", false)
      .vazio(SemResultado::Advertencia)
      .filtro(Radio(kTipoPeriodo, "Período Por", {{"Lançamento", Variant(0)}, {"Movimento", Variant(1)}}, 1, 2))
      .filtro(::qv::reports::Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(std::move(funcionario))
      .filtro(Radio(kTipo, "Tipo",
                    {{"Todos", Variant(0)}, {"Vale", Variant(1)}, {"Quebra/Crédito Caixa", Variant(2)}}, 0, 2))
      .filtro(Radio(kStatus, "Status", {{"Todos", Variant(0)}, {"A receber", Variant(1)}, {"Recebidos", Variant(2)}}, 0, 3))
      .filtro(Opcao(kCaixa, "Filtrar Somente Despesas de Caixa"))
      .campos({{"CODEXFUNCIONARIO", ftInteger},
               {"NOMEFUNCIONARIO", ftString, 60},
               {"NOMEPDV", ftString, 20},
               {"TURNO", ftInteger},
               {"DATAMOVIMENTO", ftDate},
               {"TIPODESPESADESCRICAO", ftString, 30},
               {"CREDITODEBITO", ftInteger},
               {"CREDITODEBITODESCRICAO", ftString, 20},
               {"VALOR", ftFloat},
               {"SOBRAFALTA", ftFloat}})
      .calculado("SOBRAFALTA",
                 [](const DataSet& d) {
                   // Reads two fields of the same row, so CREDITODEBITO must remain declared
                   // although no column prints it. A value of 80 gives -80 when that field is not
                   // 0, and 80 when it is 0.
                   return Variant(SobraFalta(d.FieldByName("CREDITODEBITO").AsInteger(), d.FieldByName("VALOR").AsFloat()));
                 })
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
