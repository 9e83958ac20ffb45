#pragma once
// A component set up for the tests: a throw-away certificate of the fixture issuer, the official
// 4.00 package, a service table with the QR-code address of São Paulo and nothing saved on disk.

#include "engines/cte/ConfiguracoesCTe.h"
#include "engines/cte/MotorCTe.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/ssl/tests/TestCertificado.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace cte::teste {

inline const char* kServicos =
    "[CTe_SP_H]\n"
    "URL-QRCode=https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode\n"
    "URL-ConsultaCTe=https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta\n";

inline void Configurar(TMotorCTe& c, TModeloCTe modelo = moCTe) {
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
  ssltest::GravarArquivo(pasta + "/servicos-cte.ini", kServicos);
  conf.WebServices().SetUF("SP");
  conf.WebServices().Ambiente = dfeConversao::taHomologacao;
  conf.WebServices().TimeZoneConf.SetModoDeteccao(dfeAuxiliar::tzPCN);
}

inline std::string ArquivoTemp(const std::string& nome, const std::string& texto) {
  const std::string arq = ssltest::PastaTemp() + "/" + nome;
  ssltest::GravarArquivo(arq, texto);
  return arq;
}

inline bool TemXmlsec() { return std::system("command -v xmlsec1 >/dev/null 2>&1") == 0; }

// The signature of `elemento` under xmlsec1, trusting the fixture certificate.
inline bool XmlsecVerifica(const std::string& xml, const std::string& elemento = "infCte") {
  const std::string arq = ArquivoTemp("verificar.xml", xml);
  const std::string pem = ArquivoTemp("cert.pem", ssltest::Padrao().certPem);
  const std::string cmd = "xmlsec1 --verify --trusted-pem " + pem + " --id-attr:Id " + elemento + " " + arq + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// The second opinion on a schema: xmllint on the text against the package file.
inline std::string Xmllint(const std::string& xml, const std::string& xsd) {
  const std::string arq = ArquivoTemp("validar.xml", xml);
  const std::string saida = ssltest::PastaTemp() + "/xmllint.txt";
  const std::string cmd = "xmllint --noout --schema \"" + std::string(QV_CTE_SCHEMAS) + "/" + xsd + "\" " + arq +
                          " >" + saida + " 2>&1";
  const int rc = std::system(cmd.c_str());
  std::ifstream f(saida);
  std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return rc == 0 ? std::string{} : texto;
}

}  // namespace cte::teste
