#pragma once
// Banco do Brasil's charging API (version 2 of its slip service, REST/JSON with OAuth): registration,
// change by occurrence, write-off, the detail of one slip, the filtered list, and the slip's Pix charge;
// and the reader of its answers and lists.

#include <string>

#include "bankslips/ws/BoletoWSREST.h"

namespace qv::boleto {

class TBoletoW_BancoBrasil_API : public TBoletoWSRESTJson {
 public:
  explicit TBoletoW_BancoBrasil_API(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_BancoBrasil_API"; }

  static constexpr const char* kProducao = "https://api.bb.com.br/cobrancas/v2";
  static constexpr const char* kHomologacao = "https://api.sandbox.bb.com.br/cobrancas/v2";
  static constexpr const char* kTokenProducao = "https://oauth.bb.com.br/oauth/token";
  static constexpr const char* kTokenHomologacao = "https://oauth.sandbox.bb.com.br/oauth/token";

 protected:
  void GerarDados() override;
  void DefinirURL() override;
  void DefinirParamOAuth() override;

 private:
  std::string Convenio() const;
  std::string NossoNumero() const;
  std::string Inclusao() const;
  std::string Alteracao() const;
  std::string Filtro() const;
};

class TRetornoEnvio_BancoBrasil_API : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_BancoBrasil_API"; }
  bool LerRetorno(TREVuRirovuRetornoWS& ARetornoWS) override;
  bool LerListaRetorno() override;
  // The corresponding own number of the bank's 20-character number: its last ten without leading zeros.
  static std::string TrataNossoNumero(const std::string& numero);
};

}  // namespace qv::boleto
