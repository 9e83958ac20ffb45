// "Mensalidade Gerada" and "Relação de Anuidade": the recurring charges generated for a period or a
// due month, and the clients whose charge is missing, found by comparing the network's clients
// flagged for the charge with the charges generated.
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

#include <set>

namespace qv::reports {

namespace mensalidades {

using qv::data::DataSet;
using qv::data::Variant;

// Builds two reports that share one way of finding missing charges: ClientesDaRede loads the
// flagged clients, Chaves collects the persons already charged, and Faltantes appends the
// difference to a dataset. The monthly report prints the charges and puts the missing clients in a
// subreport. The annuity report prints either list as its main data, depending on a radio. In
// both, the charges must be loaded before the comparison, because their keys decide who is left
// out.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// The network's clients flagged for the charge (and, for annuities, due in the month), in the
// register's order.
void ClientesDaRede(DataSet& clientes, std::vector<std::string> filtros, std::vector<Variant> valores) {
  // Names and values are paired by position, so the network goes to the front of both lists. The
  // parameters are copies, and the caller's lists stay as they were.
  filtros.insert(filtros.begin(), "CODREDEPESSOA");
  valores.insert(valores.begin(), Variant(qv::core::SessaoAtiva().IDRede()));
  TForm_Heranca_Diag::ComboGrid("TCliente", clientes, filtros, valores);
}

// The keys of `campo` over the rows.
std::set<std::int64_t> Chaves(DataSet& d, const char* campo) {
  // A set makes repeated charges of one client count once and keeps the test in Faltantes quick.
  // The walk leaves the cursor at the end of the dataset.
  std::set<std::int64_t> r;
  for (d.First(); !d.Eof(); d.Next()) r.insert(d.FieldByName(campo).AsInteger());
  return r;
}

// Appends to `destino` each client whose person is not among `gerados`; `valor` names the charge.
void Faltantes(DataSet& clientes, const std::set<std::int64_t>& gerados, DataSet& destino, const char* valor,
               const char* campoValor) {
  // With clients 10, 11 and 12 and only 11 charged, rows for 10 and 12 are appended in that order.
  // Existing rows of destino are kept, so a caller that reuses it has to empty it first.
  for (clientes.First(); !clientes.Eof(); clientes.Next()) {
    const std::int64_t pessoa = clientes.FieldByName("CODPESSOA").AsInteger();
    if (gerados.count(pessoa)) continue;
    destino.Append();
    destino.FieldByName("NOMEPESSOA").SetValue(clientes.FieldByName("NOMEPESSOA").Value());
    destino.FieldByName("CODIGOEXTERNO").SetValue(clientes.FieldByName("CODIGOEXTERNO").Value());
    destino.FieldByName("CODPESSOA").SetValue(Variant(pessoa));
    // Source and destination value fields are named separately, since the two datasets need not
    // use the same name.
    destino.FieldByName(campoValor).SetValue(clientes.FieldByName(valor).Value());
    destino.Post();
  }
}

report::DataReport LayoutMensalidade() {
  report::DataReport r = ppRelatorio("Mensalidade Gerada");
  Colunas(r, {{"Vencimento", "VENCIMENTO", 1, {}, report::Align::Center},
              {"Cliente", "NOME", 5},
              {"Valor", "VALOR", 1.4, kMoeda, report::Align::Right}});
  ResumoTotais(r, {"VALOR"}, "Total Geral");
  // The subreport belongs to r; the reference is there to give it a summary of its own, without
  // any summed field.
  report::DataReport& sub =
      SubRelatorio(r, "Clientes Sem Mensalidade Gerada no Período", {{"Código", "CODIGOEXTERNO", 1}, {"Cliente", "NOMEPESSOA", 6}});
  ResumoTotais(sub, {});
  return r;
}

// The main query and the comparison run in one member, because the subreport depends on the
// charges just loaded.
ReportDef DefineMensalidade() {
  constexpr const char* kPeriodo = "gbPeriodo";
  constexpr const char* kNaoGerados = "cbFiltroClientesPeriodo";
  constexpr const char* kCliente = "cbFiltroCliente";
  FiltroDef cliente = Pesquisa(kCliente, "Filtra Cliente", "edtbtnCodCliente", "edtNomeCliente", "TPessoa");
  // The look-up goes over persons, so this fixed condition limits it to those marked as clients.
  cliente.fixos = {{"CLIENTE", Variant("S")}};
  cliente.falha = FalhaPesquisa::ErroAtencao;
  cliente.textoNaoEncontrado = "Cliente não encontrado";
  cliente.ocultaGrupo = true;
  cliente.grupo = "gbCliente";
  FiltroDef naoGerados = Opcao(kNaoGerados, "Filtrar Clientes não gerados");
  naoGerados.padrao = 1;
  using qv::core::tcIgual;
  using qv::data::ftInteger;
  VarianteDef v;
  // Field names carry their table. The client entry applies only when its box is ticked; company
  // and due date restrict every run.
  v.ligacoes = {
      {{}, "TTituloReceber.CODEMPRESA", ftInteger, tcIgual, Empresa(), {}, true},
      {{}, "TTituloReceber.VENCIMENTO", qv::data::ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo), true},
      {Marcado(kCliente), "TTituloReceber.CODCLIENTE", ftInteger, tcIgual, Chave(kCliente), {}, true}};
  const std::vector<CampoDef> clientes = {{"NOMEPESSOA", qv::data::ftString, 120},
                                          {"CODIGOEXTERNO", ftInteger},
                                          {"CODPESSOA", ftInteger},
                                          {"VALORMENSALIDADE", qv::data::ftFloat}};
  // The second dataset is tied to the checkbox, the same condition that guards its filling below.
  v.alvos = {{"cdssubrelatorio", clientes, 0, Marcado(kNaoGerados)}};
  v.membroAlvos = [kNaoGerados](TConsulta& q, ExecucaoRelatorio& x) {
    // Fills x.dados first; a false result ends the run before any client is compared.
    if (!q.Rel_MensalidadeGerada(x.dados)) return false;
    if (x.dialogo.Marcado(kNaoGerados)) {
      DataSet rede;
      ClientesDaRede(rede, {"GERAMENSALIDADE"}, {Variant("S")});
      // CODCLIENTE of the charges is matched with CODPESSOA of the clients, so both must hold the
      // same person key. An external code in either place would make charged clients look missing.
      Faltantes(rede, Chaves(x.dados, "CODCLIENTE"), x.Alvo("cdssubrelatorio"), "VALORMENSALIDADE",
                "VALORMENSALIDADE");
    }
    return true;
  };
  v.titulo = "Mensalidade Gerada";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  using namespace qv::data;
  return DefRelatorio("TForm_Rel_Mensalidades", "Mensalidade Gerada")
      .espera("Gerando relatório ...", false)
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(::qv::reports::Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(std::move(naoGerados))
      .filtro(std::move(cliente))
      .campos({{"VENCIMENTO", ftDate}, {"CODCLIENTE", ftInteger}, {"NOME", ftString, 120}, {"VALOR", ftFloat}})
      .layout("ppRelatorio", LayoutMensalidade)
      .variante(std::move(v))
      .build();
}

// The two lists differ in their code field: charged rows come from the query with CODEXPESSOA,
// missing rows are written by Faltantes with CODIGOEXTERNO. The previous value exists only in the
// first.
report::DataReport LayoutAnuidade(bool geradas) {
  report::DataReport r = ppRelatorio(geradas ? "Relação de clientes que geraram anuidade"
                                             : "Relação de clientes que não geraram anuidade");
  const auto d = report::Align::Right;
  if (geradas)
    Colunas(r, {{"Código", "CODEXPESSOA", 1},
                {"Nome cliente", "NOMEPESSOA", 5},
                {"Valor anuidade", "VALORANUIDADE", 1.5, kMoeda, d},
                {"Valor anterior", "VALORANTERIOR", 1.5, kMoeda, d}});
  else
    Colunas(r, {{"Código", "CODIGOEXTERNO", 1},
                {"Nome cliente", "NOMEPESSOA", 5},
                {"Valor anuidade", "VALORANUIDADE", 1.5, kMoeda, d}});
  ResumoTotais(r, {});
  // Changes the caption of the record count if the summary and that label are present; otherwise
  // the layout stays as it is.
  if (r.summary) {
    for (report::Element& e : r.summary->elements)
      if (e.name == "ppLabelTotalRegistros") e.text = "Total de clientes:";
  }
  return r;
}

ReportDef DefineAnuidade() {
  constexpr const char* kMes = "gbVencimentoAnuidade";
  constexpr const char* kCliente = "cbFiltraCliente";
  constexpr const char* kTipo = "rgTipoRelatorio";
  constexpr const char* kOrdem = "rgOrdenacao";
  FiltroDef cliente = Pesquisa(kCliente, "Filtrar cliente", "edtbtnCodExCliente", "edtNomeCliente", "TPessoa");
  cliente.fixos = {{"CLIENTE", Variant("S")}};
  // The combo counts from 0 and the month from 1: index 0 gives 1 and index 11 gives 12. Both
  // variants use this function, so they agree on the month.
  const Valor mes = [kMes](Estado e) { return Variant(e.Indice(kMes) + 1); };
  using qv::core::tcIgual;
  using qv::data::ftInteger;
  VarianteDef geradas;
  geradas.ligacoes = {{{}, "MESVENCIMENTO", ftInteger, tcIgual, mes, {}},
                      {Marcado(kCliente), "CODPESSOA", ftInteger, tcIgual, Chave(kCliente), {}}};
  // The ordering radio's index goes to the server as it is, so its options must keep their order.
  geradas.membro = [kOrdem](TConsulta& q, DataSet& cds, Estado e) {
    return q.Rel_Anuidade(cds, qv::core::SessaoAtiva().IDEmpresa(), e.Indice(kOrdem));
  };
  geradas.titulo = "Relação de anuidade";
  geradas.legendas = {{"ppLabelFiltrosRelatorio",
                       {Peca([kMes](Estado e) {
                         // Takes the month's name from the combo's visible text, not from the
                         // number sent to the query.
                         return "Mês de Referência: " +
                                e.findChild<QComboBox*>("cmbFiltroMesVencimentoAnuidade")->currentText().toStdString();
                       })},
                       ""}};
  using namespace qv::data;
  const std::vector<CampoDef> campos = {{"CODEXPESSOA", ftInteger},   {"NOMEPESSOA", ftString, 120},
                                        {"MESVENCANUIDADE", ftString, 10}, {"VALORANUIDADE", ftFloat},
                                        {"VALORANTERIOR", ftFloat},        {"CODPESSOA", ftInteger}};
  // Copied once geradas is complete, so it inherits the bindings, title and subtitle; what follows
  // overrides the rest. Only this copy has a condition, radio index 1.
  VarianteDef naoGeradas = geradas;
  naoGeradas.quando = RadioIgual(kTipo, 1);
  naoGeradas.layout = "ppRNaoGerouAnuidade";
  naoGeradas.campos = {{"CODIGOEXTERNO", ftInteger},
                       {"NOMEPESSOA", ftString, 120},
                       {"CODPESSOA", ftInteger},
                       {"VALORANUIDADE", ftFloat}};
  // Drops the inherited query member, leaving membroAlvos to produce the rows.
  naoGeradas.membro = {};
  naoGeradas.alvos = {{"cdsGeradas", campos, -1, {}}};
  naoGeradas.membroAlvos = [mes](TConsulta& q, ExecucaoRelatorio& x) {
    // The list is rebuilt on every run: the previous month's clients must not stay.
    if (x.dados.Active()) x.dados.EmptyDataSet();
    DataSet candidatos;
    // The flags and the values pair up in order: "S" for the annuity flag, then the month number.
    ClientesDaRede(candidatos, {"GERAANUIDADE", "MESVENCIMENTOANUIDADE"}, {Variant("S"), mes(x.dialogo)});
    // Without a flagged client due in the month nobody can be missing, so the run stops before
    // asking for the charges.
    if (candidatos.IsEmpty()) return false;
    DataSet& geradasNoMes = x.Alvo("cdsGeradas");
    // The ordering argument has no effect on the outcome, as Chaves turns the rows into a set. The
    // printed order is that of the candidates.
    q.Rel_Anuidade(geradasNoMes, qv::core::SessaoAtiva().IDEmpresa(), 1);
    Faltantes(candidatos, Chaves(geradasNoMes, "CODPESSOA"), x.dados, "VALORANUIDADE", "VALORANUIDADE");
    return true;
  };
  // The variant with a condition is registered ahead of geradas, which has none.
  return DefRelatorio("TForm_Rel_Anuidade", "Relação de Anuidade")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(MesAno(kMes, "Vencimento Anuidade", "cmbFiltroMesVencimentoAnuidade", "edtAnoAnuidade"))
      .filtro(std::move(cliente))
      .filtro(Radio(kTipo, "Tipo Relatório",
                    {{"Clientes que geraram anuidade", Variant(0)}, {"Clientes que não geraram anuidade", Variant(1)}}))
      .filtro(Radio(kOrdem, "Ordenação", {{"Código cliente", Variant(0)}, {"Nome cliente", Variant(1)}}, 1, 2))
      .checa(CodigoInvalido(kCliente, "").falha, "Digite o código do cliente!")
      .campos(campos)
      .layout("ppRelatorio", [] { return LayoutAnuidade(true); })
      .layout("ppRNaoGerouAnuidade", [] { return LayoutAnuidade(false); })
      .variante(std::move(naoGeradas))
      .variante(std::move(geradas))
      .aoCriar([](TForm_Rel_Declarativo& d) {
        // The month stands alone: the charge recurs every year.
        if (auto* ano = d.findChild<QSpinBox*>("edtAnoAnuidade")) ano->hide();
      })
      .aoMudar([kTipo, kCliente, kOrdem](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Reacts to the report type alone; changes in other filters leave the controls untouched.
        if (filtro != kTipo) return;
        auto* caixa = d.findChild<QCheckBox*>(kCliente);
        // Unticking matters beyond appearance: the variant of missing clients inherits the client
        // binding, and a ticked box would narrow the charges to one client and make the others
        // seem uncharged.
        caixa->setChecked(false);
        const bool geradas = d.Indice(kTipo) == 0;
        caixa->setEnabled(geradas);
        // Finds the ordering buttons by name, the filter's name plus "_0" or "_1", and the result
        // is used without a null check, so both must exist.
        for (int i = 0; i < 2; ++i)
          d.findChild<QRadioButton*>(QString::fromStdString(std::string(kOrdem) + "_" + std::to_string(i)))
              ->setEnabled(geradas);
        // Every change of type returns the ordering to client name, in either direction.
        d.findChild<QRadioButton*>(QString::fromStdString(std::string(kOrdem) + "_1"))->setChecked(true);
      })
      .build();
}

}  // namespace mensalidades

ReportDef DefRelMensalidades() { return mensalidades::DefineMensalidade(); }
ReportDef DefRelAnuidade() { return mensalidades::DefineAnuidade(); }

}  // namespace qv::reports
