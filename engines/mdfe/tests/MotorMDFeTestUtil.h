#pragma once

// A component set up for the tests and the benchmark: a throw-away certificate of the fixture
// issuer, the official 3.00b package, a service table with the QR-code portal, the states'
// offsets and nothing saved unless a test asks for it.
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/mdfe/ConfiguracoesMDFe.h"
#include "engines/mdfe/MotorMDFe.h"

#include <string>

namespace mdfe::teste {

inline constexpr const char* kServicosMDFe =
    "[MDFe_SP_H]\n"
    "Usar=MDFe_SVRS_H\n"
    "[MDFe_SVRS_H]\n"
    "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n";

// Answers the scratch folder the component saves into.
inline std::string ConfigurarComponente(TMotorMDFe& c) {
  const ssltest::Certificado& cert = ssltest::Padrao();
  TConfiguracoesMDFe& conf = c.Configuracoes();
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  conf.Geral().Salvar = false;
  conf.Certificados().SetDadosPFX(cert.pfx);
  conf.Certificados().SetSenha(cert.senha);
  conf.Certificados().VerificarValidade = false;
  conf.Arquivos().Salvar = false;
  conf.Arquivos().SetPathSchemas(QV_MDFE_SCHEMAS);
  const std::string pasta = ssltest::PastaTemp();
  conf.Arquivos().SetPathSalvar(pasta);
  conf.Arquivos().PathMDFe = pasta + "/MDFe";
  conf.Arquivos().SetIniServicos(pasta + "/servicos-mdfe.ini");
  ssltest::GravarArquivo(pasta + "/servicos-mdfe.ini", kServicosMDFe);
  conf.WebServices().SetUF("SP");
  conf.WebServices().Ambiente = dfeConversao::taHomologacao;
  conf.WebServices().TimeZoneConf.SetModoDeteccao(dfeAuxiliar::tzPCN);
  return pasta;
}

}  // namespace mdfe::teste
