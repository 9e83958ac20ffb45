#pragma once
// A component set up for the tests: a throw-away certificate of the fixture issuer, the official
// 4.00 package, a service table with the QR-code address of São Paulo and nothing saved on disk.

#include "fiscal/cte/engine/ConfiguracoesCTe.h"
#include "fiscal/cte/engine/ZIRoCTe.h"
#include "fiscal/engine/DFeAuxiliar.h"
#include "fiscal/engine/ssl/tests/TestCertificado.h"

#include <string>

namespace cte::teste {

inline const char* kServicos =
    "[CTe_SP_H]\n"
    "URL-QRCode=https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode\n"
    "URL-ConsultaCTe=https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta\n";

inline void Configurar(TZIRoCTe& c, TModeloCTe modelo = moCTe) {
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

}  // namespace cte::teste
