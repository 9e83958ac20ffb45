// The reconciliation windows with a big file, as the user waits for them: a 5,000-line bank
// statement uploaded to the web API's stand-in and turned into the window's rows and totals; and an
// acquirer's answer of 5,000 matched payments walked into the card window's rows. The card window
// reads its lists from the local server: run by hand with the "db" fixture's environment
// (QV_TESTENV_FILE or the build's testenv/server.env).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/net/Authorization.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "finance/Financeiro.h"
#include "standins/FakeWebApiExtrato.h"
#include "finance/janelas/consolidacao/Form_Consolidacao_Bancaria.h"
#include "finance/janelas/consolidacao/Form_Consolidacao_Cartao.h"
#include "platform/text/Texto.h"
#include "platform/ui/FakeUiService.h"
#include "standins/Fakes.h"
#include "tests/support/TestEnv.h"

namespace {

// The members are initialised in the order they are declared, not in the order of the initialiser
// list: the server must exist before it gives its port, and the port must be known before the
// session builds its address. Moving a declaration would break that.
struct WebApi {
  WebApi() : porta(api.start()), sessao("http://127.0.0.1:" + std::to_string(porta)) {
    sessao.CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  }
  qvfakes::FakeWebApi api{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  int porta;
  qv::core::TAuthorization sessao;
};

// Writes in binary so the bytes reach the upload as given, and adds the process id so that runs
// side by side do not share a file. The caller removes it.
std::string Grava(const std::string& nome, const std::string& bytes) {
  const auto p = std::filesystem::temp_directory_path() / (nome + std::to_string(::getpid()));
  std::ofstream(p, std::ios::binary) << bytes;
  return p.string();
}

void BM_Extrato5000LinhasNaJanela(benchmark::State& state) {
  // The window reads the movements' and accounts' codes from the server, as it does for its user.
  const auto* env = qvtest::serverEnv();
  // Without a server the benchmark ends here, marked as skipped with an error, before anything
  // global is set.
  if (!env) return state.SkipWithError("no server environment");
  qvnettest::ConexaoTeste con(*env, "qv_consolidacao_extrato_bench");
  // The global instance is a bare pointer to an object con holds, so it is cleared at the end of
  // the function, before con goes away.
  qv::core::TDAOConexao::SetInstancia(con.dao.get());
  qv::datamodel::RegistraMapeamento();
  // LeCodigos searches by class name, so the mapping and the classes are registered before the
  // window loads a statement.
  qv::finance::RegistraClassesFinanceiro();
  // The company number differs from the card benchmark's 975000, which keeps the two apart in the
  // same database.
  qvnettest::SessaoEmpresa sessao(con.sessao->servidor_, qvnettest::NovaEmpresa(975001));
  qvtest::apagaEmpresaAoSair(sessao.empresa, sessao.empresa);
  qv::ui::ScopedFakeUi ui;
  WebApi w;
  std::vector<qvfakes::MovimentoCandidato> candidatos;
  for (int v = 10; v < 107; v += 2) candidatos.push_back({v, "10/03/2024", "Débito", "CONTA", v + 0.5, 1});
  w.api.setBankReader(
      [&](const std::string& bytes) { return qvfakes::RespostaDoExtratoNoServico(bytes, 1, candidatos); });
  std::string ofx = "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX><STMTRS><BANKACCTFROM><BANKID>0341<ACCTID>12345-6"
                    "</BANKACCTFROM><BANKTRANLIST>\r\n";
  for (int i = 0; i < 5000; ++i)
    ofx += "<STMTTRN><DTPOSTED>202403" + std::to_string(10 + i % 18) + "<TRNAMT>" + (i % 3 ? "-" : "") +
           std::to_string(10 + i % 97) + ",50<FITID>F" + std::to_string(i) + "<MEMO>PAGAMENTO " + std::to_string(i) +
           "</STMTTRN>\r\n";
  ofx += "</BANKTRANLIST></STMTRS></OFX>\r\n";
  const std::string arquivo = Grava("qv_bench_extrato_", ofx);
  qv::finance::TForm_Consolidacao_Bancaria j;
  // The window lives on the stack; were Qt to delete it on close, it would be destroyed twice.
  j.setAttribute(Qt::WA_DeleteOnClose, false);
  j.UsaSessao(&w.sessao);
  j.show();
  for (auto _ : state) {
    j.CarregaArquivo(arquivo);
    // Runs the events the load left in the queue, so their cost falls inside the measured time.
    QApplication::processEvents();
    if (j.QtdLinhas() != 5000) state.SkipWithError("the window lacks rows");
  }
  std::filesystem::remove(arquivo);
  qv::core::TDAOConexao::SetInstancia(nullptr);
}
BENCHMARK(BM_Extrato5000LinhasNaJanela)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Cartoes5000NaJanela(benchmark::State& state) {
  const auto* env = qvtest::serverEnv();
  if (!env) return state.SkipWithError("no server environment");
  qvnettest::ConexaoTeste con(*env, "qv_consolidacao_bench");
  qv::core::TDAOConexao::SetInstancia(con.dao.get());
  qv::datamodel::RegistraMapeamento();
  qv::finance::RegistraClassesFinanceiro();
  qvnettest::SessaoEmpresa sessao(con.sessao->servidor_, qvnettest::NovaEmpresa(975000));
  qvtest::apagaEmpresaAoSair(sessao.empresa, sessao.empresa);
  qv::ui::ScopedFakeUi ui;
  WebApi w;
  std::string json = "[";
  // Each payment comes with one card and no reconciled receivable, which is why the loop below
  // expects one row per entry.
  for (int i = 0; i < 5000; ++i)
    json += std::string(i ? "," : "") + R"({"payment":{"date":"10/03/2024","authorization":"A)" + std::to_string(i) +
            R"(","paymentDate":"10/04/2024","numberInstallments":3,"status":"Pago","description":"Crédito","value":100.5,)"
            R"("brand":"VISA","installments":1,"paymentValue":97.49,"discountValue":3.01,"discountRates":2.99},)"
            R"("card":{"id":)" + std::to_string(i + 1) +
            R"(,"value":100.5,"status":"A","document":"D","costCenterId":1,"accountPlanId":2},"consolidated":null})";
  json += "]";
  const std::string bytes = "cielo";
  w.api.setUploadAnswer(qv::text::Sha256Hex(bytes), {200, json});
  const std::string arquivo = Grava("qv_bench_cielo_", bytes);
  qv::finance::TForm_Consolidacao_Cartao j;
  j.setAttribute(Qt::WA_DeleteOnClose, false);
  j.UsaSessao(&w.sessao);
  j.show();
  for (auto _ : state) {
    j.CarregaArquivo(arquivo);
    QApplication::processEvents();
    // Each load must leave 5,000 rows, not add to the last ones, or the run is marked as failed.
    if (j.QtdLinhas() != 5000) state.SkipWithError("the window lacks rows");
  }
  std::filesystem::remove(arquivo);
  // Cleared while con still exists, so no later benchmark finds a pointer to a closed connection.
  qv::core::TDAOConexao::SetInstancia(nullptr);
}
BENCHMARK(BM_Cartoes5000NaJanela)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
