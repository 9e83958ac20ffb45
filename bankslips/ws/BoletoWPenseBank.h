#pragma once
// Pense Bank's slip API (REST/JSON on Banco do Brasil's slip model, a fixed bearer token from the
// beneficiary's settings): registration, extension, protest, write-off, cancellation, the query and the
// detail; and the reader of its answers and lists.

#include <string>

#include "bankslips/ws/BoletoWSREST.h"

namespace qv::boleto {

class TBoletoW_PenseBank_API : public TBoletoWSRESTJson {
 public:
  using TBoletoWSRESTJson::TBoletoWSRESTJson;
  std::string ClassName() const override { return "TBoletoW_PenseBank_API"; }

  static constexpr const char* kProducao = "https://api.pensebank.com.br";
  static constexpr const char* kHomologacao = "https://sandbox.pensebank.com.br";

 protected:
  void GerarHeader() override;
  void GerarDados() override;
  void DefinirURL() override;
  std::string GerarTokenAutenticacao() override;

 private:
  std::string Inclusao() const;
};

class TRetornoEnvio_PenseBank_API : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_PenseBank_API"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;
  bool LerListaRetorno() override;
};

}  // namespace qv::boleto
