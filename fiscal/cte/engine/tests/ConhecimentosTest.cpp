/*
 * Signs a document for each case of the package list and checks it twice over: by the component's
 * own validation and signature check, and by the external tools xmllint and xmlsec1. Configurar
 * prepares the component with a test certificate and the schema folder. The helpers write the text
 * to temporary files, because the tools take paths, and turn exit codes into results. For a normal
 * CT-e the modal group is also cut out and checked against its own schema.
 */
#include "fiscal/cte/engine/CTeW.h"
#include "fiscal/cte/engine/ConfiguracoesCTe.h"
#include "fiscal/cte/engine/Conhecimentos.h"
#include "fiscal/cte/engine/ZIRoCTe.h"
#include "fiscal/cte/engine/tests/CTeCasos.h"
#include "fiscal/engine/DFeAuxiliar.h"
#include "fiscal/engine/Gerador.h"
#include "fiscal/engine/ssl/tests/TestCertificado.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace cte {
namespace {

using namespace teste;

const char* kServicos =
    "[CTe_SP_H]\n"
    "URL-QRCode=https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode\n"
    "URL-ConsultaCTe=https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta\n";

void Configurar(TZIRoCTe& c, TModeloCTe modelo = moCTe) {
  const ssltest::Certificado& cert = ssltest::Padrao();
  TConfiguracoesCTe& conf = c.Configuracoes();
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  conf.Geral().SetModeloDF(modelo);
  conf.Geral().SetVersaoDF(ve400);
  conf.Geral().Salvar = false;
  conf.Certificados().SetDadosPFX(cert.pfx);
  conf.Certificados().SetSenha(cert.senha);
  conf.Certificados().VerificarValidade = false;
  conf.Arquivos().Salvar = false;
  conf.Arquivos().SetPathSchemas(QV_CTE_SCHEMAS);
  const std::string pasta = ssltest::PastaTemp();
  conf.Arquivos().SetPathSalvar(pasta);
  conf.Arquivos().PathCTe = pasta;
  conf.Arquivos().SetIniServicos(pasta + "/servicos-cte.ini");
  // The service table goes to the same path given to SetIniServicos just above. It holds only the
  // CTe_SP_H section, which serves the state SP and the test environment set below.
  ssltest::GravarArquivo(pasta + "/servicos-cte.ini", kServicos);
  conf.WebServices().SetUF("SP");
  conf.WebServices().Ambiente = dfeConversao::taHomologacao;
  conf.WebServices().TimeZoneConf.SetModoDeteccao(dfeAuxiliar::tzPCN);
}

std::string ArquivoTemp(const std::string& nome, const std::string& texto) {
  const std::string arq = ssltest::PastaTemp() + "/" + nome;
  ssltest::GravarArquivo(arq, texto);
  return arq;
}

// The shell exits with 0 only when it finds the program, so the xmlsec1 check is left out on a
// machine that lacks it.
bool TemXmlsec() { return std::system("command -v xmlsec1 >/dev/null 2>&1") == 0; }

bool XmlsecVerifica(const std::string& xml) {
  const std::string arq = ArquivoTemp("verificar.xml", xml);
  const std::string pem = ArquivoTemp("cert.pem", ssltest::Padrao().certPem);
  // The signature refers to infCte by its Id value. Without a DTD, xmlsec1 does not know that this
  // attribute is an ID, so --id-attr has to name it or the reference cannot be resolved.
  const std::string cmd = "xmlsec1 --verify --trusted-pem " + pem + " --id-attr:Id infCte " + arq + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// The second opinion on a schema: xmllint on the text against the package file.
std::string Xmllint(const std::string& xml, const std::string& xsd) {
  const std::string arq = ArquivoTemp("validar.xml", xml);
  const std::string saida = ssltest::PastaTemp() + "/xmllint.txt";
  const std::string cmd = "xmllint --noout --schema \"" + std::string(QV_CTE_SCHEMAS) + "/" + xsd + "\" " + arq +
                          " >" + saida + " 2>&1";
  // The output is kept rather than discarded so that a failed expectation shows the schema errors;
  // exit code 0 yields empty text, which is what the test compares with.
  const int rc = std::system(cmd.c_str());
  std::ifstream f(saida);
  std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return rc == 0 ? std::string{} : texto;
}

std::string Modal(const Caso& caso, TCTe& c) {
  (void)caso;
  // Road transport is the one modal here with two schemas: model 67 takes the OS one, other models
  // the plain one.
  switch (c.ide.modal) {
    case dfeConversao::mdRodoviario: return c.ide.modelo == 67 ? "cteModalRodoviarioOS_v4.00.xsd" : "cteModalRodoviario_v4.00.xsd";
    case dfeConversao::mdAereo: return "cteModalAereo_v4.00.xsd";
    case dfeConversao::mdAquaviario: return "cteModalAquaviario_v4.00.xsd";
    case dfeConversao::mdFerroviario: return "cteModalFerroviario_v4.00.xsd";
    case dfeConversao::mdDutoviario: return "cteModalDutoviario_v4.00.xsd";
    case dfeConversao::mdMultimodal: return "cteMultiModal_v4.00.xsd";
  }
  return {};
}

class ConhecimentoPacote : public ::testing::TestWithParam<Caso> {
 protected:
  void SetUp() override { Configurar(comp); }
  TZIRoCTe comp;
};

// Every 4.00 golden, signed, passes the package through the engine and through xmllint, and its
// modal group passes its own modal schema; the signature verifies with xmlsec1.
TEST_P(ConhecimentoPacote, AssinadoValidoNoPacoteEVerificado) {
  const Caso& caso = GetParam();
  Conhecimento& d = comp.Conhecimentos().Add();
  caso.preencher(d.CTe());
  d.Assinar();
  EXPECT_NO_THROW(d.Validar()) << d.ErroValidacaoCompleto();
  EXPECT_EQ(Xmllint(d.XMLAssinado(), caso.schema), "");
  if (d.CTe().ide.tpCTe == tcNormal) {
    const std::string xml = d.XMLAssinado();
    const std::size_t a = xml.find("<infModal"), f = xml.find("</infModal>");
    ASSERT_NE(a, std::string::npos);
    // The modal group becomes a document of its own. For a group opened by rodo, interno starts at
    // its angle bracket, tag is the four letters rodo, and substr(5) drops the bracket and the
    // name so that both can be rewritten with the namespace the group only inherited from its
    // parents.
    const std::string interno = xml.substr(xml.find('>', a) + 1, f - xml.find('>', a) - 1);
    const std::string tag = interno.substr(1, interno.find('>') - 1);
    const std::string isolado = "<" + tag + " xmlns=\"http://www.portalfiscal.inf.br/cte\"" + interno.substr(tag.size() + 1);
    EXPECT_EQ(Xmllint(isolado, Modal(caso, d.CTe())), "");
  }
  EXPECT_TRUE(d.VerificarAssinatura()) << d.ErroValidacao();
  if (TemXmlsec()) EXPECT_TRUE(XmlsecVerifica(d.XMLAssinado()));
}

INSTANTIATE_TEST_SUITE_P(Casos, ConhecimentoPacote, ::testing::ValuesIn(CasosDoPacote()), NomeDoCaso());

}  // namespace
}  // namespace cte
