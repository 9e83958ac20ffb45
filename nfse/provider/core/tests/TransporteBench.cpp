// 1,000 SOAP 1.1 calls to the local municipal service on loopback: through the engine's transport (framing,
// certificate check, send, fault check, response extraction, with saving off) against the same envelope
// sent with the platform's HTTP client alone. Run by hand; compare the two medians.
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSeXWebservice.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "platform/http/HttpClient.h"
#include "standins/FakeNFSe.h"
#include "tests/support/BenchPrograma.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace nfse::provider;

// Each timed iteration makes this many calls, so a reported 2500 ms means 2.5 ms a call.
constexpr int kChamadas = 1000;
// Uses the prefix nfse without declaring it, so both benchmarks have to declare it on the envelope
// around this text.
const std::string kMensagem = "<nfse:ConsultarLoteRpsEnvio><Protocolo>123</Protocolo></nfse:ConsultarLoteRpsEnvio>";

// The server and the component that both benchmarks share. The certificate files must exist before
// the fake is built from their paths, and the route is registered before the server starts; the
// URL comes last because start returns the port.
struct Ambiente {
  Ambiente() {
    const std::string pasta = ssltest::PastaTemp() + "/bench-nfse";
    const auto servidor = ssltest::ServidorLoopback(9116);
    ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
    ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
    fake = std::make_unique<qvfakes::FakeNFSe>(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem");
    qvfakes::FakeNFSe::Rota r;
    r.caminho = "/ws";
    // The answer nests the result under outputXML and ConsultarLoteRpsResposta, the two names the
    // engine's benchmark asks to have extracted. Change them together.
    r.modelo = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/"
               "soap/envelope/\"><soap:Body><ConsultarLoteRpsResponse><outputXML><ConsultarLoteRpsResposta>"
               "<Situacao>4</Situacao></ConsultarLoteRpsResposta></outputXML></ConsultarLoteRpsResponse>"
               "</soap:Body></soap:Envelope>";
    fake->serve(r);
    url = "https://127.0.0.1:" + std::to_string(fake->start()) + "/ws";
    ca = pasta + "/cert.pem";
    dfe::TDFeHttpCurl::SetArquivoCA(ca);
    // Must come before the next setting, because it turns the expiry check off itself.
    nfsex_teste::PrepararTransporte(comp);
    // The expiry check runs on every call, as in use.
    comp.Configuracoes().Certificados().VerificarValidade = true;
  }
  ~Ambiente() { fake->stop(); }

  std::unique_ptr<qvfakes::FakeNFSe> fake;
  nfsex_teste::ComponenteDeTeste comp;
  std::string url, ca;
};

// Built on the first call, which both benchmarks make before their timed loop, so making
// certificates and starting the server are not measured.
Ambiente& Amb() {
  static Ambiente a;
  return a;
}

void TransporteDoMotor(benchmark::State& state) {
  auto& a = Amb();
  for (auto _ : state) {
    for (int i = 0; i < kChamadas; ++i) {
      // The service object is built anew for each call, so its construction is part of the
      // measured cost.
      TNFSeXWebserviceSoap11 ws(a.comp, tmConsultarLote, a.url, "POST", "text/xml");
      const std::string r = ws.Executar("http://nfse.abrasf.org.br/ConsultarLoteRps", kMensagem,
                                        {"outputXML", "ConsultarLoteRpsResposta"},
                                        {"xmlns:nfse=\"http://nfse.abrasf.org.br\""});
      // Finding the value shows that the answer was received and extracted; throwing keeps a
      // failed call from being timed as a fast one.
      if (r.find("<Situacao>4</Situacao>") == std::string::npos) throw std::runtime_error("resposta: " + r);
      benchmark::DoNotOptimize(r);
    }
  }
}

// The baseline: the request is built once, outside the timed loop, and the answer is checked by
// status alone. The gap to the other median is therefore what the engine adds in framing, checks
// and extraction.
void ClienteHttpSozinho(benchmark::State& state) {
  auto& a = Amb();
  const auto& cert = ssltest::Padrao();
  qv::platform::HttpRequest req;
  req.method = "POST";
  req.url = a.url;
  req.caFile = a.ca;
  // The engine's default (TWebServicesConf.SSLType TLS 1.2), so both sides shake hands alike.
  req.tls = qv::platform::HttpTls::Exactly1_2;
  req.headerLines = {"Content-Type: text/xml", "SOAPAction: http://nfse.abrasf.org.br/ConsultarLoteRps"};
  // Written by hand to match the engine's envelope; if the engine's framing changes, this text has
  // to follow or the two sides send different bytes.
  req.body = "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
             "xmlns:nfse=\"http://nfse.abrasf.org.br\"><soapenv:Header/><soapenv:Body>" + kMensagem +
             "</soapenv:Body></soapenv:Envelope>";
  req.clientCertificate.pkcs12Data = cert.pfx;
  req.clientCertificate.password = cert.senha;
  for (auto _ : state) {
    for (int i = 0; i < kChamadas; ++i) {
      const auto res = qv::platform::httpPerform(req);
      if (res.status != 200) throw std::runtime_error("status " + std::to_string(res.status));
      benchmark::DoNotOptimize(res.body);
    }
  }
}

// One iteration per repetition gives five samples of 1,000 calls, and the report shows their
// aggregates, the median among them, instead of the single runs.
BENCHMARK(TransporteDoMotor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ClienteHttpSozinho)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return qvbench::Executa(argc, argv); }
