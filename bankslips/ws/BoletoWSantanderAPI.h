#pragma once
// Santander's charge-management API (REST/JSON with OAuth): registration, instructions, write-off and the
// detail of a slip, which may take up to three requests (the slip, its list entry and its settlement) joined
// into one JSON array; and the reader that takes that array apart.

#include <string>

#include "bankslips/ws/BoletoWSREST.h"

namespace qv::boleto {

class TBoletoW_Santander_API : public TBoletoWSREST {
 public:
  explicit TBoletoW_Santander_API(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_Santander_API"; }

  static constexpr const char* kProducao = "https://trust-open.api.santander.com.br";
  static constexpr const char* kHomologacao = "https://trust-sandbox.api.santander.com.br";

  bool Enviar() override;

 protected:
  void DefinirAuthorization() override;
  void DefinirContentType() override;
  void DefinirURL() override;
  void GerarHeader() override;
  void GerarDados() override;
  std::string GerarTokenAutenticacao() override;
  void DefinirParamOAuth() override;

 private:
  std::string Inclusao() const;
  std::string Instrucao() const;
};

class TRetornoEnvio_Santander_API : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_Santander_API"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;
};

}  // namespace qv::boleto
