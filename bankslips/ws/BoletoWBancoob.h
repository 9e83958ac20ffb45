#pragma once
// Sicoob's charge API (version 2, REST/JSON with OAuth; its bodies are one object inside an array):
// registration, changes by occurrence, write-off and the detail of one slip; and the reader of its answers.

#include <string>

#include "bankslips/ws/BoletoWSREST.h"

namespace qv::boleto {

class TBoletoW_Bancoob : public TBoletoWSREST {
 public:
  explicit TBoletoW_Bancoob(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_Bancoob"; }

  static constexpr const char* kProducao = "https://api.sicoob.com.br/cobranca-bancaria/v2";
  static constexpr const char* kHomologacao = "https://sandbox.sicoob.com.br/sicoob/sandbox/cobranca-bancaria/v2";
  static constexpr const char* kToken =
      "https://auth.sicoob.com.br/auth/realms/cooperado/protocol/openid-connect/token";

  std::string GerarRemessa() override;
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
  std::string Alteracao() const;
};

class TRetornoEnvio_Bancoob : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_Bancoob"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;
  bool LerListaRetorno() override { return true; }
};

// "YYYY-MM-DDThh:nn:ss" and the local zone's offset ("-03:00") of a date at midnight.
std::string DataHoraComFusoLocal(qv::data::Date d);
// The amount after "R$" in a history text ("R$ 1.234,56" is 1234.56): the last "." or "," is the decimal
// point; 0 when there is none or it is no number.
double ValorAposCifrao(const std::string& texto);

}  // namespace qv::boleto
