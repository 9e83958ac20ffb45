/*
 * Picks OpenSSL for HTTPS and lets certificate or key content displace its file path: either
 * setter clears the matching Arquivo field, even when given empty text.
 */
#include "bankslips/WebService.h"

#include "bankslips/CodigoBarras.h"

namespace qv::boleto {

TWebService::TWebService() { SetSSLHttpLib(TSSLHttpLib::httpOpenSSL); }

void TWebService::SetCertificado(std::string_view v) {
  fCertificado = std::string(v);
  ArquivoCRT.clear();
}

void TWebService::SetChavePrivada(std::string_view v) {
  fChavePrivada = std::string(v);
  ArquivoKEY.clear();
}

void TWebService::Enviar() { throw EBoletoException("Método Enviar não implementado no MotorBoleto!"); }

}  // namespace qv::boleto
