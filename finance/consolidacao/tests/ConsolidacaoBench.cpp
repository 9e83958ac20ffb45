// A bank statement of 5,000 lines uploaded to the web API's stand-in (which reads it and answers
// each line with its candidates) and its answer read into the statement and totalled; and the
// answer of a card file of 5,000 payments read into its entries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/net/Authorization.h"
#include "finance/consolidacao/ConsolidacaoService.h"
#include "standins/FakeWebApiExtrato.h"
#include "standins/Fakes.h"
#include "tests/support/BenchPrograma.h"

namespace {

std::string Extrato(int linhas) {
  std::string ofx = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS>"
                    "<STMTRS><BANKACCTFROM><BANKID>0341<ACCTID>12345-6</BANKACCTFROM><BANKTRANLIST>\r\n";
  for (int i = 0; i < linhas; ++i)
    ofx += "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>202403" + std::to_string(10 + i % 18) + "<TRNAMT>" +
           (i % 3 ? "-" : "") + std::to_string(10 + i % 97) + ",50<FITID>F" + std::to_string(i) +
           "<MEMO>PAGAMENTO " + std::to_string(i) + "</STMTTRN>\r\n";
  return ofx + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

void BM_Extrato5000Linhas(benchmark::State& state) {
  qvfakes::FakeWebApi api{{{"11.222.333/0001-81", "ADMIN", "s3nha"}}};
  const int porta = api.start();
  qv::core::TAuthorization sessao("http://127.0.0.1:" + std::to_string(porta));
  sessao.CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  std::vector<qvfakes::MovimentoCandidato> candidatos;
  // Makes 49 candidates, from 10.50 to 106.50 in steps of 2, so only the even whole amounts of the
  // statement have a candidate of the same value.
  for (int v = 10; v < 107; v += 2) candidatos.push_back({v, "10/03/2024", "Débito", "CONTA", v + 0.5, 1});
  api.setBankReader(
      [&](const std::string& bytes) { return qvfakes::RespostaDoExtratoNoServico(bytes, 1, candidatos); });
  const auto arquivo = std::filesystem::temp_directory_path() / ("qv_extrato_bench_" + std::to_string(::getpid()) + ".ofx");
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the first upload.
  std::ofstream(arquivo, std::ios::binary) << Extrato(5000);
  for (auto _ : state) {
    auto extrato = qv::finance::TConsolidacaoBancariaProcessaOfx::Execute(arquivo.string(), sessao);
    // Without this check an answer short of lines would pass for a fast run.
    if (!extrato || extrato->Lista().size() != 5000) state.SkipWithError("answer without its 5,000 lines");
    // Handing over the sum keeps the compiler from dropping the two totals as unused work.
    benchmark::DoNotOptimize(extrato->Total() + extrato->Combinado());
  }
  std::filesystem::remove(arquivo);
}
BENCHMARK(BM_Extrato5000Linhas)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The text is built once, outside the timed loop, so only parsing and building the entries is
// measured, with no network or file. Entry 0 carries authorization A0 and card 1, and the comma
// goes before each later entry.
void BM_RespostaCartao5000Pagamentos(benchmark::State& state) {
  std::string json = "[";
  for (int i = 0; i < 5000; ++i)
    json += std::string(i ? "," : "") + R"({"payment":{"date":"10/03/2024","authorization":"A)" + std::to_string(i) +
            R"(","paymentDate":"10/04/2024","numberInstallments":3,"status":"Pago","description":"Crédito","value":100.5,)"
            R"("brand":"VISA","installments":1,"paymentValue":97.49,"discountValue":3.01,"discountRates":2.99},)"
            R"("card":{"id":)" + std::to_string(i + 1) +
            R"(,"value":100.5,"status":"A","document":"D","costCenterId":1,"accountPlanId":2},"consolidated":null})";
  json += "]";
  for (auto _ : state) benchmark::DoNotOptimize(qv::finance::LeConsolidacoesCartao(json));
}
BENCHMARK(BM_RespostaCartao5000Pagamentos)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
