// 1,000 open titles of 1,000 clients of one bank account become slips in one commit on the local
// server, from the reading of the account to the commit (the titles as the window hands them over);
// 5,000 stored slips become the bank's remittance with their marks; the bank's return of 10,000
// paid slips is read, matched, settled and committed.
// Run by hand with the "db" fixture's environment (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QTemporaryDir>

#include "bankslips/Enumeracoes.h"
#include "bankslips/tests/support/BancoFalso.h"
#include "finance/boletos/tests/CarteiraBench.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/FakeUiService.h"

#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/Financeiro.h"
#include "finance/boletos/Boleto.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/PlanoRetorno.h"
#include "finance/receber/TituloReceber.h"
#include "tests/support/BenchAoFim.h"
#include "tests/support/TestEnv.h"

namespace {

using qv::finance::boletos::teste::Boletos;
using qv::finance::boletos::teste::Carteira;

// Nobody is at the screen: every question the steps ask is answered Yes, and no dialog waits.
class SemTela {
 public:
  SemTela() {
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    ui->defaultAnswer = true;
    anterior_ = qv::ui::setService(std::move(ui));
  }
  ~SemTela() { qv::ui::setService(std::move(anterior_)); }
  SemTela(const SemTela&) = delete;
  SemTela& operator=(const SemTela&) = delete;

 private:
  std::unique_ptr<qv::ui::UiService> anterior_;
};

// The return's company, its slips and the bank's file, made at a size's first repetition and kept for
// the next ones (each repetition puts the titles back as it found them, as it did when every
// repetition made its own); the next size's first repetition lets it go, and the program's end the
// last one. One at a time: the company's connection is the program's while it stands. The slips'
// generation and remittance make theirs each repetition: they measure a company's first slips.
struct Semeado {
  std::string caso;
  std::unique_ptr<Carteira> carteira;
  std::unique_ptr<Boletos> boletos;
  std::unique_ptr<SemTela> semTela;
  std::string arquivo, centro;
  ~Semeado() {
    if (!carteira) return;
    if (!centro.empty())
      carteira->Owner("DELETE FROM centro_custo WHERE cec_cd_empresa = " + std::to_string(carteira->empresa));
    boletos.reset();
    carteira.reset();
  }
};
std::unique_ptr<Semeado>& Atual() {
  static std::unique_ptr<Semeado> atual;
  return atual;
}
// The case's kept company: empty at the case's first repetition, to be seeded then.
Semeado& DoCaso(const std::string& caso) {
  if (!Atual() || Atual()->caso != caso) {
    if (!Atual()) qvbench::AoFim().push_back([] { Atual().reset(); });
    Atual().reset();
    Atual() = std::make_unique<Semeado>();
    Atual()->caso = caso;
  }
  return *Atual();
}

void BM_MilTitulosViramBoletos(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Carteira carteira(*env, 1000);
  for (auto _ : state) {
    state.PauseTiming();
    qv::finance::TTituloReceber filtro;
    filtro.SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::core::Variant(carteira.empresa));
    auto titulos = filtro.BDToList();
    state.ResumeTiming();
    qv::finance::boletos::TBoletoUtil driver(std::stoll(carteira.conta));
    driver.GeraBoleto(titulos);
    state.PauseTiming();
    state.counters["boletos"] = static_cast<double>(titulos.size());
    carteira.Desfaz();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MilTitulosViramBoletos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RemessaDeBoletosGuardados(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  const SemTela semTela;
  Carteira carteira(*env, static_cast<int>(state.range(0)));
  Boletos boletos(carteira);
  for (auto _ : state) {
    qv::finance::boletos::TBoletoUtil().Execute(qv::finance::boletos::TOperacao::ToRemessa, "400", "1", boletos.lista, 0);
    state.PauseTiming();
    state.counters["boletos"] = static_cast<double>(boletos.lista.size());
    std::filesystem::remove(boletos.Remessa(1));
    boletos.DesmarcaRemessa();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RemessaDeBoletosGuardados)->Arg(5000)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RetornoDeBoletosPagos(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  Semeado& s = DoCaso("Retorno/" + std::to_string(state.range(0)));
  if (!s.carteira) {
    s.semTela = std::make_unique<SemTela>();
    s.carteira = std::make_unique<Carteira>(*env, static_cast<int>(state.range(0)));
    s.boletos = std::make_unique<Boletos>(*s.carteira);
    Boletos& b = *s.boletos;
    qv::finance::boletos::TBoletoUtil().Execute(qv::finance::boletos::TOperacao::ToRemessa, "400", "1", b.lista, 0);
    std::ifstream f(b.Remessa(1), std::ios::binary);
    std::stringstream remessa;
    remessa << f.rdbuf();
    s.arquivo = (std::filesystem::path(b.raiz.path().toStdString()) / "IED0503.RET").string();
    std::ofstream(s.arquivo, std::ios::binary)
        << qv::boleto::teste::RetornoDaRemessa400(remessa.str(), qv::boleto::teste::MapaBradesco400(), "06",
                                                  qv::data::Date(2025, 3, 12));
    s.centro = s.carteira->Owner("INSERT INTO centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, "
                                 "cec_fl_fixo) VALUES ('COBRANCA', 'S', " + std::to_string(s.carteira->empresa) +
                                 ", 'N') RETURNING cec_cd_centro_custo");
  }
  Carteira& carteira = *s.carteira;
  Boletos& boletos = *s.boletos;
  const std::string& arquivo = s.arquivo;
  const std::string& centro = s.centro;
  const std::string e = std::to_string(carteira.empresa);
  // The processing's steps as the window runs them, every question answered Yes.
  for (auto _ : state) {
    qv::finance::boletos::TBoletoUtil util(std::stoll(carteira.conta));
    qv::finance::boletos::TPlanoRetorno plano = util.LeRetorno(arquivo);
    util.LocalizaTitulos(plano);
    util.AplicaRetorno(plano, std::stoll(centro), 1);
    state.PauseTiming();
    state.counters["itens"] = static_cast<double>(boletos.lista.size());
    for (const std::string& sql :
         {"DELETE FROM financeiro.retorno_conflito WHERE rtc_cd_retorno IN (SELECT ret_cd_retorno_cobranca FROM "
          "financeiro.retorno_cobranca WHERE ret_cd_empresa = " + e + ")",
          "DELETE FROM financeiro.retorno_cobranca WHERE ret_cd_empresa = " + e,
          "DELETE FROM conta_movimento WHERE com_cd_empresa = " + e,
          "UPDATE titulo_receber SET tre_fl_status = 'A', tre_vl_recebido = NULL, tre_vl_valor_dinheiro = NULL WHERE "
          "tre_cd_empresa = " + e})
      carteira.Owner(sql);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RetornoDeBoletosPagos)->Arg(10000)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
// main: quorvane_bench_main_qt, since the remittance and return steps construct widgets.
