#pragma once
// Banco Safra's slip API (REST/JSON, a token by password grant): registration and the list query; and the
// reader of its answers, refusals ("violacoes") and lists.

#include <string>

#include "bankslips/ws/BoletoWSREST.h"

namespace qv::boleto {

class TBoletoW_Safra : public TBoletoWSRESTJson {
 public:
  explicit TBoletoW_Safra(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_Safra"; }

  static constexpr const char* kProducao = "https://api.safranegocios.com.br";
  static constexpr const char* kHomologacao = "https://api-hml.safranegocios.com.br";
  // One identifier for every request, as the bank's gateway asks.
  static constexpr const char* kCorrelacao = "8e0d9c4a-6f1b-4c1e-9a3b-2d7f5e6a1b0c";

 protected:
  void GerarDados() override;
  void DefinirURL() override;
  std::string GerarTokenAutenticacao() override;
  void DefinirParamOAuth() override;

 private:
  std::string Inclusao() const;
};

class TRetornoEnvio_Safra : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_Safra"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;
  bool LerListaRetorno() override;
};

}  // namespace qv::boleto
