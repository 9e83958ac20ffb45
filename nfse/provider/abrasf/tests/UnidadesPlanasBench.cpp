// One pass over the plain municipal units described for the provider engine, as the table test runs
// them: for each unit one RPS issued in a synchronous batch (written, signed where the unit signs, wrapped
// in its body form and handed to the wire, answered in-process with the plain escaped reply), against the
// RSA-2048 signature anchor: "ratio to anchor" is one RSA signature's time over the whole pass.
#include "fiscal/engine/ssl/tests/TestCertificado.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ZIRoNFSeX.h"
#include "platform/text/Texto.h"
#include "tests/support/AncoraRSA.h"
#include "tests/support/BenchAnchor.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace abrasf2_teste;
using namespace nfse::provider::unidades;

const TDescricaoUnidade* const kUnidades[] = {
    &kADPM203,     &kAdm201,       &kAEG202,      &kCitta203,    &kDeISS203,      &kDesenvolve203, &kDigifred200,
    &kElmar202,    &kEtherium203,  &kEtherium204, &keReceita202, &kFiorilli200,   &kFisco203,     &kGestaoISS202,
    &kGiss204,     &kGovDigital200, &kGovDigital201, &kISSCamacari201, &kActcon201,   &kActcon202,    &kAsten202,
    &kiiBrasil204, &kIsaneto203, &kfintelISS200, &kfintelISS202, &kEloTech203, &kDataSmart202, &kCenti202,
    &kISSNet204, &kTiplan203, &kBetha202, &kDSF200, &kDSF203, &kAbaco204, &kDBSeller204, &kSilTecnologia203, &kSimplISS203, &kWebISS202, &kPronim202, &kPronim203,
    &kInfisc201, &kInfisc203, &kIPM204};

// A component on one unit whatever the registry names, its wire answered with the batch's success.
class Componente : public TZIRoNFSeX {
 public:
  explicit Componente(const TDescricaoUnidade& u) : unidade(u) {
    std::string abrasf = "<EnviarLoteRpsSincronoResposta><NumeroLote>7</NumeroLote><Protocolo>P7</Protocolo>"
                         "<ListaNfse>" + CompNfse("801", "15") + "</ListaNfse></EnviarLoteRpsSincronoResposta>";
    qv::text::TrocaTodos(abrasf, "<", "&lt;");
    qv::text::TrocaTodos(abrasf, ">", "&gt;");
    resposta = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
               "<nfse:RecepcionarLoteRpsSincronoResponse xmlns:nfse=\"http://nfse.abrasf.org.br\"><outputXML>" +
               abrasf + "</outputXML></nfse:RecepcionarLoteRpsSincronoResponse></soap:Body></soap:Envelope>";
    OnTransmit = [this](const std::string&, const std::string&, const std::string&, const std::string&,
                        std::string& r, int& http, int&) {
      r = resposta;
      http = 200;
    };
    Aguardar = [](unsigned) {};
  }
  const TDescricaoUnidade& unidade;
  std::string resposta;

 protected:
  IZIRoNFSeXProviderRef CriarProvider() override {
    if (unidade.NovoProvedor) return unidade.NovoProvedor(*this, unidade);
    return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV2>(this, unidade);
  }
};

void BM_UnidadesPlanasUmaEmissaoCada(benchmark::State& state) {
  const std::string pasta = ssltest::PastaTemp() + "/bench-unidades-planas";
  std::filesystem::create_directories(pasta);
  ssltest::GravarArquivo(pasta + "/servicos.ini",
                         "[9100001]\r\nNome=Teste\r\nUF=MG\r\nProvedor=Elmar\r\nVersao=2.02\r\n"
                         "HomRecepcionar=https://planas.teste/ws\r\nHomNameSpace=http://planas.teste/ns\r\n"
                         "HomSoapAction=http://planas.teste/acao/\r\n");
  const auto& cert = ssltest::Padrao();
  std::vector<std::unique_ptr<Componente>> componentes;
  for (const auto* u : kUnidades) {
    auto& c = *componentes.emplace_back(std::make_unique<Componente>(*u));
    auto& conf = c.Configuracoes();
    conf.Arquivos().SetIniServicos(pasta + "/servicos.ini");
    conf.Arquivos().SetPathSalvar(pasta);
    conf.Arquivos().Salvar = false;
    conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    conf.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    conf.WebServices().Salvar = false;
    conf.Certificados().SetDadosPFX(cert.pfx);
    conf.Certificados().SetSenha(cert.senha);
    conf.Geral().Emitente.CNPJ = "11222333000181";
    conf.Geral().Emitente.InscMun = "12345";
    conf.Geral().Emitente.WSUser = "usuario";
    conf.Geral().Emitente.WSChaveAcesso = "chave-acesso";
    conf.Geral().Emitente.WSChaveAutoriz = "chave-autoriz";
    conf.Geral().Emitente.WSSenha = "senha";
    conf.Geral().SetCodigoMunicipio(9100001);
  }
  const auto preparo = [&] {
    for (auto& c : componentes) {
      c->NotasFiscais().Clear();
      c->NotasFiscais().New().NFSe() = NotaBase();
    }
  };
  int sucessos = 0;
  const auto medido = [&] {
    sucessos = 0;
    for (auto& c : componentes) {
      // A system of one note per call issues it so.
      c->Emitir("7", c->Provider()->ConfigGeral().ModoEnvio == meUnitario ? meUnitario : meLoteSincrono);
      sucessos += c->WebService().Emite.Sucesso ? 1 : 0;
    }
  };
  const auto ancora = [] { qvbench::Rsa().Assinar(); };
  qvbench::MedirIntercaladoComAncora(state, ancora, medido, preparo);
  state.counters["units"] = static_cast<double>(std::size(kUnidades));
  // The units answered in another wrapping (return, the operation's Result, or a form of their own) read
  // the common reply as a failure: their writing, signing and sending are in the figure, their reading is
  // shorter. "issued" counts the others.
  state.counters["issued"] = sucessos;
}
BENCHMARK(BM_UnidadesPlanasUmaEmissaoCada)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
