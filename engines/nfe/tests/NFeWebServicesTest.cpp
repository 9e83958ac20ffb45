/*
 * Runs the NF-e web-service classes against a TLS server on loopback and checks the SOAP they
 * send, the answers they read, the files they save and the status changes they report. A test
 * builds a Dono or Componente, whose services table points at that server's port, installs an
 * answer with Responder, runs a service and reads back the recorded requests. The server is one
 * object shared by the whole process, and Responder also clears its record, so an answer must be
 * installed before the requests a test wants to count. Two tests also change static settings or
 * rely on ones set by the server's constructor, so the tests cannot overlap within one process.
 */
#include "engines/nfe/NFeWebServices.h"

#include "tests/support/Loopback.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/comp/ConsCad.h"
#include "engines/core/comp/DistDFeInt.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeSSLUtil.h"
#include "engines/core/ssl/Signature.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/nfe/AdmCSCNFCe.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/EventoNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NFeWebServicesUtil.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/nfe/RetEventoNFe.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "use pkg-config cpp-httplib flags"
#endif
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/ssl.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
using namespace nfe;

namespace nfewstest {

const std::string kNs = "http://www.portalfiscal.inf.br/nfe";
// The 44 digits read as state 35, year and month 2405, CNPJ 11222333000181, model 55, series 001,
// number 000004321, emission type 1, code 40137057 and check digit 8. Changing one digit calls for
// a new modulo 11 check digit, because the query service refuses a key whose digit does not fit.
const std::string kChave = "35240511222333000181550010000043211401370578";
// Has to equal the DigestValue inside nfe55-autorizada.xml: Protocolo sends it by default and the
// engine compares the two before it attaches a protocol. It needs upper-case letters too, since
// two tests lower them to obtain a digest that must not match.
const std::string kDigest = "AAECAwQFBgcICQoLDA0ODxAREhM=";

// One request as the server received it. The action is the raw SOAPAction header, so expected
// values include its surrounding quotation marks.
struct Pedido {
  std::string caminho, acao, corpo;
};

// The state authority on loopback: TLS with a required client certificate, SOAP 1.2 answers
// composed by the test for each address; under "/ws/lento/" the answer waits until the authority
// goes.
class AutoridadeFalsa {
 public:
  // Releases the handlers still waiting under "/ws/lento/" before the members are destroyed;
  // otherwise a server thread could stay blocked while the server is being taken down.
  ~AutoridadeFalsa() { lento.open(); }
  // Builds the server certificate, hands over the certificate from Padrao for the client side (the
  // same identity Dono loads as PFX), and registers the server's CA with the HTTP client. That CA
  // setting is static, so this constructor has to run before the first request of the process.
  AutoridadeFalsa() {
    const auto cert = ssltest::ServidorLoopback(7101);
    tls = std::make_unique<qvtest::LoopbackTls>(
        ssltest::PastaTemp() + "/autoridade-nfe", cert.certPem, cert.chavePem, ssltest::Padrao().certPem);
    TDFeHttpCurl::SetArquivoCA(tls->caFile());
    tls->server().Post(R"(/ws/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      bool comCertificado = false;
      // SSL_get_peer_certificate hands over a new reference, which is why it is freed at once;
      // only the fact that a certificate came is kept.
      if (X509* c = SSL_get_peer_certificate(req.ssl)) {
        comCertificado = true;
        X509_free(c);
      }
      std::function<std::string(const Pedido&)> r;
      Pedido p{req.path, req.get_header_value("SOAPAction"), req.body};
      {
        // The request is recorded and the responder copied under the lock, but the responder runs
        // after it is released. Recording comes before the slow wait, so a request that never gets
        // an answer still shows up in Pedidos().
        std::lock_guard<std::mutex> g(lock);
        pedidos.push_back(p);
        r = responder;
      }
      // The counter moves only after the gate opens, which happens in the destructor, so it stays
      // at 0 for as long as the tests run.
      if (req.path.starts_with("/ws/lento/")) {
        lento.wait();
        ++lentosRespondidos;
      }
      // A missing client certificate, a missing responder or an empty answer all end in HTTP 500.
      // A single space is not empty, so it goes out as a normal answer with a blank result
      // element.
      const std::string conteudo = comCertificado && r ? r(p) : std::string();
      if (conteudo.empty()) {
        res.status = 500;
        return;
      }
      // The answer is inserted as it is, without escaping, so the responder decides whether the
      // result element holds markup or escaped text.
      res.set_content(
          "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
          "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg xmlns=\"" +
              kNs + "/wsdl/servico\">" + conteudo + "</nfeResultMsg></soap:Body></soap:Envelope>",
          "application/soap+xml; charset=utf-8");
    });
    // The route is registered before the start, and the port is read after it, since Dono writes
    // that number into the services table.
    tls->start();
    porta = tls->port();
  }
  // Swaps the answer and forgets earlier requests in one locked step, so Pedidos() counts from
  // this call on. The function is called on a server thread and stays installed after the test
  // ends; whatever it captures by reference must live as long as requests can arrive.
  void Responder(std::function<std::string(const Pedido&)> f) {
    std::lock_guard<std::mutex> g(lock);
    responder = std::move(f);
    pedidos.clear();
  }
  // Returns a copy, because a handler thread may append to the list while the caller reads it.
  std::vector<Pedido> Pedidos() {
    std::lock_guard<std::mutex> g(lock);
    return pedidos;
  }

  int porta = 0;
  // Atomic because handler threads write it while a test reads it without the lock.
  std::atomic<int> lentosRespondidos{0};

 private:
  qvtest::Gate lento;
  std::mutex lock;
  std::function<std::string(const Pedido&)> responder;
  std::vector<Pedido> pedidos;
  // Declared last so that it is destroyed first, while the gate, lock, responder and list its
  // handler uses still exist.
  std::unique_ptr<qvtest::LoopbackTls> tls;
};

// Built on first use and then shared until the process ends. Dono asks for it at the start of its
// constructor, so the port and the CA file are in place before a service is configured.
AutoridadeFalsa& Autoridade() {
  static AutoridadeFalsa a;
  return a;
}

class TComponenteTeste : public TMotorDFe {
 public:
  std::string GetNomeModeloDFe() override { return "NFe"; }
  std::string GetNameSpaceURI() override { return kNs; }

 protected:
  // Creates the NF-e configuration type, which is what makes the static_cast in
  // Dono::ConfiguracoesNFe valid.
  std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override { return std::make_unique<TConfiguracoesNFe>(this); }
};

// One invoice of the container, signed beforehand (the signature values are fixed).
class NotaTeste : public INotaFiscalWS {
 public:
  // Parses the text at construction, so the object model and the signed text describe the same
  // invoice from the start.
  NotaTeste(const std::string& assinado, std::string pasta) : FAssinado(assinado), FPasta(std::move(pasta)) {
    FNFe.SetXMLString(assinado);
  }
  TNFe& NFe() override { return FNFe; }
  // Keeps only the digits of the Id attribute, so "NFe3524..." becomes the 44-digit key that names
  // the saved file.
  std::string NumID() override { return qv::text::SoDigitos(FNFe.infNFe.ID); }
  std::string XMLAssinado() override { return FAssinado; }
  // Falls back to the signed text until a processed document has been stored, so a test can see an
  // attached protocol by looking for nfeProc here.
  std::string XMLOriginal() override { return FOriginal.empty() ? FAssinado : FOriginal; }
  void SetXMLOriginal(const std::string& x) override { FOriginal = x; }
  // Decided by the protocol status held in the model, not by whether a processed text was stored.
  bool Processada() override { return CstatProcessado(FNFe.procNFe().cStat); }
  std::string NomeArq() override { return {}; }
  // Gives names such as "notas/3524...0578-nfe.xml" below the test folder; the tests look for the
  // saved nfeProc there.
  std::string CalcularNomeArquivoCompleto() override { return FPasta + NumID() + "-nfe.xml"; }
  void GravarXML(const std::string& nome) override { ssltest::GravarArquivo(nome, XMLOriginal()); }
  // Counts the call and leaves the text alone, because a regenerated XML would lose the fixed
  // signature values.
  void GerarXML() override { ++geradas; }
  int geradas = 0;

 private:
  TNFe FNFe;
  std::string FAssinado, FOriginal, FPasta;
};

// Cuts the NFe element out of the authorised sample, leaving its protocol behind, and adapts
// environment, model and key. The signature values are not recalculated, so the digest stays the
// one in kDigest. With modelo "65" the key still carries 55 unless another chave is given.
std::string NFeAssinada(const std::string& modelo = "55", const std::string& chave = kChave) {
  std::string x = qv::text::LeArquivo(std::string(QV_NFE_TEST_DATA) + "/nfe55-autorizada.xml").value_or("");
  // The 6 is the length of "</NFe>", which keeps the closing tag in the cut. If the sample cannot
  // be read the text is empty and substr throws std::out_of_range, so the test stops here and not
  // on a confusing later check.
  x = x.substr(x.find("<NFe "), x.find("</NFe>") + 6 - x.find("<NFe "));
  auto trocar = [&](const std::string& de, const std::string& para) {
    // The search resumes after the inserted text. With the default arguments the key and the model
    // are replaced by themselves, and starting again from the beginning would never end.
    for (auto p = x.find(de); p != std::string::npos; p = x.find(de, p + para.size())) x.replace(p, de.size(), para);
  };
  // Environment 2 matches the taHomologacao setting in Dono and the tpAmb the answers carry.
  trocar("<tpAmb>1</tpAmb>", "<tpAmb>2</tpAmb>");
  trocar("<mod>55</mod>", "<mod>" + modelo + "</mod>");
  trocar(kChave, chave);
  return x;
}

// A component, its container and its event batch, configured for the local authority.
class Dono : public INFeWebServicesDono {
 public:
  // The name becomes the test's own folder, so two owners alive at the same time need different
  // names. The order matters: the server must exist before its port goes into the table, and the
  // table must be written before the configuration is pointed at it.
  explicit Dono(const std::string& nome) {
    auto& a = Autoridade();
    pasta = ssltest::PastaTemp() + "/nfews-" + nome + "/";
    // Files left by an earlier run would satisfy the Existe checks or upset the file counts.
    fs::remove_all(pasta);
    std::string ini = qv::text::LeArquivo(std::string(QV_NFE_TEST_DATA) + "/NFeServicosWS.ini").value_or("");
    // Searching from the start each time still ends, because a port number never contains the
    // marker; 7 is the length of "{PORTA}".
    for (auto p = ini.find("{PORTA}"); p != std::string::npos; p = ini.find("{PORTA}"))
      ini.replace(p, 7, std::to_string(a.porta));
    ssltest::GravarArquivo(pasta + "servicos.ini", ini);
    auto& cfg = ConfiguracoesNFe();
    cfg.WebServices().ResourceName = "NFeServicos";
    cfg.Arquivos().SetIniServicos(pasta + "servicos.ini");
    cfg.Arquivos().SetPathSalvar(pasta + "docs");
    cfg.Arquivos().SetPathSchemas(std::string(QV_NFE_SCHEMAS) + "/");
    cfg.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    cfg.Certificados().SetDadosPFX(ssltest::Padrao().pfx);
    cfg.Certificados().SetSenha(ssltest::Padrao().senha);
    cfg.WebServices().SetUF("SP");
    cfg.WebServices().Ambiente = taHomologacao;
    cfg.WebServices().SetTimeOut(10000);
  }
  TMotorDFe& Componente() override { return comp; }
  TConfiguracoesNFe& ConfiguracoesNFe() override { return static_cast<TConfiguracoesNFe&>(comp.Configuracoes()); }
  // Keeps the full sequence, so tests can check both the busy states and the return to idle.
  void SetStatus(dfeConversaoNFe::TStatusMotorNFe s) override { status.push_back(s); }
  INotasFiscaisWS& NotasFiscais() override { return container; }
  TEventoNFe& EventoNFe() override { return evento; }

  // The returned reference stays valid while more invoices are added, because the vector holds
  // pointers and growing it moves only those.
  NotaTeste& Adicionar(const std::string& xml) {
    container.notas.push_back(std::make_unique<NotaTeste>(xml, pasta + "notas/"));
    return *container.notas.back();
  }
  bool Existe(const std::string& relativo) const { return fs::exists(pasta + relativo); }
  // Gives sorted bare names without their folders, and an empty list when the folder does not
  // exist.
  std::vector<std::string> Arquivos() const {
    std::vector<std::string> r;
    if (!fs::exists(pasta)) return r;
    for (const auto& e : fs::recursive_directory_iterator(pasta))
      if (e.is_regular_file()) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }

  struct Container : INotasFiscaisWS {
    std::size_t Count() override { return notas.size(); }
    // at() throws std::out_of_range for an index past the end.
    INotaFiscalWS& Item(std::size_t i) override { return *notas.at(i); }
    std::vector<std::unique_ptr<NotaTeste>> notas;
  } container;
  TComponenteTeste comp;
  TEventoNFe evento;
  std::vector<dfeConversaoNFe::TStatusMotorNFe> status;
  std::string pasta;
};

// Has no xmlns of its own and takes the namespace of the answer it is placed in. The reason is
// built from the status, so 539 gives "Motivo 539", which tells a protocol's reason from a batch's
// "Lote 104".
std::string Protocolo(const std::string& chave, int cStat, const std::string& digVal = kDigest,
                      const std::string& nProt = "135240000000001") {
  return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + chave +
         "</chNFe><dhRecbto>2024-05-17T10:31:00-03:00</dhRecbto><nProt>" + nProt + "</nProt><digVal>" + digVal +
         "</digVal><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>Motivo " + std::to_string(cStat) +
         "</xMotivo></infProt></protNFe>";
}

// The cStat here is the batch's. The extra text goes in last: infRec with a receipt number for an
// asynchronous batch, or a protNFe for a synchronous one.
std::string RetEnvi(int cStat, const std::string& resto = {}) {
  return "<retEnviNFe versao=\"4.00\" xmlns=\"" + kNs + "\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>" +
         "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>Lote " + std::to_string(cStat) +
         "</xMotivo><cUF>35</cUF><dhRecbto>2024-05-17T10:30:30-03:00</dhRecbto>" + resto + "</retEnviNFe>";
}

// The receipt number is fixed, so the expected file names and query bodies use the same
// 351000000000123.
std::string RetConsReci(int cStat, const std::string& prots = {}) {
  return "<retConsReciNFe versao=\"4.00\" xmlns=\"" + kNs + "\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>" +
         "<nRec>351000000000123</nRec><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>Lote " +
         std::to_string(cStat) + "</xMotivo><cUF>35</cUF>" + prots + "</retConsReciNFe>";
}

std::string Gunzip(const std::string& dados) { return DescompactarGZip(dados, 1 << 24); }

}  // namespace nfewstest
using namespace nfewstest;

TEST(NFeWebServices, StatusInOperationWithoutSoapHeaderIn400) {
  Dono d("status");
  Autoridade().Responder([](const Pedido&) {
    return "<retConsStatServ versao=\"4.00\" xmlns=\"" + kNs +
           "\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo>"
           "<cUF>35</cUF><dhRecbto>2024-03-15T10:20:30-03:00</dhRecbto><tMed>3</tMed></retConsStatServ>";
  });
  // Lets the status answer set the polling wait: its tMed of 3 seconds becomes 3000 milliseconds
  // in AguardarConsultaRet.
  d.ConfiguracoesNFe().WebServices().AjustaAguardaConsultaRet = true;
  TWebServices ws(d);
  std::vector<std::string> log;
  d.comp.OnGerarLog = [&](const std::string& l, bool&) { log.push_back(l); };
  ASSERT_TRUE(ws.StatusServico().Executar());
  EXPECT_EQ(ws.StatusServico().cStat, 107);
  EXPECT_EQ(ws.StatusServico().TMed, 3);
  EXPECT_EQ(d.ConfiguracoesNFe().WebServices().AguardarConsultaRet, 3000u);
  EXPECT_EQ(ws.StatusServico().Msg, "Servico em Operacao\r\n");
  const auto p = Autoridade().Pedidos();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].caminho, "/ws/NFeStatusServico4");
  EXPECT_EQ(p[0].acao, "\"" + kNs + "/wsdl/NFeStatusServico4/nfeStatusServicoNF\"");
  // Layout 4.00 sends no SOAP header; the test for 3.10 near the end expects one.
  EXPECT_EQ(p[0].corpo.find("Header"), std::string::npos);
  EXPECT_NE(p[0].corpo.find("<consStatServ xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
                            "<xServ>STATUS</xServ></consStatServ>"),
            std::string::npos);
  // Exactly two changes: busy with the status service, then idle again.
  EXPECT_EQ(d.status, (std::vector{dfeConversaoNFe::stNFeStatusServico, dfeConversaoNFe::stIdle}));
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("Status Código: 107\r\n"), std::string::npos) << log.back();
}

TEST(NFeWebServices, StatusNotInOperationAndEmptyAnswer) {
  Dono d("status-fora");
  TWebServices ws(d);
  Autoridade().Responder([](const Pedido&) {
    return "<retConsStatServ versao=\"4.00\" xmlns=\"" + kNs +
           "\"><tpAmb>2</tpAmb><cStat>108</cStat><xMotivo>Paralisado</xMotivo><cUF>35</cUF></retConsStatServ>";
  });
  // An authority that reports itself out of service gives false with its reason kept, while an
  // answer with no content raises an exception, as the second half shows.
  EXPECT_FALSE(ws.StatusServico().Executar());
  EXPECT_EQ(ws.StatusServico().xMotivo, "Paralisado");

  // A space and not an empty string, since the server would turn the latter into HTTP 500 and a
  // different failure would be tested. The exception text then quotes the whole envelope received.
  Autoridade().Responder([](const Pedido&) { return std::string(" "); });
  EXPECT_EQ(ssltest::Mensagem([&] { ws.StatusServico().Executar(); }),
            "WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n"
            "Erro ao obter resposta do webservice.\r\n"
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg xmlns=\"" +
                kNs + "/wsdl/servico\"> </nfeResultMsg></soap:Body></soap:Envelope>");
  // The status must return to idle even though the call left by an exception.
  EXPECT_EQ(d.status.back(), dfeConversaoNFe::stIdle);
}

TEST(NFeWebServices, TransportFailuresAreReportedWithTheServiceText) {
  Dono d("falhas");
  // The table sends MG to the localhost address, which reaches the same server under a name its
  // certificate does not carry.
  d.ConfiguracoesNFe().WebServices().SetUF("MG");
  // The answer itself plays no part in the refused handshake; this call matters because it empties
  // the record that the next check expects to stay empty.
  Autoridade().Responder([](const Pedido&) { return std::string("<x/>"); });
  TWebServices ws(d);
  // The authority's certificate names 127.0.0.1, not localhost: the TLS check must refuse it.
  const std::string tls = ssltest::Mensagem([&] { ws.StatusServico().Executar(); });
  EXPECT_TRUE(tls.starts_with("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n"))
      << tls;
  // An empty record shows that the connection was refused before a request reached the handler.
  EXPECT_TRUE(Autoridade().Pedidos().empty());

  // Time-out: the authority does not answer, the client gives up after 1 s.
  d.ConfiguracoesNFe().WebServices().SetTimeOut(1000);
  // The table gives RJ an address under "/ws/lento/", where the handler waits on the gate.
  d.ConfiguracoesNFe().WebServices().SetUF("RJ");
  const std::string tempo = ssltest::Mensagem([&] { ws.StatusServico().Executar(); });
  EXPECT_EQ(Autoridade().lentosRespondidos, 0) << "the client gave up before the authority answered";
  EXPECT_TRUE(tempo.starts_with("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\n"))
      << tempo;
  // One request in total: the refused handshake left none, and the timed-out call was not
  // repeated.
  EXPECT_EQ(Autoridade().Pedidos().size(), 1u);
  EXPECT_EQ(d.status.back(), dfeConversaoNFe::stIdle);
}

TEST(NFeWebServices, FailureKeepsTheOriginalAsNestedCause) {
  Dono d("causa");
  // Uses the refused certificate as a failure that comes from the transport layer, so the service
  // exception has something to wrap.
  d.ConfiguracoesNFe().WebServices().SetUF("MG");
  TWebServices ws(d);
  try {
    ws.StatusServico().Executar();
    FAIL();
  } catch (const EDFeException& e) {
    bool temCausa = false;
    try {
      // Throws the stored cause if there is one and does nothing otherwise, so temCausa becomes
      // true only for a nested exception.
      std::rethrow_if_nested(e);
    } catch (const std::exception&) {
      temCausa = true;
    }
    EXPECT_TRUE(temCausa);
  }
}

TEST(NFeWebServices, AsynchronousBatchPollsTheReceiptAndAttachesTheProtocol) {
  Dono d("assincrono");
  NotaTeste& nota = d.Adicionar(NFeAssinada());
  int consultas = 0;
  // Plays the authority in order: the batch gets 103 with a receipt, the first two queries get 105
  // (still processing) and the third gets 104 with the protocol. The counter is captured by
  // reference and read after Envia returns, when no request is pending.
  Autoridade().Responder([&](const Pedido& p) {
    if (p.caminho == "/ws/NFeAutorizacao4")
      return RetEnvi(103, "<infRec><nRec>351000000000123</nRec><tMed>1</tMed></infRec>");
    ++consultas;
    if (consultas < 3) return RetConsReci(105);
    return RetConsReci(104, Protocolo(kChave, 100));
  });
  TWebServices ws(d);
  std::vector<unsigned> esperas;
  // Replaces the real pause, so the polling runs without delay and the requested times can be
  // compared.
  ws.Retorno().Aguardar = [&](unsigned ms) { esperas.push_back(ms); };
  d.ConfiguracoesNFe().WebServices().AguardarConsultaRet = 500;
  ASSERT_TRUE(ws.Envia(4321));
  EXPECT_EQ(ws.Enviar().cStat, 103);
  EXPECT_EQ(ws.Enviar().Recibo, "351000000000123");
  EXPECT_EQ(consultas, 3);
  // The configured 500 ms comes before the first query, and 1000 ms before each of the two
  // repeats.
  EXPECT_EQ(esperas, (std::vector<unsigned>{500, 1000, 1000}));
  // Idle after the send, then busy with the receipt for the whole polling.
  EXPECT_EQ(std::count(d.status.begin(), d.status.end(), dfeConversaoNFe::stIdle), 2);
  EXPECT_EQ(d.status.back(), dfeConversaoNFe::stIdle);
  // The receipt service ends with the invoice's own status 100 and not the batch's 104, while
  // Enviar keeps the 103 of the send.
  EXPECT_EQ(ws.Retorno().cStat, 100);
  EXPECT_EQ(ws.Retorno().Protocolo, "135240000000001");
  EXPECT_EQ(nota.NFe().procNFe().cStat, 100);
  EXPECT_EQ(nota.NFe().procNFe().nProt, "135240000000001");
  EXPECT_NE(nota.XMLOriginal().find("<nfeProc versao=\"4.00\""), std::string::npos);
  EXPECT_NE(nota.XMLOriginal().find("<nProt>135240000000001</nProt>"), std::string::npos);

  const auto p = Autoridade().Pedidos();
  // One send and three receipt queries.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_NE(p[0].corpo.find("<enviNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><idLote>4321</idLote><indSinc>0</indSinc>"
                            "<NFe xmlns"),
            std::string::npos);
  EXPECT_EQ(p[0].acao, "\"" + kNs + "/wsdl/NFeAutorizacao4/nfeAutorizacaoLote\"");
  EXPECT_NE(p[1].corpo.find("<consReciNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>2</tpAmb><nRec>351000000000123"),
            std::string::npos);
  // nfeProc saved beside the request and answer files.
  EXPECT_TRUE(d.Existe("notas/" + kChave + "-nfe.xml"));
  EXPECT_NE(qv::text::LeArquivo(d.pasta + "notas/" + kChave + "-nfe.xml").value_or("").find("<protNFe"),
            std::string::npos);
  // The files of the send are named after batch 4321, and the final answer after the receipt
  // number.
  EXPECT_TRUE(d.Existe("docs/4321-env-lot.xml"));
  EXPECT_TRUE(d.Existe("docs/4321-rec.xml"));
  EXPECT_TRUE(d.Existe("docs/351000000000123-pro-rec.xml"));
}

TEST(NFeWebServices, ReceiptStillProcessingAfterTheLastAttemptAttachesNothing) {
  Dono d("ainda105");
  NotaTeste& nota = d.Adicionar(NFeAssinada());
  int consultas = 0;
  Autoridade().Responder([&](const Pedido& p) {
    if (p.caminho == "/ws/NFeAutorizacao4") return RetEnvi(103, "<infRec><nRec>351000000000123</nRec></infRec>");
    ++consultas;
    return RetConsReci(105);
  });
  TWebServices ws(d);
  ws.Retorno().Aguardar = [](unsigned) {};
  // Five further attempts follow the first query, so the authority sees 1 + 5 = 6.
  d.ConfiguracoesNFe().WebServices().SetTentativas(5);
  // Running out of attempts is an exception carrying the last reason, not a false result.
  EXPECT_EQ(ssltest::Mensagem([&] { ws.Envia(1); }), "Lote 105");
  EXPECT_EQ(consultas, 6);
  // The invoice keeps status 0, as it had before any protocol.
  EXPECT_EQ(nota.NFe().procNFe().cStat, 0);
}

TEST(NFeWebServices, BatchRejectedAsAWholeRaisesTheReasonWithoutReceiptQuery) {
  Dono d("rejeitado");
  d.Adicionar(NFeAssinada());
  Autoridade().Responder([](const Pedido&) { return RetEnvi(225); });
  TWebServices ws(d);
  // The message is the xMotivo of the batch answer word for word, and the single recorded request
  // shows that no receipt was looked up.
  EXPECT_EQ(ssltest::Mensagem([&] { ws.Envia(7); }), "Lote 225");
  EXPECT_EQ(Autoridade().Pedidos().size(), 1u);
}

TEST(NFeWebServices, SynchronousNFCeAuthorisedAndDenied) {
  struct Caso {
    int cStat;
    bool anexa;
  };
  // Denied invoices (110 and 301) are final, so their protocol is attached just like that of 100.
  // A rejection such as 539 attaches nothing.
  for (const Caso c : {Caso{100, true}, Caso{110, true}, Caso{301, true}, Caso{539, false}}) {
    SCOPED_TRACE(c.cStat);
    Dono d("nfce" + std::to_string(c.cStat));
    // The model chooses the services: with NFC-e set, the batch goes to the address under
    // "/ws/nfce/".
    d.ConfiguracoesNFe().Geral().SetModeloDF(moNFCe);
    NotaTeste& nota = d.Adicionar(NFeAssinada("65"));
    Autoridade().Responder([&](const Pedido&) {
      return RetEnvi(104, "<dhRecbto>2024-05-17T10:30:30-03:00</dhRecbto>" + Protocolo(kChave, c.cStat));
    });
    TWebServices ws(d);
    if (c.anexa) {
      // The false asks for asynchronous sending, yet the body below must carry indSinc 1: for
      // NFC-e the synchronous form is used whatever the caller asks.
      ASSERT_TRUE(ws.Envia(9, false));
    } else {
      // The reason comes from the protocol and not from the batch, whose own text would be "Lote
      // 104".
      EXPECT_EQ(ssltest::Mensagem([&] { ws.Envia(9, false); }), "Motivo 539");
    }
    const auto p = Autoridade().Pedidos();
    ASSERT_EQ(p.size(), 1u);  // no receipt query
    EXPECT_EQ(p[0].caminho, "/ws/nfce/NFeAutorizacao4");
    EXPECT_NE(p[0].corpo.find("<indSinc>1</indSinc>"), std::string::npos);
    // In a synchronous answer the protocol's status replaces the batch's 104.
    EXPECT_EQ(ws.Enviar().cStat, c.cStat);
    EXPECT_EQ(nota.NFe().procNFe().cStat, c.anexa ? c.cStat : 0);
    EXPECT_EQ(nota.XMLOriginal().find("<nfeProc") != std::string::npos, c.anexa);
    // The answer file is written for the rejected case too.
    EXPECT_EQ(d.Existe("docs/9-pro-lot.xml"), true);
  }
}

// An authority's reason holding "&" and "<" reaches the protocol and the nfeProc escaped, whether the
// answer came as markup or as escaped text inside its result element: the answer is decoded once,
// by the XML parser, and the file still validates against its schema.
TEST(NFeWebServices, AReasonWithEntitiesGivesAWellFormedNfeProc) {
  // Written in escaped form, as it must appear in the XML; the parsed value compared further down
  // has the plain "&" and "<".
  const std::string motivo = "Autorizado o uso da NF-e &amp; conferido &lt;lote 1&gt;";
  auto protocolo = [&] {
    std::string p = Protocolo(kChave, 100);
    const std::string de = "<xMotivo>Motivo 100</xMotivo>";
    // replace returns a reference to the local string, but the lambda's deduced return type is a
    // plain value, so the caller receives a copy.
    return p.replace(p.find(de), de.size(), "<xMotivo>" + motivo + "</xMotivo>");
  };
  struct Caso {
    const char* nome;
    bool sincrono, escapado;
  };
  for (const Caso c : {Caso{"recibo", false, false}, Caso{"recibo-escapado", false, true}, Caso{"sincrono", true, false}}) {
    SCOPED_TRACE(c.nome);
    Dono d(std::string("motivo-") + c.nome);
    NotaTeste& nota = d.Adicionar(NFeAssinada());
    Autoridade().Responder([&](const Pedido& p) {
      std::string r;
      if (c.sincrono) r = RetEnvi(104, "<dhRecbto>2024-05-17T10:30:30-03:00</dhRecbto>" + protocolo());
      else if (p.caminho == "/ws/NFeAutorizacao4") r = RetEnvi(103, "<infRec><nRec>351000000000123</nRec><tMed>1</tMed></infRec>");
      else r = RetConsReci(104, protocolo());
      // Escaping the whole answer turns its markup into text, and the "&amp;" in the reason
      // travels as "&amp;amp;". Decoding once too often or too seldom would change the reason or
      // break the nfeProc.
      return c.escapado ? dfeAuxiliar::EscaparXML(r) : r;
    });
    TWebServices ws(d);
    ws.Retorno().Aguardar = [](unsigned) {};
    ASSERT_TRUE(ws.Envia(4321, c.sincrono));
    EXPECT_EQ(nota.NFe().procNFe().xMotivo, "Autorizado o uso da NF-e & conferido <lote 1>");
    const std::string proc = nota.XMLOriginal();
    EXPECT_NE(proc.find("<xMotivo>" + motivo + "</xMotivo>"), std::string::npos) << proc;
    const std::string arquivo = d.pasta + "nfeProc.xml";
    ssltest::GravarArquivo(arquivo, proc);
    // Needs xmllint on the PATH. Its exit status is nonzero when the document is malformed or does
    // not fit the schema, and its messages go to a file that is shown on failure.
    const std::string comando = "xmllint --noout --schema " + std::string(QV_NFE_SCHEMAS) + "/procNFe_v4.00.xsd " +
                                arquivo + " 2>" + d.pasta + "xmllint.txt";
    EXPECT_EQ(std::system(comando.c_str()), 0) << qv::text::LeArquivo(d.pasta + "xmllint.txt").value_or("");
  }
}

TEST(NFeWebServices, ProtocolDigestMustMatchExactly) {
  Dono d("digest");
  d.ConfiguracoesNFe().Geral().SetModeloDF(moNFCe);
  NotaTeste& nota = d.Adicionar(NFeAssinada("65"));
  std::string digest = kDigest;
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  // Base64 is case-sensitive, so the lowered text stands for a different digest.
  for (auto& ch : digest) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  Autoridade().Responder([&](const Pedido&) { return RetEnvi(104, Protocolo(kChave, 100, digest)); });
  TWebServices ws(d);
  const std::string m = ssltest::Mensagem([&] { ws.Envia(9, true); });
  EXPECT_NE(m.find("DigestValue do documento " + kChave + " não confere."), std::string::npos) << m;
  // The refusal comes before the protocol is attached, so the invoice still has status 0.
  EXPECT_EQ(nota.NFe().procNFe().cStat, 0);
}

TEST(NFeWebServices, ZippedBatchIsGzipInBase64) {
  Dono d("zip");
  d.Adicionar(NFeAssinada());
  Autoridade().Responder([](const Pedido& p) {
    if (p.caminho == "/ws/NFeAutorizacao4") return RetEnvi(103, "<infRec><nRec>351000000000124</nRec></infRec>");
    return RetConsReci(104, Protocolo(kChave, 100));
  });
  TWebServices ws(d);
  ws.Retorno().Aguardar = [](unsigned) {};
  // The last argument asks for the zipped form, which changes both the SOAP action and the body
  // element checked below.
  ASSERT_TRUE(ws.Envia(5, false, true));
  const auto p = Autoridade().Pedidos();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].acao, "\"" + kNs + "/wsdl/NFeAutorizacao4/nfeAutorizacaoLoteZIP\"");
  const std::string marca = "<nfeDadosMsgZip xmlns=\"" + kNs + "/wsdl/NFeAutorizacao4\">";
  const auto ini = p[0].corpo.find(marca);
  ASSERT_NE(ini, std::string::npos) << p[0].corpo;
  const auto fim = p[0].corpo.find("</nfeDadosMsgZip>");
  const std::string b64 = p[0].corpo.substr(ini + marca.size(), fim - ini - marca.size());
  // The base64 must be one unbroken run of text, with no line breaks and no markup inside the
  // element.
  EXPECT_EQ(b64.find_first_of("\r\n<"), std::string::npos);
  const std::string lote = Gunzip(DFeSSLUtil::DecodeBase64(b64));
  EXPECT_TRUE(lote.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe xmlns=\"" + kNs +
                               "\" versao=\"4.00\"><idLote>5</idLote>"))
      << lote.substr(0, 200);
  // The service's body element goes back to the plain one for the next unzipped batch.
  ASSERT_TRUE(ws.Envia(6));
  // Responder was not called again, so index 2 is the second batch's send, after the first batch's
  // send and its receipt query.
  EXPECT_NE(Autoridade().Pedidos()[2].corpo.find("<nfeDadosMsg xmlns"), std::string::npos);
}

TEST(NFeWebServices, BatchLimitsAreCheckedBeforeSending) {
  Dono d("limites");
  Autoridade().Responder([](const Pedido&) { return RetEnvi(103); });
  const std::string xml = NFeAssinada();
  // One more than the 50 an NF-e batch may hold; NFC-e, tested next, allows a single invoice.
  for (int i = 0; i < 51; ++i) d.Adicionar(xml);
  TWebServices ws(d);
  EXPECT_EQ(ssltest::Mensagem([&] { ws.Envia(1); }),
            "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51");

  Dono n("limites-nfce");
  n.ConfiguracoesNFe().Geral().SetModeloDF(moNFCe);
  n.Adicionar(NFeAssinada("65"));
  n.Adicionar(NFeAssinada("65"));
  TWebServices ws2(n);
  EXPECT_EQ(ssltest::Mensagem([&] { ws2.Envia(1); }),
            "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: 2");

  // A batch above 500 KB: the 50 invoices padded with a large additional-information text.
  Dono g("limite-tamanho");
  std::string grande = xml;
  // The padding alone makes 50 x 11000 = 550000 bytes, above 500 KB before the invoices' own text
  // is counted, while the count of 50 still passes the other limit.
  grande.insert(grande.find("</infCpl>"), std::string(11000, 'A'));
  for (int i = 0; i < 50; ++i) g.Adicionar(grande);
  TWebServices ws3(g);
  const std::string m = ssltest::Mensagem([&] { ws3.Envia(1); });
  EXPECT_TRUE(m.starts_with("Tamanho do XML de Dados superior a 500 KB. Tamanho atual: ")) << m;
  // The record has been running since the single Responder call at the top, so this covers the
  // three refused batches together.
  EXPECT_TRUE(Autoridade().Pedidos().empty());
}

TEST(NFeWebServices, ProtocolQueryUpdatesTheLoadedInvoice) {
  Dono d("consulta");
  NotaTeste& nota = d.Adicionar(NFeAssinada());
  Autoridade().Responder([](const Pedido&) {
    std::string prot = Protocolo(kChave, 100);
    // Single quotes are equally valid XML. The stored document is expected with double quotes, so
    // the protocol cannot simply be found in the answer by its usual text.
    std::replace(prot.begin(), prot.end(), '"', '\'');
    return "<retConsSitNFe versao=\"4.00\" xmlns=\"" + kNs +
           "\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>100</cStat><xMotivo>Autorizado</xMotivo><cUF>35</cUF>"
           "<dhRecbto>2024-05-18T10:00:00-03:00</dhRecbto><chNFe>" +
           kChave + "</chNFe>" + prot + "</retConsSitNFe>";
  });
  TWebServices ws(d);
  // The weighted sum of the first 43 digits is 518, which leaves 1 when divided by 11 and calls
  // for check digit 0, but the key ends in 1. The error comes from the setter, before a request is
  // made.
  EXPECT_EQ(ssltest::Mensagem([&] { ws.Consulta().SetNFeChave("35240511222333000181550010000043211123456781"); }),
            "Chave \"35240511222333000181550010000043211123456781\" inválida.");
  ws.Consulta().SetNFeChave(kChave);
  ASSERT_TRUE(ws.Consulta().Executar());
  EXPECT_EQ(ws.Consulta().Protocolo, "135240000000001");
  EXPECT_EQ(nota.NFe().procNFe().cStat, 100);
  EXPECT_EQ(nota.NFe().procNFe().nProt, "135240000000001");
  EXPECT_NE(nota.XMLOriginal().find("<protNFe versao=\"4.00\">"), std::string::npos) << nota.XMLOriginal();
  const auto p = Autoridade().Pedidos();
  // One request: the refused key sent nothing.
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NE(p[0].corpo.find("<consSitNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>2</tpAmb><xServ>CONSULTAR"
                            "</xServ><chNFe>" +
                            kChave + "</chNFe></consSitNFe>"),
            std::string::npos);
  EXPECT_TRUE(d.Existe("docs/" + kChave + "-ped-sit.xml"));
  EXPECT_TRUE(d.Existe("notas/" + kChave + "-nfe.xml"));

  // A protocol whose digest differs from the invoice's, even only in letter case, is refused.
  Autoridade().Responder([](const Pedido&) {
    std::string digest = kDigest;
    for (auto& ch : digest) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return "<retConsSitNFe versao=\"4.00\" xmlns=\"" + kNs + "\"><tpAmb>2</tpAmb><cStat>100</cStat><cUF>35</cUF>" +
           Protocolo(kChave, 100, digest) + "</retConsSitNFe>";
  });
  // The key set earlier is still in the service, so the same query runs again with the new answer.
  const std::string m = ssltest::Mensagem([&] { ws.Consulta().Executar(); });
  EXPECT_NE(m.find("DigestValue do documento " + kChave + " não confere."), std::string::npos) << m;
}

// The protocol a query brings becomes the note's processed file only as procNFe_v4.00.xsd takes it:
// one without verAplic (TProtNFe's infProt requires it) is refused naming the schema, and the loaded
// note stays as it was.
TEST(NFeWebServices, AProtocolQueryKeepsNoProcessedFileItsSchemaRefuses) {
  Dono d("consulta-schema");
  NotaTeste& nota = d.Adicionar(NFeAssinada());
  // The text before the query is the reference for showing that a refused protocol leaves the note
  // untouched.
  const std::string antes = nota.XMLOriginal();
  Autoridade().Responder([](const Pedido&) {
    std::string prot = Protocolo(kChave, 100);
    // Removes verAplic from the protocol alone, by cutting up to the chNFe that follows it. The
    // one in the surrounding answer stays, so the answer differs from a good one only inside
    // infProt.
    prot.erase(prot.find("<verAplic>"), prot.find("<chNFe>") - prot.find("<verAplic>"));
    return "<retConsSitNFe versao=\"4.00\" xmlns=\"" + kNs +
           "\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>100</cStat><xMotivo>Autorizado</xMotivo><cUF>35</cUF>"
           "<dhRecbto>2024-05-18T10:00:00-03:00</dhRecbto><chNFe>" +
           kChave + "</chNFe>" + prot + "</retConsSitNFe>";
  });
  TWebServices ws(d);
  ws.Consulta().SetNFeChave(kChave);
  const std::string m = ssltest::Mensagem([&] { ws.Consulta().Executar(); });
  EXPECT_NE(m.find("não confere com o schema procNFe_v4.00.xsd"), std::string::npos) << m;
  EXPECT_EQ(nota.XMLOriginal(), antes);
}

namespace nfewstest {

// Appends an event to the batch and fills it in: a cancellation by default, or a correction letter
// for another type, in which case nProt is not used. The reference returned lets a test adjust a
// field such as the CNPJ before sending.
TInfEvento& Cancelamento(TEventoNFe& ev, const std::string& chave, const std::string& nProt, int seq = 1,
                         TpcnTpEvento tipo = teCancelamento) {
  TInfEvento& e = ev.Evento.New().InfEvento;
  e.tpEvento = tipo;
  e.chNFe = chave;
  e.CNPJ = "11222333000181";
  e.tpAmb = taHomologacao;
  e.dhEvento = dfe::EncodeDateTime(2024, 5, 18, 9, 30, 0);
  e.nSeqEvento = seq;
  e.versaoEvento = "1.00";
  if (tipo == teCancelamento) {
    e.detEvento.nProt = nProt;
    e.detEvento.xJust = "Cancelamento por erro de digitacao";
  } else {
    e.detEvento.xCorrecao = "Correcao do endereco de entrega";
    e.detEvento.SetxCondUso("");
  }
  return e;
}

// The key, type and sequence must repeat those of the event being answered, since that is how the
// engine finds it. An empty nProt gives an empty element, as used for a rejected event.
std::string RetEvento(const std::string& chave, const std::string& tipo, int seq, int cStat, const std::string& nProt) {
  return "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>Evento " + std::to_string(cStat) + "</xMotivo><chNFe>" + chave +
         "</chNFe><tpEvento>" + tipo + "</tpEvento><nSeqEvento>" + std::to_string(seq) +
         "</nSeqEvento><dhRegEvento>2024-05-18T09:31:00-03:00</dhRegEvento><nProt>" + nProt +
         "</nProt></infEvento></retEvento>";
}

// Carries the status of the batch as a whole; the events inside have their own, so a batch of 128
// may hold both 135 and 573.
std::string RetEnvEvento(int cStat, const std::string& rets) {
  return "<retEnvEvento versao=\"1.00\" xmlns=\"" + kNs + "\"><idLote>77</idLote><tpAmb>2</tpAmb><verAplic>SP"
         "</verAplic><cOrgao>35</cOrgao><cStat>" +
         std::to_string(cStat) + "</cStat><xMotivo>Lote " + std::to_string(cStat) + "</xMotivo>" + rets +
         "</retEnvEvento>";
}

}  // namespace nfewstest

TEST(NFeWebServices, CancellationRegisteredBuildsProcEventoNFe) {
  Dono d("cancela");
  Cancelamento(d.evento, kChave, "135240000000001");
  Autoridade().Responder([](const Pedido&) {
    return RetEnvEvento(128, RetEvento(kChave, "110111", 1, 135, "135240000000099"));
  });
  TWebServices ws(d);
  ws.EnvEvento().idLote = 77;
  ASSERT_TRUE(ws.EnvEvento().Executar());
  EXPECT_EQ(ws.EnvEvento().cStat, 128);
  // The outcome is written back into the event object that was sent, so the test reads it from the
  // batch and not from the service.
  const TRetInfEvento& r = d.evento.Evento[0].RetInfEvento;
  EXPECT_EQ(r.cStat, 135);
  EXPECT_EQ(r.nProt, "135240000000099");
  // The Id joins "ID", the event type 110111, the 44-character key and the sequence in two digits,
  // here 01.
  EXPECT_TRUE(r.XML.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" xmlns=\"" +
                                kNs + "\"><evento versao=\"1.00\"><infEvento Id=\"ID110111" + kChave + "01\""))
      << r.XML.substr(0, 300);
  EXPECT_NE(r.XML.find("<SignatureValue>"), std::string::npos);
  EXPECT_NE(r.XML.find("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb>"), std::string::npos);
  // The processed event is saved on its own and its path is kept with the result.
  EXPECT_FALSE(r.NomeArquivo.empty());
  EXPECT_TRUE(fs::exists(r.NomeArquivo)) << r.NomeArquivo;
  const auto p = Autoridade().Pedidos();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].caminho, "/ws/NFeRecepcaoEvento4");
  EXPECT_NE(p[0].corpo.find("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"), std::string::npos);
  EXPECT_TRUE(d.Existe("docs/77-ped-eve.xml"));
}

TEST(NFeWebServices, TwoEventsOnOneKeyAreMatchedToTheirOwnAnswers) {
  Dono d("dois-eventos");
  Cancelamento(d.evento, kChave, "", 1, teCCe);
  Cancelamento(d.evento, kChave, "", 2, teCCe);
  // Answers in the other order, and a rejection for the first event.
  Autoridade().Responder([](const Pedido&) {
    // Matching by position would give the first event the protocol of the second, and matching by
    // key alone could not tell them apart. The sequence number has to take part.
    return RetEnvEvento(128, RetEvento(kChave, "110110", 2, 135, "135240000000102") +
                                 RetEvento(kChave, "110110", 1, 573, ""));
  });
  TWebServices ws(d);
  ASSERT_TRUE(ws.EnvEvento().Executar());
  const TRetInfEvento& a = d.evento.Evento[0].RetInfEvento;
  const TRetInfEvento& b = d.evento.Evento[1].RetInfEvento;
  EXPECT_EQ(a.cStat, 573);
  // A rejected event gets its status but no processed document.
  EXPECT_TRUE(a.XML.empty());
  EXPECT_EQ(b.cStat, 135);
  EXPECT_EQ(b.nProt, "135240000000102");
  EXPECT_NE(b.XML.find("<infEvento Id=\"ID110110" + kChave + "02\""), std::string::npos);
  EXPECT_NE(b.XML.find("<nProt>135240000000102</nProt></infEvento></retEvento>"), std::string::npos);
}

TEST(NFeWebServices, EventBatchAnsweredWithoutProcessingRecordsNothing) {
  Dono d("evento-rejeitado");
  Cancelamento(d.evento, kChave, "135240000000001");
  Autoridade().Responder([](const Pedido&) { return RetEnvEvento(489, ""); });
  TWebServices ws(d);
  // A batch status other than a processed one gives false without an exception, and the event
  // keeps status 0.
  EXPECT_FALSE(ws.EnvEvento().Executar());
  EXPECT_EQ(ws.EnvEvento().xMotivo, "Lote 489");
  EXPECT_EQ(d.evento.Evento[0].RetInfEvento.cStat, 0);
}

TEST(NFeWebServices, EventDetailIsValidatedAgainstItsOwnType) {
  Dono d("evento-schema");
  // The sound correction letter comes first, so the check has to go past the first event and use
  // the cancellation rules for the second.
  Cancelamento(d.evento, kChave, "", 1, teCCe);
  Cancelamento(d.evento, kChave, "12345", 1);  // cancellation with a short protocol number
  Autoridade().Responder([](const Pedido&) { return RetEnvEvento(128, ""); });
  TWebServices ws(d);
  const std::string m = ssltest::Mensagem([&] { ws.EnvEvento().Executar(); });
  EXPECT_TRUE(m.starts_with("Falha na validação dos dados do Evento: ")) << m;
  // One bad event holds back the whole batch.
  EXPECT_TRUE(Autoridade().Pedidos().empty());
}

// Before sending, the engine checks a batch against the generic event envelope of its schema folder
// and each detail against its type's schema: a cancellation and a correction letter of an NF-e
// whose issuer has an alphanumeric CNPJ pass those checks, are signed and sent, and each answer
// finds its event.
TEST(NFeWebServices, EventsOfAnAlphanumericIssuerPassTheEngineChecksAndAreSent) {
  const std::string cnpj = "12ABC34501DE35";
  const std::string chave =
      DFeUtil::GerarChaveAcesso(35, dfe::EncodeDate(2024, 5, 17), cnpj, 1, 4321, 1, 12345678, 55);
  // The CNPJ starts at offset 6, after two digits of state and four of year and month, and fills
  // 14 characters. The check makes sure that its letters survived the building of the key.
  ASSERT_EQ(chave.substr(6, 14), cnpj);
  Dono d("evento-alfanumerico");
  // Replaces the numeric CNPJ the helper put in, so that issuer and key agree.
  Cancelamento(d.evento, chave, "135240000000001", 1).CNPJ = cnpj;
  Cancelamento(d.evento, chave, "", 2, teCCe).CNPJ = cnpj;
  Autoridade().Responder([&](const Pedido&) {
    return RetEnvEvento(128, RetEvento(chave, "110111", 1, 135, "135240000000201") +
                                 RetEvento(chave, "110110", 2, 135, "135240000000202"));
  });
  TWebServices ws(d);
  ws.EnvEvento().idLote = 77;
  // Mensagem returns the error text and not the call's result, so the result is carried out
  // through this variable and the text is shown if sending fails.
  bool enviado = false;
  const std::string m = ssltest::Mensagem([&] { enviado = ws.EnvEvento().Executar(); });
  ASSERT_TRUE(enviado) << m;
  const auto p = Autoridade().Pedidos();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NE(p[0].corpo.find("<infEvento Id=\"ID110111" + chave + "01\">"), std::string::npos) << p[0].corpo;
  EXPECT_NE(p[0].corpo.find("<CNPJ>" + cnpj + "</CNPJ><chNFe>" + chave + "</chNFe>"), std::string::npos);
  const TRetInfEvento& a = d.evento.Evento[0].RetInfEvento;
  const TRetInfEvento& b = d.evento.Evento[1].RetInfEvento;
  EXPECT_EQ(a.cStat, 135);
  EXPECT_EQ(a.nProt, "135240000000201");
  EXPECT_NE(a.XML.find("<infEvento Id=\"ID110111" + chave + "01\""), std::string::npos);
  EXPECT_EQ(b.cStat, 135);
  EXPECT_EQ(b.nProt, "135240000000202");
}

TEST(NFeWebServices, VoidingBuildsProcInutNFe) {
  Dono d("inutiliza");
  Autoridade().Responder([](const Pedido& p) {
    // The Id joins state 35, year 24, CNPJ 11222333000181, model 55, series 001 and the first and
    // last numbers in nine digits each, 000000010 and 000000015. This runs on the server thread
    // while the request is being answered.
    EXPECT_NE(p.corpo.find("<infInut Id=\"ID35241122233300018155001000000010000000015\">"), std::string::npos);
    return "<retInutNFe versao=\"4.00\" xmlns=\"" + kNs +
           "\"><infInut><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>102</cStat><xMotivo>Inutilizacao homologada"
           "</xMotivo><cUF>35</cUF><ano>24</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie>"
           "<nNFIni>10</nNFIni><nNFFin>15</nNFFin><dhRecbto>2024-05-18T10:00:00-03:00</dhRecbto>"
           "<nProt>135240000000200</nProt></infInut></retInutNFe>";
  });
  TWebServices ws(d);
  // The punctuation is removed before the check, as the message shows bare digits. The CNPJ
  // differs from the valid one just in its last check digit, 82 in place of 81.
  EXPECT_EQ(ssltest::Mensagem([&] { ws.Inutiliza("11.222.333/0001-82", "Numeracao pulada no sistema", 2024, 55, 1, 10, 15); }),
            "CNPJ: 11222333000182, inválido.");
  // The text has 16 characters with its spaces but 12 without them, so the minimum of 15 is
  // applied after trimming.
  EXPECT_EQ(ssltest::Mensagem([&] { ws.Inutiliza("11222333000181", "  curta demais  ", 2024, 55, 1, 10, 15); }),
            "A Justificativa para Inutilização de numeração da Nota Fiscal Eletrônica deve ter no mínimo 15 caracteres");
  // The year is given as 2024 and sent as 24, in both the Id and the ano element.
  ws.Inutiliza("11.222.333/0001-81", "Numeracao pulada no sistema", 2024, 55, 1, 10, 15);
  TNFeInutilizacao& i = ws.Inutilizacao();
  EXPECT_EQ(i.ID, "ID35241122233300018155001000000010000000015");
  EXPECT_EQ(i.Protocolo, "135240000000200");
  EXPECT_TRUE(i.XML_ProcInutNFe.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
                                            "xmlns=\"" + kNs + "\"><inutNFe"));
  // The processed document holds the signed request directly followed by the authority's answer.
  EXPECT_NE(i.XML_ProcInutNFe.find("</Signature></inutNFe><retInutNFe"), std::string::npos);
  EXPECT_TRUE(i.NomeArquivo.ends_with("/35241122233300018155001000000010000000015-procInutNFe.xml")) << i.NomeArquivo;
  EXPECT_TRUE(fs::exists(i.NomeArquivo));
  const auto p = Autoridade().Pedidos();
  // The two refused calls sent nothing, so the one request is the valid voiding.
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NE(p[0].corpo.find("<ano>24</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
                            "<nNFFin>15</nNFFin><xJust>Numeracao pulada no sistema</xJust>"),
            std::string::npos);
}

TEST(NFeWebServices, VoidingRequestRules) {
  TinutNFe a;
  a.cUF = 51;
  a.ano = 24;
  // Eleven digits make a CPF: the body uses a CPF element, while the Id keeps its fixed width by
  // padding the number to 14 digits, 00012345678909.
  a.CNPJ = "12345678909";
  a.modelo = 55;
  a.serie = 1;
  a.nNFIni = 20;
  a.nNFFin = 10;
  // The line break is sent as a single ";".
  a.xJust = "Linha um\r\nlinha dois";
  a.Versao = "4.00";
  a.GerarXML(kNs);
  EXPECT_EQ(a.ID, "ID51240001234567890955001000000020000000010");
  const std::string& x = a.Gerador().ArquivoFormatoXML;
  EXPECT_NE(x.find("<CPF>12345678909</CPF>"), std::string::npos);
  EXPECT_NE(x.find("<xJust>Linha um;linha dois</xJust>"), std::string::npos) << x;
  // A final number of 10 below the initial 20 is reported as an alert and does not stop the XML
  // from being generated.
  const auto& alertas = a.Gerador().ListaDeAlertas;
  EXPECT_TRUE(std::any_of(alertas.begin(), alertas.end(), [](const std::string& s) {
    return s.find("O número final não pode ser menor que o inicial") != std::string::npos;
  }));
}

TEST(NFeWebServices, TaxpayerRegisterQuery) {
  Dono d("cadastro");
  Autoridade().Responder([](const Pedido&) {
    return "<retConsCad versao=\"2.00\" xmlns=\"" + kNs +
           "\"><infCons><verAplic>SP</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia"
           "</xMotivo><UF>SP</UF><CNPJ>11222333000181</CNPJ><dhCons>2024-05-18T10:00:00-03:00</dhCons><cUF>35</cUF>"
           "<infCad><IE>123456789110</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit><xNome>EMPRESA"
           "</xNome></infCad></infCons></retConsCad>";
  });
  TWebServices ws(d);
  auto& c = ws.ConsultaCadastro();
  c.UF = "SP";
  c.SetIE("123456789110");
  // Setting the CNPJ clears the IE set just before, so the order of the setters decides which one
  // the query uses. The body below carries the CNPJ alone.
  c.SetCNPJ("11222333000181");
  EXPECT_TRUE(c.IE().empty());
  ASSERT_TRUE(c.Executar());
  EXPECT_EQ(c.cStat, 111);
  const auto p = Autoridade().Pedidos();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].caminho, "/ws/CadConsultaCadastro4");
  EXPECT_NE(p[0].corpo.find("<infCons><xServ>CONS-CAD</xServ><UF>SP</UF><CNPJ>11222333000181</CNPJ></infCons>"),
            std::string::npos);
}

TEST(NFeWebServices, CscAdministration) {
  Dono d("csc");
  d.ConfiguracoesNFe().Geral().SetModeloDF(moNFCe);
  Autoridade().Responder([](const Pedido&) {
    return "<retAdmCscNFCe versao=\"1.00\" xmlns=\"" + kNs +
           "\"><tpAmb>2</tpAmb><indOp>1</indOp><cStat>150</cStat><xMotivo>Consulta CSC realizada</xMotivo>"
           "<dadosCsc><idCsc>000001</idCsc><codigoCsc>ABCDEF0123456789</codigoCsc></dadosCsc></retAdmCscNFCe>";
  });
  TWebServices ws(d);
  auto& c = ws.AdministrarCSCNFCe();
  c.RaizCNPJ = "11222333";
  ASSERT_TRUE(c.Executar());
  EXPECT_EQ(c.retAdmCSCNFCe().cStat, 150);
  const auto p = Autoridade().Pedidos();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].caminho, "/ws/nfce/CscNFCe");
  EXPECT_EQ(p[0].acao, "\"" + kNs + "/wsdl/CscNFCe/admCscNFCe\"");
  // A query of existing codes sends no dadosCsc group.
  EXPECT_EQ(p[0].corpo.find("dadosCsc"), std::string::npos);
  EXPECT_EQ(c.retAdmCSCNFCe().dadosCsc[0].codigoCsc, "ABCDEF0123456789");
  // The saved answer keeps its shape but not the security code.
  const auto salvos = d.Arquivos();
  ASSERT_EQ(std::count_if(salvos.begin(), salvos.end(), [](const std::string& n) { return n.ends_with("-csc.xml"); }),
            2);  // request and answer
  // The code must stay out of everything below docs, though the object in memory still returns it
  // to the caller as checked above.
  for (const auto& e : fs::recursive_directory_iterator(d.pasta + "docs"))
    EXPECT_EQ(qv::text::LeArquivo(e.path()).value_or("").find("ABCDEF0123456789"), std::string::npos) << e.path();
}

TEST(NFeWebServices, DistributionSavesFilesPerSchema) {
  Dono d("distribuicao");
  const std::string resumo =
      "<resNFe versao=\"1.01\" xmlns=\"" + kNs + "\"><chNFe>" + kChave +
      "</chNFe><CNPJ>11222333000181</CNPJ><xNome>EMPRESA</xNome><IE>123456789</IE>"
      "<dhEmi>2024-03-10T08:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>1234.56</vNF><digVal>abc=</digVal>"
      "<dhRecbto>2024-03-10T08:01:00-03:00</dhRecbto><nProt>135240000000001</nProt><cSitNFe>1</cSitNFe></resNFe>";
  const std::string evento =
      "<resEvento versao=\"1.01\" xmlns=\"" + kNs + "\"><cOrgao>35</cOrgao><CNPJ>11222333000181</CNPJ><chNFe>" +
      kChave +
      "</chNFe><dhEvento>2024-03-12T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
      "<xEvento>Cancelamento</xEvento><nProt>135240000000003</nProt></resEvento>";
  // Packs a document as the distribution service delivers it, gzip and then base64, with the
  // schema name that decides how the file is named and saved.
  auto docZip = [](const std::string& nsu, const std::string& schema, const std::string& doc) {
    return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" + wsutil::GZipBase64(doc) + "</docZip>";
  };
  Autoridade().Responder([&](const Pedido&) {
    return "<retDistDFeInt xmlns=\"" + kNs + "\" versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>1.5</verAplic>"
           "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo><dhResp>2024-03-15T10:20:30-03:00</dhResp>"
           "<ultNSU>000000000000203</ultNSU><maxNSU>000000000000210</maxNSU><loteDistDFeInt>" +
           docZip("000000000000200", "resNFe_v1.01.xsd", resumo) +
           docZip("000000000000203", "resEvento_v1.01.xsd", evento) + "</loteDistDFeInt></retDistDFeInt>";
  });
  TWebServices ws(d);
  auto& dist = ws.DistribuicaoDFe();
  dist.cUFAutor = 35;
  dist.CNPJCPF = "11222333000181";
  // Given short on purpose: the request must pad it to 15 digits, 000000000000123.
  dist.ultNSU = "123";
  ASSERT_TRUE(dist.Executar());
  ASSERT_EQ(dist.ListaArqs.size(), 2u);
  EXPECT_TRUE(dist.ListaArqs[0].ends_with("/" + kChave + "-resNFe.xml")) << dist.ListaArqs[0];
  // The event's name joins type 110111, the key and sequence 01. The path is listed even though
  // the file is not written.
  EXPECT_TRUE(dist.ListaArqs[1].ends_with("/110111" + kChave + "01-resEventoNFe.xml")) << dist.ListaArqs[1];
  EXPECT_TRUE(fs::exists(dist.ListaArqs[0]));
  EXPECT_FALSE(fs::exists(dist.ListaArqs[1]));  // events are saved only with SalvarEvento
  const auto p = Autoridade().Pedidos();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].caminho, "/ws/NFeDistribuicaoDFe");
  EXPECT_EQ(p[0].corpo.find("Header"), std::string::npos);
  EXPECT_NE(p[0].corpo.find("<nfeDistDFeInteresse xmlns=\"" + kNs + "/wsdl/NFeDistribuicaoDFe\"><nfeDadosMsg>"),
            std::string::npos);
  EXPECT_NE(p[0].corpo.find("<distNSU><ultNSU>000000000000123</ultNSU></distNSU>"), std::string::npos);

  d.ConfiguracoesNFe().Arquivos().SalvarEvento = true;
  ASSERT_TRUE(dist.Executar());
  EXPECT_TRUE(fs::exists(dist.ListaArqs[1]));
}

TEST(NFeWebServices, GenericEnvelopeSendsTheTextUnchanged) {
  Dono d("generico");
  Autoridade().Responder([](const Pedido&) { return std::string("<qualquer>1</qualquer>"); });
  TWebServices ws(d);
  auto& e = ws.EnvioWebService();
  // The version checked below is taken from the versao attribute of this text, as it is not set on
  // the service.
  e.XMLEnvio = "<consStatServ xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>2</tpAmb></consStatServ>";
  // The full address is given by the caller, with the port of the running server, so no entry of
  // the services table is involved.
  e.URLEnvio = "https://127.0.0.1:" + std::to_string(Autoridade().porta) + "/ws/generico";
  e.SoapActionEnvio = kNs + "/wsdl/NFeStatusServico4";
  ASSERT_TRUE(e.Executar());
  EXPECT_EQ(e.Versao, "4.00");
  EXPECT_NE(e.RetWS.find("<nfeResultMsg"), std::string::npos);
  EXPECT_NE(Autoridade().Pedidos()[0].corpo.find(e.XMLEnvio), std::string::npos);
  // Neither the request nor the answer is saved, so servicos.ini is the one file in the folder.
  EXPECT_TRUE(d.Arquivos().size() == 1u);  // only the services table
}

namespace nfewstest {

// The component itself, configured like the test owner above.
struct Componente {
  // The mirror owner is built first and writes the folder and services.ini that the component is
  // then pointed at. The status handler captures this object's address, so it must not be copied
  // or moved afterwards.
  explicit Componente(const std::string& nome) : espelho(nome) {
    auto& cfg = comp.Configuracoes();
    auto& o = espelho.ConfiguracoesNFe();
    cfg.WebServices().ResourceName = "NFeServicos";
    cfg.Arquivos().SetIniServicos(espelho.pasta + "servicos.ini");
    cfg.Arquivos().SetPathSalvar(espelho.pasta + "docs");
    cfg.Arquivos().SetPathSchemas(std::string(QV_NFE_SCHEMAS) + "/");
    cfg.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    cfg.Certificados().SetDadosPFX(ssltest::Padrao().pfx);
    cfg.Certificados().SetSenha(ssltest::Padrao().senha);
    cfg.WebServices().SetUF("SP");
    cfg.WebServices().Ambiente = o.WebServices().Ambiente;
    cfg.WebServices().SetTimeOut(10000);
    comp.OnStatusChange = [this](TMotorDFe&) { status.push_back(comp.Status()); };
  }
  // Has to stay above the component: members are built in the order they are declared, and the
  // constructor body reads the mirror's folder and settings.
  Dono espelho;  // prepares the folder and the services table
  TMotorNFe comp;
  std::vector<nfe::TStatusMotorNFe> status;
};

// Answers a protocol query for kChave; an empty prot gives a status without a protocol.
std::string RetConsSit(int cStat, const std::string& prot) {
  return "<retConsSitNFe versao=\"4.00\" xmlns=\"" + kNs +
         "\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>Situacao " +
         std::to_string(cStat) + "</xMotivo><cUF>35</cUF><dhRecbto>2024-05-18T10:00:00-03:00</dhRecbto><chNFe>" +
         kChave + "</chNFe>" + prot + "</retConsSitNFe>";
}

}  // namespace nfewstest

TEST(NFeWebServicesComponente, CancellationQueriesTheProtocolThenSendsTheEvent) {
  Componente c("comp-cancela");
  ASSERT_TRUE(c.comp.NotasFiscais().LoadFromString(NFeAssinada()));
  // The two steps of a cancellation are told apart by address: first the query that supplies the
  // protocol number, then the event that uses it.
  Autoridade().Responder([](const Pedido& p) {
    if (p.caminho == "/ws/NFeConsultaProtocolo4") return RetConsSit(100, Protocolo(kChave, 100));
    return RetEnvEvento(128, RetEvento(kChave, "110111", 1, 135, "135240000000300"));
  });
  ASSERT_TRUE(c.comp.Cancelamento("Cancelamento por erro de digitacao", 12));
  const auto& ev = c.comp.EventoNFe().Evento[0];
  // This number is not an argument of the call; it comes from the protocol the query brought.
  EXPECT_EQ(ev.InfEvento.detEvento.nProt, "135240000000001");
  EXPECT_EQ(ev.InfEvento.CNPJ, "11222333000181");
  EXPECT_EQ(ev.RetInfEvento.cStat, 135);
  EXPECT_NE(ev.RetInfEvento.XML.find("<procEventoNFe"), std::string::npos);
  const auto p = Autoridade().Pedidos();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].caminho, "/ws/NFeRecepcaoEvento4");
  EXPECT_NE(p[1].corpo.find("<idLote>12</idLote>"), std::string::npos);
  EXPECT_EQ(c.status.back(), nfe::TStatusMotorNFe::stIdle);
  EXPECT_NE(std::find(c.status.begin(), c.status.end(), nfe::TStatusMotorNFe::stNFeEvento), c.status.end());
}

TEST(NFeWebServicesComponente, CancellationRefusedCarriesTheAuthorityReasonOverTheCause) {
  Componente c("comp-cancela-recusa");
  ASSERT_TRUE(c.comp.NotasFiscais().LoadFromString(NFeAssinada()));
  Autoridade().Responder([](const Pedido& p) {
    if (p.caminho == "/ws/NFeConsultaProtocolo4") return RetConsSit(100, Protocolo(kChave, 100));
    // The query succeeds and the batch is then refused, so the failure belongs to the event step.
    return RetEnvEvento(491, "");
  });
  try {
    c.comp.Cancelamento("Cancelamento por erro de digitacao", 12);
    FAIL();
  } catch (const EDFeException& e) {
    EXPECT_STREQ(e.what(), "Lote 491");
    // rethrow_if_nested throws the stored cause, which must be an EDFeException itself; with no
    // cause nothing would be thrown and the check would fail.
    EXPECT_THROW(std::rethrow_if_nested(e), EDFeException);
  }
}

TEST(NFeWebServicesComponente, QueryByKeyEmptiesTheContainerAndEventsCheckTheKey) {
  Componente c("comp-consulta");
  ASSERT_TRUE(c.comp.NotasFiscais().LoadFromString(NFeAssinada()));
  Autoridade().Responder([](const Pedido&) { return RetConsSit(100, Protocolo(kChave, 100)); });
  TInfEvento& e = c.comp.EventoNFe().Evento.New().InfEvento;
  e.tpEvento = teCCe;
  // Same issuer, but number 4322 in place of the loaded 4321, so no loaded invoice has this key.
  e.chNFe = "35240511222333000181550010000043221123456781";
  EXPECT_EQ(ssltest::Mensagem([&] { c.comp.EnviarEvento(1); }),
            "Não existe NFe com a chave [35240511222333000181550010000043221123456781] carregada");
  ASSERT_TRUE(c.comp.Consultar(kChave));
  // Querying by an explicit key drops the loaded invoices, which is why the call without arguments
  // that follows finds nothing to query.
  EXPECT_EQ(c.comp.NotasFiscais().Count(), 0);
  EXPECT_EQ(c.comp.WebServices().Consulta().Protocolo, "135240000000001");
  EXPECT_EQ(ssltest::Mensagem([&] { c.comp.Consultar(); }), "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
  EXPECT_EQ(ssltest::Mensagem([&] { c.comp.Inutilizar("11222333000182", "Numeracao pulada no sistema", 24, 1, 1, 2); }),
            "CNPJ: 11222333000182, inválido.");
}

TEST(NFeWebServices, StatusBefore400SendsTheHeaderAndTheOlderNames) {
  Dono d("status310");
  // Layout 3.10 changes three things at once: the service address, an action without a method
  // name, and a SOAP header carrying the state and the data version.
  d.ConfiguracoesNFe().Geral().SetVersaoDF(ve310);
  Autoridade().Responder([](const Pedido&) {
    return "<retConsStatServ versao=\"3.10\" xmlns=\"" + kNs + "\"><tpAmb>2</tpAmb><cStat>107</cStat></retConsStatServ>";
  });
  TWebServices ws(d);
  ASSERT_TRUE(ws.StatusServico().Executar());
  const auto p = Autoridade().Pedidos();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].caminho, "/ws/NfeStatusServico2");
  EXPECT_EQ(p[0].acao, "\"" + kNs + "/wsdl/NfeStatusServico2\"");
  EXPECT_NE(p[0].corpo.find("<soap12:Header><nfeCabecMsg xmlns=\"" + kNs +
                            "/wsdl/NfeStatusServico2\"><cUF>35</cUF><versaoDados>3.10</versaoDados></nfeCabecMsg>"),
            std::string::npos)
      << p[0].corpo;
  // The header element is the service's own again after the call.
  EXPECT_EQ(ws.StatusServico().HeaderElement, "nfeCabecMsg");
}

TEST(NFeWebServices, SvrsReceiptTimeIsCorrectedOnlyBeyondFiftyMinutes) {
  Dono d("svrs");
  const std::string host = TNFeWebService::HostSVRS;
  // Makes the loopback address count as the SVRS host, so the time correction applies. The field
  // is static and shared with other services, so it is put back at the end.
  TNFeWebService::HostSVRS = "127.0.0.1";
  Autoridade().Responder([](const Pedido&) {
    return "<retConsStatServ versao=\"4.00\" xmlns=\"" + kNs +
           "\"><tpAmb>2</tpAmb><cStat>107</cStat><cUF>43</cUF><dhRecbto>2024-03-15T11:00:00-03:00</dhRecbto>"
           "</retConsStatServ>";
  });
  TWebServices ws(d);
  TNFeStatusServico& s = ws.StatusServico();
  const dfe::TDateTime recebido = dfe::EncodeDateTime(2024, 3, 15, 11, 0, 0);
  // Minutes by which the receipt time runs ahead of the local clock. At 61 the clock reads 9:59
  // against 11:00, and the time is moved to 10:00; at exactly 50 it stays. At -61 the clock reads
  // 12:01 and the time is still moved back by an hour.
  for (const auto& [minutos, corrigido] : {std::pair{61, true}, std::pair{50, false}, std::pair{-61, true}}) {
    SCOPED_TRACE(minutos);
    // TDateTime counts in days, so minutes are divided by 24 x 60. The replaced clock makes the
    // result independent of the real time.
    s.Relogio = [&, m = minutos] { return recebido - m / (24.0 * 60); };
    ASSERT_TRUE(s.Executar());
    const double diferenca = (recebido - s.dhRecbto) * 24 * 60;
    // Compared with a tolerance of a hundredth of a minute, because a fraction of a day held in
    // floating point is rarely exact.
    EXPECT_NEAR(diferenca, corrigido ? 60 : 0, 0.01);
  }
  TNFeWebService::HostSVRS = host;
}
