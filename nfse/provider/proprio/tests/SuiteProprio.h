#pragma once
// What the suites of the systems with documents of their own share: the local municipal service of the
// suite, a registry file per municipality set up, and an answer's errors as one text for failure messages;
// the layout tests' provider, their case tables' checks and the documents written and read back; the files
// a component saved.
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace proprio_teste {

// The schemas the providers of this suite ship, by which the local service judges every request it receives.
inline const bool kEsquemasProprio = (nfsex_teste::PastaDosEsquemas() = QV_PROPRIO_DATA "/schemas", true);

// The head of a municipality's registry section; the lines of its addresses follow.
inline std::string Secao(int municipio, const std::string& nome, const std::string& uf,
                         const std::string& provedor) {
  return "[" + std::to_string(municipio) + "]\r\nNome=" + nome + "\r\nUF=" + uf + "\r\nProvedor=" + provedor +
         "\r\n";
}

// A registry in a folder of its own below the temporary one, for the tests that reach no service.
inline std::string RegistroEm(const std::string& pasta, const std::string& secoes) {
  const std::string dir = ssltest::PastaTemp() + "/" + pasta;
  std::filesystem::create_directories(dir);
  const std::string arq = dir + "/servicos.ini";
  ssltest::GravarArquivo(arq, secoes);
  return arq;
}

class SuiteProprio : public ::testing::Test {
 public:
  static void TearDownTestSuite() {
    servico.Parar();
    delete pasta;
    pasta = nullptr;
  }
  // A registry of one municipality section, in a file of its own so that no two set-ups share one.
  static std::string Registro(const std::string& secao) {
    const std::string arq = *pasta + "/servicos" + std::to_string(++arquivos) + ".ini";
    ssltest::GravarArquivo(arq, secao);
    return arq;
  }
  // The component saves all it can in a folder of the suite's, emptied first; the folder.
  static std::string SalvarTudo(nfse::provider::TMotorNFSeX& c, const std::string& nome) {
    const std::string salvos = *pasta + "/" + nome;
    std::filesystem::remove_all(salvos);
    auto& conf = c.Configuracoes();
    conf.Arquivos().Salvar = conf.Geral().Salvar = conf.WebServices().Salvar = true;
    conf.Arquivos().SetPathSalvar(salvos);
    return salvos;
  }
  static std::string Base() { return "https://127.0.0.1:" + std::to_string(servico.porta); }
  static std::string Erros(const nfse::provider::TNFSeWebserviceResponse& r) {
    std::string s;
    for (int i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
    return s + r.ArquivoRetorno;
  }

  static inline std::string* pasta = nullptr;
  static inline nfsex_teste::ServicoMunicipal servico;
  static inline int arquivos = 0;
};

// A writer's alerts, one a line.
template <class Escritor>
std::string Alertas(const Escritor& w) {
  std::string s;
  for (const auto& a : w.ListaDeAlertas) s += a + "\n";
  return s;
}

// A case of a layout's table: what the note changes, the texts the document holds and lacks, an alert raised.
template <class Texto>
struct CasoDeEscrita {
  const char* nome;
  std::function<void(nfse::provider::TNFSe&)> nota;
  std::vector<Texto> contem, naoContem;
  const char* alerta = nullptr;
};

// The texts a written document must hold, and those it must not.
template <class Textos>
void ConfereTrechos(const std::string& xml, const Textos& contem, const Textos& naoContem) {
  for (const auto& t : contem) EXPECT_THAT(xml, ::testing::HasSubstr(t));
  for (const auto& t : naoContem) EXPECT_THAT(xml, ::testing::Not(::testing::HasSubstr(t)));
}

// The answer to a batch of 51 notes: refused before any request with "X003" alone, naming the limit and the count.
inline void ConfereLoteDe51Recusado(const nfse::provider::TNFSeEmiteResponse& e) {
  EXPECT_FALSE(e.Sucesso);
  ASSERT_EQ(e.Erros.Count(), 1);
  EXPECT_EQ(e.Erros[0].Codigo, "X003");
  EXPECT_EQ(e.Erros[0].Descricao, "Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51");
  EXPECT_TRUE(e.ArquivoEnvio.empty());
}

// A written document without the line breaks that end it, and the writer's alerts.
template <class Escritor>
std::pair<std::string, std::string> XmlEAlertas(Escritor& w) {
  std::string xml = w.Document().Xml();
  while (!xml.empty() && (xml.back() == '\n' || xml.back() == '\r')) xml.pop_back();
  return {xml, Alertas(w)};
}

// A document read by the system's reader alone: the note it fills.
template <class Leitor, class Provedor>
nfse::provider::TNFSe Lido(Provedor& prov, const std::string& xml) {
  nfse::provider::TNFSe n;
  Leitor r(prov, n);
  r.Arquivo = xml;
  r.LerXml();
  return n;
}

// A document read as the provider reads one of whatever kind.
template <class Provedor>
nfse::provider::TNFSe LidoPeloProvedor(Provedor& prov, const std::string& xml) {
  nfse::provider::TNFSe n;
  nfse::provider::TtpXML tipo;
  std::string tratado;
  prov.LerXML(xml, n, tipo, tratado);
  return n;
}

// The layout tests' provider, of a component of its own set up as against the local service, from a registry
// of the municipality's one section in a file named after the system.
class LayoutProprio : public ::testing::Test {
 protected:
  void Preparar(const std::string& provedor, int municipio, const std::string& nome, const std::string& uf) {
    nfse::provider::proprias::RegistrarUnidadesProprias();
    std::string arq = provedor;
    for (auto& ch : arq) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    arq = ssltest::PastaTemp() + "/" + arq + "-layout.ini";
    ssltest::GravarArquivo(arq, Secao(municipio, nome, uf, provedor));
    nfsex_teste::PrepararNoServico(c, arq, municipio);
    prov = c.Provider().get();
    ASSERT_NE(prov, nullptr);
  }
  nfse::provider::TMotorNFSeX c;
  nfse::provider::INFSeXProvider* prov = nullptr;
};

// xmllint's word on a document against a schema file, beside the engine's validator.
inline bool XmllintAceita(const std::string& xml, const std::string& esquema) {
  static int n = 0;
  const std::string arq = ssltest::PastaTemp() + "/xmllint-" + std::to_string(std::rand()) + "-" + std::to_string(++n) + ".xml";
  ssltest::GravarArquivo(arq, xml);
  return std::system(("xmllint --noout --schema " + esquema + " " + arq + " >/dev/null 2>&1").c_str()) == 0;
}

using nfsex_teste::Salvos;

// The files saved below a folder that hold the text (their paths), and how many files there are in all.
inline std::vector<std::string> SalvosCom(const std::string& pasta, const std::string& texto, int& arquivos) {
  std::vector<std::string> com;
  const auto salvos = Salvos(pasta);
  arquivos = static_cast<int>(salvos.size());
  for (const auto& [arquivo, conteudo] : salvos)
    if (conteudo.find(texto) != std::string::npos) com.push_back(arquivo);
  return com;
}

}  // namespace proprio_teste
