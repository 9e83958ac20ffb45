#pragma once
// The component's tests drive it with this provider in the manager's place: it records what it is asked,
// answers the situation queries from a script, and the component counts its pauses instead of sleeping.

#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "standins/FakeNFSe.h"
#include "standins/tests/PedidosNoEsquema.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace nfsex_teste {

using namespace nfse::provider;

// A provider that records what the component asks and answers the situation queries from a script.
class ProvedorDeTeste : public INFSeXProvider {
 public:
  explicit ProvedorDeTeste(TMotorNFSeX& c) : comp(c) {}

  TMotorNFSeX& comp;
  std::vector<std::string> chamadas;
  std::deque<std::string> situacoes;
  std::string protocoloDoEnvio = "P1";
  TmodoEnvio modoDoProvedor = meLoteAssincrono;
  // The municipality's refusal of the send or of the cancellation, as one error.
  std::string recusa;
  TConfigGeral geral;
  TConfigWebServices ws;
  TConfigMsgDados msg;
  TConfigAssinar assinar;
  TConfigSchemas schemas;

  bool GerarXml(const TNFSe&, std::string&, std::string&) override { return true; }
  bool LerXML(const std::string&, TNFSe&, TtpXML&, std::string&) override { return true; }
  void GeraLote() override { chamadas.push_back("GeraLote"); }
  void Emite() override {
    chamadas.push_back("Emite");
    auto& e = comp.WebService().Emite;
    if (e.ModoEnvio == meAutomatico) e.ModoEnvio = modoDoProvedor;
    e.Protocolo = protocoloDoEnvio;
    Recusar(e);
  }
  void ConsultaSituacao() override {
    chamadas.push_back("ConsultaSituacao");
    auto& s = comp.WebService().ConsultaSituacao;
    s.Situacao = situacoes.empty() ? "" : situacoes.front();
    if (!situacoes.empty()) situacoes.pop_front();
  }
  void ConsultaLoteRps() override { chamadas.push_back("ConsultaLoteRps"); }
  void ConsultaNFSeporRps() override { chamadas.push_back("ConsultaNFSeporRps"); }
  void ConsultaNFSe() override { chamadas.push_back("ConsultaNFSe"); }
  void ConsultaLinkNFSe() override { chamadas.push_back("ConsultaLinkNFSe"); }
  void CancelaNFSe() override {
    chamadas.push_back("CancelaNFSe");
    Recusar(comp.WebService().CancelaNFSe);
  }
  void Recusar(TNFSeWebserviceResponse& r) {
    if (recusa.empty()) return;
    auto& e = r.Erros.New();
    e.Codigo = "E1";
    e.Descricao = recusa;
    r.Sucesso = false;
  }
  void SubstituiNFSe() override { chamadas.push_back("SubstituiNFSe"); }
  void GerarToken() override { chamadas.push_back("GerarToken"); }
  void EnviarEvento() override { chamadas.push_back("EnviarEvento"); }
  void ConsultarEvento() override { chamadas.push_back("ConsultarEvento"); }
  void ConsultarDFe() override { chamadas.push_back("ConsultarDFe"); }
  void ConsultarParam() override { chamadas.push_back("ConsultarParam"); }
  void ConsultarSeqRps() override { chamadas.push_back("ConsultarSeqRps"); }
  TConfigGeral& GetConfigGeral() override { return geral; }
  TConfigWebServices& GetConfigWebServices() override { return ws; }
  TConfigMsgDados& GetConfigMsgDados() override { return msg; }
  TConfigAssinar& GetConfigAssinar() override { return assinar; }
  TConfigSchemas& GetConfigSchemas() override { return schemas; }
  std::string GetSchemaPath() override { return {}; }

#define QV_CONVERSAO(Tipo, Nome)                                          \
  std::string Nome##ToStr(Tipo) override { return {}; }                   \
  Tipo StrTo##Nome(bool& Ok, const std::string&) override {               \
    Ok = false;                                                           \
    return Tipo{};                                                        \
  }
#define QV_DESCRICAO(Tipo, Nome) \
  std::string Nome##Descricao(Tipo) override { return {}; }
  QV_CONVERSAO(TSituacaoLoteRps, SituacaoLoteRps)
  std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps) override { return {}; }
  QV_CONVERSAO(TnfseSimNao, SimNao)
  QV_DESCRICAO(TnfseSimNao, SimNao)
  QV_CONVERSAO(TnfseRegimeEspecialTributacao, RegimeEspecialTributacao)
  QV_DESCRICAO(TnfseRegimeEspecialTributacao, RegimeEspecialTributacao)
  QV_CONVERSAO(TnfseSituacaoTributaria, SituacaoTributaria)
  QV_DESCRICAO(TnfseSituacaoTributaria, SituacaoTributaria)
  QV_CONVERSAO(TnfseResponsavelRetencao, ResponsavelRetencao)
  QV_DESCRICAO(TnfseResponsavelRetencao, ResponsavelRetencao)
  QV_DESCRICAO(TnfseNaturezaOperacao, NaturezaOperacao)
  QV_CONVERSAO(TTipoPessoa, TipoPessoa)
  QV_CONVERSAO(TnfseExigibilidadeISS, ExigibilidadeISS)
  QV_DESCRICAO(TnfseExigibilidadeISS, ExigibilidadeISS)
  QV_CONVERSAO(TTipoRPS, TipoRPS)
  QV_CONVERSAO(TSituacaoTrib, SituacaoTrib)
  QV_CONVERSAO(TTributacao, Tributacao)
  QV_DESCRICAO(TTributacao, Tributacao)
  QV_CONVERSAO(TTipoDeducao, TipoDeducao)
  QV_CONVERSAO(TTipoTributacaoRPS, TipoTributacaoRPS)
  QV_CONVERSAO(TnfseCondicaoPagamento, CondicaoPag)
  QV_CONVERSAO(TStatusRPS, StatusRPS)
#undef QV_CONVERSAO
#undef QV_DESCRICAO
};

// The component with the test provider in the manager's place, and its waits counted, never slept.
class ComponenteDeTeste : public TMotorNFSeX {
 public:
  ComponenteDeTeste() {
    Aguardar = [this](unsigned ms) { pausas.push_back(ms); };
  }
  std::shared_ptr<ProvedorDeTeste> provedor;
  std::vector<unsigned> pausas;
  std::function<void(ProvedorDeTeste&)> preparar;

  ProvedorDeTeste& Selecionar() {
    SetProvedor(proFuturize, ve202);
    return *provedor;
  }

 protected:
  INFSeXProviderRef CriarProvider() override {
    provedor = std::make_shared<ProvedorDeTeste>(*this);
    provedor->geral.ConsultaSitLote = true;
    if (preparar) preparar(*provedor);
    return provedor;
  }
};

// The component as the transport tests and the benchmark send with it: the test client certificate over
// the HTTP back-end, nothing saved, and a provider that asks for the certificate on HTTPS.
inline void PrepararTransporte(ComponenteDeTeste& comp) {
  const auto& cert = ssltest::Padrao();
  auto& conf = comp.Configuracoes();
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
  conf.Geral().Salvar = false;
  conf.WebServices().Salvar = false;
  conf.Certificados().SetDadosPFX(cert.pfx);
  conf.Certificados().SetSenha(cert.senha);
  conf.Certificados().VerificarValidade = false;
  comp.preparar = [](ProvedorDeTeste& p) { p.geral.UseCertificateHTTP = true; };
  comp.SetProvedor(proFuturize, ve202);
}

// Every file saved below a folder: its path and what it holds; nothing for a folder that is not there.
inline std::vector<std::pair<std::string, std::string>> Salvos(const std::string& pasta) {
  std::vector<std::pair<std::string, std::string>> salvos;
  std::error_code ec;
  for (const auto& f : std::filesystem::recursive_directory_iterator(pasta, ec)) {
    if (!f.is_regular_file()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    salvos.emplace_back(f.path().string(), ss.str());
  }
  return salvos;
}

// The folders the components of a test program saved their files to, each with the secrets its component
// was configured with; when the program ends, no saved file may hold one, as typed or as XML escapes it.
struct SalvosDoComponente {
  std::string pasta;
  std::vector<std::string> segredos;
};
inline std::vector<SalvosDoComponente>& Componentes() {
  static std::vector<SalvosDoComponente> s;
  return s;
}
class SalvosSemSegredos : public ::testing::Environment {
 public:
  void TearDown() override {
    for (const auto& s : Componentes()) {
      for (const auto& [arquivo, texto] : Salvos(s.pasta)) {
        // The issued notes are kept as the service returned them, byte for byte: a document that carries the
        // issuer's key (Agili's declaration does) is the fiscal document, not a copy of the exchange.
        if (std::filesystem::path(arquivo).parent_path().filename() == "Notas") continue;
        for (const auto& segredo : s.segredos)
          EXPECT_EQ(texto.find(segredo), std::string::npos) << arquivo << " holds a configured secret: " << segredo;
      }
    }
  }
};
inline const bool kSalvosSemSegredos = (::testing::AddGlobalTestEnvironment(new SalvosSemSegredos), true);

// A component as the tests against the local municipal service send with it: the registry file given, the
// test certificate signing through libxml2 and over the HTTP back-end, the test issuer, and everything it
// sends and receives saved to a folder of its own (held to carry no configured secret); what a test adds of
// its own (credentials, state, environment, other saving) goes in `ajuste`, before the municipality is set.
inline void PrepararNoServico(TMotorNFSeX& c, const std::string& registro, int municipio,
                              const std::function<void(TConfiguracoesNFSe&)>& ajuste = {}) {
  static int componentes = 0;
  const auto& cert = ssltest::Padrao();
  auto& conf = c.Configuracoes();
  conf.Arquivos().SetIniServicos(registro);
  conf.Arquivos().SetPathSalvar(ssltest::PastaTemp() + "/salvos-" + std::to_string(::getpid()) + "-" +
                                std::to_string(++componentes));
  conf.Arquivos().Salvar = true;
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
  conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  conf.Geral().Salvar = true;
  conf.WebServices().Salvar = true;
  conf.Certificados().SetDadosPFX(cert.pfx);
  conf.Certificados().SetSenha(cert.senha);
  conf.Certificados().VerificarValidade = false;
  conf.Geral().Emitente.CNPJ = "11222333000181";
  if (ajuste) ajuste(conf);
  conf.Geral().SetCodigoMunicipio(municipio);
  SalvosDoComponente s{conf.Arquivos().PathSalvar(), {}};
  const auto& e = conf.Geral().Emitente;
  // The engine's redaction leaves texts of fewer than four characters alone.
  for (const std::string& segredo : e.Segredos())
    if (segredo.size() >= 4) {
      s.segredos.push_back(segredo);
      if (qv::text::EscapaHtml(segredo) != segredo) s.segredos.push_back(qv::text::EscapaHtml(segredo));
    }
  if (!s.segredos.empty()) Componentes().push_back(std::move(s));
}

// The folder of the providers' shipped schemas a suite's local service judges their requests by ("<folder>/
// <provider>/..."); empty where a suite's providers ship none.
inline std::string& PastaDosEsquemas() {
  static std::string p;
  return p;
}

// The local municipal service on loopback for a test suite: a server certificate of its own, the test client
// certificate as the one it trusts, and the personality's files written to `pasta` ("municipio.ini" among them).
struct ServicoMunicipal {
  qvfakes::FakeNFSe* fake = nullptr;
  int porta = 0;

  void Iniciar(const std::string& pasta, long serial, const std::vector<std::pair<std::string, std::string>>& arquivos) {
    const auto servidor = ssltest::ServidorLoopback(serial);
    ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
    ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
    for (const auto& [nome, conteudo] : arquivos) ssltest::GravarArquivo(pasta + "/" + nome, conteudo);
    fake = new qvfakes::FakeNFSe(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem");
    std::string erro;
    ASSERT_TRUE(fake->carregaPersonalidade(pasta + "/municipio.ini", erro)) << erro;
    fake->esquemasDosProvedores(PastaDosEsquemas());
    porta = fake->start();
    dfe::TDFeHttpCurl::SetArquivoCA(pasta + "/cert.pem");
  }
  void Parar() {
    fake->stop();
    delete fake;
    fake = nullptr;
  }
};

}  // namespace nfsex_teste
