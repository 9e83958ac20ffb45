// The bases of the banks' web services against local HTTPS fakes that refuse what a bank refuses: a token
// endpoint and a charging API behind a TLS server that asks for the beneficiary's client certificate, and a
// plain loopback listener that keeps the request as it came over the wire.
#include "bankslips/ws/BoletoWS.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/ws/BoletoWSClass.h"
#include "bankslips/ws/BoletoWSREST.h"
#include "bankslips/ws/BoletoWSSOAP.h"
#include "bankslips/ws/OAuth.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/data/Base64.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "tests/support/Loopback.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <regex>
#include <thread>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
using qv::data::DateTime;
using qv::data::Time;

// What the fake bank saw of each request.
struct Pedido {
  std::string metodo, caminho, consulta, corpo, authorization, contentType;
};

std::string Comprime(const std::string& dados, int janela) {
  z_stream zs{};
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, janela, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&zs, dados.size()) + 64, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
  zs.avail_in = static_cast<uInt>(dados.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// A zip archive of one deflated entry "a.json".
std::string Zip(const std::string& dados) {
  const std::string cru = Comprime(dados, -MAX_WBITS);
  auto le16 = [](unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; };
  auto le32 = [&](unsigned v) { return le16(v & 0xFFFF) + le16(v >> 16); };
  const unsigned crc = static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef*>(dados.data()), static_cast<uInt>(dados.size())));
  return std::string("PK\x03\x04", 4) + le16(20) + le16(0) + le16(8) + le16(0) + le16(0) + le32(crc) +
         le32(static_cast<unsigned>(cru.size())) + le32(static_cast<unsigned>(dados.size())) + le16(6) + le16(0) +
         "a.json" + cru;
}

// The charging API of the tests: the request builder every hook of the REST base needs, and its reader.
class TBoletoWTeste : public TBoletoWSREST {
 public:
  using TBoletoWSREST::TBoletoWSREST;
  static inline std::string url;
  static inline std::string tokenUrl;
  static inline std::vector<std::string> extras;
  std::string ClassName() const override { return "TBoletoWTeste"; }

 protected:
  void DefinirAuthorization() override { FPAuthorization = "Authorization: Bearer " + GerarTokenAutenticacao(); }
  void DefinirURL() override {
    FPURL = url + (FTitulo ? "/boletos/" + FTitulo->NumeroDocumento : "/boletos");
    FMetodoHTTP = FTitulo ? TMetodoHTTP::htPOST : TMetodoHTTP::htGET;
  }
  void DefinirContentType() override { FPContentType = "application/json"; }
  void GerarHeader() override {
    FPAccept = "application/json";
    FPKeyUser = "x-api-key: chave-da-api";
    FPHeaders = extras;
  }
  void GerarDados() override { FPDadosMsg = FTitulo ? "{\"numero\":\"" + FTitulo->NumeroDocumento + "\"}" : ""; }
  void DefinirParamOAuth() override {
    TBoletoWSREST::DefinirParamOAuth();
    FOAuth->SetURL(tokenUrl);
    FOAuth->Payload = true;
  }
};

struct Leituras {
  std::vector<int> indices;
  int listas = 0;
};
Leituras leituras;

class TRetornoEnvioTeste : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  bool LerRetorno(TBoletoRetornoWS& r) override {
    r.JSON = FRetWS;
    r.HTTPResultCode = HTTPResultCode;
    return true;
  }
  bool LerListaRetorno() override {
    ++leituras.listas;
    return true;
  }
  bool RetornoEnvio(int i) override {
    leituras.indices.push_back(i);
    return TRetornoEnvioREST::RetornoEnvio(i);
  }
};

std::unique_ptr<TBoletoWSClass> CriaTeste(TBoletoWS& ws) { return std::make_unique<TBoletoWTeste>(ws); }
std::unique_ptr<TRetornoEnvioClass> CriaRetornoTeste(TMotorBoleto& b) { return std::make_unique<TRetornoEnvioTeste>(b); }

class TBoletoWOutro : public TBoletoWTeste {
 public:
  using TBoletoWTeste::TBoletoWTeste;
  std::string ClassName() const override { return "TBoletoWOutro"; }
};
std::unique_ptr<TBoletoWSClass> CriaOutro(TBoletoWS& ws) { return std::make_unique<TBoletoWOutro>(ws); }

// A SOAP service with a bearer line: the two-header-line form of the SOAP base.
class TBoletoWSoapTeste : public TBoletoWSSOAP {
 public:
  using TBoletoWSSOAP::TBoletoWSSOAP;
  static inline std::string url;
  static inline int status = 200;
  std::string ClassName() const override { return "TBoletoWSoapTeste"; }

 protected:
  std::string DefinirSoapEnvelopeAttributes() override { return "xmlns:soapenv=\"urn:soap\""; }
  void DefinirURL() override {
    FPURL = url + "/soap/" + std::to_string(status);
    FPAuthorization = "Authorization: Bearer soap-token";
  }
  void DefinirRootElement() override {
    FPRootElement = "registra";
    FPCloseRootElement = "registra";
  }
  void GerarHeader() override {}
  void GerarDados() override { FGerador.ArquivoFormatoXML += "<nome>" + FTitulo->Sacado.NomeSacado + "</nome>"; }
  void DefinirEnvelopeSoap() override {
    FPEnvelopeSoap = "<" + FPSoapVersion + ":Envelope " + FPSoapEnvelopeAtributtes + "><" + FPSoapVersion +
                     ":Body>" + FPDadosMsg + "</" + FPSoapVersion + ":Body></" + FPSoapVersion + ":Envelope>";
  }
};

class TRetornoSoapTeste : public TRetornoEnvioSOAP {
 public:
  using TRetornoEnvioSOAP::TRetornoEnvioSOAP;
  bool LerRetorno(TBoletoRetornoWS& r) override {
    r.JSON = FLeitor.Arquivo;
    return true;
  }
};

std::unique_ptr<TBoletoWSClass> CriaSoap(TBoletoWS& ws) { return std::make_unique<TBoletoWSoapTeste>(ws); }
std::unique_ptr<TRetornoEnvioClass> CriaRetornoSoap(TMotorBoleto& b) { return std::make_unique<TRetornoSoapTeste>(b); }

const TLinhaParWS kParesSoap[] = {{TTipoCobranca::cobBradesco, nullptr, CriaSoap, CriaRetornoSoap}};

const TLinhaParWS kPares[] = {
    {TTipoCobranca::cobBancoAthenaBradesco, "V1", CriaOutro, CriaRetornoTeste},
    {TTipoCobranca::cobBancoAthenaBradesco, nullptr, CriaTeste, CriaRetornoTeste},
    {TTipoCobranca::cobBradesco, nullptr, CriaTeste, CriaRetornoTeste},
};

class BancoFalso {
 public:
  BancoFalso() {
    const auto cert = ssltest::ServidorLoopback(8901);
    tls = std::make_unique<qvtest::LoopbackTls>(ssltest::PastaTemp() + "/banco", cert.certPem, cert.chavePem,
                                                ssltest::Padrao().certPem);
    dfe::TDFeHttpCurl::SetArquivoCA(tls->caFile());
    auto& s = tls->server();
    s.Post("/oauth/token", [this](const httplib::Request& req, httplib::Response& res) {
      Registra(req);
      ++tokens;
      std::lock_guard l(m);
      if (req.get_header_value("Authorization") != "Basic " + qv::data::base64::Encode("cliente-id:segredo")) {
        res.status = 401;
        res.set_content(R"({"error_description":"invalid client"})", "application/json");
        return;
      }
      res.status = statusToken;
      res.set_content(respostaToken, "application/json");
    });
    s.Post(R"(/boletos/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
      Registra(req);
      std::lock_guard l(m);
      const std::string doc = req.matches[1];
      res.status = doc == "falha" ? 500 : statusBoleto;
      if (!corpoBoleto.empty()) res.set_content(corpoBoleto, "application/json");
      else if (res.status != 204) res.set_content(R"({"ok":")" + doc + "\"}", "application/json");
    });
    s.Post(R"(/soap/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      Registra(req);
      res.status = std::stoi(req.matches[1]);
      res.set_content("<ret>&lt;titulo&gt;pago&lt;/titulo&gt; &amp; conclu&iacute;do</ret>", "text/xml");
    });
    s.Get("/boletos", [this](const httplib::Request& req, httplib::Response& res) {
      Registra(req);
      res.set_content(R"([{"lista":1}])", "application/json");
    });
    tls->start();
  }
  std::string Url(const std::string& p) const { return tls->url(p); }
  std::vector<Pedido> Pedidos() {
    std::lock_guard l(m);
    return pedidos;
  }

  std::atomic<int> tokens{0};
  std::mutex m;
  int statusToken = 200;
  std::string respostaToken = R"({"access_token":"tok-123","expires_in":600})";
  int statusBoleto = 200;
  std::string corpoBoleto;

 private:
  void Registra(const httplib::Request& req) {
    std::lock_guard l(m);
    const auto q = req.target.find('?');
    const std::string consulta = q == std::string::npos ? "" : req.target.substr(q + 1);
    pedidos.push_back({req.method, req.path, consulta, req.body, req.get_header_value("Authorization"),
                       req.get_header_value("Content-Type")});
  }
  std::vector<Pedido> pedidos;
  std::unique_ptr<qvtest::LoopbackTls> tls;
};

// A loopback listener that answers one canned reply and keeps the request's bytes as they came.
class Gravador {
 public:
  explicit Gravador(std::string resposta) : resposta_(std::move(resposta)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 1);
    socklen_t n = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    porta_ = ntohs(a.sin_port);
    t_ = std::thread([this] {
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[4096];
      std::string req;
      while (req.find("\r\n\r\n") == std::string::npos) {
        const ssize_t r = recv(c, buf, sizeof buf, 0);
        if (r <= 0) break;
        req.append(buf, static_cast<std::size_t>(r));
      }
      const auto cl = req.find("Content-Length: ");
      const std::size_t corpo = cl == std::string::npos ? 0 : std::stoul(req.substr(cl + 16));
      while (req.size() < req.find("\r\n\r\n") + 4 + corpo) {
        const ssize_t r = recv(c, buf, sizeof buf, 0);
        if (r <= 0) break;
        req.append(buf, static_cast<std::size_t>(r));
      }
      {
        std::lock_guard l(m_);
        pedido_ = req;
      }
      send(c, resposta_.data(), resposta_.size(), 0);
      close(c);
    });
  }
  ~Gravador() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    if (t_.joinable()) t_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(porta_); }
  std::string Pedido() {
    if (t_.joinable()) t_.join();
    std::lock_guard l(m_);
    return pedido_;
  }

 private:
  std::string resposta_;
  int fd_ = -1;
  int porta_ = 0;
  std::thread t_;
  std::mutex m_;
  std::string pedido_;
};

class WebServiceBaseTest : public ::testing::Test {
 protected:
  WebServiceBaseTest() {
    log = ssltest::PastaTemp() + "/log-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(log);
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
    teste::BeneficiarioTeste(boletos);
    boletos.Cedente().CedenteWS.ClientID = "cliente-id";
    boletos.Cedente().CedenteWS.ClientSecret = "segredo";
    boletos.Cedente().CedenteWS.Scope = "cobranca.boletos";
    const auto& c = ssltest::Padrao();
    boletos.Configuracoes().WebService.SetChavePrivada(c.chavePem);
    boletos.Configuracoes().WebService.SetCertificado(c.certPem);
    boletos.Configuracoes().Arquivos.PathGravarRegistro = log;
    boletos.Configuracoes().Arquivos.LogNivel = TNivelLog::logParanoico;
    TBoletoWTeste::url = banco.Url("");
    TBoletoWTeste::tokenUrl = banco.Url("/oauth/token");
    TBoletoWTeste::extras = {"x-correlation-id: 42", "x-canal: erp"};
    leituras = {};
  }

  TTitulo& Titulo(const std::string& doc) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("09");
    t.SetNossoNumero(std::to_string(boletos.ListadeBoletos().size()));
    t.NumeroDocumento = doc;
    t.SetVencimento(Date(2025, 3, 10));
    t.SetValorDocumento(Currency::FromInt(100));
    return t;
  }

  std::string Log() { return qv::text::LeArquivo(log + "/ArqBoletoWS.log").value_or(""); }

  BancoFalso banco;
  TMotorBoleto boletos;
  std::string log;
};

// Three titles, the second refused by the bank: all three go and are read, and the run reports false.
TEST_F(WebServiceBaseTest, DespachanteEnviaCadaTituloETokenReutilizado) {
  Titulo("A1");
  Titulo("falha");
  Titulo("C3");
  EXPECT_FALSE(boletos.Enviar(kPares));
  EXPECT_EQ(leituras.indices, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(banco.tokens.load(), 1);  // one token for the run
  const auto pedidos = banco.Pedidos();
  ASSERT_EQ(pedidos.size(), 4u);
  EXPECT_EQ(pedidos[0].corpo, "grant_type=client_credentials&scope=cobranca.boletos");
  EXPECT_EQ(pedidos[0].contentType, "application/x-www-form-urlencoded");
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(pedidos[i].authorization, "Bearer tok-123");
  EXPECT_EQ(pedidos[3].corpo, "{\"numero\":\"C3\"}");
  EXPECT_EQ(boletos.ListadeBoletos()[0]->RetornoWeb.JSON, "{\"ok\":\"A1\"}");
  EXPECT_EQ(boletos.ListadeBoletos()[1]->RetornoWeb.HTTPResultCode, 500);

  leituras = {};
  boletos.LimparTitulos();
  Titulo("A1");
  EXPECT_TRUE(boletos.Enviar(kPares));
  // The component's next send takes the token the first obtained while it lasts: no second request.
  EXPECT_EQ(banco.tokens.load(), 1);
  EXPECT_EQ(banco.Pedidos().back().authorization, "Bearer tok-123");

  // The log: "dd/mm/yy hh:nn:ss:zzz - ..." lines in Windows-1252, CR LF, no secret in the clear.
  const std::string texto = Log();
  EXPECT_TRUE(std::regex_search(
      texto, std::regex(R"(^\d\d/\d\d/\d\d \d\d:\d\d:\d\d:\d\d\d - Autenticando Token\.\.\. \r\n\d\d/\d\d/\d\d \d\d:\d\d:\d\d:\d\d\d - Comando Enviar: TOAuth\r\n)")))
      << texto.substr(0, 200);
  EXPECT_NE(texto.find("C\xF3" "digo do Envio: 200 HTTP/1.1 OK"), std::string::npos);
  EXPECT_NE(texto.find("Authorization: ***"), std::string::npos);
  EXPECT_NE(texto.find("x-api-key: ***"), std::string::npos);
  EXPECT_NE(texto.find("\"access_token\":\"***\""), std::string::npos);
  for (const std::string& segredo :
       {std::string("tok-123"), std::string("segredo"), std::string("chave-da-api"),
        qv::data::base64::Encode("cliente-id:segredo")})
    EXPECT_EQ(texto.find(segredo), std::string::npos) << segredo;
}

TEST_F(WebServiceBaseTest, ParPorTipoEVersaoEmMaiusculas) {
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoAthenaBradesco);
  boletos.Configuracoes().WebService.VersaoDF = "v1";
  Titulo("A1");
  {
    TBoletoWS ws(boletos, kPares);
    ws.Enviar();
    EXPECT_EQ(ws.BoletoWSClass().ClassName(), "TBoletoWOutro");
  }
  boletos.Configuracoes().WebService.VersaoDF = "1.2";
  {
    TBoletoWS ws(boletos, kPares);
    ws.Enviar();
    EXPECT_EQ(ws.BoletoWSClass().ClassName(), "TBoletoWTeste");
  }
  // A kind without a client: the bases refuse with their class name, through the component's "Erro: ".
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoQITechSCD);
  EXPECT_EQ(teste::Erro([&] { boletos.Enviar(kPares); }), "Erro: TBoletoWSClassMétodo Gerar Remessa não Implementado ");
  EXPECT_NE(Log().find("Falha Envio: TBoletoWSClassM\xE9todo Gerar Remessa n\xE3o Implementado "), std::string::npos);
}

TEST_F(WebServiceBaseTest, ConsultaSemTitulosUmaListaSoOutrasRecusam) {
  EXPECT_EQ(teste::Erro([&] { boletos.Enviar(kPares); }), "Lista de Boletos está vazia");
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
  EXPECT_TRUE(boletos.Enviar(kPares));
  EXPECT_EQ(leituras.listas, 1);
  EXPECT_EQ(leituras.indices, (std::vector<int>{0}));
  const auto pedidos = banco.Pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[1].metodo, "GET");
  EXPECT_EQ(pedidos[1].corpo, "");

  // No folder of its own: the install root's Log.
  const std::string raiz = log + "-raiz";
  qv::os::InstallRoot::SetCaminho(raiz);
  boletos.Configuracoes().Arquivos.PathGravarRegistro.clear();
  boletos.Configuracoes().Arquivos.NomeArquivoLog.clear();
  EXPECT_TRUE(boletos.Enviar(kPares));
  qv::os::InstallRoot::SetCaminho({});
  EXPECT_NE(qv::text::LeArquivo(raiz + "/Log/ArqBoletoWS.log").value_or("").find("URL: [GET] "), std::string::npos);
}

// Success is 200 to 207; an empty 204 is an empty answer; compressed answers are inflated, a bomb is not.
TEST_F(WebServiceBaseTest, StatusERespostasCompactadas) {
  Titulo("A1");
  const std::string json = R"({"situacao":"registrado","texto":"cobrança"})";
  struct Caso {
    int status;
    std::string corpo;
    bool ok;
    std::string lido;
  };
  const Caso casos[] = {
      {207, json, true, json},
      {208, json, false, json},
      {204, "", true, ""},
      {200, Comprime(json, 31), true, json},        // gzip
      {200, Comprime(json, MAX_WBITS), true, json},  // zlib (78 9C at the default level)
      {200, Zip(json), true, json},
  };
  for (const Caso& c : casos) {
    {
      std::lock_guard l(banco.m);
      banco.statusBoleto = c.status;
      banco.corpoBoleto = c.corpo;
    }
    EXPECT_EQ(boletos.Enviar(kPares), c.ok) << c.status;
    EXPECT_EQ(boletos.ListadeBoletos()[0]->RetornoWeb.JSON, c.lido) << c.status;
  }
  {
    std::lock_guard l(banco.m);
    banco.statusBoleto = 200;
    banco.corpoBoleto = Comprime(std::string(TBoletoWSREST::kLimiteResposta + 1024, '0'), 31);
  }
  const std::string erro = teste::Erro([&] { boletos.Enviar(kPares); });
  EXPECT_NE(erro.find("excede o limite"), std::string::npos) << erro;
}

// The client certificate: none means no handshake; PEM text, DER text and files each reach the TLS layer,
// and text wins over a file.
TEST_F(WebServiceBaseTest, CertificadoDoClienteTextoDerEArquivo) {
  Titulo("A1");
  const auto& c = ssltest::Padrao();
  TWebService& ws = boletos.Configuracoes().WebService;
  ws.SetChavePrivada("");
  ws.SetCertificado("");
  const std::string erro = teste::Erro([&] { boletos.Enviar(kPares); });
  EXPECT_NE(erro.find("Falha na Autenticação: "), std::string::npos) << erro;
  EXPECT_EQ(banco.tokens.load(), 0);

  const std::string pasta = ssltest::PastaTemp() + "/cliente";
  std::filesystem::create_directories(pasta);
  ssltest::GravarArquivo(pasta + "/c.pem", c.certPem);
  ssltest::GravarArquivo(pasta + "/k.pem", c.chavePem);
  ssltest::GravarArquivo(pasta + "/ruim.pem", "não é um certificado");
  ws.ArquivoCRT = pasta + "/c.pem";
  ws.ArquivoKEY = pasta + "/k.pem";
  EXPECT_TRUE(boletos.Enviar(kPares));  // files

  ws.ArquivoCRT = ws.ArquivoKEY = pasta + "/ruim.pem";
  ws.SetCertificado(c.certDer);
  ws.SetChavePrivada(PemParaDer(c.chavePem));
  EXPECT_TRUE(boletos.Enviar(kPares));  // DER text over a bad file
  ws.SetCertificado(c.certPem);
  ws.SetChavePrivada(c.chavePem);
  EXPECT_TRUE(boletos.Enviar(kPares));  // PEM text
}

// A PEM block ends at its armour line only: its Base64 may hold the letters "END" (one key in a hundred
// or so), and cutting there handed the TLS library half a key.
TEST(PemParaDerTest, TheBlockEndsAtItsArmourLineNotAtTheLettersEND) {
  const std::string base64 = "MIIBCgKCAQEAENDAqrs0ENDENDQwMIIBCgKCAQEA";
  const auto der = qv::data::base64::Decode(base64);
  ASSERT_TRUE(der.has_value());
  const std::string pem = "-----BEGIN PRIVATE KEY-----\r\n" + base64.substr(0, 20) + "\r\n" + base64.substr(20) +
                          "\r\n-----END PRIVATE KEY-----\r\n";
  EXPECT_EQ(PemParaDer(pem), *der);
}

// The request as it goes over the wire: Accept, the authorisation, the key line, then the extra lines in
// the order given.
TEST_F(WebServiceBaseTest, CabecalhosNaOrdemDada) {
  Titulo("A1");
  Gravador g("HTTP/1.1 201 Created\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
  TBoletoWTeste::url = g.Url();
  TBoletoWTeste::extras = {"x-zeta: 1", "x-alfa: 2"};
  EXPECT_TRUE(boletos.Enviar(kPares));
  const std::string pedido = g.Pedido();
  const std::string esperado =
      "POST /boletos/A1 HTTP/1.1\r\nHost: 127.0.0.1:" + g.Url().substr(g.Url().rfind(':') + 1) +
      "\r\nAccept: application/json\r\nAuthorization: Bearer tok-123\r\nx-api-key: chave-da-api\r\n"
      "x-zeta: 1\r\nx-alfa: 2\r\nContent-Type: application/json\r\nContent-Length: 15\r\n\r\n{\"numero\":\"A1\"}";
  EXPECT_EQ(pedido, esperado);
}

// SOAP with an authorisation line: 202 is a success and 203 is not; "ç" goes as its two UTF-8 bytes;
// entities reach the reader as the characters.
TEST_F(WebServiceBaseTest, SoapComLinhaDeAutorizacao) {
  TWebService& ws = boletos.Configuracoes().WebService;
  ws.SetSSLCryptLib(dfe::TSSLCryptLib::cryOpenSSL);
  ws.SetDadosPFX(ssltest::Padrao().pfx);
  ws.SetSenha(ssltest::Padrao().senha);
  Titulo("A1").Sacado.NomeSacado = "Conceição";
  TBoletoWSoapTeste::url = banco.Url("");
  TBoletoWSoapTeste::status = 202;
  EXPECT_TRUE(boletos.Enviar(kParesSoap));
  const Pedido p = banco.Pedidos().back();
  EXPECT_EQ(p.authorization, "Bearer soap-token");
  EXPECT_EQ(p.contentType, "text/xml; charset=utf-8");
  EXPECT_EQ(p.corpo,
            "<soapenv:Envelope xmlns:soapenv=\"urn:soap\"><soapenv:Body><registra><nome>Concei\xC3\xA7\xC3\xA3o</nome>"
            "</registra></soapenv:Body></soapenv:Envelope>");
  EXPECT_EQ(boletos.ListadeBoletos()[0]->RetornoWeb.JSON, "<ret><titulo>pago</titulo> & concluído</ret>");
  TBoletoWSoapTeste::status = 203;
  EXPECT_FALSE(boletos.Enviar(kParesSoap));
}

class OAuthTest : public WebServiceBaseTest {
 protected:
  TOAuth& OAuth(TBoletoWS& ws) {
    TOAuth& o = ws.BoletoWSClass().OAuth();
    o.SetURL(banco.Url("/oauth/token"));
    o.ParamsOAuth = "grant_type=client_credentials&scope=cobranca.boletos";
    return o;
  }
};

TEST_F(OAuthTest, TokenReutilizadoAteExpirarERenovadoNoInstante) {
  TBoletoWS ws(boletos);
  TOAuth& o = OAuth(ws);
  DateTime agora(Date(2025, 3, 10), Time(12, 0, 0));
  o.Relogio = [&] { return agora; };
  EXPECT_TRUE(o.GerarToken());
  EXPECT_EQ(o.Token(), "tok-123");
  EXPECT_EQ(o.Expire(), DateTime(Date(2025, 3, 10), Time(12, 10, 0)));
  agora = DateTime(Date(2025, 3, 10), Time(12, 9, 59, 999));
  EXPECT_TRUE(o.GerarToken());
  EXPECT_EQ(banco.tokens.load(), 1);
  agora = o.Expire();  // equal to now: expired
  EXPECT_TRUE(o.GerarToken());
  EXPECT_EQ(banco.tokens.load(), 2);
  const auto p = banco.Pedidos();
  EXPECT_EQ(p[0].consulta, "grant_type=client_credentials&scope=cobranca.boletos");  // query form
  EXPECT_EQ(p[0].corpo, "");
  EXPECT_EQ(p[0].authorization, "Basic " + qv::data::base64::Encode("cliente-id:segredo"));
  o.Payload = true;
  agora = o.Expire();
  EXPECT_TRUE(o.GerarToken());
  EXPECT_EQ(banco.Pedidos()[2].corpo, "grant_type=client_credentials&scope=cobranca.boletos");
  EXPECT_EQ(banco.Pedidos()[2].consulta, "");
}

TEST_F(OAuthTest, RecusasEFalhas) {
  TBoletoWS ws(boletos);
  TOAuth& o = OAuth(ws);
  o.SetClientID("");
  EXPECT_EQ(teste::Erro([&] { o.GerarToken(); }), "Client_ID não Informado");
  o.SetClientID("cliente-id");
  o.SetClientSecret("");
  EXPECT_EQ(teste::Erro([&] { o.GerarToken(); }), "Client_Secret não Informado");
  o.SetClientSecret("errado");
  EXPECT_EQ(teste::Erro([&] { o.GerarToken(); }), "Falha na Autenticação: HTTP_Code=401 Erro=invalid client");
  o.SetClientSecret("segredo");
  banco.respostaToken = R"({"token_type":"bearer"})";
  EXPECT_EQ(teste::Erro([&] { o.GerarToken(); }), "Falha na Autenticação: HTTP_Code=200 Erro=access_token ausente");
  EXPECT_EQ(o.Token(), "");
  banco.respostaToken = "<html>";
  EXPECT_EQ(teste::Erro([&] { o.GerarToken(); }), "Falha na Autenticação: HTTP_Code=200 Erro=<html>");
  o.SetURL("");
  EXPECT_EQ(teste::Erro([&] { o.GerarToken(); }),
            "Falha na Autenticação: Método de Autenticação inválido. URL não definida!");
}

// An "expires_in" whose milliseconds overflow 64 bits (the product or the sum with now), or whose expiry falls past
// the last day the dates hold (9999-12-31), reads as no expiry: the token serves this request only and the next
// one asks again, as for a text that is no integer. Within range it still counts: 86,400 s is a day.
TEST_F(OAuthTest, ValidadeForaDoAlcanceServeSoEstePedido) {
  TBoletoWS ws(boletos);
  TOAuth& o = OAuth(ws);
  DateTime agora;
  o.Relogio = [&] { return agora; };
  struct {
    const char* expira;
    bool valida;  // a day after the answer, else the answer's own moment
  } casos[] = {
      {R"("9223372036854776")", false},      // × 1000 overflows
      {R"(9223372036854775)", false},        // × 1000 fits, + now overflows
      {R"("-9223372036854775808")", false},  // the lowest: × 1000 overflows below
      {R"(253402300800)", false},            // 8,000-odd years: past 9999-12-31
      {R"("1e3")", false},
      {R"(86400)", true},
  };
  int pedidos = banco.tokens.load();
  int dia = 1;
  for (const auto& c : casos) {
    banco.respostaToken = std::string(R"({"access_token":"tok-123","expires_in":)") + c.expira + "}";
    agora = DateTime(Date(2025, 3, dia += 2), Time(12, 0, 0));
    EXPECT_TRUE(o.GerarToken()) << c.expira;
    EXPECT_EQ(banco.tokens.load(), ++pedidos) << c.expira;
    EXPECT_EQ(o.Token(), "tok-123") << c.expira;
    EXPECT_EQ(o.Expire(), c.valida ? DateTime(Date(2025, 3, dia + 1), Time(12, 0, 0)) : agora) << c.expira;
    agora = DateTime(Date(2025, 3, dia), Time(12, 0, 1));
    EXPECT_TRUE(o.GerarToken()) << c.expira;
    EXPECT_EQ(banco.tokens.load(), c.valida ? pedidos : ++pedidos) << c.expira;
  }
}

// A token answer nested 200,000 deep (400 KB) is a failed authentication whose log line is written as it came:
// the masking of the log parsed the answer and walked it once a level, and the reading took a member's dump().
TEST_F(OAuthTest, UmaRespostaAninhadaDemaisFalhaSemPercorrerANinguem) {
  TBoletoWS ws(boletos);
  TOAuth& o = OAuth(ws);
  std::string registrado;
  boletos.Configuracoes().Arquivos.OnGravarLog = [&](const std::string& texto, bool& tratado) {
    registrado += texto;
    tratado = true;
  };
  const std::string aninhado = std::string(200'000, '[') + std::string(200'000, ']');
  banco.respostaToken = aninhado;
  EXPECT_EQ(teste::Erro([&] { o.GerarToken(); }), "Falha na Autenticação: HTTP_Code=200 Erro=" + aninhado);
  EXPECT_NE(registrado.find("Erro: HTTP_Code=200 Erro=[[[["), std::string::npos);
  banco.respostaToken = R"({"access_token":"tok-123","scope":)" + aninhado + "}";
  const std::string erro = teste::Erro([&] { o.GerarToken(); });
  EXPECT_EQ(erro.rfind("Falha na Autenticação: HTTP_Code=200 Erro={\"access_token\"", 0), 0u);
  EXPECT_EQ(o.Token(), "");
}

// A token the host kept: no request at all, and the host is still told.
TEST_F(OAuthTest, AntesAutenticarSemRequisicao) {
  std::string guardado;
  boletos.OnAntesAutenticar = [](std::string& token, DateTime& validade) {
    token = "guardado";
    validade = DateTime(Date(2999, 1, 1), Time(0, 0));
  };
  boletos.OnDepoisAutenticar = [&](const std::string& token, DateTime) { guardado = token; };
  TBoletoWS ws(boletos);
  TOAuth& o = OAuth(ws);
  EXPECT_TRUE(o.GerarToken());
  EXPECT_EQ(o.Token(), "guardado");
  EXPECT_EQ(guardado, "guardado");
  EXPECT_EQ(banco.tokens.load(), 0);
}

}  // namespace

namespace {

TEST(MascaraLogWS, SegredosDeCadaForma) {
  const std::pair<std::string, std::string> casos[] = {
      {"Authorization: Bearer abc", "Authorization: ***"},
      {"access_token: abc", "access_token: ***"},
      {"token: abc", "token: ***"},
      {"itau-chave: abc", "itau-chave: ***"},
      {"x-itau-apikey: id-publico", "x-itau-apikey: id-publico"},
      {"URL: [POST] https://b/t?grant_type=password&client_secret=s1&password=p2",
       "URL: [POST] https://b/t?grant_type=password&client_secret=***&password=***"},
      {R"(Body:{"access_token":"t","expires_in":600})", R"(Body:{"access_token":"***","expires_in":600})"},
      {"<soap:Header><ns1:token>segredo</ns1:token></soap:Header>", "<soap:Header><ns1:token>***</ns1:token></soap:Header>"},
      {"linha\r\nAuthorization: Basic x\r\nfim", "linha\r\nAuthorization: ***\r\nfim"},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(MascararLogWS(texto), esperado) << texto;
}

}  // namespace
