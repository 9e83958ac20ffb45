// From "Confirmar" to the report's first page in the hub, over 20,000 consolidated shifts (the
// cash closing report), over 20,000 reserve rows (the stock reserve report) and over one product's
// 100,000 stock lines (the stock position, with its member alone beside it), over 50,000
// products of one group (the detailed product list, and held in two locations the stock list) and over 20,000 payable titles (the analytic
// payables by supplier), over a month of 50,000 account movements and over a 2,002-account chart
// with a month of 100,000 movements (the balance), over 200,000 NF-e lines (the products per fiscal
// document), against the local server of the "db" fixture's environment. Every shape is seeded once
// into the run's template (this program's seeding run), in the shared company or in a company of its
// own, which a copy of the template finds; run by hand, the program seeds them and takes the
// companies away when it ends.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/Notificador.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"
#include "platform/report/DataReport.h"
#include "platform/report/ReportRenderer.h"
#include "reportwindows/finance/Balancete.h"
#include "reports/Consulta.h"
#include "reports/framework/FiltrosRelatorio.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/janelas/tests/CargasRelatorios.h"
#include "reportwindows/janelas/tests/TerminaRelatorio.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"
#include "core/gui/ButtonEdit.h"

namespace {

// The reports' company: its rows seeded once (under scripts/bench into the run's template, whose copy
// every run of the program reads; by hand once per program, the company taken away when it ends),
// the hub open on it. What the cases look for is worked out of the company's key and its rows.
constexpr std::int64_t kEmpresaRelatorios = 998200;

struct Ambiente;
// Shapes of the shared company's seed, written below beside the cases that read them.
void DuzentosMilItensNFe(Ambiente& a);
void MesSintegra(Ambiente& a);

struct Ambiente {
  explicit Ambiente(const qvtest::ServerEnv& env)
      : env(env), con(env, "qv_reports_janelas_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    const std::string e = std::to_string(empresa);
    // The balance's movements are seeded last: with them the company is whole. A seed cut short
    // goes before the session is bound (its record is the company's too).
    const std::string balancete = "FROM conta_movimento WHERE com_cd_empresa = " + e +
                                  " AND com_ds_conta_movimento LIKE 'LANCAMENTO %'";
    const bool semeada = Sql("SELECT count(*) " + balancete) == "100000";
    if (!semeada) qvtest::apagaEmpresa(env, empresa, empresa);
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::reports::RegistraRelatorios();
    if (!semeada) Semeia();
    movimentado = std::to_string(1200000000 + (empresa % 1000) * 1000);
    grupoProdutos = std::to_string(1200000 + empresa % 1000);
    // The balance's last line: receipts less expenses, as the report writes it.
    const long saldo = std::stol(Sql("SELECT SUM(CASE com_fl_tipo WHEN 'C' THEN com_vl_conta_movimento ELSE "
                                     "-com_vl_conta_movimento END)::bigint " + balancete));
    std::string milhares = std::to_string(saldo);
    for (int i = static_cast<int>(milhares.size()) - 3; i > 0; i -= 3) milhares.insert(static_cast<std::size_t>(i), ".");
    saldoBalancete = "SALDO | R$ " + milhares + ",00";
    hub = std::make_unique<qv::reports::TForm_Base_Relatorio>();
    hub->resize(1280, 800);
    hub->show();
  }
  void Semeia() {
    const std::string e = std::to_string(empresa);
    const auto sql = [this](const std::string& s) { return Sql(s); };
    const std::string pdv = Sql("INSERT INTO pdv (pdv_cd_codigo_externo, pdv_ds_pdv, pdv_cd_empresa) VALUES (" + e +
                                ", 'B" + e + " CAIXA', " + e + ") RETURNING pdv_cd_pdv");
    const std::string centro = Sql("INSERT INTO centro_custo (cec_cd_codigo_externo, cec_ds_centro_custo, cec_fl_ativo, "
                                   "cec_cd_empresa, cec_fl_fixo) VALUES (1, 'LOJA', 'S', " + e +
                                   ", 'N') RETURNING cec_cd_centro_custo");
    qvreltest::VinteMilTurnos(sql, empresa, pdv, centro);
    const std::string grupo = Sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_codigo_externo, gru_cd_empresa, gru_cd_rede) "
                                  "VALUES ('GERAL', " + e + ", " + e + ", 1) RETURNING gru_cd_grupo");
    qvreltest::VinteMilReservas(sql, empresa, grupo, sessao->IDRede());
    qvreltest::CemMilMovimentos(sql, empresa, grupo, sessao->IDRede());
    // The product lists reach the network's products through the company's row.
    Sql(qvnettest::InsereRede(sessao->IDRede()));
    Sql("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_cd_rede) VALUES (" + e + ", 'B" + e + "', " +
        std::to_string(sessao->IDRede()) + ")");
    const std::string lista = Sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_codigo_externo, gru_cd_empresa, gru_cd_rede) "
                                  "VALUES ('LISTA', " + std::to_string(1200000 + empresa % 1000) + ", " + e + ", " + std::to_string(sessao->IDRede()) +
                                  ") RETURNING gru_cd_grupo");
    Sql("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_grupo, pro_fl_ativo, pro_vl_preco, "
        "pro_ds_codigobarras, pro_ds_referencia, pro_cd_rede) SELECT 'PRODUTO LISTA ' || i, " +
        std::to_string(1200000000 + (empresa % 1000) * 60000) + " + i, " + lista + ", 'S', 2.5, '789' || i, 'R' || i, " +
        std::to_string(sessao->IDRede()) + " FROM generate_series(1, 50000) i");
    // The same 50,000 products held in two locations of their own, for the stock list.
    Sql("INSERT INTO local_estoque (loe_ds_descricao, loe_cd_empresa, loe_fl_ativo, loe_fl_principal) SELECT 'LISTA ' "
        "|| i, " + e + ", 'S', 'N' FROM generate_series(1, 2) i");
    Sql("INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) SELECT p.pro_cd_produto, "
        "l.loe_cd_local_estoque, 2 FROM produto p CROSS JOIN local_estoque l WHERE p.pro_cd_grupo = " + lista +
        " AND l.loe_cd_empresa = " + e + " AND l.loe_ds_descricao LIKE 'LISTA %'");
    qvreltest::VinteMilTitulosPagar(sql, empresa, sessao->IDRede());
    // 200,000 order lines of May over 1,000 products of a group of their own, for the sales reports.
    const std::string vendas = Sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_codigo_externo, gru_cd_empresa, gru_cd_rede) "
                                   "VALUES ('VENDAS', " + std::to_string(1300000 + empresa % 1000) + ", " + e + ", " +
                                   std::to_string(sessao->IDRede()) + ") RETURNING gru_cd_grupo");
    qvreltest::DuzentosMilItensPedido(sql, empresa, vendas, sessao->IDRede());
    DuzentosMilItensNFe(*this);
    MesSintegra(*this);
    // A database in use has its statistics; right after a bulk load the planner has none and
    // plans for empty tables, which would time that instead of the reports.
    // 50,000 movements of a month on two accounts over ten chart accounts, for the account movements.
    Sql("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, plc_cd_plano_conta_pai, "
        "plc_fl_tipo, plc_cd_nivel) SELECT '1.01.' || lpad(i::text, 3, '0'), 'CONTA ' || i, " + e + ", 1, 'E', 3 FROM "
        "generate_series(1, 10) i");
    Sql("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) SELECT 'CONTA B' || i, 'S', " + e +
        " FROM generate_series(1, 2) i");
    // The user codes given here, as the fuellings' are: numbering the movements one by one would time the
    // seed instead.
    Sql("INSERT INTO conta_movimento (com_ds_conta_movimento, com_fl_tipo, com_vl_conta_movimento, com_cd_conta, "
        "com_fl_doc_origem, com_cd_doc_origem, com_fl_estornado, com_dt_conta_movimento, com_cd_empresa, "
        "com_cd_plano_contas, com_cd_codigo_externo) SELECT 'MOVIMENTO ' || i, CASE WHEN i % 3 = 0 THEN 'D' ELSE 'C' END, 1, "
        "(SELECT array_agg(con_cd_conta ORDER BY con_cd_conta) FROM conta WHERE con_cd_empresa = " + e + ")[1 + i % 2], 'M', i, "
        "'N', DATE '2024-05-01' + i % 31, " + e + ", (SELECT array_agg(plc_cd_plano_conta ORDER BY plc_cd_plano_conta) FROM "
        "plano_conta WHERE plc_cd_empresa = " + e + ")[1 + i % 10], i FROM generate_series(1, 50000) i");
    // A chart of 2,002 accounts (the revenue and expense titles "1" and "2", of twenty groups of 49 posting
    // accounts each; the ten accounts above join the revenues with no movement in June) and 100,000
    // movements of June on its posting accounts, for the balance: receipts of 2, expenses of 1.
    Sql("INSERT INTO plano_conta (plc_ds_codigo_plano, plc_ds_plano_conta, plc_cd_empresa, plc_cd_plano_conta_pai, "
        "plc_fl_tipo, plc_cd_nivel) SELECT codigo, 'BALANCETE ' || codigo, " + e + ", 1, CASE WHEN codigo LIKE '1%' "
        "THEN 'E' ELSE 'S' END, nivel FROM (SELECT t::text AS codigo, 1 AS nivel FROM generate_series(1, 2) t UNION ALL "
        "SELECT t || '.' || lpad(g::text, 2, '0'), 2 FROM generate_series(1, 2) t, generate_series(1, 20) g UNION ALL "
        "SELECT t || '.' || lpad(g::text, 2, '0') || '.' || (100 + c), 3 FROM generate_series(1, 2) t, "
        "generate_series(1, 20) g, generate_series(1, 49) c) plano");
    Sql("INSERT INTO conta_movimento (com_ds_conta_movimento, com_fl_tipo, com_vl_conta_movimento, com_cd_conta, "
        "com_fl_doc_origem, com_cd_doc_origem, com_fl_estornado, com_dt_conta_movimento, com_cd_empresa, "
        "com_cd_plano_contas, com_cd_codigo_externo) SELECT 'LANCAMENTO ' || i, CASE p.plc_fl_tipo WHEN 'E' THEN 'C' ELSE 'D' END, CASE "
        "p.plc_fl_tipo WHEN 'E' THEN 2 ELSE 1 END, (SELECT min(con_cd_conta) FROM conta WHERE con_cd_empresa = " + e +
        "), 'M', i, 'N', DATE '2024-06-01' + i % 30, " + e + ", p.plc_cd_plano_conta, 50000 + i FROM generate_series(1, 100000) i "
        "JOIN (SELECT plc_cd_plano_conta, plc_fl_tipo, row_number() OVER (ORDER BY plc_cd_plano_conta) - 1 AS n FROM "
        "plano_conta WHERE plc_cd_empresa = " + e + " AND plc_cd_nivel = 3 AND plc_ds_plano_conta LIKE 'BALANCETE %') "
        "p ON p.n = i % 1960");
    // A database in use has its statistics; right after a bulk load the planner has none and
    // plans for empty tables, which would time that instead of the reports.
    for (const char* t : {"produto", "estoque", "estoque_movimento", "local_estoque", "grupo", "titulo_pagar", "pessoa",
                          "conta_movimento", "conta", "plano_conta", "pedido", "pedido_item"})
      Sql(std::string("ANALYZE ") + t);
  }
  ~Ambiente() {
    hub.reset();
    sessao.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  std::string Sql(const std::string& s) {
    const auto linhas = qvtest::ownerSql(env, s);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }
  // The report's dialog, opened from its entry in the hub.
  qv::reports::TForm_Rel_Declarativo* Abre(const char* entrada, const char* nome) {
    hub->findChild<QPushButton*>(entrada)->click();
    return hub->findChild<qv::reports::TForm_Rel_Declarativo*>(nome);
  }

  const qvtest::ServerEnv& env;
  qvnettest::ConexaoTeste con;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
  qv::ui::ScopedFakeUi ui;
  std::unique_ptr<qv::reports::TForm_Base_Relatorio> hub;
  std::int64_t empresa = kEmpresaRelatorios;
  std::string movimentado;  // the external code of the product with 100,000 lines
  std::string grupoProdutos;  // the code of the 50,000 products' group
  std::string saldoBalancete;  // the balance's last line over its 100,000 movements
};

std::unique_ptr<Ambiente>& AmbienteAtual() {
  static std::unique_ptr<Ambiente> ambiente;
  return ambiente;
}

Ambiente* Prepara(benchmark::State& state) {
  auto& ambiente = AmbienteAtual();
  const auto* env = qvtest::serverEnv();
  if (!env) {
    state.SkipWithError("no server environment");
    return nullptr;
  }
  if (!ambiente) ambiente = std::make_unique<Ambiente>(*env);
  return ambiente.get();
}

// What the windows told the user (their message boxes), for a case's error: the reason a report came
// short, as its user read it.
std::string Avisos(qv::ui::ScopedFakeUi& ui) {
  std::string texto;
  for (const auto& b : ui->boxes()) texto += " | " + b.text.toStdString();
  return texto;
}
// The end of what a report laid out (its totals), for a case's error: what it holds instead.
std::string Final(const std::string& texto) {
  return " | it ends: " + (texto.size() > 300 ? texto.substr(texto.size() - 300) : texto);
}

// The numbers a report laid out after the label `rotulo` (the value element that follows it on its
// band: "rotulo | 123"), each once: the documents of the report, to be matched against what was seeded.
std::set<std::int64_t> NumerosApos(const std::string& texto, const std::string& rotulo) {
  std::set<std::int64_t> numeros;
  const std::string marca = rotulo + " | ";
  for (auto p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + 1)) {
    std::int64_t n = 0;
    bool algum = false;
    for (auto i = p + marca.size(); i < texto.size() && texto[i] != '|' && texto[i] != '\n'; ++i)
      if (texto[i] >= '0' && texto[i] <= '9') {
        n = n * 10 + (texto[i] - '0');
        algum = true;
      }
    if (algum) numeros.insert(n);
  }
  return numeros;
}

// Times "Confirmar" to the first page; the report laid out must hold `total`.
void Confirma(benchmark::State& state, Ambiente& a, qv::reports::TForm_Rel_Declarativo* dialogo, const char* total) {
  if (!dialogo) {
    state.SkipWithError("the report's dialog did not open");
    return;
  }
  auto* confirmar = dialogo->findChild<QPushButton*>("cxButton2");
  for (auto _ : state) {
    confirmar->click();
    QApplication::processEvents();
    qvreltest::TerminaRelatorio(state, *a.hub);
  }
  auto* v = dynamic_cast<qv::reports::TVisualizadorRelatorio*>(a.hub->Report());
  const std::string texto = v ? qvreltest::TextoDoRelatorio() : std::string();
  if (texto.find(total) == std::string::npos)
    state.SkipWithError(("the report does not hold every row" + Avisos(a.ui) + Final(texto)).c_str());
}

void BM_FechamentoCaixa20000Turnos(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  auto* dialogo = a->Abre("nbiForm_Rel_FechamentoCaixa", "Form_Rel_FechamentoCaixa");
  if (dialogo) {
    dialogo->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 1));
    dialogo->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 31));
  }
  Confirma(state, *a, dialogo, "Dinheiro: | R$ 20.000,00");
}

void BM_EstoqueReserva20000Linhas(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  Confirma(state, *a, a->Abre("nbiForm_Rel_RelacaoEstoqueReserva", "Form_Rel_RelacaoEstoqueReserva"),
           "Total Registros: | 20000 | 80.000,000 | 30.000,000 | 50.000,000");
}

// The whole ledger of the product, no period: 100,000 lines by day and the summary per kind.
void BM_PosicaoEstoque100000Movimentos(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  auto* dialogo = a->Abre("nbiForm_Rel_PosicaoEstoque", "Form_Rel_PosicaoEstoque");
  if (dialogo) dialogo->Pesquisa("gbProduto", a->movimentado, false);
  Confirma(state, *a, dialogo, "Total Geral: | 100.000,000");
}

// The member alone: the server's two statements and their pour into the datasets.
void BM_PosicaoEstoque100000MovimentosMembro(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  const std::int64_t produto = std::stoll(a->Sql("SELECT pro_cd_produto FROM produto WHERE pro_cd_codigo_externo = " +
                                       a->movimentado));
  qv::data::DataSet linhas, totais;
  for (auto _ : state) {
    qv::reports::TConsulta q;
    q.Rel_PosicaoEstoque(linhas, totais, produto, static_cast<int>(a->empresa), {}, {}, qv::data::Date::Hoje(), "Null",
                         "Null", 0);
  }
  if (linhas.RecordCount() != 100000) state.SkipWithError("the member does not bring every line");
}

// The detailed product list of one group of 50,000 products.
void BM_RelacaoProdutoDetalhado50000Produtos(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  auto* dialogo = a->Abre("nbiForm_Rel_RelacaoProdutos", "Form_Rel_RelacaoProdutos");
  if (dialogo) {
    dialogo->findChild<QRadioButton*>("rddRelatorio_3")->setChecked(true);
    dialogo->findChild<QCheckBox*>("cbFiltraGrupo")->setChecked(true);
    dialogo->findChild<qv::reports::TFiltroPesquisa*>("grpcbFiltraGrupo")->Pesquisa(a->grupoProdutos, false);
  }
  Confirma(state, *a, dialogo, "Total Registros: | 50000");
}

// "Relação de Estoque" by location over the 50,000 products of one group in two locations.
void BM_RelacaoEstoque50000ProdutosDoisLocais(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  auto* dialogo = a->Abre("nbiForm_Rel_Estoque", "Form_Rel_Estoque");
  if (dialogo) {
    dialogo->findChild<QCheckBox*>("cbFiltraGrupo")->setChecked(true);
    dialogo->findChild<qv::reports::TFiltroPesquisa*>("grpcbFiltraGrupo")->Pesquisa(a->grupoProdutos, false);
  }
  Confirma(state, *a, dialogo, "Total Registros: | 100000 | 200.000,000");
}

// The analytic payables by supplier over 20,000 titles of May 2024.
void BM_TitulosPagarAnaliticoPorFornecedor20000(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  auto* dialogo = a->Abre("nbiForm_Rel_TitulosPagar", "Form_Rel_TitulosPagar");
  if (dialogo) {
    dialogo->findChild<QDateEdit*>("dtpDataInicial")->setDate(QDate(2024, 5, 1));
    dialogo->findChild<QDateEdit*>("dtpDataFinal")->setDate(QDate(2024, 5, 31));
    dialogo->findChild<QRadioButton*>("rgtipo_1")->click();
    dialogo->findChild<QRadioButton*>("rgOrderData_1")->click();
  }
  Confirma(state, *a, dialogo, "Total Geral: | R$ 20.000,00");
}

// "Curva Abc Produto" by net sales over 200,000 order lines of May 2024 and 1,000 products.
void BM_CurvaAbcProduto200000ItensPedido(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  auto* dialogo = a->Abre("nbiForm_Rel_CurvaAcbProdutoPedido", "Form_Rel_CurvaAcbProdutoPedido");
  if (dialogo) {
    dialogo->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 1));
    dialogo->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 31));
  }
  Confirma(state, *a, dialogo, "Total Registros: | 1000 | Total Líquido: | Lucro Total: | R$ 200.000,00 | R$ 120.000,00");
}

// "Movimento de Conta" over a month of 50,000 movements, grouped by chart account, with its summary.
void BM_MovimentoConta50000(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  auto* dialogo = a->Abre("nbiForm_Rel_MovimentoCaixa", "Form_Rel_MovimentoCaixa");
  if (dialogo) {
    dialogo->findChild<QDateEdit*>("dtpDataInicial")->setDate(QDate(2024, 5, 1));
    dialogo->findChild<QDateEdit*>("dtpDataFinal")->setDate(QDate(2024, 5, 31));
  }
  Confirma(state, *a, dialogo, "Total Registros: | 25000");
}

// "Relação Produtos Por Pedido" by group over the 200,000 order items of May 2024.
void BM_ProdutoPorPedidoGrupo200000Itens(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  auto* dialogo = a->Abre("nbiForm_Rel_ProdutoPorPedido", "Form_Rel_ProdutoPorPedido");
  if (dialogo) {
    dialogo->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 1));
    dialogo->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 31));
  }
  Confirma(state, *a, dialogo, "Total Geral Líquido | R$ 200.000,00");
}

// 20,000 authorised outbound NF-e of May with ten lines each over the 1,000 products of the sales
// group, seeded on first use (typed first, authorised once their lines are in).
void DuzentosMilItensNFe(Ambiente& a) {
  const std::string e = std::to_string(a.empresa);
  const std::string destinatario =
      a.Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, pes_fl_cliente, pes_cd_rede) "
            "VALUES ('CLIENTE NFE', " + e + ", " + e + ", 'S', " + std::to_string(a.sessao->IDRede()) +
            ") RETURNING pes_cd_pessoa");
  a.Sql("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_serie, nfe_cd_numeronfe, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_status, nfe_vl_totalnota) SELECT " + e + ", 1, i, 55, 1, 1, "
        "1, 1, TIMESTAMP '2024-05-01 10:00' + (i % 31) * INTERVAL '1 day', TIMESTAMP '2024-05-01 10:00' + (i % 31) * "
        "INTERVAL '1 day', 0, 1, " + destinatario + ", 'N', 10 FROM generate_series(1, 20000) i");
  const std::string base = std::to_string(1300000000 + (a.empresa % 1000) * 1000);
  a.Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
        "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_cd_cstpis, nit_qt_quantidade, nit_vl_unitario, "
        "nit_vl_total, nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, "
        "nit_pc_aliquotaiss, nit_vl_impostoitem, nit_vl_valordesconto) SELECT n.nfe_cd_nfe, k, pr.pro_cd_produto, 1, "
        "1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0 FROM nfe n CROSS JOIN generate_series(1, 10) k JOIN produto pr "
        "ON pr.pro_cd_codigo_externo = " + base + " + (n.nfe_cd_numeronfe * 10 + k) % 1000 + 1 WHERE "
        "n.nfe_cd_empresa = " + e);
  a.Sql("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_empresa = " + e);
  for (const char* t : {"nfe", "nfe_item", "produto", "grupo", "pessoa"}) a.Sql(std::string("ANALYZE ") + t);
}

// "Relação Produto Por Documento Fiscal" by group and document over those 200,000 lines.
void BM_ProdutoPorDocumentoFiscal200000Itens(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  auto* dialogo = a->Abre("nbiForm_Rel_ProdutoPorDocumentoFiscal", "Form_Rel_ProdutoPorDocumentoFiscal");
  if (dialogo) {
    dialogo->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 1));
    dialogo->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 31));
  }
  Confirma(state, *a, dialogo, "Total Registros: | 200000 | Total Geral | R$ 200.000,00");
}

// "Balancete Analítico/Sintético", analytic, over the 2,002-account chart and its 100,000 movements
// of June: the chart and the movements in one request, rolled up and every movement listed.
void BM_BalanceteAnalitico2000Contas100000Movimentos(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  auto* dialogo = a->Abre("nbiForm_Rel_FluxoDeCaixa", "Form_Rel_FluxoDeCaixa");
  if (dialogo) {
    dialogo->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 6, 1));
    dialogo->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 6, 30));
    dialogo->findChild<QCheckBox*>("cbFiltraRelatorioAnalitico")->setChecked(true);
  }
  Confirma(state, *a, dialogo, a->saldoBalancete.c_str());
}

// Where the client's time goes over the same 100,000 lines, without the server: the copy of the
// rows for the report, their expansion into bands, and the pages.
struct PosicaoEmMemoria {
  PosicaoEmMemoria() {
    for (const char* c : {"PDATADOCUMENTO", "PDESCRICAO", "PQUANTIDADE", "PSALDO", "PSALDOINICIAL", "PNOMEESTOQUE",
                          "PCODESTOQUE"})
      dados.AddFieldDef(c, std::string(c) == "PDATADOCUMENTO" ? qv::data::ftDate
                           : std::string(c) == "PDESCRICAO" || std::string(c) == "PNOMEESTOQUE" ? qv::data::ftString
                                                                                                  : qv::data::ftFloat,
                        100);
    dados.CreateDataSet();
    for (int i = 1; i <= 100000; ++i) {
      dados.Append();
      dados.FieldByName("PDATADOCUMENTO").SetValue(qv::data::Variant(qv::data::Date(2000, 1, 1).AddDias(i / 40)));
      dados.FieldByName("PDESCRICAO").SetAsString("Pedido Nº " + std::to_string(i));
      dados.FieldByName("PQUANTIDADE").SetValue(qv::data::Variant(i % 2 ? -1.0 : 3.0));
      dados.FieldByName("PSALDO").SetValue(qv::data::Variant(static_cast<double>(i)));
      dados.FieldByName("PSALDOINICIAL").SetValue(qv::data::Variant(0.0));
      dados.FieldByName("PNOMEESTOQUE").SetAsString("MOVIMENTO");
      dados.FieldByName("PCODESTOQUE").SetValue(qv::data::Variant(1.0));
      dados.Post();
    }
    layout = qv::reports::TRegistroRelatorios::Busca("TForm_Rel_PosicaoEstoque")->layouts.at("pprPosicaoEstoque")();
    layout.subreports.clear();
  }
  qv::data::DataSet dados;
  report::DataReport layout;
};

void BM_PosicaoEstoque100000Copia(benchmark::State& state) {
  qv::reports::RegistraRelatorios();
  PosicaoEmMemoria p;
  for (auto _ : state) benchmark::DoNotOptimize(qv::reports::LinhasDe(p.dados));
}

void BM_PosicaoEstoque100000Expansao(benchmark::State& state) {
  qv::reports::RegistraRelatorios();
  PosicaoEmMemoria p;
  const auto linhas = qv::reports::LinhasDe(p.dados);
  for (auto _ : state) benchmark::DoNotOptimize(report::Expand(p.layout, *linhas));
}

void BM_PosicaoEstoque100000Paginas(benchmark::State& state) {
  qv::reports::RegistraRelatorios();
  PosicaoEmMemoria p;
  const report::Report montado = report::Expand(p.layout, *qv::reports::LinhasDe(p.dados));
  for (auto _ : state) benchmark::DoNotOptimize(report::Paginate(montado));
}

// The balance's roll-up without the server: a 2,000-account chart (titles, subtitles, posting
// accounts) and 100,000 movements of a month, in the analytic form.
void BM_Balancete2000Contas100000MovimentosAnalitico(benchmark::State& state) {
  using namespace qv::reports::balancete;
  std::vector<Linha> plano;
  for (int t = 1; t <= 2; ++t) {
    const std::string titulo = std::to_string(t);
    plano.push_back({static_cast<std::int64_t>(plano.size() + 1), titulo, "TITULO", titulo, titulo, 1, {}});
    for (int g = 1; g <= 20; ++g) {
      const std::string sub = titulo + (g < 10 ? ".0" : ".") + std::to_string(g);
      plano.push_back({static_cast<std::int64_t>(plano.size() + 1), sub, "GRUPO", titulo, sub, 2, {}});
      for (int c = 1; c <= 49; ++c)
        plano.push_back({static_cast<std::int64_t>(plano.size() + 1), sub + "." + std::to_string(100 + c), "CONTA",
                         titulo, sub, 3, {}});
    }
  }
  std::vector<Movimento> movimentos;
  for (int i = 0; i < 100000; ++i)
    movimentos.push_back({"MOVIMENTO " + std::to_string(i), qv::data::Date(2024, 5, 1 + i % 31),
                          qv::data::Currency::FromInt(1 + i % 97), static_cast<std::int64_t>(1 + i * 7 % plano.size())});
  for (auto _ : state) benchmark::DoNotOptimize(Consolida(plano, movimentos, true, false));
}

// The P3 book over 18,000 lines of one product: laid out on its 500-odd sheets and written to PDF.
void BM_LivroModeloP3500FolhasPdf(benchmark::State& state) {
  qv::reports::RegistraRelatorios();
  const auto* def = qv::reports::TRegistroRelatorios::Busca("TForm_Rel_RegistroModeloP3");
  if (!def) {
    state.SkipWithError("the book is not registered");
    return;
  }
  const report::DataReport layout = def->layouts.at("ppRelatorio")();
  report::TableSource linhas({"CODEXTPRODUTO", "DESCRICAO", "UNI", "CODNCM", "QUANTATUAL", "ESPECIE", "SERIE", "NUMERO",
                              "DATA", "DIA", "CODCFOP", "TIPO", "CODIGO", "QUANTIDADE", "VALOR", "VALORIPI"});
  for (int i = 1; i <= 18000; ++i)
    linhas.Add({report::Value::Number(5), report::Value::Text("ARROZ"), report::Value::Text("UN"),
                report::Value::Text("10063021"), report::Value::Number(i), report::Value::Text("NF-e"),
                report::Value::Number(1), report::Value::Number(i), report::Value::Date("2024-05-31"),
                report::Value::Number(31), report::Value::Text("5102"), report::Value::Text("S"),
                report::Value::Text("3"), report::Value::Number(1), report::Value::Number(10), report::Value::Number(0)});
  report::TableSource empresa({"RAZAO", "IE", "CNPJ"});
  empresa.Add({report::Value::Text("COMERCIAL EXEMPLO LTDA"), report::Value::Text("123456789"),
               report::Value::Text("12.345.678/0001-95")});
  const std::string pdf = QDir::temp().filePath("quorvane_bench_p3.pdf").toStdString();
  std::size_t paginas = 0;
  for (auto _ : state) {
    const report::Report livro = report::Expand(layout, linhas, &empresa);
    report::RenderPdf({&livro}, pdf);
    paginas = report::Paginate(livro).size();
  }
  QFile::remove(QString::fromStdString(pdf));
  if (paginas < 500) state.SkipWithError("fewer than 500 sheets");
  state.counters["folhas"] = static_cast<double>(paginas);
}

// "Relação de Abastecimento" over a month of 100,000 fuellings of 500 vehicles, in a company of its
// own, a shape of the run's template: one group per vehicle.
constexpr std::int64_t kEmpresaFrota = 998230;
struct Frota {
  explicit Frota(Ambiente& a) : a(a), empresa(kEmpresaFrota) {
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    const std::string e = std::to_string(empresa);
    if (a.Sql("SELECT count(*) FROM abastecimento WHERE aba_cd_empresa = " + e) == "100000") return;
    qvtest::apagaEmpresa(a.env, empresa, empresa);
    // The network the case's session logs in to is the template's too: a shape that names no row of
    // it would leave that session's row, of a network the template never held, in every run.
    a.Sql(qvnettest::InsereRede(empresa));
    a.Sql("INSERT INTO veiculo (vei_cd_codigo_externo, vei_ds_placa, vei_ds_descricao, vei_cd_empresa, vei_fl_tpprop, "
          "vei_cd_tprod, vei_cd_tpcar, vei_cd_uf, vei_cd_tpveic) SELECT i, 'B' || lpad(i::text, 2, '0') || '-' || "
          "lpad(i::text, 4, '0'), 'VEICULO ' || i, " + e + ", 'P', 1, 1, (SELECT min(est_cd_est) FROM "
          "auxiliares.estado), 1 FROM generate_series(1, 500) i");
    // The user codes given here: numbering 100,000 rows one by one would time the seed instead.
    a.Sql("INSERT INTO abastecimento (aba_cd_codigo_externo, aba_dt_abastecimento, aba_dt_lancamento, "
          "aba_vl_valortotal, aba_vl_kmveiculo, aba_vl_litragem, aba_cd_veiculo, aba_cd_empresa) SELECT row_number() "
          "OVER (), DATE '2024-05-01' + (i % 31), DATE '2024-05-01' + (i % 31), 10, 1000 + i, 2, v.vei_cd_veiculo, " +
          e + " FROM generate_series(0, 199) i CROSS JOIN veiculo v WHERE v.vei_cd_empresa = " + e);
    a.Sql("ANALYZE abastecimento");
    a.Sql("ANALYZE veiculo");
  }
  Ambiente& a;
  std::int64_t empresa;
};

void BM_RelacaoAbastecimento100000Abastecimentos500Veiculos(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  static std::unique_ptr<Frota> frota;
  if (!frota) frota = std::make_unique<Frota>(*a);
  const std::int64_t antes = a->sessao->empresa;
  a->sessao->empresa = frota->empresa;
  auto* dialogo = a->Abre("nbiForm_Rel_RelacaoAbastecimento", "Form_Rel_RelacaoAbastecimento");
  if (dialogo) {
    dialogo->findChild<QDateEdit*>("dtpInicial")->setDate(QDate(2024, 5, 1));
    dialogo->findChild<QDateEdit*>("dtpFinal")->setDate(QDate(2024, 5, 31));
  }
  Confirma(state, *a, dialogo, "Total Registros: | 100000 | Total Geral: | R$ 1.000.000,00");
  a->sessao->empresa = antes;
}

BENCHMARK(BM_LivroModeloP3500FolhasPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Balancete2000Contas100000MovimentosAnalitico)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PosicaoEstoque100000Copia)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PosicaoEstoque100000Expansao)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PosicaoEstoque100000Paginas)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PosicaoEstoque100000Movimentos)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PosicaoEstoque100000MovimentosMembro)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RelacaoProdutoDetalhado50000Produtos)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_FechamentoCaixa20000Turnos)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_EstoqueReserva20000Linhas)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_RelacaoEstoque50000ProdutosDoisLocais)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_TitulosPagarAnaliticoPorFornecedor20000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CurvaAbcProduto200000ItensPedido)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_MovimentoConta50000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ProdutoPorPedidoGrupo200000Itens)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BalanceteAnalitico2000Contas100000Movimentos)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RelacaoAbastecimento100000Abastecimentos500Veiculos)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A case in a company of its own, with a connection, a session and a hub of its own: the program
// has one of each, and the first hub made takes every dialog's report, so the case's hub is made the
// one for its run, and the shared environment's (when the run made it) come back when the case ends,
// after the case's own are gone. Without it a case after the shared ones sent its report to their
// hub, found none in its own ("no report came"), and left the cases after it with no session.
struct CasoAParte {
  CasoAParte() = default;
  CasoAParte(const CasoAParte&) = delete;
  CasoAParte& operator=(const CasoAParte&) = delete;
  ~CasoAParte() {
    Ambiente* a = AmbienteAtual().get();
    qv::core::TDAOConexao::SetInstancia(a ? a->con.dao.get() : nullptr);
    qv::core::SetSessao(a ? a->sessao.get() : nullptr);
    qv::reports::SetHubRelatorio(a ? a->hub.get() : nullptr);
  }
};

// A case's company of its own, a shape of the run's template: `semeia` seeds it as the schema owner
// when the company does not hold it whole (`conta`, a count of what the seed's last step writes, is
// short of `feita`), a seed cut short taken away first; run by hand, the company goes when the program
// ends. The case's own connection, and its session on the company.
struct EmpresaDoCaso {
  EmpresaDoCaso(const qvtest::ServerEnv& env, const char* aplicacao, std::int64_t empresa, const std::string& conta,
                std::int64_t feita, void (*semeia)(EmpresaDoCaso&))
      : env(env), con(env, aplicacao), empresa(empresa) {
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    const bool semeada = Sql(conta) == std::to_string(feita);
    if (!semeada) qvtest::apagaEmpresa(env, empresa, empresa);
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    if (!semeada) semeia(*this);
  }
  std::string Sql(const std::string& s) const {
    const auto linhas = qvtest::ownerSql(env, s);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }
  const qvtest::ServerEnv& env;
  qvnettest::ConexaoTeste con;
  std::int64_t empresa;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
};

// 50,000 service orders of 2024, each with a product and a service line, in a company of their own
// (not the shared one: its loads are not needed here), a shape of the run's template: "Relação Ordem
// de Serviço" analytic over the year, "Confirmar" to the first page. The small mode seeds 500.
constexpr std::int64_t kEmpresaOrdens = 998210;
const int kOrdens = qvbench::Tamanho(50000, 500);

void SemeiaOrdens(EmpresaDoCaso& c) {
  const auto sql = [&c](const std::string& s) { return c.Sql(s); };
  const std::string e = std::to_string(c.empresa), rede = std::to_string(c.sessao->IDRede());
  const auto pessoa = [&](const char* nome, const char* papel) {
    return sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, " + std::string(papel) +
               ", pes_cd_rede) VALUES ('" + nome + "', " + e + ", " + e + ", 'S', " + rede + ") RETURNING pes_cd_pessoa");
  };
  const std::string cliente = pessoa("CLIENTE OS", "pes_fl_cliente"), tecnico = pessoa("TECNICO OS", "pes_fl_funcionario");
  const std::string bem = sql("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) VALUES "
                              "('CARRO', " + e + ", " + cliente + ", 1) RETURNING bem_cd_bem");
  const std::string grupo = sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_codigo_externo, gru_cd_empresa, gru_cd_rede) "
                                "VALUES ('OS', " + e + ", " + e + ", " + rede + ") RETURNING gru_cd_grupo");
  const std::string produto = sql("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_grupo, pro_fl_ativo, "
                                  "pro_vl_preco, pro_cd_rede) VALUES ('OLEO', " + e + ", " + grupo + ", 'S', 50, " + rede +
                                  ") RETURNING pro_cd_produto");
  const std::string servico = sql("INSERT INTO servico (tse_ds_descricao, tse_cd_codigo_externo, tse_cd_empresa, "
                                  "tse_fl_issretido) VALUES ('TROCA', " + e + ", " + e + ", 'N') RETURNING tse_cd_servico");
  // Numbered here: the server numbers one order at a time, which a load of 50,000 need not wait for.
  sql("INSERT INTO ordem_servico (ors_cd_numero_ordem_servico, ors_cd_empresa, ors_cd_destinatario, ors_dt_emissao, "
      "ors_dt_entrega, ors_cd_responsavel, ors_cd_operador, ors_cd_bem, ors_fl_status, ors_vl_valorbruto, ors_vl_desconto, "
      "ors_vl_valorliquido, ors_vl_produtos, ors_vl_servico, ors_fl_statusfinanceiro) SELECT i, " + e + ", " + cliente +
      ", DATE '2024-01-01' + i % 366, DATE '2024-01-01' + i % 366, " + tecnico + ", 1, " + bem +
      ", 'A', 100, 0, 100, 50, 50, 'N' FROM generate_series(1, " + std::to_string(kOrdens) + ") i");
  const std::string ordens = "FROM ordem_servico WHERE ors_cd_empresa = " + e;
  sql("INSERT INTO ordem_servico_produtos (osp_cd_ordem_servico, osp_cd_ordem, osp_cd_produto, osp_ds_nomeproduto, "
      "osp_vl_quantidade, osp_vl_valorunitario, osp_vl_valorliquido, osp_vl_custounitario, osp_vl_custototal, "
      "osp_cd_responsavel) SELECT ors_cd_ordem_servico, 1, " + produto + ", '', 1, 50, 50, 30, 30, " + tecnico + " " +
      ordens);
  sql("INSERT INTO ordem_servico_servico (oss_cd_ordem_servico, oss_cd_ordem, oss_cd_servico, oss_ds_nomeservico, "
      "oss_vl_quantidade, oss_vl_valorunitario, oss_vl_valorliquido, oss_cd_responsavel) SELECT ors_cd_ordem_servico, "
      "2, " + servico + ", 'TROCA', 1, 50, 50, " + tecnico + " " + ordens);
  for (const char* t : {"ordem_servico", "ordem_servico_produtos", "ordem_servico_servico", "pessoa", "bem", "produto"})
    sql(std::string("ANALYZE ") + t);
}

EmpresaDoCaso Ordens(const qvtest::ServerEnv& env) {
  return EmpresaDoCaso(env, "qv_reports_janelas_bench_os", kEmpresaOrdens,
                       "SELECT count(*) FROM ordem_servico_servico s JOIN ordem_servico o ON o.ors_cd_ordem_servico = "
                       "s.oss_cd_ordem_servico WHERE o.ors_cd_empresa = " + std::to_string(kEmpresaOrdens),
                       kOrdens, SemeiaOrdens);
}

void BM_OrdemServicoAnalitico50000Ordens(benchmark::State& state) {
  const CasoAParte devolve;
  const auto* env = qvtest::serverEnv();
  if (!env) {
    state.SkipWithError("no server environment");
    return;
  }
  EmpresaDoCaso c = Ordens(*env);
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  qv::reports::RegistraRelatorios();
  qv::ui::ScopedFakeUi ui;
  {
    qv::reports::TForm_Base_Relatorio hub;
    qv::reports::SetHubRelatorio(&hub);
    hub.resize(1280, 800);
    hub.show();
    hub.findChild<QPushButton*>("nbiForm_Rel_Relacao_OrdemServico")->click();
    auto* dialogo = hub.findChild<qv::reports::TForm_Rel_Declarativo*>("Form_Rel_Relacao_OrdemServico");
    if (!dialogo) {
      state.SkipWithError("the report's dialog did not open");
    } else {
      dialogo->findChild<QRadioButton*>("rgTipoRelatorio_1")->setChecked(true);
      dialogo->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 1, 1));
      dialogo->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 12, 31));
      auto* confirmar = dialogo->findChild<QPushButton*>("cxButton2");
      for (auto _ : state) {
        confirmar->click();
        QApplication::processEvents();
        qvreltest::TerminaRelatorio(state, hub);
      }
      // Every order seeded, 1 to 50,000, heads its own group of the analytic layout ("Nº Ordem Serviço:").
      auto* v = dynamic_cast<qv::reports::TVisualizadorRelatorio*>(hub.Report());
      const auto numeros =
          v ? NumerosApos(qvreltest::TextoDoRelatorio(), "Nº Ordem Serviço:") : std::set<std::int64_t>();
      // The orders found, in the run's table beside the times.
      state.counters["ordens"] = static_cast<double>(numeros.size());
      if (numeros.size() != static_cast<std::size_t>(kOrdens) || *numeros.begin() != 1 || *numeros.rbegin() != kOrdens)
        state.SkipWithError(("the report holds " + std::to_string(numeros.size()) + " of its " +
                             std::to_string(kOrdens) + " orders" + Avisos(ui)).c_str());
    }
  }
}
BENCHMARK(BM_OrdemServicoAnalitico50000Ordens)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ProdutoPorDocumentoFiscal200000Itens)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// March's 20,000 documents for the Sintegra summary, seeded on first use: 16,000 authorised
// outbound NF-e of the test environment, of five lines under five ICMS situations, and 4,000
// purchase notes of five lines. Series 2 keeps them apart from May's notes.
void MesSintegra(Ambiente& a) {
  const std::string e = std::to_string(a.empresa), rede = std::to_string(a.sessao->IDRede());
  const std::string produto = a.Sql("SELECT min(pro_cd_produto) FROM produto WHERE pro_cd_grupo IN (SELECT gru_cd_grupo "
                                    "FROM grupo WHERE gru_cd_empresa = " + e + ")");
  const auto pessoa = [&](const char* nome, const char* papel, int n) {
    return a.Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, " + std::string(papel) +
                 ", pes_cd_rede) VALUES ('" + nome + "', " + e + ", " + std::to_string(a.empresa * 10 + n) + ", 'S', " +
                 rede + ") RETURNING pes_cd_pessoa");
  };
  const std::string cliente = pessoa("CLIENTE SINTEGRA", "pes_fl_cliente", 7);
  const std::string fornecedor = pessoa("FORNECEDOR SINTEGRA", "pes_fl_fornecedor", 8);
  a.Sql("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_serie, nfe_cd_numeronfe, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_ambiente, nfe_fl_status, nfe_vl_totalnota) SELECT " + e +
        ", 2, i, 55, 1, 1, 1, 1, TIMESTAMP '2024-03-01 08:00' + (i % 31) * INTERVAL '1 day' + (i % 720) * INTERVAL "
        "'1 minute', TIMESTAMP '2024-03-01 08:00' + (i % 31) * INTERVAL '1 day', 0, 1, " + cliente +
        ", 2, 'N', 50 FROM generate_series(1, 16000) i");
  a.Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
        "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_cd_cstpis, nit_qt_quantidade, nit_vl_unitario, "
        "nit_vl_total, nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, "
        "nit_pc_aliquotaiss, nit_vl_impostoitem, nit_vl_valordesconto) SELECT n.nfe_cd_nfe, k, " + produto +
        ", 1, 1, 1, k, 1, 1, 1, 10, 10, 1, 18, 10, 1.8, 0, 0, 0, 0 FROM nfe n CROSS JOIN generate_series(1, 5) k WHERE "
        "n.nfe_cd_empresa = " + e + " AND n.nfe_cd_serie = 2");
  a.Sql("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_empresa = " + e + " AND nfe_cd_serie = 2");
  a.Sql("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, nen_dt_entrada, "
        "nen_dt_emissao) SELECT " + e + ", i, 1, " + fornecedor + ", DATE '2024-03-01' + i % 31, DATE '2024-03-01' + "
        "i % 31 FROM generate_series(1, 4000) i");
  a.Sql("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_cd_unidade, "
        "nei_qt_quantidade, nei_qt_entrada, nei_vl_unitario, nei_vl_totalliquido, nei_cd_cfop, nei_cd_cstorigem, "
        "nei_pc_icms, nei_cd_cstpis, nei_cd_cst) SELECT ne.nen_cd_nota_entrada, k, " + produto +
        ", 1, 2, 2, 5, 10, 2, 1, 18, 1, k FROM nota_entrada ne CROSS JOIN generate_series(1, 5) k WHERE "
        "ne.nen_cd_empresa = " + e);
  for (const char* t : {"nfe", "nfe_item", "nota_entrada", "notaentrada_item", "pessoa"})
    a.Sql(std::string("ANALYZE ") + t);
}

// "Resumo do Sintegra" of March, every direction's sections, from "Confirmar" to the first page.
void BM_ResumoSintegra20000Documentos(benchmark::State& state) {
  auto* a = Prepara(state);
  if (!a) return;
  qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
  auto* dialogo = a->Abre("nbiForm_Rel_ResumoSintegra", "Form_Rel_ResumoSintegra");
  if (dialogo) {
    dialogo->findChild<QDateEdit*>("dtpInicial")->setDate(QDate(2024, 3, 1));
    dialogo->findChild<QDateEdit*>("dtpFinal")->setDate(QDate(2024, 3, 31));
  }
  Confirma(state, *a, dialogo, "Notas Fiscais Emitidas (Modelo 55) | 16000");
  qv::reports::TConsulta::SetFonteAmbiente({});
  // The purchase notes go with the run's benchmark; the notes with the company.
  const std::string e = std::to_string(a->empresa);
  try {
    a->Sql("DELETE FROM notaentrada_item WHERE nei_cd_nota_entrada IN (SELECT nen_cd_nota_entrada FROM nota_entrada "
           "WHERE nen_cd_empresa = " + e + "); DELETE FROM nota_entrada WHERE nen_cd_empresa = " + e);
  } catch (const std::exception& x) {
    state.SkipWithError(x.what());
  }
}
BENCHMARK(BM_ResumoSintegra20000Documentos)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// "Relação Giro de Venda" per product over a group of 50,000 products with a year of movements: a
// purchase invoice line each (10 in for 100,00), 50,000 billed orders of four lines (200,000 sold),
// 5,000 authorised exit NF-e of four lines, 10,000 lines brought back and a stock balance each;
// from "Confirmar" to the report's first page, in a company of its own, a shape of the run's template.
// The small mode seeds a hundredth, in the same proportions.
constexpr std::int64_t kEmpresaGiro = 998220;
const int kProdutosGiro = qvbench::Tamanho(50000);

void SemeiaGiro(EmpresaDoCaso& c) {
  const auto sql = [&c](const std::string& s) { return c.Sql(s); };
  const std::string e = std::to_string(c.empresa), rede = std::to_string(c.sessao->IDRede());
  const std::string base = std::to_string(1400000000LL + (c.empresa % 1000) * 60000);
  const std::string p = std::to_string(kProdutosGiro);
  const std::string grupo = sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_codigo_externo, gru_cd_empresa, gru_cd_rede) "
                                "VALUES ('GIRO', " + std::to_string(1400000 + c.empresa % 1000) + ", " + e + ", " + rede +
                                ") RETURNING gru_cd_grupo");
  sql("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_grupo, pro_fl_ativo, pro_cd_rede, pro_ds_tag) "
      "SELECT 'GIRO ' || i, " + base + " + i, " + grupo + ", 'S', " + rede +
      ", (ARRAY['A', 'A,B', 'B,C'])[i % 3 + 1] FROM generate_series(1, " + p + ") i");
  // Each table's statistics taken before a later insert joins it: planned as the empty table it
  // was, the join of 200,000 order lines to the products loops over them for minutes.
  const auto analisa = [&](std::initializer_list<const char*> tabelas) {
    for (const char* t : tabelas) sql(std::string("ANALYZE ") + t);
  };
  analisa({"produto"});
  const std::string numero = "(p.pro_cd_codigo_externo - " + base + ")";
  sql("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_dt_entrada, nen_cd_modelo, "
      "nen_cd_subserie, nen_dt_emissao, nen_fl_alteraestoque, nen_cd_usuario) SELECT " + e + ", m, 1, "
      "(DATE '2024-01-05' + (m - 1) * INTERVAL '1 month')::date, 55, 0, (DATE '2024-01-05' + (m - 1) * INTERVAL "
      "'1 month')::date, 'N', 1 FROM generate_series(1, 12) m");
  analisa({"nota_entrada"});
  sql("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_qt_quantidade, "
      "nei_qt_entrada, nei_vl_totalliquido) SELECT n.nen_cd_nota_entrada, " + numero + ", p.pro_cd_produto, 10, 10, 100 "
      "FROM produto p JOIN nota_entrada n ON n.nen_cd_empresa = " + e + " AND n.nen_cd_numero = " + numero +
      " % 12 + 1 WHERE p.pro_cd_grupo = " + grupo);
  sql("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_dt_emissao, ped_cd_tipodocumento, ped_fl_status, "
      "ped_fl_statusfinanceiro, ped_cd_tipopedido, ped_cd_caixa, ped_vl_valorliquido) SELECT " + e +
      ", i, DATE '2024-01-01' + i % 366, 0, 'N', 'R', 0, i % 2, 10 FROM generate_series(1, " + p + ") i");
  analisa({"pedido"});
  sql("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, pei_vl_valorunitario, "
      "pei_vl_valorliquido, pei_vl_desconto_pedido, pei_fl_cancelado, pei_fl_alteraestoque) SELECT o.ped_cd_pedido, k, "
      "p.pro_cd_produto, 1, 2.5, 2.5, 0, 'N', 'N' FROM pedido o CROSS JOIN generate_series(1, 4) k JOIN produto p ON "
      "p.pro_cd_grupo = " + grupo + " AND p.pro_cd_codigo_externo = " + base +
      " + (o.ped_cd_numeropedido * 4 + k) % " + p + " + 1 WHERE o.ped_cd_empresa = " + e);
  sql("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_serie, nfe_cd_numeronfe, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
      "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
      "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_status, nfe_vl_totalnota) SELECT " + e + ", 1, i, 55, 1, 1, 1, "
      "1, TIMESTAMP '2024-01-01 10:00' + (i % 366) * INTERVAL '1 day', TIMESTAMP '2024-01-01 10:00' + (i % 366) * "
      "INTERVAL '1 day', 0, 1, 0, 'N', 10 FROM generate_series(1, " + std::to_string(kProdutosGiro / 10) + ") i");
  analisa({"nfe", "pedido_item"});
  sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
      "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_cd_cstpis, nit_qt_quantidade, nit_vl_unitario, "
      "nit_vl_total, nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, "
      "nit_pc_aliquotaiss, nit_vl_impostoitem, nit_vl_valordesconto) SELECT n.nfe_cd_nfe, k, p.pro_cd_produto, 1, 1, 1, "
      "1, 1, 1, 1, 2.5, 2.5, 1, 0, 0, 0, 0, 0, 0, 0 FROM nfe n CROSS JOIN generate_series(1, 4) k JOIN produto p ON "
      "p.pro_cd_grupo = " + grupo + " AND p.pro_cd_codigo_externo = " + base +
      " + (n.nfe_cd_numeronfe * 7 + k) % " + p + " + 1 WHERE n.nfe_cd_empresa = " + e);
  sql("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_empresa = " + e);
  sql("INSERT INTO produto_devolucao (prd_cd_empresa, prd_cd_produto, prd_vl_quantidade, prd_dt_datadevolucao, "
      "prd_cd_usuario, prd_cd_codigodocumento, prd_cd_tipodocumento, prd_cd_controledocumento, prd_vl_valor_unitario) "
      "SELECT " + e + ", i.pei_cd_produto, 1, o.ped_dt_emissao + 1, 1, o.ped_cd_pedido, 4, 1, 2.5 FROM pedido o JOIN "
      "pedido_item i ON i.pei_cd_pedido = o.ped_cd_pedido AND i.pei_cd_ordem = 1 WHERE o.ped_cd_empresa = " + e +
      " AND o.ped_cd_numeropedido % 5 = 0");
  const std::string local = sql("INSERT INTO local_estoque (loe_ds_descricao, loe_cd_empresa, loe_fl_ativo, "
                                "loe_fl_principal) VALUES ('GIRO', " + e + ", 'S', 'N') RETURNING loe_cd_local_estoque");
  sql("INSERT INTO estoque (est_cd_produto, est_cd_local_estoque, est_vl_quantidade) SELECT pro_cd_produto, " + local +
      ", 5 FROM produto WHERE pro_cd_grupo = " + grupo);
  analisa({"produto", "nota_entrada", "notaentrada_item", "pedido", "pedido_item", "nfe", "nfe_item",
           "produto_devolucao", "estoque", "local_estoque"});
}

// Its seed's last step: a stock balance of each product.
EmpresaDoCaso Giro(const qvtest::ServerEnv& env) {
  return EmpresaDoCaso(env, "qv_reports_janelas_bench_giro", kEmpresaGiro,
                       "SELECT count(*) FROM estoque e JOIN local_estoque l ON l.loe_cd_local_estoque = "
                       "e.est_cd_local_estoque WHERE l.loe_cd_empresa = " + std::to_string(kEmpresaGiro) +
                       " AND l.loe_ds_descricao = 'GIRO'", kProdutosGiro, SemeiaGiro);
}

void BM_GiroVenda50000Produtos(benchmark::State& state) {
  const CasoAParte devolve;
  const auto* env = qvtest::serverEnv();
  if (!env) {
    state.SkipWithError("no server environment");
    return;
  }
  EmpresaDoCaso c = Giro(*env);
  qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
  qv::reports::RegistraRelatorios();
  qv::ui::ScopedFakeUi ui;
  {
    qv::reports::TForm_Base_Relatorio hub;
    qv::reports::SetHubRelatorio(&hub);
    hub.resize(1280, 800);
    hub.show();
    hub.findChild<QPushButton*>("nbiForm_Rel_Giro_de_Venda")->click();
    auto* dialogo = hub.findChild<qv::reports::TForm_Rel_Declarativo*>("Form_Rel_Giro_de_Venda");
    if (!dialogo) {
      state.SkipWithError("the report's dialog did not open");
    } else {
      dialogo->findChild<QCheckBox*>("chkFiltrarGrupo")->setChecked(true);
      dialogo->findChild<qv::core::gui::TButtonEdit*>("btnPesquisaGrupo")->Tag = std::stoll(
          c.Sql("SELECT gru_cd_grupo FROM grupo WHERE gru_cd_empresa = " + std::to_string(c.empresa) +
                " AND gru_ds_grupo = 'GIRO'"));
      auto* confirmar = dialogo->findChild<QPushButton*>("cxButton2");
      for (auto _ : state) {
        confirmar->click();
        QApplication::processEvents();
        qvreltest::TerminaRelatorio(state, hub);
      }
      // 210,000 sold of 500,000 entered.
      auto* v = dynamic_cast<qv::reports::TVisualizadorRelatorio*>(hub.Report());
      if (!v || qvreltest::TextoDoRelatorio().find("42,00%") == std::string::npos)
        state.SkipWithError(("the report does not hold every row" + Avisos(ui)).c_str());
    }
  }
}
BENCHMARK(BM_GiroVenda50000Produtos)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

// The windows and the company go before the application does.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The system's messages (a statement refused, a time limit met) go to stderr beside the cases.
  qv::core::SetNotificador([](qv::core::TMensagem, const std::string& m, const std::string& d) {
    std::fprintf(stderr, "%s %s\n", m.c_str(), d.c_str());
  });
  // The windows and the session go before the companies (kept to go when the program exits).
  qvbench::AoFim().push_back([] { AmbienteAtual().reset(); });
  // A seeding run seeds every shape into the template and measures nothing.
  return qvbench::Executa(argc, argv, [] {
    const auto* env = qvtest::serverEnv();
    if (!env) return;
    AmbienteAtual() = std::make_unique<Ambiente>(*env);
    Frota frota(*AmbienteAtual());
    AmbienteAtual().reset();
    Ordens(*env);
    Giro(*env);
  });
}
