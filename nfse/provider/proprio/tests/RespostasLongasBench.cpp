// The NFSeBrasil unit's reading of an issuing answer at 64 KiB, 256 KiB and 1 MiB: its plain-text refusal
// under return read whole ("Retorno"), and "<return>" opened again and again and never closed ("Aberto"),
// which took 4.2 s, 16.7 s and 66.9 s at 64, 128 and 256 KiB and meets the text's budget now. Both grow
// with the size.
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/proprio/tests/UnidadesNumeradas.h"
#include "platform/text/Regex.h"
#include "tests/support/BenchPrograma.h"
#include "tests/support/TextoRepetido.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

using namespace nfse::provider;

struct Acesso : TNFSeXProvider {
  using TNFSeXProvider::LerRespostaEmite;
};

void Le(benchmark::State& state, const std::string& corpo) {
  std::size_t u = 0;
  while (u < qvnfseteste::Unidades().size() && qvnfseteste::Unidades()[u].provedor != proNFSeBrasil) ++u;
  if (u == qvnfseteste::Unidades().size()) return state.SkipWithError("no NFSeBrasil unit");
  TMotorNFSeX componente;
  componente.Configuracoes().Arquivos().Salvar = false;
  componente.SetProvedor(proNFSeBrasil, qvnfseteste::Unidades()[u].versao);
  auto* p = dynamic_cast<TNFSeXProvider*>(componente.Provider().get());
  if (!p) return state.SkipWithError("no provider");
  p->GetConfigSchemas().Validar = false;
  const std::string resposta =
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + corpo;
  for (auto _ : state) {
    TNFSeEmiteResponse& r = p->EmiteResponse();
    r.Clear();
    r.SetXmlRetorno(resposta);
    try {
      (p->*(&Acesso::LerRespostaEmite))(r);
    } catch (const qv::text::ERegexLimite&) {
      // The refusal of the never-closed answer: what its time measures.
    }
    benchmark::DoNotOptimize(r.Erros.Count());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * resposta.size()));
}

std::size_t Tamanho(const benchmark::State& s) { return static_cast<std::size_t>(s.range(0)) << 10; }

void Retorno(benchmark::State& s) {
  Le(s, "<ns1:return>" + std::string(Tamanho(s), 'x') + "</ns1:return></soap:Body></soap:Envelope>");
}
void Aberto(benchmark::State& s) { Le(s, qvteste::TextoRepetido("<return>", Tamanho(s))); }

}  // namespace

BENCHMARK(Retorno)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(Aberto)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
