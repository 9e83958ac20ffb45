// "Relação Sangria, Suprimento e Despesa": the withdrawals, cash additions and expenses of the
// company's terminal shifts in a period, per procedure and origin (this system, the point-of-sale
// program, written off), with the totals still open and written off.
#include "reports/Consulta.h"
#include "reportwindows/finance/LinhaTotais.h"
#include "reportwindows/finance/PesquisaFuncionario.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QRadioButton>

namespace qv::reports {

// Builds a person lookup narrowed to employees by a fixed condition, so the code of a person who
// is not an employee ends in the same "not found" message as an unknown code. Caption and control
// names come from the caller, which lets other dialogs use the same lookup.
FiltroDef PesquisaFuncionario(std::string caixa, std::string legenda, std::string codigo, std::string nome) {
  FiltroDef f = Pesquisa(std::move(caixa), std::move(legenda), std::move(codigo), std::move(nome), "TPessoa");
  f.fixos = {{"FUNCIONARIO", qv::data::Variant("S")}};
  f.falha = FalhaPesquisa::ErroAtencao;
  f.textoNaoEncontrado = "Funcionário não encontrado";
  f.limpaAntes = true;
  return f;
}

namespace sangria {

using qv::data::Variant;

// These keys name the filters and are repeated in the bindings. For the radio groups the bindings
// also depend on the index of the chosen option, so reordering the options changes what is
// filtered.
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kTipoData = "rgTipoData";
constexpr const char* kProcedimento = "rgTipoProcedimento";
constexpr const char* kFuncionario = "cbFiltraFuncionario";
constexpr const char* kPdv = "chkFiltrarPDV";
constexpr const char* kTurno = "chkFiltrarTurno";
constexpr const char* kConferido = "rgStatusCaixaConferido";
constexpr const char* kOrigem = "rgStatus";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Sangrias, Suprimentos e Despesas");
  // The filter label is renamed to the name under which the definition supplies the period
  // caption.
  r.frame.FindBand("ppTitleBand")->Find("ppLabelFiltrosRelatorio")->name = "ppLabel4";
  const auto c = report::Align::Center;
  Colunas(r, {{"Dt/hr Lançamen.", "DATAHORAOCORRENCIA", 1.5, {}, c},
              {"Funcionário Lançamento", "NOMEFUNCIONARIO", 2.2},
              {"Motivo Lançamento ou Baixa", "MOTIVOLANCAMENTOBAIXA", 3},
              {"Turno", "CODTURNO", 0.6, {}, c},
              {"PDV", "CODEXPDV", 0.6, {}, c},
              {"Confer.", "STATUSCAIXACONFERIDO", 0.7, {}, c},
              {"Valor", "VALOR", 1.3, kMoeda, report::Align::Right}});
  // This has to remain the first group added, because the step after the query takes group 0 as
  // the procedure.
  report::Group& procedimento = AdicionaGrupo(r, "CODPROCEDIMENTO", "");
  // Rows are grouped by the procedure's code, but the header prints its description.
  procedimento.header.Find("ppDBTextGrupoCODPROCEDIMENTO")->field = "DESCRICAOPROCEDIMENTO";
  procedimento.keepTogether = true;
  procedimento.footer.elements.clear();
  // The two totals sum fields that have no column in the detail. They restart with each procedure,
  // and the step after the query finds them by the field name at the end of their element names.
  LinhaTotais(procedimento.footer, r,
              {{"Valor Total NÃO Baixados:", "VALORATIVO"}, {"Valor Total Baixados:", "VALORBAIXADO"}},
              report::Element::Scope::Group);
  // Origin is the inner group and only contributes a header; its footer is emptied and hidden, so
  // the totals appear once per procedure and not once per origin.
  report::Group& origem = AdicionaGrupo(r, "STATUS_STR", "");
  origem.keepTogether = true;
  origem.footer.elements.clear();
  origem.footer.visible = false;
  return r;
}

}  // namespace sangria

ReportDef DefRelSangriaSuprimentoDespesa() {
  using namespace sangria;
  using namespace qv::data;
  using qv::core::tcIgual;
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar PDV", "edtbtnPesquisaPDV", "edtPDV", "TPdv", "DESCRICAO");
  pdv.limpaAntes = true;
  FiltroDef turno = Turno(kTurno, "Filtrar Turno", "edtTurno");
  VarianteDef v;
  const auto texto = [](const char* t) { return Literal(Variant(t)); };
  // The date type picks one of the two period conditions: entry date or opening date of the shift.
  // DATE() drops the time, so an entry made at 18:00 on the last day still falls within the
  // period. The procedure index is passed on as the code itself, so "Despesa" at index 3 filters
  // code 3. For conference and origin each index has its own letter. Index 0 in these three groups
  // matches no condition and leaves them unfiltered.
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
      {RadioIgual(kTipoData, 0), "DATE(DATAHORAOCORRENCIA)", ftDate, qv::core::tcBetween, Inicio(kPeriodo),
       Fim(kPeriodo)},
      {RadioIgual(kTipoData, 1), "DATAABERTURA", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioIgual(kConferido, 1), "STATUSCAIXACONFERIDO", ftString, tcIgual, texto("S"), {}},
      {RadioIgual(kConferido, 2), "STATUSCAIXACONFERIDO", ftString, tcIgual, texto("N"), {}},
      {RadioMaior(kProcedimento, 0), "CODPROCEDIMENTO", ftInteger, tcIgual, IndiceRadio(kProcedimento), {}},
      {RadioIgual(kOrigem, 1), "STATUS", ftString, tcIgual, texto("C"), {}},
      {RadioIgual(kOrigem, 2), "STATUS", ftString, tcIgual, texto("W"), {}},
      {RadioIgual(kOrigem, 3), "STATUS", ftString, tcIgual, texto("B"), {}},
      {Marcado(kFuncionario), "CODFUNCIONARIO", ftInteger, tcIgual, Chave(kFuncionario), {}},
      {Marcado(kPdv), "CODPDV", ftInteger, tcIgual, Chave(kPdv), {}},
      {Marcado(kTurno), "CODTURNO", ftInteger, tcIgual, Inteiro(kTurno), {}}};
  // The query fills cds directly; the dialog state stays unnamed because the bindings above
  // already carry the choices.
  v.membro = [](TConsulta& q, DataSet& cds, Estado) { return q.Rel_RelacaoSangriaSuprimentoDespesa(cds); };
  // Must equal the name under which Layout is registered further down.
  v.layout = "ppSangriaSuprimentoDespesa";
  v.titulo = "Relação Sangria, Suprimento e Despesa";
  // Targets the label that Layout renamed, so both names have to change together.
  v.legendas = {{"ppLabel4", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_SangriaSuprimentoDespesa", "Sangria, Suprimento e Despesa")
      .espera("Gerando relatório ...", false)
      .vazio(SemResultado::Advertencia)
      .filtro(Radio(kTipoData, "Tipo Data", {{"Lançamento", Variant(0)}, {"Abertura Turno", Variant(1)}}, 0, 2))
      .filtro(::qv::reports::Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kProcedimento, "Tipo Procedimento",
                    {{"Todos", Variant(0)}, {"Sangria", Variant(1)}, {"Suprimen.", Variant(2)}, {"Despesa", Variant(3)}},
                    0, 4))
      .filtro(PesquisaFuncionario(kFuncionario, "Filtrar Funcionário", "edtbtnCodExFuncionario", "edtNomeFuncionario"))
      .filtro(std::move(pdv))
      .filtro(std::move(turno))
      .filtro(Radio(kConferido, "Status Caixa Conferido", {{"Todos", Variant(0)}, {"Sim", Variant(1)}, {"Não", Variant(2)}}))
      .filtro(Radio(kOrigem, "Origem",
                    {{"Todos", Variant(0)}, {"Mervo PDV", Variant(1)}, {"Quorvane", Variant(2)}, {"Baixados", Variant(3)}},
                    0, 4))
      .campos({{"CODPROCEDIMENTO", ftInteger},
               {"DESCRICAOPROCEDIMENTO", ftString, 20},
               {"CODEXPDV", ftInteger},
               {"CODTURNO", ftInteger},
               {"STATUSCAIXACONFERIDO", ftString, 120},
               {"DATAHORAOCORRENCIA", ftDateTime},
               {"STATUS_STR", ftString, 20},
               {"VALOR", ftCurrency},
               {"MOTIVOLANCAMENTOBAIXA", ftString, 120},
               {"NOMEFUNCIONARIO", ftString, 60},
               {"VALORATIVO", ftCurrency},
               {"VALORBAIXADO", ftCurrency},
               {"STATUS", ftString, 1}})
      .layout("ppSangriaSuprimentoDespesa", Layout)
      .variante(std::move(v))
      .depoisConsulta([](ExecucaoRelatorio& x) {
        // The origin chooses which of the procedure's totals mean something.
        const int origem = x.dialogo.Indice(kOrigem);
        // The layout is adjusted here, after the query, because the choice of origin is known only
        // at run time.
        report::Band& rodape = x.layout.groups[0].footer;
        for (report::Element& e : rodape.elements) {
          if (e.name.ends_with("VALORATIVO")) e.visible = origem != 3;
          if (e.name.ends_with("VALORBAIXADO")) e.visible = origem == 0 || origem == 3;
        }
      })
      .build();
}

}  // namespace qv::reports
