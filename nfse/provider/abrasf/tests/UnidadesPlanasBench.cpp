// One pass over the plain municipal units described for the provider engine, as the table test runs
// them: for each unit one RPS issued in a synchronous batch (written, signed where the unit signs, wrapped
// in its body form and handed to the wire, answered in-process with the plain escaped reply), against the
// RSA-2048 signature anchor: "ratio to anchor" is one RSA signature's time over the whole pass.
// The second benchmark is the table-driven run over every class of the plain units' table: each unit's
// RPS issued in its own sending mode, queried by RPS and cancelled, each request answered in-process with
// the plain escaped reply it asks for (no network, no waiting).
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "platform/text/Texto.h"
#include "tests/support/AncoraRSA.h"
#include "tests/support/BenchAnchor.h"
#include "tests/support/BenchPrograma.h"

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

// Every class the table test runs, in its order.
const TDescricaoUnidade* const kTabela[] = {
    &kElmar202,      &kDigifred200,   &kGestaoISS202,  &kISSCamacari201, &kADPM203,        &keReceita202,
    &kGovDigital200, &kDeISS203,      &kDesenvolve203, &kEtherium204,    &kEtherium203,    &kFisco203,
    &kGiss204,       &kAdm201,        &kFiorilli200,   &kCitta203,       &kAEG202,         &kGovDigital201,
    &kCoplan201,     &kABase201,      &kActcon201,     &kActcon202,      &kAsten202,       &kiiBrasil204,
    &kIsaneto203,    &kfintelISS200,  &kEloTech203,    &kDataSmart202,   &kCenti202,       &kISSDigital200,
    &kISSNet204,     &kISSGoiania200, &kISSJoinville204, &kLink3200,     &kMitra200,       &kMegaSoft200,
    &kTributus204,   &kTiplan203,     &kBetha202,      &kDSF200,         &kDSF203,         &kAbaco204,
    &kDBSeller204,   &kSilTecnologia203, &kSimplISS203, &kWebISS202,     &kPublicSoft203,  &kPronim202,
    &kPronim203,     &kTecnos201,     &kSigCorp203,    &kSigCorp204,     &kSigep200,       &kRLZ203,
    &kEL204,         &kTcheInfo204,   &kModernizacaoPublica202, &kLibre204, &kSystemPro201, &kSintese204,
    &kSudoeste202,   &kSistemas4R200, &kSiapSistemas203};

// An ABRASF answer escaped under outputXML, as the plain units answer.
std::string Resposta(const char* operacao, std::string abrasf) {
  qv::text::TrocaTodos(abrasf, "<", "&lt;");
  qv::text::TrocaTodos(abrasf, ">", "&gt;");
  return std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><nfse:") +
         operacao + "Response xmlns:nfse=\"http://nfse.abrasf.org.br\"><outputXML>" + abrasf + "</outputXML></nfse:" +
         operacao + "Response></soap:Body></soap:Envelope>";
}

// A component on one unit whatever the registry names, its wire answered by what each request asks: the
// query by RPS and the cancellation their success, any other request the batch's.
class Componente : public TMotorNFSeX {
 public:
  explicit Componente(const TDescricaoUnidade& u) : unidade(u) {
    OnTransmit = [this](const std::string& dados, const std::string&, const std::string&, const std::string&,
                        std::string& r, int& http, int&) {
      r = dados.find("ConsultarNfseRpsEnvio") != std::string::npos ? consulta
          : dados.find("CancelarNfseEnvio") != std::string::npos   ? cancelamento
                                                                   : lote;
      http = 200;
    };
    Aguardar = [](unsigned) {};
  }
  const TDescricaoUnidade& unidade;
  const std::string lote = Resposta("RecepcionarLoteRpsSincrono",
                                    "<EnviarLoteRpsSincronoResposta><NumeroLote>7</NumeroLote><Protocolo>P7</Protocolo>"
                                    "<ListaNfse>" + CompNfse("801", "15") + "</ListaNfse></EnviarLoteRpsSincronoResposta>");
  const std::string consulta =
      Resposta("ConsultarNfsePorRps", "<ConsultarNfseRpsResposta>" + CompNfse("801", "15") + "</ConsultarNfseRpsResposta>");
  const std::string cancelamento =
      Resposta("CancelarNfse", "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao><DataHora>"
                               "2026-01-06T09:00:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
                               "</CancelarNfseResposta>");

 protected:
  INFSeXProviderRef CriarProvider() override {
    if (unidade.NovoProvedor) return unidade.NovoProvedor(*this, unidade);
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV2>(this, unidade);
  }
};

// One component for each unit, on the registry's one municipality, the test certificate and issuer.
template <std::size_t N>
std::vector<std::unique_ptr<Componente>> Componentes(const TDescricaoUnidade* const (&unidades)[N],
                                                     const std::string& pasta, const std::string& registro,
                                                     int municipio) {
  std::filesystem::create_directories(pasta);
  ssltest::GravarArquivo(pasta + "/servicos.ini", registro);
  const auto& cert = ssltest::Padrao();
  std::vector<std::unique_ptr<Componente>> componentes;
  for (const auto* u : unidades) {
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
    conf.Geral().Emitente.WSFraseSecr = "frase";
    conf.Geral().SetCodigoMunicipio(municipio);
  }
  return componentes;
}

// Each pass starts from the one common note in every component.
void UmaNotaEmCada(std::vector<std::unique_ptr<Componente>>& componentes) {
  for (auto& c : componentes) {
    c->NotasFiscais().Clear();
    c->NotasFiscais().New().NFSe() = NotaBase();
  }
}
void AncoraRsa() { qvbench::Rsa().Assinar(); }

void BM_UnidadesPlanasUmaEmissaoCada(benchmark::State& state) {
  auto componentes = Componentes(kUnidades, ssltest::PastaTemp() + "/bench-unidades-planas",
                                 "[9100001]\r\nNome=Teste\r\nUF=MG\r\nProvedor=Elmar\r\nVersao=2.02\r\n"
                                 "HomRecepcionar=https://planas.teste/ws\r\nHomNameSpace=http://planas.teste/ns\r\n"
                                 "HomSoapAction=http://planas.teste/acao/\r\n",
                                 9100001);
  const auto preparo = [&] { UmaNotaEmCada(componentes); };
  int sucessos = 0;
  const auto medido = [&] {
    sucessos = 0;
    for (auto& c : componentes) {
      // A system of one note per call issues it so.
      c->Emitir("7", c->Provider()->ConfigGeral().ModoEnvio == meUnitario ? meUnitario : meLoteSincrono);
      sucessos += c->WebService().Emite.Sucesso ? 1 : 0;
    }
  };
  qvbench::MedirIntercaladoComAncora(state, AncoraRsa, medido, preparo);
  state.counters["units"] = static_cast<double>(std::size(kUnidades));
  // The units answered in another wrapping (return, the operation's Result, or a form of their own) read
  // the common reply as a failure: their writing, signing and sending are in the figure, their reading is
  // shorter. "issued" counts the others.
  state.counters["issued"] = sucessos;
}
BENCHMARK(BM_UnidadesPlanasUmaEmissaoCada)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_TabelaDasUnidadesV2(benchmark::State& state) {
  auto componentes = Componentes(kTabela, ssltest::PastaTemp() + "/bench-tabela-unidades",
                                 "[9100333]\r\nNome=Teste\r\nUF=SP\r\nProvedor=Elmar\r\nVersao=2.02\r\n"
                                 "Params=AliasCidade:Santarem\r\nHomRecepcionar=https://tabela.teste/ws\r\n"
                                 "HomNameSpace=http://tabela.teste/ns\r\nHomSoapAction=http://tabela.teste/acao/\r\n",
                                 9100333);
  // An asynchronous batch is not followed by a query of its own: the pass asks by RPS.
  for (auto& c : componentes) c->Configuracoes().Geral().ConsultaLoteAposEnvio = false;
  const auto preparo = [&] { UmaNotaEmCada(componentes); };
  int emitidas = 0, consultadas = 0, canceladas = 0;
  const auto medido = [&] {
    emitidas = consultadas = canceladas = 0;
    for (auto& c : componentes) {
      // Each unit in its own sending mode: one note per call, asynchronous batches only, or synchronous.
      const TmodoEnvio modo = c->Provider()->ConfigGeral().ModoEnvio;
      c->Emitir("7", modo == meUnitario || modo == meLoteAssincrono ? modo : meLoteSincrono);
      emitidas += c->WebService().Emite.Sucesso ? 1 : 0;
      c->ConsultarNFSePorRps("15", "A", "1");
      consultadas += c->WebService().ConsultaNFSeporRps.Sucesso ? 1 : 0;
      TInfCancelamento canc;
      canc.NumeroNFSe = "801";
      canc.SerieNFSe = "1";
      canc.CodCancelamento = "2";
      canc.CodVerificacao = "V801";
      canc.MotCancelamento = "Emitida com erro";
      c->CancelarNFSe(canc);
      canceladas += c->WebService().CancelaNFSe.Sucesso ? 1 : 0;
    }
  };
  qvbench::MedirIntercaladoComAncora(state, AncoraRsa, medido, preparo);
  state.counters["units"] = static_cast<double>(std::size(kTabela));
  // As above, the units of another wrapping read the common replies as failures, and a service a unit does
  // not offer stops before the wire: the counts are the others.
  state.counters["issued"] = emitidas;
  state.counters["queried"] = consultadas;
  state.counters["cancelled"] = canceladas;
}
BENCHMARK(BM_TabelaDasUnidadesV2)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
