#pragma once
// Itaú's charge API (REST/JSON, OAuth client credentials, optionally a client certificate): slips
// registered (with or without Pix), changed by occurrence, written off and queried; and the reader of its
// answers and lists.

#include <string>

#include "bankslips/ws/BoletoWSREST.h"

namespace qv::boleto {

// The number forms both Itaú clients write.
namespace itaujson {
// Zero-filled to n on the left, or its first n characters.
std::string Zeros(const std::string& s, std::size_t n);
// The amount in cents, in 17 digits.
std::string Centavos(double v);
// A rate with five implied decimals, in 12 digits.
std::string Taxa(double v);
}  // namespace itaujson

class TBoletoW_Itau_API : public TBoletoWSREST {
 public:
  explicit TBoletoW_Itau_API(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_Itau_API"; }

  static constexpr const char* kCash = "https://api.itau.com.br/cash_management/v2";
  static constexpr const char* kCashSandbox = "https://sandbox.devportal.itau.com.br/itau-ep9-gtw-cash-management-ext-v2/v2";
  static constexpr const char* kPix = "https://secure.api.itau/pix_recebimentos_conciliacoes/v2";
  static constexpr const char* kPixSandbox =
      "https://sandbox.devportal.itau.com.br/itau-ep9-gtw-pix-recebimentos-conciliacoes-v2-ext/v2";
  static constexpr const char* kConsulta = "https://secure.api.cloud.itau.com.br/boletoscash/v2";
  static constexpr const char* kToken = "https://sts.itau.com.br/api/oauth/token";
  static constexpr const char* kTokenSandbox = "https://sandbox.devportal.itau.com.br/api/jwt";

  // Agency in 4, account in 7 and its digit: the 12 characters the bank knows the beneficiary by.
  std::string IdBeneficiario() const;

 protected:
  void DefinirAuthorization() override;
  void DefinirContentType() override;
  void DefinirURL() override;
  void GerarHeader() override;
  void GerarDados() override;
  std::string GerarTokenAutenticacao() override;
  void DefinirParamOAuth() override;

 private:
  bool Sandbox() const;
  std::string Inclusao() const;
  std::string Alteracao(std::string& segmento) const;
};

class TRetornoEnvio_Itau_API : public TRetornoEnvioREST {
 public:
  using TRetornoEnvioREST::TRetornoEnvioREST;
  std::string ClassName() const override { return "TRetornoEnvio_Itau_API"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;
  bool LerListaRetorno() override;
};

}  // namespace qv::boleto
