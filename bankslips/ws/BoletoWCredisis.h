#pragma once
// CrediSIS's slip registration (SOAP, the beneficiary's token and agreement in the SOAP header): one request
// per title, registration only; and the reader of its answers.

#include <string>

#include "bankslips/ws/BoletoWSSOAP.h"

namespace qv::boleto {

class TTitulo;

class TBoletoW_Credisis : public TBoletoWSSOAP {
 public:
  using TBoletoWSSOAP::TBoletoWSSOAP;
  std::string ClassName() const override { return "TBoletoW_Credisis"; }

  static constexpr const char* kServidor = "https://ws.credisis.com.br";
  // "097", the own number's digit, the agency in 4, the agreement in 6 and the own number in 6.
  static std::string NossoNumeroComposto(const TTitulo& titulo, const std::string& agencia,
                                         const std::string& convenio);

 protected:
  void DefinirEnvelopeSoap() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirRootElement() override;
  void GerarHeader() override;
  void GerarDados() override;
  std::string DefinirSoapEnvelopeAttributes() override;
};

class TRetornoEnvio_Credisis : public TRetornoEnvioSOAP {
 public:
  using TRetornoEnvioSOAP::TRetornoEnvioSOAP;
  std::string ClassName() const override { return "TRetornoEnvio_Credisis"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;

 protected:
  std::string ElementoCorpo() const override { return "SOAP-ENV:Body"; }
};

}  // namespace qv::boleto
