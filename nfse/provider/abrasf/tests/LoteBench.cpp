// Writing and signing 1,000 RPS and their batch as SmarAPD 2.04 sends them in its long form (each RPS
// signed, then the batch), against the RSA-2048 signature anchor: "ratio to anchor" is one RSA signature's
// time over one RPS's share of the batch.
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "tests/support/AncoraRSA.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

namespace {

using namespace abrasf2_teste;
using namespace nfse::provider::unidades;

// Used for the notes, the provider's limit, the anchor's signatures and the counter, so all four
// stay in step when it changes.
constexpr int kNotas = 1000;

class Componente : public TMotorNFSeX {
 protected:
  INFSeXProviderRef CriarProvider() override {
    auto& g = Configuracoes().Geral();
    // Takes provider and version from the settings, which the municipality's row has filled by
    // then.
    return CriarUnidade(*this, g.Provedor, g.Versao);
  }
};

void BM_LoteSmarAPD204Assinado(benchmark::State& state) {
  const std::string pasta = ssltest::PastaTemp() + "/bench-lote-abrasf2";
  std::filesystem::create_directories(pasta);
  // The section number is the municipality code chosen below, so the file must be written and
  // named to the settings before SetCodigoMunicipio looks the row up.
  ssltest::GravarArquivo(pasta + "/servicos.ini",
                         "[9000020]\r\nNome=Teste\r\nUF=ES\r\nProvedor=SmarAPD\r\nVersao=2.04\r\n"
                         "HomRecepcionar=https://smarapd.teste/longo\r\n");
  Componente c;
  const auto& cert = ssltest::Padrao();
  auto& conf = c.Configuracoes();
  conf.Arquivos().SetIniServicos(pasta + "/servicos.ini");
  conf.Arquivos().SetPathSalvar(pasta);
  conf.Arquivos().Salvar = false;
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  conf.WebServices().Salvar = false;
  conf.Certificados().SetDadosPFX(cert.pfx);
  conf.Certificados().SetSenha(cert.senha);
  conf.Geral().Emitente.CNPJ = "11222333000181";
  conf.Geral().SetCodigoMunicipio(9000020);
  // Raises the provider's limit to the size of the batch, so that all 1,000 notes fit in one.
  c.Provider()->GetConfigGeral().NumMaxRpsEnviar = kNotas;
  // Builds the notes anew, so that no RPS already written and signed is carried from one batch to
  // the next. Kept apart from the measured function.
  const auto preparo = [&] {
    c.NotasFiscais().Clear();
    for (int i = 1; i <= kNotas; ++i) {
      auto& n = c.NotasFiscais().New().NFSe();
      n = NotaBase();
      n.IdentificacaoRps.Numero = std::to_string(i);
    }
  };
  const auto medido = [&] {
    c.GerarLote("1", kNotas, meLoteSincrono);
    const auto& r = c.WebService().Gerar;
    // A batch that was refused would end early and look fast, so an error stops the benchmark.
    if (r.Erros.Count() > 0) throw std::runtime_error(r.Erros[0].Descricao);
    benchmark::DoNotOptimize(r.ArquivoEnvio.size());
  };
  // One signature for each RPS, so dividing the two times gives the ratio per RPS directly.
  const auto ancora = [] {
    for (int i = 0; i < kNotas; ++i) qvbench::Rsa().Assinar();
  };
  qvbench::MedirIntercaladoComAncora(state, ancora, medido, preparo);
  // Inverted rate: elapsed time over 1,000 RPS per iteration. A batch taking 2 s shows 0.002.
  state.counters["s per RPS"] = benchmark::Counter(kNotas, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoteSmarAPD204Assinado)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
