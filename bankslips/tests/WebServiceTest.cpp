#include "bankslips/WebService.h"

#include "bankslips/CodigoBarras.h"

#include <gtest/gtest.h>

namespace {

using qv::boleto::EBoletoException;
using qv::boleto::TWebService;

TEST(WebServiceTest, DefaultsContentReplacesFilesAndSendingIsRefused) {
  TWebService ws;
  EXPECT_EQ(ws.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
  EXPECT_EQ(ws.Ambiente, dfeConversao::taHomologacao);
  EXPECT_EQ(ws.Operacao, qv::boleto::TOperacao::tpInclui);
  EXPECT_EQ(ws.VersaoDF, "1.2");
  ws.ArquivoCRT = "/etc/quorvane/banco.crt";
  ws.ArquivoKEY = "/etc/quorvane/banco.key";
  ws.SetCertificado("-----BEGIN CERTIFICATE-----");
  EXPECT_EQ(ws.ArquivoCRT, "");
  EXPECT_EQ(ws.ArquivoKEY, "/etc/quorvane/banco.key");
  ws.SetChavePrivada("-----BEGIN PRIVATE KEY-----");
  EXPECT_EQ(ws.ArquivoKEY, "");
  try {
    ws.Enviar();
    ADD_FAILURE() << "Enviar sent";
  } catch (const EBoletoException& e) {
    EXPECT_STREQ(e.what(), "Método Enviar não implementado no MotorBoleto!");
  }
}

}  // namespace
