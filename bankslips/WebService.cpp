#include "bankslips/WebService.h"

#include "bankslips/CodigoBarras.h"

namespace qv::boleto {

TZIRoWebService::TZIRoWebService() { SetSSLHttpLib(TSSLHttpLib::httpOpenSSL); }

void TZIRoWebService::SetCertificado(std::string_view v) {
  fCertificado = std::string(v);
  ArquivoCRT.clear();
}

void TZIRoWebService::SetChavePrivada(std::string_view v) {
  fChavePrivada = std::string(v);
  ArquivoKEY.clear();
}

void TZIRoWebService::Enviar() { throw EZIRoBoletoException("Método Enviar não implementado no REVuRirovu!"); }

}  // namespace qv::boleto
