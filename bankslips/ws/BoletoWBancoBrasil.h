#pragma once
// Banco do Brasil's older slip registration (SOAP 1.1 with an OAuth2 bearer): registration only, one title
// per request; and the reader of its "resposta".

#include <string>

#include "bankslips/ws/BoletoWSSOAP.h"

namespace qv::boleto {

class TBoletoW_BancoBrasil : public TBoletoWSSOAP {
 public:
  explicit TBoletoW_BancoBrasil(TBoletoWS& ABoletoWS);
  std::string ClassName() const override { return "TBoletoW_BancoBrasil"; }

  static constexpr const char* kProducao = "https://cobranca.bb.com.br:7101/";
  static constexpr const char* kHomologacao = "https://cobranca.homologa.bb.com.br:7101/";
  static constexpr const char* kTokenProducao = "https://oauth.bb.com.br/oauth/token";
  static constexpr const char* kTokenHomologacao = "https://oauth.hm.bb.com.br/oauth/token";
  static constexpr const char* kNsRegistro = "http://www.tibco.com/schemas/bws_registro_cbr/Recursos/XSD/Schema.xsd";

 protected:
  void DefinirEnvelopeSoap() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirRootElement() override;
  void DefinirAuthorization() override;
  void GerarHeader() override;
  void GerarDados() override;
  std::string DefinirSoapEnvelopeAttributes() override;
};

class TRetornoEnvio_BancoBrasil : public TRetornoEnvioSOAP {
 public:
  using TRetornoEnvioSOAP::TRetornoEnvioSOAP;
  std::string ClassName() const override { return "TRetornoEnvio_BancoBrasil"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;

 protected:
  std::string ElementoCorpo() const override { return "SOAP-ENV:Body"; }
};

}  // namespace qv::boleto
