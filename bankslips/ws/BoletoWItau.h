#pragma once
// Itaú's older slip-registration gateway (REST, one slip as a JSON object, a token sent as "access_token"):
// registration only; and the reader of its answers.

#include <string>

#include "bankslips/ws/BoletoWSREST.h"

namespace qv::boleto {

class TBoletoW_Itau : public TBoletoWSREST {
 public:
  explicit TBoletoW_Itau(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_Itau"; }

  static constexpr const char* kRegistro = "https://gerador-boletos.itau.com.br/router-gateway-app/public/codigo_barras/registro";
  static constexpr const char* kToken = "https://oauth.itau.com.br/identity/connect/token";

 protected:
  void DefinirAuthorization() override;
  void DefinirContentType() override;
  void DefinirURL() override;
  void GerarHeader() override;
  void GerarDados() override;
};

class TRetornoEnvio_Itau : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_Itau"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;
};

}  // namespace qv::boleto
