#pragma once
// Santander's older slip registration (SOAP, the caller known by its TLS client certificate): the ticket
// request and the registration of a slip against its ticket; and the reader of both answers.

#include <string>

#include "bankslips/ws/BoletoWSSOAP.h"

namespace qv::boleto {

class TBoletoW_Santander : public TBoletoWSSOAP {
 public:
  using TBoletoWSSOAP::TBoletoWSSOAP;
  std::string ClassName() const override { return "TBoletoW_Santander"; }

  static constexpr const char* kRegistro = "https://ymbcash.santander.com.br:443/ymbsrv/CobrancaV3EndpointService";
  static constexpr const char* kTicket = "https://ymbdlb.santander.com.br:443/dl-ticket-services/TicketEndpointService";
  static constexpr const char* kNsRegistro = "http://impl.webservice.v3.ymb.app.bsbr.altec.com/";
  static constexpr const char* kNsTicket = "http://impl.webservice.dl.app.bsbr.altec.com/";

 protected:
  void DefinirEnvelopeSoap() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirRootElement() override;
  void GerarHeader() override;
  void GerarDados() override;
  std::string DefinirSoapEnvelopeAttributes() override { return {}; }
};

class TRetornoEnvio_Santander : public TRetornoEnvioSOAP {
 public:
  using TRetornoEnvioSOAP::TRetornoEnvioSOAP;
  std::string ClassName() const override { return "TRetornoEnvio_Santander"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;

 protected:
  std::string ElementoCorpo() const override { return "soapenv:Body"; }
};

}  // namespace qv::boleto
