// From "Confirmar" to the first page of "Relação Rastreabilidade de Documento no MDf-e" over a
// month of 2,000 MDF-e carrying 20,000 CT-e, each CT-e with one NF-e, each MDF-e with a driver and
// a vehicle, against the local server of the "db" fixture's environment. The documents are seeded
// once per run in a company of their own, and removed with it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>

#include <memory>
#include <string>

#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/VisualizadorRelatorio.h"
#include "reports/hub/Form_Base_Relatorio.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TestEnv.h"

namespace {

struct Manifestos {
  explicit Manifestos(const qvtest::ServerEnv& env) : env(env), con(env, "qv_reports_transporte_bench") {
    qv::core::TDAOConexao::SetInstancia(con.dao.get());
    qv::datamodel::RegistraMapeamento();
    empresa = qvnettest::NovaEmpresa(900000);
    // The company goes as a whole when the program ends, however far its seed came: a row left fails
    // the program.
    qvtest::apagaEmpresaAoSair(empresa, empresa);
    sessao = std::make_unique<qvnettest::SessaoEmpresa>(con.sessao->servidor_, empresa);
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::reports::RegistraRelatorios();
    const std::string e = std::to_string(empresa);
    const std::string rede = std::to_string(sessao->IDRede());
    const std::string motorista = Sql("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_codigo_externo, "
                                      "pes_fl_funcionario, pes_cd_rede) VALUES ('MOTORISTA', " + e + ", " + e +
                                      ", 'S', " + rede + ") RETURNING pes_cd_pessoa");
    const std::string veiculo = Sql("INSERT INTO veiculo (vei_ds_placa, vei_ds_descricao, vei_cd_uf, vei_fl_tpprop, "
                                    "vei_cd_empresa) VALUES ('ABC1D23', 'TRUCK', 41, 'P', " + e +
                                    ") RETURNING vei_cd_veiculo");
    // Typed first ("N"), authorised once their lines are in: a processed document takes no new lines.
    Sql("INSERT INTO mdfe (mdf_cd_empresa, mdf_fl_ambiente, mdf_fl_status, mdf_cd_serie, mdf_cd_nmdfe, mdf_cd_modelo, "
        "mdf_ds_chave, mdf_dt_dhemi) SELECT " + e + ", 2, 'N', 1, i, 58, lpad(i::text, 44, '8'), TIMESTAMP "
        "'2024-05-01 08:00' + (i % 31) * INTERVAL '1 day' FROM generate_series(1, 2000) i");
    Sql("INSERT INTO mdfe_motorista (mdm_cd_mdfe, mdm_cd_motorista) SELECT mdf_cd_mdf, " + motorista +
        " FROM mdfe WHERE mdf_cd_empresa = " + e);
    Sql("INSERT INTO mdfe_veiculo (mdv_cd_mdfe, mdv_cd_veiculo, mdv_fl_principal) SELECT mdf_cd_mdf, " + veiculo +
        ", 'S' FROM mdfe WHERE mdf_cd_empresa = " + e);
    // Keys of the run's own, inside the column's integer range.
    const std::string base = std::to_string(1800000000 + (empresa % 10000) * 30000);
    Sql("INSERT INTO cte (cte_cd_cte, cte_cd_empresa, cte_fl_ambiente, cte_cd_serie, cte_cd_nct, cte_cd_tpcte, "
        "cte_fl_status, cte_ds_chave, cte_vl_vfrete, cte_dt_dhemi) SELECT " + base + " + i, " + e +
        ", 2, 1, i, 0, 'N', lpad(i::text, 44, '5'), 10, TIMESTAMP '2024-05-01 07:00' FROM generate_series(1, 20000) i");
    Sql("INSERT INTO cte_nfe (cfe_cd_cte, cfe_ds_chave, cfe_vl_totalnf) SELECT cte_cd_cte, lpad(cte_cd_nct::text, 44, "
        "'3'), 1 FROM cte WHERE cte_cd_empresa = " + e);
    Sql("INSERT INTO mdfe_cte (mde_cd_mdfe, mde_cd_cte) SELECT m.mdf_cd_mdf, c.cte_cd_cte FROM cte c JOIN mdfe m ON "
        "m.mdf_cd_empresa = " + e + " AND m.mdf_cd_nmdfe = (c.cte_cd_nct - 1) / 10 + 1 WHERE c.cte_cd_empresa = " + e);
    Sql("UPDATE cte SET cte_fl_status = 'A' WHERE cte_cd_empresa = " + e);
    Sql("UPDATE mdfe SET mdf_fl_status = 'A' WHERE mdf_cd_empresa = " + e);
    // A database in use has its statistics; right after a bulk load the planner has none.
    for (const char* t : {"mdfe", "mdfe_cte", "mdfe_motorista", "mdfe_veiculo", "cte", "cte_nfe"})
      Sql(std::string("ANALYZE ") + t);
    hub = std::make_unique<qv::reports::TForm_Base_Relatorio>();
    hub->resize(1280, 800);
    hub->show();
  }
  ~Manifestos() {
    hub.reset();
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
  std::int64_t empresa = 0;
};

std::unique_ptr<Manifestos>& ManifestosAtuais() {
  static std::unique_ptr<Manifestos> m;
  return m;
}

void BM_RastreabilidadeDocMdfe2000Manifestos20000Cte(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) {
    state.SkipWithError("no server environment");
    return;
  }
  auto& m = ManifestosAtuais();
  if (!m) m = std::make_unique<Manifestos>(*env);
  m->hub->findChild<QPushButton*>("nbiForm_Rel_Rastreabilidade_Doc_Mdfe")->click();
  auto* dialogo = m->hub->findChild<qv::reports::TForm_Rel_Declarativo*>("Form_Rel_Rastreabilidade_Doc_Mdfe");
  if (!dialogo) {
    state.SkipWithError("the report's dialog did not open");
    return;
  }
  dialogo->findChild<QDateEdit*>("dedtDataInicial")->setDate(QDate(2024, 5, 1));
  dialogo->findChild<QDateEdit*>("dedtDataFinal")->setDate(QDate(2024, 5, 31));
  auto* confirmar = dialogo->findChild<QPushButton*>("cxButton2");
  for (auto _ : state) {
    confirmar->click();
    QApplication::processEvents();
  }
  if (dialogo->cdsRelatorio.RecordCount() != 20000 ||
      !dynamic_cast<qv::reports::TVisualizadorRelatorio*>(m->hub->Report()))
    state.SkipWithError("the report does not hold every CT-e");
}

}  // namespace

BENCHMARK(BM_RastreabilidadeDocMdfe2000Manifestos20000Cte)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The windows and the company go before the application does.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The windows go before the company (kept to go when the program exits).
  qvbench::AoFim().push_back([] { ManifestosAtuais().reset(); });
  return qvbench::Executa(argc, argv);
}
