// "Movimento de Conta": the company's account movements of a period, per account and then per
// chart account or per day (debits negative, so each total is the balance it covers), followed by
// the server's summary per account. The movement list and
// the summary are read in one request. "Movimento Plano de Conta": the movements signed (credits
// positive) per chart account, for credits or debits, one chart account or cost centre.
#include "core/base/Erros.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/LoteConsulta.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reportwindows/finance/LinhaTotais.h"
#include "reportwindows/finance/PlanoContaFiltro.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <memory>

namespace qv::reports {

namespace movimento_conta {

using qv::data::Variant;

constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kConta = "chkFiltraConta";
constexpr const char* kAgrupar = "rgAgrupar";
constexpr const char* kMoeda = "$ #,0.00;-$ #,0.00";
constexpr const char* kMoedaResumo = "$#,0.00;-$#,0.00";
constexpr const char* kResumo = "cdsResumo";

// A group's footer: its sum of the values and its row count, in this report's money format.
void RodapeGrupo(report::Group& g, const report::DataReport& r, const std::string& legendaSoma) {
  g.footer.elements.clear();
  LinhaTotais(g.footer, r, {{legendaSoma, "VALOR"}, {"Total Registros:", ""}}, report::Element::Scope::Group);
  if (report::Element* soma = g.footer.Find("ppDBCalcTotalVALOR")) soma->format = kMoeda;
}

// The summary per account, printed after the movements with its grand totals.
void Resumo(report::DataReport& r) {
  const auto d = report::Align::Right;
  report::DataReport& sub = SubRelatorio(r, "Resumo dos Totais",
                                         {{"Conta", "DESCRICAO", 3},
                                          {"Saldo Anterior", "SALDOANTERIOR", 1.4, kMoedaResumo, d},
                                          {"Entradas", "ENTRADA", 1.4, kMoedaResumo, d},
                                          {"Saídas", "DESPESA", 1.4, kMoedaResumo, d},
                                          {"Saldo Período", "SALDOPERIODO", 1.4, kMoedaResumo, d},
                                          {"Saldo Conta", "SALDOCONTA", 1.4, kMoeda, d}});
  ResumoTotais(sub, {"SALDOANTERIOR", "ENTRADA", "DESPESA", "SALDOPERIODO", "SALDOCONTA"},
               "Totalizador Geral Movimento de Conta:");
  // The grand totals' line names itself across the account column; it counts no rows.
  report::Band& s = *sub.summary;
  std::erase_if(s.elements, [](const report::Element& e) { return e.name.starts_with("ppLabelTotalRegistros") ||
                                                                   e.name.starts_with("ppDBCalcTotalRegistros"); });
  if (report::Element* legenda = s.Find("ppLabelTotalGeral"); legenda)
    if (const report::Element* coluna = sub.detail.Find("ppDBTextSALDOANTERIOR")) {
      legenda->x = 4;
      legenda->w = coluna->x + coluna->w / 2;
      legenda->align = report::Align::Left;
    }
  if (report::Element* saldo = s.Find("ppDBCalcSomaSALDOCONTA")) saldo->format = kMoeda;
}

report::DataReport Layout(bool porData) {
  report::DataReport r = ppRelatorio("Movimento de Conta");
  const auto c = report::Align::Center, d = report::Align::Right;
  if (porData)
    Colunas(r, {{"Documento", "CODDOCUMENTO", 1, {}, c},
                {"Histórico", "DESCRICAO", 4},
                {"Plano de Conta", "CODIGOPLANO", 1},
                {"", "NOMEPLANOCONTA", 2.4},
                {"Valor", "VALOR", 1.4, kMoeda, d}});
  else
    Colunas(r, {{"Data", "DATA", 1, {}, c},
                {"Documento", "CODDOCUMENTO", 1, {}, c},
                {"Histórico", "DESCRICAO", 5},
                {"Valor", "VALOR", 1.4, kMoeda, d}});
  report::Group& conta = AdicionaGrupo(r, "CODCONTA", "");
  conta.header.Find("ppDBTextGrupoCODCONTA")->field = "NOMECONTA";
  RodapeGrupo(conta, r, "Total Conta:");
  if (porData) {
    report::Group& dia = AdicionaGrupo(r, "DATA", "");
    RodapeGrupo(dia, r, "Total do Dia:");
  } else {
    report::Group& plano = AdicionaGrupo(r, "CODIGOPLANO", "");
    report::Element& codigo = *plano.header.Find("ppDBTextGrupoCODIGOPLANO");
    codigo.w = 80;
    plano.header.Label("ppDBTextGrupoNOMEPLANOCONTA", codigo.x + codigo.w + 4, codigo.y,
                       r.frame.ContentWidth() - codigo.x - codigo.w - 8, codigo.h, "")
        .field = "NOMEPLANOCONTA";
    RodapeGrupo(plano, r, "Total do Plano:");
  }
  if (r.pageSummary) r.pageSummary->visible = false;
  Resumo(r);
  if (porData)
    if (report::Element* legenda = r.frame.FindBand("ppTitleBand")->Find("ppLabelFiltrosRelatorio"))
      legenda->name = "ppLabel16";
  return r;
}

// The movements and the summary of the same period in one read batch; the summary of the chosen
// account only when one is chosen.
bool Movimentos(TConsulta& q, ExecucaoRelatorio& x, bool porData) {
  Estado e = x.dialogo;
  qv::core::EmUmPedido([&] {
    if (porData)
      q.Rel_MovimentoCaixaPorData(x.dados);
    else
      q.Rel_MovimentoCaixa(x.dados);
    TConsulta resumo;
    if (e.Marcado(kConta))
      resumo.SetFiltroView("codconta", qv::data::ftInteger, qv::core::tcIgual, e.ValorItem(kConta));
    resumo.Rel_ResumoMovimentoCaixa(e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate(), x.Alvo(kResumo));
  });
  // A debit takes money out: it prints negative, and the account's, chart account's and day's
  // totals are what came in less what went out, as the summary's period balance is.
  qv::data::DataSet& d = x.dados;
  for (d.First(); !d.Eof(); d.Next())
    if (d.FieldByName("TIPO").AsString() == "D" && d.FieldByName("VALOR").AsFloat() > 0) {
      d.Edit();
      d.FieldByName("VALOR").SetValue(Variant(-d.FieldByName("VALOR").AsFloat()));
      d.Post();
    }
  d.First();
  return !x.dados.IsEmpty();
}

VarianteDef Variante(bool porData) {
  using qv::core::tcIgual;
  using qv::data::ftInteger;
  VarianteDef v;
  v.quando = RadioIgual(kAgrupar, porData ? 1 : 0);
  v.vazio = SemResultado::CaixaQuorvane;
  v.ligacoes = {{{}, "DATA", qv::data::ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
                {{}, "CODEMPRESA", ftInteger, tcIgual, Empresa(), {}},
                {Marcado(kConta), "CODCONTA", ftInteger, tcIgual, ChaveCombo(kConta), {}}};
  v.alvos = {{kResumo,
              {{"DESCRICAO", qv::data::ftString, 80},
               {"ENTRADA", qv::data::ftCurrency},
               {"DESPESA", qv::data::ftCurrency},
               {"SALDOPERIODO", qv::data::ftCurrency},
               {"SALDOCONTA", qv::data::ftCurrency},
               {"SALDOANTERIOR", qv::data::ftCurrency}},
              0,
              {}}};
  v.membroAlvos = [porData](TConsulta& q, ExecucaoRelatorio& x) { return Movimentos(q, x, porData); };
  v.layout = porData ? "ppRelData" : "ppRelatorio";
  v.titulo = "Fluxo de Caixa";
  v.legendas = {{porData ? "ppLabel16" : "ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return v;
}

}  // namespace movimento_conta

namespace movimento_plano {

using qv::data::Variant;

constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kPlano = "cbFiltroPlanoConta";
constexpr const char* kCentro = "cbFiltroCentroCusto";
constexpr const char* kTipo = "rgTipo";
constexpr const char* kEstornado = "cbRemoveEstornado";
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

QLineEdit* CodigoPlano(const TForm_Rel_Declarativo& d) { return d.findChild<QLineEdit*>("edtCodPlanoConta"); }
QLineEdit* NomePlano(const TForm_Rel_Declarativo& d) { return d.findChild<QLineEdit*>("edtNomePlanoConta"); }

qint64 ChavePlano(Estado e) { return plano_conta::Chave(*CodigoPlano(e)); }

// The chart-of-accounts search of the finance windows, opened by name: all accounts, or those of
// the kind the chosen movement type posts to.
void PesquisaPlano(TForm_Rel_Declarativo& d) {
  std::unique_ptr<QDialog> dialogo(plano_conta::AbrePesquisa(d));
  const int tipo = d.Indice(kTipo);
  const std::string filtro = tipo == 1 ? "E" : tipo == 2 ? "S" : "";
  QMetaObject::invokeMethod(dialogo.get(), "Pesquisar", Qt::DirectConnection, Q_ARG(std::string, filtro));
  plano_conta::Escolhe(*dialogo, *CodigoPlano(d), *NomePlano(d));
}

report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Movimento Plano de Contas");
  const auto c = report::Align::Center, d = report::Align::Right;
  Colunas(r, {{"Descrição da Conta", "CONTABANCARIA", 3},
              {"Data Mov.", "DATA", 1.2, {}, c},
              {"Descrição Movimento", "DESCRICAO", 4},
              {"Valor", "VALOR", 1.5, kMoeda, d}});
  report::Group& plano = AdicionaGrupo(r, "CODIGOPLANO", "");
  report::Element& codigo = *plano.header.Find("ppDBTextGrupoCODIGOPLANO");
  codigo.w = 80;
  plano.header.Label("ppDBTextGrupoDESPLANO", codigo.x + codigo.w + 4, codigo.y,
                     r.frame.ContentWidth() - codigo.x - codigo.w - 8, codigo.h, "")
      .field = "DESPLANO";
  plano.footer.elements.clear();
  LinhaTotais(plano.footer, r, {{"", ""}, {"Subtotal", "VALOR"}}, report::Element::Scope::Group);
  std::erase_if(plano.footer.elements, [](const report::Element& e) { return e.name.ends_with("Registros"); });
  ResumoTotais(r, {"VALOR"}, "Total Geral");
  r.frame.FindBand("ppTitleBand")->Find("ppLabelFiltrosRelatorio")->name = "ppLabel16";
  return r;
}

}  // namespace movimento_plano

ReportDef DefRelMovimentoPlanoConta() {
  using namespace movimento_plano;
  using namespace qv::data;
  using qv::core::tcIgual;
  FiltroDef centro = ComboClasse(kCentro, "Filtra Centro de Custo", "lcbCentroCusto", "TCentroCusto");
  centro.padrao = -1;  // ticking it shows the list with nothing chosen
  VarianteDef v;
  v.ligacoes = {
      {{}, "TContaMovimento.CODEMPRESA", ftInteger, tcIgual, Empresa(), {}, true},
      {{}, "TContaMovimento.DATA", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo), true},
      {RadioIgual(kTipo, 1), "TContaMovimento.TIPO", ftString, tcIgual, Literal(Variant("C")), {}, true},
      {RadioIgual(kTipo, 2), "TContaMovimento.TIPO", ftString, tcIgual, Literal(Variant("D")), {}, true},
      {Marcado(kPlano), "TContaMovimento.CODPLANOCONTAS", ftInteger, tcIgual,
       [](Estado e) { return Variant(static_cast<std::int64_t>(ChavePlano(e))); }, {}, true},
      // Nothing chosen in a ticked list filters on no cost centre, and finds nothing.
      {Marcado(kCentro), "TContaMovimento.CODCENTROCUSTO", ftInteger, tcIgual,
       [](Estado e) {
         const Variant c = e.ValorItem(kCentro);
         return c.IsEmptyOrNull() ? Variant(std::int64_t{-1}) : c;
       },
       {}, true},
      {Marcado(kEstornado), "TContaMovimento.ESTORNADO", ftString, tcIgual, Literal(Variant("N")), {}, true}};
  v.membro = [](TConsulta& q, DataSet& cds, Estado) { return q.Rel_MovimentoPlanoConta(cds); };
  v.titulo = "Mov. Plano de Contas";
  v.legendas = {{"ppLabel16", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_MovimentoPlanoConta", "Mov. Plano de Conta")
      .espera("Gerando relatório ...", false)
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(::qv::reports::Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(Opcao(kPlano, "Filtra Plano de Conta"))
      .filtro(std::move(centro))
      .filtro(Radio(kTipo, "Tipo", {{"Todas", Variant(0)}, {"Entrada", Variant(1)}, {"Saída", Variant(2)}}, 0, 3))
      .filtro(Opcao(kEstornado, "Não exibir Estornado"))
      .campos({{"DATA", ftDate},
               {"CODIGO", ftInteger},
               {"DESCRICAO", ftString, 60},
               {"VALOR", ftFloat},
               {"CODPLANOCONTAS", ftInteger},
               {"CODCENTROCUSTO", ftInteger},
               {"DESCCENTRO", ftString, 60},
               {"CODIGOPLANO", ftString, 10},
               {"DESPLANO", ftString, 60},
               {"CONTABANCARIA", ftString, 120}})
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .aoCriar([](TForm_Rel_Declarativo& d) {
        // The chart account comes from the finance chart's own search window, not a code typed.
        // Under its check box, in the filters' column.
        plano_conta::CriaGrupo(d, kPlano, {}, "btnPesquisaPlanoConta", "edtCodPlanoConta", "edtNomePlanoConta")->hide();
        auto* botao = d.findChild<QPushButton*>("btnPesquisaPlanoConta");
        QObject::connect(botao, &QPushButton::clicked, &d, [&d] { PesquisaPlano(d); });
      })
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        if (filtro != kPlano) return;
        d.findChild<QGroupBox*>(QStringLiteral("gbPlanoConta"))->setVisible(d.Marcado(kPlano));
        if (!d.Marcado(kPlano)) plano_conta::Define(*CodigoPlano(d), *NomePlano(d), 0, {}, {});
      })
      .build();
}

ReportDef DefRelMovimentoCaixa() {
  using namespace movimento_conta;
  using namespace qv::data;
  FiltroDef conta = ComboClasse(kConta, "Conta", "cmbComboConta", "TConta");
  conta.padrao = 0;  // ticking it picks the first account
  return DefRelatorio("TForm_Rel_MovimentoCaixa", "Movimento de Conta")
      .espera("Gerando relatório", false)
      .vazio(SemResultado::CaixaQuorvane)
      .filtro(std::move(conta))
      .filtro(::qv::reports::Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período"))
      .filtro(Radio(kAgrupar, "Agrupar", {{"Plano de contas", Variant(0)}, {"Data", Variant(1)}}, 0, 2))
      .campos({{"DESCRICAO", ftString, 120},
               {"DATA", ftDate},
               {"TIPO", ftString, 1},
               {"VALOR", ftFloat},
               {"NOMECONTA", ftString, 60},
               {"CODCONTA", ftInteger},
               {"CODDOCUMENTO", ftInteger},
               {"CODPLANOCONTAS", ftInteger},
               {"NOMEPLANOCONTA", ftString, 60},
               {"CODIGOPLANO", ftString, 10},
               {"OBS", ftMemo}})
      .layout("ppRelatorio", [] { return Layout(false); })
      .layout("ppRelData", [] { return Layout(true); })
      .variante(Variante(false))
      .variante(Variante(true))
      .depoisConsulta([](ExecucaoRelatorio& x) {
        // Each account's movements by chart account, day and kind, whatever order the server used.
        if (x.dialogo.Indice(kAgrupar) == 0) x.dados.SetIndexFieldNames("CODCONTA;CODPLANOCONTAS;DATA;TIPO");
      })
      .build();
}

}  // namespace qv::reports
