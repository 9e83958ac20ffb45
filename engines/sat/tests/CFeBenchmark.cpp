// What a sale of 100 items costs the CF-e engine, against one RSA-2048 signature: written in the
// complete and the input layouts and both read back. A ratio of at least 1 means a coupon costs
// less than the signature the device puts on it.
#include "engines/sat/CFe.h"
#include "tests/support/AncoraRSA.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace sat;
using qv::data::Currency;
using qvbench::Rsa;

// The text must be one that Parse accepts, since the result is dereferenced directly; every call
// here passes a fixed literal.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// The totals at the end are constants, not sums: 100 items of 25 give 2500 and 100 times 4.50 of
// ICMS give 450, so they agree with the items only when itens is 100.
void Preencher(TCFe& cfe, int itens) {
  cfe.infCFe.versao = C("0.08");
  cfe.infCFe.versaoDadosEnt = C("0.08");
  cfe.infCFe.versaoSB = 10000;
  cfe.infCFe.ID = "35240611222333000181599000001020001234567890";
  cfe.ide.cUF = 35;
  cfe.ide.cNF = 123456;
  cfe.ide.modelo = 59;
  cfe.ide.nserieSAT = 900000102;
  cfe.ide.nCFe = 123;
  cfe.ide.dhEmi = dfe::EncodeDateTime(2024, 6, 25, 14, 30, 5);
  cfe.ide.CNPJ = "16716114000172";
  cfe.ide.signAC = std::string(344, 'S');
  cfe.ide.assinaturaQRCODE = std::string(344, 'Q');
  cfe.ide.numeroCaixa = 1;
  cfe.Emit.CNPJ = "11222333000181";
  cfe.Emit.xNome = "Mercado Boa Vista Ltda";
  cfe.Emit.EnderEmit = {"Rua das Flores", "7", "Loja 2", "Centro", "Sao Paulo", 1310100};
  cfe.Emit.IE = "111111111111";
  cfe.Emit.cRegTrib = RTRegimeNormal;
  for (int i = 1; i <= itens; ++i) {
    TDetCollectionItem& d = cfe.Det.New();
    d.nItem = i;
    // The item number makes each code distinct: item 1 becomes 7891000100001 and item 100 becomes
    // 7891000100100.
    d.Prod.cProd = std::to_string(7891000100000 + i);
    d.Prod.cEAN = d.Prod.cProd;
    d.Prod.xProd = "Produto de mercearia numero " + std::to_string(i);
    d.Prod.NCM = "09012100";
    d.Prod.CFOP = "5102";
    d.Prod.uCom = "UN";
    d.Prod.qCom = C("2");
    d.Prod.vUnCom = 12.5;
    d.Prod.vProd = C("25");
    d.Prod.vItem = C("25");
    d.Imposto.vItem12741 = C("3.45");
    d.Imposto.ICMS.CST = cst00;
    d.Imposto.ICMS.pICMS = C("18");
    d.Imposto.ICMS.vICMS = C("4.50");
    d.Imposto.PIS.CST = pis01;
    d.Imposto.PIS.vBC = C("25");
    d.Imposto.PIS.pPIS = C("0.0165");
    // 25 times 0.0165 is 0.4125, held as 0.41.
    d.Imposto.PIS.vPIS = C("0.41");
    d.Imposto.COFINS.CST = cof04;
  }
  cfe.Total.ICMSTot.vICMS = C("450");
  cfe.Total.ICMSTot.vProd = C("2500");
  cfe.Total.vCFe = C("2500");
  cfe.Pagto.New().vMP = C("2500");
}

// The sale is filled once, before the lambda, so the measured work is two writes and two reads and
// not the building of the model.
void CFe100ItensEscritoNosDoisLeiautesELido(benchmark::State& state) {
  TCFe cfe;
  Preencher(cfe, static_cast<int>(state.range(0)));
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] {
    const std::string completo = cfe.GerarXML(false);
    const std::string entrada = cfe.GerarXML(true);
    // Both readers are new on each pass. Reading the input layout appends to the items already
    // held, so a reused model would grow and each pass would cost more than the last.
    TCFe lidoCompleto;
    lidoCompleto.SetXMLString(completo);
    TCFe lidoEntrada;
    lidoEntrada.SetXMLString(entrada);
    // Using both counts keeps the compiler from dropping the reads as unused work.
    benchmark::DoNotOptimize(lidoCompleto.Det.Count() + lidoEntrada.Det.Count());
  });
}
// This argument is what state.range(0) returns, and it has to stay in step with the fixed totals
// in Preencher.
BENCHMARK(CFe100ItensEscritoNosDoisLeiautesELido)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
