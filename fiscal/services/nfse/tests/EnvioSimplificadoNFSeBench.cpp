// "Envio Simplificado" of a saved service invoice of two lines from the NFS-e window, from the click
// to the authorised status saved: the note read, the engine configured from the company's settings,
// the RPS signed and sent to the local municipal service on HTTPS, its answer read and written back.
// Run by hand, offscreen, with the "db" fixture's environment (QV_TESTENV_FILE or the build's
// testenv/server.env), or through scripts/bench.
#include <benchmark/benchmark.h>

// The provider engine names a member "emit", which Qt's keyword would blank out.
#undef emit
#include "fiscal/services/nfse/tests/NFSeServidorFixture.h"

#include "fiscal/services/nfse/Form_Cadastro_NFSe.h"

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PermiteTudo.h"

namespace {

// The company, its certificate and settings and the municipal service of the window's tests.
struct Ambiente : qv::servicos::teste::NFSeServidorFixture {
  Ambiente() {
    SetUp();
    qvtest::apagaEmpresaAoSair(empresa_, empresa_);
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::servicos::RegistraJanelasNFSe();
  }
  void TestBody() override {}
  using NFSeServidorFixture::Nota;
  using NFSeServidorFixture::Valor;
  using NFSeServidorFixture::ui_;
};

void BM_EnvioSimplificadoNFSe(benchmark::State& state) {
  if (!qvtest::serverEnv()) return state.SkipWithError("no server environment");
  // One company for every repetition; the process ends with it.
  static Ambiente& a = *new Ambiente;
  static int rps = 700000;
  for (auto _ : state) {
    state.PauseTiming();
    auto nota = a.Nota(++rps);
    const std::string codigo = nota->GetCampo("CODIGO").AsString();
    qv::servicos::TForm_Cadastro_NFSe janela;
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.show();
    QApplication::processEvents();
    janela.FiltroData()->setChecked(false);
    janela.Pesquisar();
    janela.cdsPesquisa.Locate("CODIGO", {qv::data::Variant(std::stoll(codigo))});
    a.ui_->answer(true);  // "Deseja gerar NFS-e?"
    auto* enviar = janela.findChild<QToolButton*>(QStringLiteral("btnEnvioSimplificado"));
    state.ResumeTiming();
    enviar->click();
    state.PauseTiming();
    if (a.Valor("SELECT nfs_cd_situacao FROM nfs WHERE nfs_cd_nota_fiscal_servico = " + codigo) != "2")
      state.SkipWithError("the note was not authorised");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnvioSimplificadoNFSe)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
