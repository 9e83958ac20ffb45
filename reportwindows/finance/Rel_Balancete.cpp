// "Balancete Analítico/Sintético": the company's chart of accounts with a period's movements
// summed into the posting accounts and rolled up into their subtotal and title accounts, one line
// per movement under its account in the analytic form, and the "SALDO" of revenues less expenses.
// The chart and the movements are read in one request; the roll-up is the client's.
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/LoteConsulta.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"
#include "reportwindows/finance/Balancete.h"
#include "reportwindows/finance/PlanoContaFiltro.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <map>

namespace qv::reports {

namespace balancete {

using qv::data::Currency;

namespace {
// Strips spaces at both ends; text of spaces alone gives an empty string. Consolida passes an
// account's title and subtotal codes through it before the look-up, while the chart's own codes
// are indexed exactly as they came.
std::string Apara(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}
}  // namespace

// Works in three passes: index the chart, add each movement to its rows, then copy the chart out
// with the movement lines woven in. A movement of 100 on an account with title "1" and subtotal
// "1.01" adds 100 to three rows: the account, row "1" and row "1.01". The chart is not resized
// before the last pass, so indexes and references into it stay valid throughout the sums.
Balancete Consolida(std::vector<Linha> plano, std::vector<Movimento> movimentos, bool analitico,
                    bool somenteLancamentos) {
  std::stable_sort(movimentos.begin(), movimentos.end(),
                   [](const Movimento& a, const Movimento& b) { return a.data < b.data; });
  // Both maps give positions in the chart. try_emplace keeps the first row of a repeated key or
  // code, so a later duplicate receives no sums.
  std::map<std::int64_t, std::size_t> porChave;
  std::map<std::string, std::size_t> porCodigo;
  for (std::size_t i = 0; i < plano.size(); ++i) {
    porChave.try_emplace(plano[i].codigo, i);
    porCodigo.try_emplace(plano[i].plano, i);
  }
  // Where an account's movement lines go: before the first row after it that is not a "*" row.
  const auto ancora = [&plano](std::size_t i) {
    // With an account at row 4, a "*" row at 5 and the next account at 6, the anchor is 6. For the
    // last account it is the chart's size, one past the final row.
    std::size_t j = i + 1;
    while (j < plano.size() && plano[j].plano.starts_with('*')) ++j;
    return j;
  };
  // By anchor, in the order booked: each new line goes above the earlier ones, so they print reversed.
  std::map<std::size_t, std::vector<Linha>> inseridas;
  Balancete b;
  Currency receitas, despesas;
  // An empty value counts as zero here. A row that no movement reached therefore stays empty and
  // prints nothing, while one whose movements cancel out prints zero.
  const auto soma = [](Linha& l, Currency v) { l.valor = l.valor.value_or(Currency()) + v; };
  for (const Movimento& m : movimentos) {
    const auto achada = porChave.find(m.plano);
    // The order of the two tests matters: the level is read only once the key is known to be in
    // the chart.
    if (achada == porChave.end() || plano[achada->second].nivel < 3) {
      b.erradas += "\n" + m.descricao + " R$ " + m.valor.Formata(2);
      continue;
    }
    Linha& conta = plano[achada->second];
    soma(conta, m.valor);
    if (analitico) {
      // Key 0 lets the line through the "somenteLancamentos" filter below, and level 0 gives it
      // the small print of the row style.
      inseridas[ancora(achada->second)].push_back(
          Linha{0, "  " + m.data.Formata("dd/mm/yy"), m.descricao, {}, {}, 0, m.valor});
    }
    if (const auto t = porCodigo.find(Apara(conta.titulo)); t != porCodigo.end()) {
      Linha& titulo = plano[t->second];
      soma(titulo, m.valor);
      // Clearing the key keeps a title that received a movement when "somenteLancamentos" drops
      // every row with a key. Later movements still find their accounts, because porChave was
      // filled beforehand and the title is reached by its code.
      titulo.codigo = 0;
      // Copies the running sum after each addition, so the last copy holds the whole title. A
      // title without movements leaves its side at zero: 500 under "1" and nothing under "2" gives
      // a "SALDO" of 500.
      if (titulo.plano == "1") receitas = *titulo.valor;
      if (titulo.plano == "2") despesas = *titulo.valor;
    }
    // The subtotal is looked up on its own, so it receives the value even when the title code
    // matched no row. Unlike the title it keeps its key.
    if (const auto s = porCodigo.find(Apara(conta.subtitulo)); s != porCodigo.end()) soma(plano[s->second], m.valor);
  }
  // Runs one step past the last row on purpose, since the last account's lines are anchored at
  // plano.size().
  for (std::size_t i = 0; i <= plano.size(); ++i) {
    // The lines of the chart's last account follow it.
    if (const auto l = inseridas.find(i); l != inseridas.end())
      b.linhas.insert(b.linhas.end(), std::make_move_iterator(l->second.rbegin()),
                      std::make_move_iterator(l->second.rend()));
    if (i < plano.size()) b.linhas.push_back(std::move(plano[i]));
  }
  // Level 1 prints this line like a title, and key 0 keeps it under "somenteLancamentos".
  b.linhas.push_back(Linha{0, {}, "SALDO", {}, {}, 1, receitas - despesas});
  // What remains is the titles that received a movement, the movement lines of the analytic form
  // and "SALDO"; accounts and subtotals go. It has to run after the sums, because the titles lose
  // their key there.
  if (somenteLancamentos) std::erase_if(b.linhas, [](const Linha& l) { return l.codigo != 0; });
  return b;
}

// The last day is found by stepping to the first of the next month and back one day, which handles
// leap years and December: 10/02/2024 goes to 01/02, then 01/03, then 29/02. The two dates may lie
// in different months, and each keeps its own.
std::pair<qv::data::Date, qv::data::Date> MesDaData(qv::data::Date inicio, qv::data::Date fim) {
  const qv::data::Date ultimo = qv::data::Date(fim.Ano(), fim.Mes(), 1).AddMeses(1).AddDias(-1);
  return {qv::data::Date(inicio.Ano(), inicio.Mes(), 1), ultimo};
}

}  // namespace balancete

namespace balancete_janela {

using balancete::Balancete;
using balancete::Linha;
using balancete::Movimento;
using qv::data::Currency;
using qv::data::Variant;

// These are also the Qt object names, so the handlers, the query conditions and the captions reach
// a filter only through exactly these strings.
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kMes = "cbFiltraMes";
constexpr const char* kAnalitico = "cbFiltraRelatorioAnalitico";
constexpr const char* kLancamentos = "cbFiltraLancamentos";
constexpr const char* kPlano = "cbFiltraPlanoConta";
constexpr const char* kCentro = "cbFiltraCentroCusto";
constexpr const char* kMovimento = "cdsMovimento";

// The two boxes exist once CriaGrupo has run in the creation handler; before that, both look-ups
// return null.
QLineEdit* CodigoPlano(const TForm_Rel_Declarativo& d) { return d.findChild<QLineEdit*>("edtCodigoPlanoConta"); }
QLineEdit* NomePlano(const TForm_Rel_Declarativo& d) { return d.findChild<QLineEdit*>("edtNomePlanoConta"); }

// The finance chart's search window, opened by name: unfiltered, made on first use and kept.
void PesquisaPlano(TForm_Rel_Declarativo& d) {
  auto* janela = d.findChild<QDialog*>("frmPesquisaPlanoContaBalancete");
  if (!janela) {
    janela = plano_conta::AbrePesquisa(d);
    janela->setObjectName("frmPesquisaPlanoContaBalancete");
    // The empty search text loads the window once, when it is made. A later click finds the window
    // by its object name and does not repeat this search.
    QMetaObject::invokeMethod(janela, "Pesquisar", Qt::DirectConnection, Q_ARG(std::string, std::string()));
  }
  plano_conta::Escolhe(*janela, *CodigoPlano(d), *NomePlano(d));
}

// Does nothing unless the month box is ticked. Called when the box changes and when editing of the
// start date ends. 15/01/2023 to 10/02/2023 becomes 01/01/2023 to 28/02/2023.
void AjustaMes(TForm_Rel_Declarativo& d) {
  if (!d.Marcado(kMes)) return;
  auto* inicio = d.findChild<QDateEdit*>("dedtDataInicial");
  auto* fim = d.findChild<QDateEdit*>("dedtDataFinal");
  // Both dates are read before either is written, so a reaction to the first change cannot alter
  // the month used for the second.
  const QDate a = inicio->date(), b = fim->date();
  inicio->setDate(QDate(a.year(), a.month(), 1));
  fim->setDate(QDate(b.year(), b.month(), b.daysInMonth()));
}

report::DataReport Layout() {
  report::DataReport r = ppRelatorio("Balancete Analítico/Sintético");
  Colunas(r, {{"Plano de Contas", "CODIGOPLANO", 1.3},
              {"Descrição", "DESCRICAO", 5},
              // A currency field's own display: the money sign and two decimals.
              {"Valor", "VALOR", 1.5, "$ #,0.00;-$ #,0.00", report::Align::Right}});
  if (r.pageSummary) r.pageSummary->visible = false;
  // The period caption of the variant in DefRelBalancete is addressed to this name, so the two
  // must change together.
  r.frame.FindBand("ppTitleBand")->Find("ppLabelFiltrosRelatorio")->name = "ppLabel1";
  // Titles large and bold, subtitles bold, movement lines and "SALDO"'s neighbours small.
  r.rowStyle = [](report::Band& b, const report::IRowSource& rows, int row) {
    const int nivel = qv::text::Estreito<int>(rows.At(row, "NIVEL").number, "NIVEL");
    for (const char* campo : {"ppDBTextCODIGOPLANO", "ppDBTextDESCRICAO", "ppDBTextVALOR"})
      if (report::Element* e = b.Find(campo)) {
        // Level 1 prints bold at 10 points, level 2 bold at 8, level 0 plain at 7, and posting
        // accounts from level 3 up plain at 8.
        e->font.bold = nivel == 1 || nivel == 2;
        e->font.pt = nivel == 1 ? 10 : nivel == 0 ? 7 : 8;
      }
  };
  return r;
}

// The chart under the dialog's class filters and the period's movements, in one read batch.
bool PlanoEMovimentos(TConsulta& q, ExecucaoRelatorio& x) {
  Estado e = x.dialogo;
  using qv::core::tcIgual;
  // The two reads only get queued together here, so their rows are left alone until the batch is
  // over; Prepara is the one that walks them.
  qv::core::EmUmPedido([&] {
    q.PlanoDeConta(x.dados, false, false);
    TConsulta m;
    m.SetFiltro("TContaMovimento.DATA", qv::core::tcBetween, e.Inicio(kPeriodo), e.Fim(kPeriodo));
    m.SetFiltro("TContaMovimento.CODEMPRESA", tcIgual, Empresa()(e));
    m.SetFiltro("TContaMovimento.ESTORNADO", tcIgual, Variant("N"));
    m.SetFiltro("TContaMovimento.TIPODOCUMENTO", qv::core::tcDiferente, Variant("F"));
    if (e.Marcado(kCentro)) {
      // Ticked over an empty list: no cost centre, so no movement.
      const Variant c = e.ValorItem(kCentro);
      m.SetFiltro("TContaMovimento.CODCENTROCUSTO", tcIgual, c.IsEmptyOrNull() ? Variant(std::int64_t{-1}) : c);
    }
    // Ticked with no account chosen, the key is 0 and the condition still goes in, rather than the
    // report quietly covering every account.
    if (e.Marcado(kPlano))
      m.SetFiltro("TContaMovimento.CODPLANOCONTAS", tcIgual,
                  Variant(static_cast<std::int64_t>(plano_conta::Chave(*CodigoPlano(e)))));
    m.ContaMovimento(x.Alvo(kMovimento));
  });
  return true;
}

// Copies both datasets into plain rows, lets Consolida do the sums and writes the result back into
// x.dados, the dataset the chart arrived in. The layout therefore prints the rolled-up rows
// without knowing of the movements.
void Prepara(ExecucaoRelatorio& x) {
  qv::data::DataSet& d = x.dados;
  std::vector<Linha> plano;
  for (d.First(); !d.Eof(); d.Next())
    plano.push_back({d.FieldByName("CODIGO").AsInteger(), d.FieldByName("CODIGOPLANO").AsString(),
                     d.FieldByName("DESCRICAO").AsString(), d.FieldByName("TITULO").AsString(),
                     d.FieldByName("SUBTITULO").AsString(), qv::text::Estreito<int>(d.FieldByName("NIVEL").AsInteger(), "NIVEL"),
                     {}});
  // Values arrive in a float field and are turned into Currency once, here, so that all the
  // summing is done in Currency.
  std::vector<Movimento> movimentos;
  qv::data::DataSet& m = x.Alvo(kMovimento);
  for (m.First(); !m.Eof(); m.Next())
    movimentos.push_back({m.FieldByName("DESCRICAO").AsString(), m.FieldByName("DATA").AsDate(),
                          Currency::FromDouble(m.FieldByName("VALOR").AsFloat()),
                          m.FieldByName("CODPLANOCONTAS").AsInteger()});
  const Balancete b = balancete::Consolida(std::move(plano), std::move(movimentos), x.dialogo.Marcado(kAnalitico),
                                           x.dialogo.Marcado(kLancamentos));
  // The chart already lives on in the rows of b, so the dataset can be emptied and refilled in
  // printing order.
  d.EmptyDataSet();
  for (const Linha& l : b.linhas) {
    d.Append();
    d.FieldByName("CODIGO").SetValue(Variant(l.codigo));
    d.FieldByName("CODIGOPLANO").SetAsString(l.plano);
    d.FieldByName("DESCRICAO").SetAsString(l.descricao);
    d.FieldByName("TITULO").SetAsString(l.titulo);
    d.FieldByName("SUBTITULO").SetAsString(l.subtitulo);
    d.FieldByName("NIVEL").SetValue(Variant(l.nivel));
    // Skipping the assignment leaves the field null, which is how a row without movements prints
    // no value, as opposed to a zero.
    if (l.valor) d.FieldByName("VALOR").SetValue(Variant(*l.valor));
    d.Post();
  }
  d.First();
  // The movements listed are in no sum, but the report goes on with the others. Each entry begins
  // with its own line break, so a blank line separates the heading from the first one.
  if (!b.erradas.empty()) {
    qv::core::gui::API::TelaEspera(false);
    qv::core::gui::API::Mensagem("Contas Classificadas erradas: \n" + b.erradas, qv::core::TmAdvertencia);
  }
}

}  // namespace balancete_janela

ReportDef DefRelBalancete() {
  using namespace balancete_janela;
  using namespace qv::data;
  using qv::core::tcIgual;
  FiltroDef centro = ComboClasse(kCentro, "Filtrar Centro de Custo", "lcbCentroCustoPagamento", "TCentroCusto");
  centro.fixos = {{"ATIVO", Variant("S")}};
  centro.padrao = 0;  // ticking it picks the first cost centre
  VarianteDef v;
  // These conditions name the chart's table only. The movement query is a separate object and sets
  // its own company and type conditions in PlanoEMovimentos.
  v.ligacoes = {{{}, "TPlanoConta.CODEMPRESA", ftInteger, tcIgual, Empresa(), {}, true},
                {{}, "TPlanoConta.TIPO", ftString, qv::core::tcDiferente, Literal(Variant("F")), {}, true}};
  // Describes the second dataset, the one x.Alvo(kMovimento) returns. Prepara reads DESCRICAO,
  // DATA, VALOR and CODPLANOCONTAS from it by name, so those four must stay in the list.
  v.alvos = {{kMovimento,
              {{"CODIGO", ftInteger},
               {"DESCRICAO", ftString, 120},
               {"DATA", ftDate},
               {"TIPO", ftString, 1},
               {"VALOR", ftFloat},
               {"NOMECONTA", ftString, 60},
               {"CODCONTA", ftInteger},
               {"CODUSUARIO", ftInteger},
               {"CODEMPRESA", ftInteger},
               {"TIPODOCUMENTO", ftString, 1},
               {"CODDOCUMENTO", ftInteger},
               {"CODCENTROCUSTO", ftInteger},
               {"CODPLANOCONTAS", ftInteger},
               {"NOMEPLANOCONTA", ftString, 60},
               {"CODIGOPLANO", ftString, 10}},
              -1,
              {}}};
  v.membroAlvos = PlanoEMovimentos;
  v.titulo = "Fluxo de Caixa";
  v.legendas = {{"ppLabel1", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_FluxoDeCaixa", "Balancete Analítico/Sintético")
      .espera("Gerando relatório ...", false)
      .vazio(SemResultado::Silencioso)
      .filtro(::qv::reports::Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(Opcao(kMes, "Mês da data"))
      .filtro(Opcao(kAnalitico, "Analítico"))
      .filtro(Opcao(kLancamentos, "Somente Lançamentos"))
      .filtro(Opcao(kPlano, "Filtrar Plano de Conta"))
      .filtro(std::move(centro))
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos({{"CODIGO", ftInteger},
               {"CODIGOPLANO", ftString, 10},
               {"DESCRICAO", ftString, 160},
               {"TITULO", ftString, 1},
               {"SUBTITULO", ftString, 5},
               {"NIVEL", ftInteger},
               {"VALOR", ftCurrency},
               {"VALOR1", ftCurrency},
               {"VALOR2", ftCurrency},
               {"ORDEM", ftInteger}})
      .layout("ppRelatorio", Layout)
      .variante(std::move(v))
      .depoisConsulta(Prepara)
      .aoCriar([](TForm_Rel_Declarativo& d) {
        // The chart account comes from the finance chart's search window, under its check box.
        plano_conta::CriaGrupo(d, kPlano, QStringLiteral("Plano de Conta"), "btnPesquisaPlanoContasPagamento",
                               "edtCodigoPlanoConta", "edtNomePlanoConta");
        auto* botao = d.findChild<QPushButton*>("btnPesquisaPlanoContasPagamento");
        // Starts disabled and follows the check box from then on, through the change handler
        // below.
        botao->setEnabled(false);
        // Passing the dialog as context ends the connection with it, so the captured reference is
        // not used after the dialog is gone.
        QObject::connect(botao, &QPushButton::clicked, &d, [&d] { PesquisaPlano(d); });
        auto* inicio = d.findChild<QDateEdit*>("dedtDataInicial");
        QObject::connect(inicio, &QDateEdit::editingFinished, &d, [&d] { AjustaMes(d); });
      })
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        if (filtro == kMes) AjustaMes(d);
        if (filtro == kAnalitico)
          d.findChild<QWidget*>(QStringLiteral("grp") + kLancamentos)->setVisible(d.Marcado(kAnalitico));
        if (filtro == kPlano) {
          d.findChild<QPushButton*>("btnPesquisaPlanoContasPagamento")->setEnabled(d.Marcado(kPlano));
          // Unticking forgets the account, so ticking again starts with none chosen.
          if (!d.Marcado(kPlano)) plano_conta::Define(*CodigoPlano(d), *NomePlano(d), 0, {}, {});
        }
      })
      .build();
}

}  // namespace qv::reports
