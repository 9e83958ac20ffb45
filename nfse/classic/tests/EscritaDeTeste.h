#pragma once
// What the municipal layout writers' tests share: one write of a filled note with a fresh writer, the
// value of an element, the golden comparison and the check against the layout's written schema, both
// through the component's ValidarLote and by xmllint.

#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NFSeW.h"
#include "nfse/classic/NotasFiscais.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace classic_escrita_municipal_test {

using namespace nfse::classic;

struct Escrita {
  std::unique_ptr<TNFSe> nfse = std::make_unique<TNFSe>();
  std::unique_ptr<TNFSeW> w = std::make_unique<TNFSeW>(*nfse);
  bool ok = false;
  TNFSeWClass& c() { return w->NFSeWClass(); }
  std::string xml() { return c().Gerador.ArquivoFormatoXML; }
  bool Gerar() { return ok = w->GerarXml(); }
};

// The note filled by `preencher` and then `ajuste`, written for `provedor` with the line-break marker "|".
inline std::unique_ptr<Escrita> Escrever(TnfseProvedor provedor, void (*preencher)(TNFSe&),
                                         void (*ajuste)(TNFSe&) = nullptr) {
  auto e = std::make_unique<Escrita>();
  preencher(*e->nfse);
  if (ajuste) ajuste(*e->nfse);
  e->w->SetLayOutXML(Tracos(provedor).layout);
  e->c().Provedor = provedor;
  e->c().QuebradeLinha = "|";
  e->Gerar();
  return e;
}

// The text of the first element named `tag`: "" for an empty element, "(ausente)" when there is none.
inline std::string Entre(const std::string& xml, const std::string& tag) {
  const std::size_t a = xml.find("<" + tag + ">");
  if (a == std::string::npos) return xml.find("<" + tag + "/>") == std::string::npos ? "(ausente)" : "";
  const std::size_t ini = a + tag.size() + 2;
  return xml.substr(ini, xml.find("</" + tag + ">", ini) - ini);
}

inline bool Tem(const std::string& xml, const std::string& trecho) { return xml.find(trecho) != std::string::npos; }

inline void ConfereGolden(const std::string& nome, const std::string& texto) {
  const std::string arquivo = std::string(NFSE_ARQINI) + "/../golden/" + nome;
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << texto;
  EXPECT_EQ(texto, qv::text::LeArquivo(arquivo).value_or("(ausente)")) << nome;
}

// The written schema of a layout, relative to the shared schema folder.
inline std::string Schema(const std::string& relativo) { return std::string(NFSE_SCHEMAS) + "/" + relativo; }

// The schema of a layout this engine shares with the provider engine: one file serves both.
inline std::string EsquemaProprio(const std::string& relativo) {
  return std::string(NFSE_ESQUEMAS_PROPRIO) + "/" + relativo;
}

// The document with the default namespace `ns` on its root, in place of any it declared: the namespace its
// envelope gives it, or the system's where the installation's settings choose the namespace.
inline std::string NoEspaco(std::string x, const std::string& ns) {
  const std::size_t fim = x.find_first_of(" >/", 1);
  if (const std::size_t d = x.find(" xmlns=\"", 0); d != std::string::npos && d < x.find('>'))
    x.erase(d, x.find('"', d + 8) + 1 - d);
  return x.insert(fim, " xmlns=\"" + ns + "\"");
}

// The document with its root (only) in namespace `ns`: how a schema whose inner elements are unqualified
// declares a document element that stands alone.
inline std::string RaizNoEspaco(std::string x, const std::string& ns) {
  const std::size_t fim = x.find_first_of(" >/", 1);
  const std::string raiz = x.substr(1, fim - 1);
  x.insert(fim, " xmlns:s=\"" + ns + "\"");
  x.insert(1, "s:");
  if (const std::size_t f = x.rfind("</" + raiz + ">"); f != std::string::npos) x.insert(f + 2, "s:");
  return x;
}

// ValidarLote's verdict on the document; a refusal's message is the failure's text.
inline testing::AssertionResult AceitoPeloValidarLote(const std::string& xml, const std::string& schema) {
  const ssltest::Certificado& cert = ssltest::Padrao();
  TMotorNFSeClassico c;
  c.Configuracoes().Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  c.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  c.Configuracoes().Certificados().SetDadosPFX(cert.pfx);
  c.Configuracoes().Certificados().SetSenha(cert.senha);
  c.Configuracoes().Geral().ExibirErroSchema = true;
  try {
    c.NotasFiscais().ValidarLote(xml, schema);
  } catch (const std::exception& e) {
    return testing::AssertionFailure() << e.what() << "\n" << xml;
  }
  return testing::AssertionSuccess();
}

inline bool TemXmllint() { return std::system("command -v xmllint >/dev/null 2>&1") == 0; }

inline bool AceitoPeloXmllint(const std::string& xml, const std::string& schema) {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  const std::string arquivo = ssltest::PastaTemp() + "/" + info->test_suite_name() + "-" + info->name() + "-" +
                              std::to_string(::getpid()) + ".xml";
  std::ofstream(arquivo, std::ios::binary) << xml;
  const bool ok =
      std::system(("xmllint --noout --nonet --schema " + schema + " " + arquivo + " >/dev/null 2>&1").c_str()) == 0;
  std::filesystem::remove(arquivo);
  return ok;
}

}  // namespace classic_escrita_municipal_test
