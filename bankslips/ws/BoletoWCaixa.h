#pragma once
// Caixa's slip service on its service bus (SOAP 1.1): registration, change, write-off and query of one title
// per request, each signed with a hash of the title's data; and the reader of its answers. A hybrid slip
// (the beneficiary's Pix indicator) goes as version 3.2 and comes back with its Pix payload.

#include <string>

#include "bankslips/ws/BoletoWSSOAP.h"

namespace qv::boleto {

class TBoletoW_Caixa : public TBoletoWSSOAP {
 public:
  using TBoletoWSSOAP::TBoletoWSSOAP;
  std::string ClassName() const override { return "TBoletoW_Caixa"; }

  // The bus's address when the settings name none of their own.
  static constexpr const char* kServidor = "https://barramento.caixa.gov.br";
  // The text the AUTENTICACAO hash is taken of (61 characters for a registration).
  std::string TextoAutenticacao() const;

 protected:
  void DefinirEnvelopeSoap() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirRootElement() override;
  void GerarHeader() override;
  void GerarDados() override;
  std::string DefinirSoapEnvelopeAttributes() override;

 private:
  void GerarTitulo();
};

class TRetornoEnvio_Caixa : public TRetornoEnvioSOAP {
 public:
  using TRetornoEnvioSOAP::TRetornoEnvioSOAP;
  std::string ClassName() const override { return "TRetornoEnvio_Caixa"; }
  bool LerRetorno(TBoletoRetornoWS& ARetornoWS) override;

 protected:
  std::string ElementoCorpo() const override { return "soapenv:Body"; }
};

// "14" and the own number zero-filled to 15 (its first 15 characters when longer): the 17 characters the
// bus knows a title by.
std::string NossoNumeroCaixa(const std::string& nossoNumero);

}  // namespace qv::boleto
