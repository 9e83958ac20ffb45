// From "Confirmar" to the first page of "Relação NF-e" detailed by date over 20,000 NF-e of May
// with 200,000 items, and of "Relação Vendas Pis Cofins" over 6,000 NF-e of June with 60,000 items
// of 2,000 products under five PIS/COFINS situations at two prices (20,000 lines), against the local
// server of the "db" fixture's environment. The notes are seeded once into the run's template (this
// program's seeding run) in a company of their own, which a copy of the template finds; run by hand,
// the program seeds them and takes the company away when it ends (a row left fails the program). The
// small mode seeds a hundredth.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>

#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "reportwindows/janelas/tests/TerminaRelatorio.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/BenchVizinhos.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr std::int64_t kEmpresaNotas = 998500;
// May's notes (ten items each) and June's products: June sells each product under five situations at
// two prices, three items to each of those lines, so its notes are three tenths of a line a product.
const int kNotasMaio = qvbench::Tamanho(20000, 200);
const int kProdutosJunho = qvbench::Tamanho(2000, 20);
const int kNotasJunho = 3 * kProdutosJunho;

struct Notas {
  explicit Notas(const qvtest::ServerEnv& env) : env(env), con(env, "qv_reports_notas_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    // The company goes as a whole when the program ends, however far its seed came, unless it is the
    // template's: a row left fails the program.
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    qvbench::SemeiaVizinhos();
    const std::string e = std::to_string(empresa);
    // The notes are authorised last, all at once: with them the company is whole. A seed cut short
    // goes before the session is bound (its record is the company's too).
    const bool semeada = Sql("SELECT count(*) FROM nfe WHERE nfe_fl_status = 'A' AND nfe_cd_empresa = " + e) ==
                         std::to_string(kNotasMaio + kNotasJunho);
    if (!semeada) qvtest::apagaEmpresa(env, empresa, empresa);
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    qv::reports::RegistraRelatorios();
    if (!semeada) Semeia();
    hub = std::make_unique<qv::reports::TForm_Base_Relatorio>();
    hub->resize(1280, 800);
    hub->show();
  }
  void Semeia() {
    const std::string e = std::to_string(empresa);
    const std::string rede = std::to_string(sessao->IDRede());
    const std::string grupo = Sql("INSERT INTO grupo (gru_ds_grupo, gru_cd_codigo_externo, gru_cd_empresa, gru_cd_rede) "
                                  "VALUES ('NOTAS', " + e + ", " + e + ", " + rede + ") RETURNING gru_cd_grupo");
    const std::string produto = Sql("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_grupo, pro_fl_ativo, "
                                    "pro_vl_preco, pro_cd_rede) VALUES ('PRODUTO DA NOTA', " + e + ", " + grupo +
                                    ", 'S', 2, " + rede + ") RETURNING pro_cd_produto");
    const std::string cliente = Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, "
                                    "pes_fl_cliente, pes_cd_rede) VALUES ('CLIENTE DAS NOTAS', " + e + ", " + e +
                                    ", 'S', " + rede + ") RETURNING pes_cd_pessoa");
    // Typed first ("N"): a processed note takes no new items.
    Sql("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_ambiente, nfe_ds_chaveacesso, nfe_fl_status) SELECT " + e +
        ", i, 1, 55, 1, 1, 243, 1, TIMESTAMP '2024-05-01 08:00' + (i % 31) * INTERVAL '1 day' + (i % 600) * "
        "INTERVAL '1 minute', TIMESTAMP '2024-05-01 08:00' + (i % 31) * INTERVAL '1 day', 0, 1, " + cliente +
        ", 2, lpad(i::text, 44, '0'), 'N' FROM generate_series(1, " + std::to_string(kNotasMaio) + ") i");
    Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
        "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_qt_quantidade, nit_vl_unitario, nit_vl_total, "
        "nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc) SELECT n.nfe_cd_nfe, k, " +
        produto + ", 243, 1, 1, 1, 1, 1, 2, 2, 1, 18, 0, 0, 0 FROM nfe n CROSS JOIN generate_series(1, 10) k "
        "WHERE n.nfe_cd_empresa = " + e);
    // June: item j of the month sells product j mod 2,000 under situation (j / 2,000) mod 5 at price
    // 2 + (j / 10,000) mod 2, so each of the 20,000 lines (product, situation, price) sums three items.
    const std::string p = std::to_string(kProdutosJunho), maio = std::to_string(kNotasMaio);
    Sql("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_cd_grupo, pro_fl_ativo, pro_vl_preco, "
        "pro_cd_rede) SELECT 'PRODUTO PIS ' || i, 700000 + i, " + grupo + ", 'S', 2, " + rede +
        " FROM generate_series(0, " + p + " - 1) i");
    Sql("INSERT INTO nfe (nfe_cd_empresa, nfe_cd_numeronfe, nfe_cd_serie, nfe_cd_modelo, nfe_cd_tipooperacaonf, "
        "nfe_cd_finalidadenf, nfe_cd_cfop, nfe_cd_inddest, nfe_dt_dhemi, nfe_dt_dhsaient, nfe_cd_indicadorpagamento, "
        "nfe_cd_tipoemissao, nfe_cd_destinatario, nfe_fl_ambiente, nfe_ds_chaveacesso, nfe_fl_status) SELECT " + e +
        ", " + maio + " + i, 1, 55, 1, 1, 243, 1, TIMESTAMP '2024-06-01 08:00' + (i % 30) * INTERVAL '1 day', "
        "TIMESTAMP '2024-06-01 08:00' + (i % 30) * INTERVAL '1 day', 0, 1, " + cliente + ", 2, lpad((" + maio +
        " + i)::text, 44, '0'), 'N' FROM generate_series(1, " + std::to_string(kNotasJunho) + ") i");
    // The join below reads the 2,000 products and the month's notes just written: without their
    // figures the planner takes them for a handful of rows and loops over every product for each
    // item (minutes where the insert takes seconds).
    for (const char* t : {"produto", "nfe"}) Sql(std::string("ANALYZE ") + t);
    Sql("INSERT INTO nfe_item (nit_cd_nfe, nit_cd_controleitem, nit_cd_produto, nit_cd_cfop, nit_cd_unidade, "
        "nit_cd_unidadetributada, nit_cd_cst, nit_cd_cstorigem, nit_cd_cstpis, nit_qt_quantidade, nit_vl_unitario, "
        "nit_vl_total, nit_qt_tributada, nit_pc_aliquotaicms, nit_vl_bcicms, nit_vl_icms, nit_pc_redbc, "
        "nit_pc_aliquotaiss, nit_vl_impostoitem, nit_vl_valordesconto) "
        "SELECT n.nfe_cd_nfe, k, p.pro_cd_produto, 243, 1, 1, 1, 1, "
        "(ARRAY[1, 2, 4, 6, 7])[1 + (j / " + p + ") % 5], 1, 2 + (j / (5 * " + p + ")) % 2, 2 + (j / (5 * " + p +
        ")) % 2, 1, 18, 0, 0, 0, 0, 0, 0 FROM nfe n CROSS JOIN generate_series(1, 10) k "
        "CROSS JOIN LATERAL (SELECT (n.nfe_cd_numeronfe - " + maio + " - 1) * 10 + k - 1 AS j) jj "
        "JOIN produto p ON p.pro_cd_grupo = " + grupo + " AND p.pro_cd_codigo_externo = 700000 + j % " + p +
        " WHERE n.nfe_cd_empresa = " + e + " AND n.nfe_cd_numeronfe > " + maio);
    Sql("UPDATE nfe SET nfe_fl_status = 'A', nfe_vl_totalnota = 20 WHERE nfe_cd_empresa = " + e);
    // A database in use has its statistics; right after a bulk load the planner has none.
    for (const char* t : {"nfe", "nfe_item", "produto", "pessoa"}) Sql(std::string("ANALYZE ") + t);
  }
  ~Notas() {
    hub.reset();
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
  }
  std::string Sql(const std::string& s) {
    const auto linhas = qvtest::ownerSql(env, s);
    return linhas.empty() || linhas[0].empty() ? std::string() : linhas[0][0];
  }

  const qvtest::ServerEnv& env;
  qvnettest::ConexaoTeste con;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao;
  qv::ui::ScopedFakeUi ui;
  std::unique_ptr<qv::reports::TForm_Base_Relatorio> hub;
  std::int64_t empresa = kEmpresaNotas;
};

std::unique_ptr<Notas>& NotasAtuais() {
  static std::unique_ptr<Notas> notas;
  return notas;
}

void BM_RelacaoNfeDetalhadaPorData20000Notas200000Itens(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) {
    state.SkipWithError("no server environment");
    return;
  }
  auto& notas = NotasAtuais();
  if (!notas) notas = std::make_unique<Notas>(*env);
  notas->hub->findChild<QPushButton*>("nbiForm_Rel_RelacaoNfe")->click();
  auto* dialogo = notas->hub->findChild<qv::reports::TForm_Rel_Declarativo*>("Form_Rel_RelacaoNfe");
  if (!dialogo) {
    state.SkipWithError("the report's dialog did not open");
    return;
  }
  dialogo->findChild<QDateEdit*>("dtpInicial")->setDate(QDate(2024, 5, 1));
  dialogo->findChild<QDateEdit*>("dtpFinal")->setDate(QDate(2024, 5, 31));
  dialogo->findChild<QRadioButton*>("rdgTipoImpressao_2")->setChecked(true);
  auto* confirmar = dialogo->findChild<QPushButton*>("cxButton2");
  for (auto _ : state) {
    confirmar->click();
    QApplication::processEvents();
    qvreltest::TerminaRelatorio(state, *notas->hub);
  }
  if (dialogo->cdsRelatorio.RecordCount() != 10 * kNotasMaio ||
      !dynamic_cast<qv::reports::TVisualizadorRelatorio*>(notas->hub->Report()))
    state.SkipWithError("the report does not hold every item");
}

// "Relação Vendas Pis Cofins" over June: 20,000 lines grouped by situation, each kept together.
void BM_VendasPisCofins20000Linhas(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) {
    state.SkipWithError("no server environment");
    return;
  }
  auto& notas = NotasAtuais();
  if (!notas) notas = std::make_unique<Notas>(*env);
  notas->hub->findChild<QPushButton*>("nbiForm_Rel_RelacaoVendasPisCofins")->click();
  auto* dialogo = notas->hub->findChild<qv::reports::TForm_Rel_Declarativo*>("Form_Rel_RelacaoVendasPisCofins");
  if (!dialogo) {
    state.SkipWithError("the report's dialog did not open");
    return;
  }
  dialogo->findChild<QDateTimeEdit*>("dtpDataInicial")->setDateTime(QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
  dialogo->findChild<QDateTimeEdit*>("dtpDataFinal")->setDateTime(QDateTime(QDate(2024, 6, 30), QTime(23, 59, 59)));
  auto* confirmar = dialogo->findChild<QPushButton*>("cxButton2");
  for (auto _ : state) {
    confirmar->click();
    QApplication::processEvents();
    qvreltest::TerminaRelatorio(state, *notas->hub);
  }
  auto* v = dynamic_cast<qv::reports::TVisualizadorRelatorio*>(notas->hub->Report());
  if (dialogo->cdsRelatorio.RecordCount() != 10 * kProdutosJunho || !v)
    state.SkipWithError("the report does not hold every line");
  else
    state.counters["pages"] = v->Viewer()->PageCount();
}

}  // namespace

BENCHMARK(BM_VendasPisCofins20000Linhas)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_RelacaoNfeDetalhadaPorData20000Notas200000Itens)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The windows and the company go before the application does.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The windows go before the company (kept to go when the program exits).
  qvbench::AoFim().push_back([] { NotasAtuais().reset(); });
  // A seeding run seeds the company into the template and measures nothing.
  return qvbench::Executa(argc, argv, [] {
    if (const auto* env = qvtest::serverEnv()) NotasAtuais() = std::make_unique<Notas>(*env);
  });
}
