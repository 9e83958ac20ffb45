// "Relação de Rendimentos Futuros": the company's cash projection for the next days, from the
// current balance of its active accounts (or of one), with the open titles, cheques and card
// receivables falling due each day and the balance each day ends with.
#include "core/data/Filtro.h"
#include "platform/data/DataSet.h"
#include "platform/report/DisplayFormat.h"
#include "reports/Consulta.h"
#include "reportwindows/finance/RendimentosFuturos.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QDate>

namespace qv::reports {

namespace rendimentos {

using qv::data::Currency;

// Carries one running balance through the days and records it after each, so the result has one
// entry per day in the same order, and none for no days. Starting from 100, a day with 30 to pay,
// 50 to receive and 10 from cards ends at 130; a next day with only 150 to pay ends at -20, and
// that negative balance is carried on.
std::vector<Currency> SaldosFinais(Currency inicial, const std::vector<Dia>& dias) {
  std::vector<Currency> r;
  r.reserve(dias.size());
  Currency saldo = inicial;
  for (const Dia& d : dias) {
    saldo = saldo - d.pagar + d.receber + d.cheque + d.cartao;
    r.push_back(saldo);
  }
  return r;
}

namespace {

using qv::data::Variant;

constexpr const char* kConta = "chkFiltraConta";
constexpr const char* kDias = "rgSetaDiasFuturos";
constexpr const char* kSaldoInicial = "chkSaldoInicial";
constexpr const char* kSemTaxa = "chkCartaoDesconsideraTaxa";
constexpr const char* kMoeda = "$ #,0.00;-$ #,0.00";

// The number of days comes from the value of the chosen option, not from its index or caption: "30
// Dias" holds 30 and gives today plus 30 days. The query and the caption both take their end date
// from here.
QDate Fim(Estado e) { return QDate::currentDate().addDays(e.ValorItem(kDias).AsInt64()); }

report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Relação de Rendimentos Futuros");
  report::Band& titulo = *r.frame.FindBand("ppTitleBand");
  // The two labels below sit at 80 and are 16 high, so they end at 96; the band is raised to at
  // least 100 to hold them, and a taller one keeps its height.
  titulo.height = std::max(titulo.height, 100.0);
  titulo.Label("ppLabelSaldoInicial", 8, 80, 90, 16, "Saldo Inicial:", report::Font{"Segoe UI", 9, true, false});
  // This is a placeholder: Consulta finds it by name and writes the opening balance into it, so
  // the name must stay the same in both places.
  titulo.Label("ppLabel1", 100, 80, 200, 16, " ", report::Font{"Segoe UI", 9, true, false});
  const auto c = report::Align::Center, d = report::Align::Right;
  // The last column is filled by Consulta after the query, from the running balance; the other
  // amounts are the ones that balance is built from.
  Colunas(r, {{"Data", "BOMPARA", 1, {}, c},
              {"Títulos a Receber", "TITULORECEBER", 1.4, kMoeda, d},
              {"Títulos a Pagar", "TITULOPAGAR", 1.4, kMoeda, d},
              {"Cartões a Receber", "CARTAO", 1.4, kMoeda, d},
              {"Cheques a Receber", "CHEQUE", 1.4, kMoeda, d},
              {"Saldo Final", "SALDOFINAL", 1.4, kMoeda, d}});
  return r;
}

// The current balance of the company's active accounts, or of the chosen one (none chosen: key 0,
// which no account has).
std::string SqlSaldoInicial(Estado e) {
  // SUM over no rows gives NULL in SQL, so COALESCE turns a company without active accounts into a
  // balance of 0.
  std::string sql = "SELECT COALESCE(SUM(con_vl_saldo_atual), 0) AS SALDOINICIAL FROM conta WHERE con_cd_empresa = " +
                    qv::core::SqlLiteral(Empresa()(e), qv::data::ftInteger) + " AND con_fl_ativo = 'S'";
  // The account is an extra condition beside company and active flag, so choosing an inactive
  // account gives 0 and not that account's balance.
  if (e.Marcado(kConta)) {
    const Variant conta = e.ValorItem(kConta);
    sql += " AND con_cd_conta = " +
           qv::core::SqlLiteral(conta.IsEmptyOrNull() ? Variant(std::int64_t{0}) : conta, qv::data::ftInteger);
  }
  return sql;
}

// Runs two queries, first the opening balance and then the daily amounts, and afterwards walks the
// rows twice: once to collect the amounts and once to write the balances. With no rows both loops
// are skipped and the result is still true.
bool Consulta(ExecucaoRelatorio& x) {
  Estado e = x.dialogo;
  TConsulta saldo;
  qv::data::DataSet inicial;
  // The field name has to match the alias given to the sum in SqlSaldoInicial.
  inicial.AddFieldDef("SALDOINICIAL", qv::data::ftFloat);
  inicial.CreateDataSet();
  saldo.ExecutaRelatorio(inicial, SqlSaldoInicial(e));
  // An answer without a row counts as a zero balance.
  const Currency valor = inicial.IsEmpty() ? Currency() : inicial.FieldByName("SALDOINICIAL").AsCurrency();
  x.layout.frame.FindBand("ppTitleBand")->Find("ppLabel1")->text = "R$ " + report::FormatNumber(valor.ToDouble(), "");
  TConsulta q;
  const QDate hoje = QDate::currentDate(), fim = Fim(e);
  // The balance is accumulated in the order in which these rows come back, so each day's figure is
  // right only when they arrive by date.
  q.Rel_RendimentosFuturos(qv::data::Date(hoje.year(), hoje.month(), hoje.day()),
                           qv::data::Date(fim.year(), fim.month(), fim.day()), e.Marcado(kSemTaxa), x.dados);
  std::vector<Dia> dias;
  // Dia is filled by position: payable, receivable, cheque, card. This differs from the column
  // order of the layout, and swapping the first two would reverse their signs in the balance.
  for (x.dados.First(); !x.dados.Eof(); x.dados.Next())
    dias.push_back({x.dados.FieldByName("TITULOPAGAR").AsCurrency(), x.dados.FieldByName("TITULORECEBER").AsCurrency(),
                    x.dados.FieldByName("CHEQUE").AsCurrency(), x.dados.FieldByName("CARTAO").AsCurrency()});
  const std::vector<Currency> saldos = SaldosFinais(valor, dias);
  // The index advances together with the cursor and saldos has one entry per row, so this pass
  // must visit the rows in the same order as the one before.
  std::size_t i = 0;
  for (x.dados.First(); !x.dados.Eof(); x.dados.Next(), ++i) {
    x.dados.Edit();
    x.dados.FieldByName("SALDOFINAL").SetValue(Variant(saldos[i].ToDouble()));
    x.dados.Post();
  }
  // The loop leaves the cursor past the last row, so it is put back at the start for whatever
  // reads the data next.
  x.dados.First();
  return true;
}

}  // namespace

}  // namespace rendimentos

ReportDef DefRelRendimentosFuturos() {
  using namespace rendimentos;
  using namespace qv::data;
  FiltroDef conta = ComboClasse(kConta, "Filtrar Conta", "cmbConta", "TConta");
  conta.padrao = -1;  // ticking it leaves the choice to the user
  VarianteDef v;
  // The whole retrieval is handed to Consulta, which reads the dialog itself; that is why this
  // variant lists no bindings.
  v.consulta = Consulta;
  v.titulo = "Relação de Rendimentos Futuros";
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([](Estado e) {
                    return "Movimento " + QDate::currentDate().toString("dd/MM/yyyy").toStdString() + " a " +
                           Fim(e).toString("dd/MM/yyyy").toStdString();
                  }),
                  Peca([](Estado e) { return " - Conta:  " + e.Nome(kConta) + " "; }, Marcado(kConta)),
                  Peca([](Estado e) {
                    return std::string("- ") +
                           (e.Marcado(kSaldoInicial) ? "Considerando contas a pagar" : "Não considerando contas a pagar") +
                           " ";
                  })},
                 ""}};
  return DefRelatorio("TForm_Rel_RendimentosFuturos", "Relação de Rendimentos Futuros")
      .espera("Gerando Relatório, Aguarde ...", false)
      .vazio(SemResultado::Advertencia)
      .filtro(std::move(conta))
      .filtro(Radio(kDias, "Filtrar dias Futuros",
                    {{"15 Dias", Variant(15)}, {"30 Dias", Variant(30)}, {"60 Dias", Variant(60)}, {"90 Dias", Variant(90)}},
                    0, 4))
      .filtro(Opcao(kSaldoInicial, "Considerar contas a pagar no saldo inicial."))
      .filtro(Opcao(kSemTaxa, "Cartão - Desconta taxa administrativa."))
      .campos({{"BOMPARA", ftDate},
               {"TITULOPAGAR", ftFloat},
               {"TITULORECEBER", ftFloat},
               {"CHEQUE", ftFloat},
               {"CARTAO", ftFloat},
               {"SALDOFINAL", ftFloat}})
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
