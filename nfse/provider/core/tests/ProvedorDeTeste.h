#pragma once
// The component's tests drive it with this provider in the manager's place: it records what it is asked,
// answers the situation queries from a script, and the component counts its pauses instead of sleeping.

#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/ZIRoNFSeX.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "standins/FakeNFSe.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace nfsex_teste {

using namespace nfse::provider;

// A provider that records what the component asks and answers the situation queries from a script.
class ProvedorDeTeste : public IZIRoNFSeXProvider {
 public:
  explicit ProvedorDeTeste(TZIRoNFSeX& c) : comp(c) {}

  TZIRoNFSeX& comp;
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
class ComponenteDeTeste : public TZIRoNFSeX {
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
  IZIRoNFSeXProviderRef CriarProvider() override {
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

// The folders of the providers' schemas each suite ships ("<folder>/<provider>/..."), and the folders the
// components of a test program saved their exchanges to, each with its provider's name: when the program ends,
// every request a component wrote whose provider ships a schema is validated by xmllint against the schema that
// declares the request's root element, and the files written, valid and invalid are told per provider.
inline std::vector<std::string>& PastasDeEsquemas() {
  static std::vector<std::string> p;
  return p;
}
struct EnviadosDoComponente {
  std::string pasta, provedor;
};
inline std::vector<EnviadosDoComponente>& Enviados() {
  static std::vector<EnviadosDoComponente> e;
  return e;
}

namespace esquemas {

// The root element of a document: its local name and namespace (the default or its prefix's declaration).
inline std::pair<std::string, std::string> Raiz(const std::string& xml) {
  std::size_t i = 0;
  while ((i = xml.find('<', i)) != std::string::npos && (xml.compare(i, 2, "<?") == 0 || xml.compare(i, 2, "<!") == 0))
    ++i;
  if (i == std::string::npos) return {};
  const std::size_t fimNome = xml.find_first_of(" \t\r\n/>", i + 1);
  const std::string nome = xml.substr(i + 1, fimNome - i - 1);
  const std::size_t fimTag = xml.find('>', i);
  const std::string tag = xml.substr(i, fimTag - i);
  const auto doisPontos = nome.find(':');
  const std::string prefixo = doisPontos == std::string::npos ? "" : nome.substr(0, doisPontos);
  const std::string local = doisPontos == std::string::npos ? nome : nome.substr(doisPontos + 1);
  const std::string atributo = prefixo.empty() ? "xmlns=" : "xmlns:" + prefixo + "=";
  std::string ns;
  if (const auto a = tag.find(atributo); a != std::string::npos) {
    const char aspa = tag[a + atributo.size()];
    const auto inicio = a + atributo.size() + 1;
    ns = tag.substr(inicio, tag.find(aspa, inicio) - inicio);
  }
  return {local, ns};
}

inline std::string Le(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The schemas of `pasta` (searched below it) that declare a global element `nome` in namespace `ns`: a
// provider of several versions ships one of each.
inline std::vector<std::string> EsquemasDe(const std::string& pasta, const std::string& nome, const std::string& ns) {
  std::vector<std::string> achados;
  std::error_code ec;
  for (const auto& f : std::filesystem::recursive_directory_iterator(pasta, ec)) {
    if (!f.is_regular_file() || f.path().extension() != ".xsd") continue;
    const std::string xsd = Le(f.path());
    std::string alvo;
    if (const auto t = xsd.find("targetNamespace=\""); t != std::string::npos)
      alvo = xsd.substr(t + 17, xsd.find('"', t + 17) - t - 17);
    if (alvo != ns) continue;
    bool declara = false;
    // A global element: one declared at the schema's first level, no complex type nor element around it.
    for (const std::string prefixo : {"xs:", "xsd:", ""}) {
      const std::string decl = "<" + prefixo + "element name=\"" + nome + "\"";
      for (std::size_t p = xsd.find(decl); p != std::string::npos && !declara; p = xsd.find(decl, p + 1)) {
        const std::string antes = xsd.substr(0, p);
        const auto aberto = [&](const std::string& t) {
          long n = 0;
          for (std::size_t q = antes.find("<" + prefixo + t); q != std::string::npos; q = antes.find("<" + prefixo + t, q + 1)) {
            const char depois = antes[q + 1 + prefixo.size() + t.size()];
            if (depois != ' ' && depois != '>' && depois != '\n' && depois != '\r' && depois != '\t') continue;
            if (antes[antes.find('>', q) - 1] != '/') ++n;
          }
          for (std::size_t q = antes.find("</" + prefixo + t + ">"); q != std::string::npos;
               q = antes.find("</" + prefixo + t + ">", q + 1))
            --n;
          return n > 0;
        };
        declara = !aberto("complexType") && !aberto("element");
      }
    }
    if (declara) achados.push_back(f.path().string());
  }
  return achados;
}

// The saved requests by the names the component gives what it sends and what it is answered
// ("<id>-<kind>.xml", their SOAP envelopes "-soap.xml"): the longest kind a name ends with says which it is.
inline bool Pedido(const std::string& nome) {
  static const char* kPedidos[] = {"env-lot", "con-sit", "con-lot", "con-nfse-rps", "con-nfse", "con-nfse-fai",
                                   "con-nfse-ser-pres", "con-nfse-ser-tom", "ped-can", "ger-nfse", "env-lot-sinc",
                                   "ped-sub", "abr-ses", "fec-ses", "env-lot-teste", "ped-token", "env-eve", "con-eve",
                                   "con-dfe", "con-param", "con-seqrps", "con-link", "con-nfse-chv"};
  static const char* kRespostas[] = {"rec", "sit", "lista-nfse-con-lot", "comp-nfse", "lista-nfse-con",
                                     "lista-nfse-fai", "lista-nfse-ser-pres", "lista-nfse-ser-tom", "can",
                                     "lista-nfse-ger", "lista-nfse-sinc", "sub", "ret-abr", "ret-fec", "rec-teste",
                                     "ret-token", "eve", "dfe", "param", "seqrps", "link", "lista-nfse-chv"};
  if (!nome.ends_with(".xml") || nome.ends_with("-soap.xml")) return false;
  const std::string sem = nome.substr(0, nome.size() - 4);
  std::size_t pedido = 0, resposta = 0;
  for (const char* p : kPedidos)
    if (sem.ends_with(std::string("-") + p)) pedido = std::max(pedido, std::strlen(p));
  for (const char* r : kRespostas)
    if (sem.ends_with(std::string("-") + r)) resposta = std::max(resposta, std::strlen(r));
  return pedido > resposta;
}

}  // namespace esquemas

class PedidosValidos : public ::testing::Environment {
 public:
  void TearDown() override {
    struct Conta {
      int escritos = 0, validos = 0, semEsquema = 0;
    };
    std::map<std::string, Conta> porProvedor;
    struct Arquivo {
      std::string caminho, provedor;
      std::vector<std::string> candidatos;
    };
    std::vector<Arquivo> arquivos;
    for (const auto& e : Enviados()) {
      std::string pastaProvedor;
      for (const auto& raiz : PastasDeEsquemas())
        if (std::filesystem::is_directory(raiz + "/" + e.provedor)) pastaProvedor = raiz + "/" + e.provedor;
      if (pastaProvedor.empty()) continue;
      std::error_code ec;
      for (const auto& f : std::filesystem::recursive_directory_iterator(e.pasta, ec)) {
        if (!f.is_regular_file() || !esquemas::Pedido(f.path().filename().string())) continue;
        const auto [nome, ns] = esquemas::Raiz(esquemas::Le(f.path()));
        Conta& c = porProvedor[e.provedor];
        const std::vector<std::string> candidatos = esquemas::EsquemasDe(pastaProvedor, nome, ns);
        if (candidatos.empty()) {
          ++c.semEsquema;
          std::cout << "[ esquemas ] " << e.provedor << ": no schema of the provider declares " << nome << " ("
                    << ns << "), " << f.path().filename().string() << std::endl;
          continue;
        }
        ++c.escritos;
        arquivos.push_back({f.path().string(), e.provedor, candidatos});
      }
    }
    if (arquivos.empty()) return;
    ASSERT_EQ(std::system("xmllint --version >/dev/null 2>&1"), 0) << "xmllint validates the requests";
    // Each schema judges its requests in one run; a request is valid when one of its candidates takes it.
    std::map<std::string, std::vector<std::string>> porEsquema;
    for (const auto& a : arquivos)
      for (const auto& e : a.candidatos) porEsquema[e].push_back(a.caminho);
    std::map<std::string, std::string> relatorio;  // file -> xmllint's words
    std::set<std::string> validos;
    for (const auto& [esquema, lista] : porEsquema)
      for (std::size_t i = 0; i < lista.size(); i += 50) {
        std::string nomes;
        for (std::size_t k = i; k < std::min(lista.size(), i + 50); ++k) nomes += " '" + lista[k] + "'";
        const std::string saida = ssltest::PastaTemp() + "/xmllint-pedidos.txt";
        std::system(("xmllint --noout --schema '" + esquema + "'" + nomes + " >'" + saida + "' 2>&1").c_str());
        const std::string texto = esquemas::Le(saida);
        for (std::size_t k = i; k < std::min(lista.size(), i + 50); ++k) {
          const std::string& a = lista[k];
          if (texto.find(a + " validates") != std::string::npos) validos.insert(a);
          for (std::size_t p = texto.find(a + ":"); p != std::string::npos; p = texto.find(a + ":", p + 1))
            relatorio[a] += esquema + ": " + texto.substr(p + a.size() + 1, texto.find('\n', p) - p - a.size() - 1) + "\n";
        }
      }
    for (const auto& a : arquivos) {
      if (validos.count(a.caminho)) {
        ++porProvedor[a.provedor].validos;
        continue;
      }
      ADD_FAILURE() << a.provedor << ": " << a.caminho << " is valid against none of its provider's schemas\n"
                    << relatorio[a.caminho];
    }
    for (const auto& [provedor, c] : porProvedor)
      std::cout << "[ esquemas ] " << provedor << ": " << c.escritos << " requests written, " << c.validos
                << " valid, " << c.escritos - c.validos << " invalid, " << c.semEsquema
                << " of a kind the provider's schemas do not declare" << std::endl;
  }
};
inline const bool kPedidosValidos = (::testing::AddGlobalTestEnvironment(new PedidosValidos), true);

// A component as the tests against the local municipal service send with it: the registry file given, the
// test certificate signing through libxml2 and over the HTTP back-end, the test issuer, and everything it
// sends and receives saved to a folder of its own (held to carry no configured secret); what a test adds of
// its own (credentials, state, environment, other saving) goes in `ajuste`, before the municipality is set.
inline void PrepararNoServico(TZIRoNFSeX& c, const std::string& registro, int municipio,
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
  Enviados().push_back({conf.Arquivos().PathSalvar(), conf.Geral().xProvedor()});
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
