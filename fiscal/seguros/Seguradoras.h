#pragma once
// The four insurers' endorsement clients. Each speaks its service's protocol (ATM: JSON login for a
// bearer token, then the XML posted; FairFax: token header, the XML inside a JSON body; Porto
// Seguro: multipart login keeping the "portal[ses]" cookie, then a file upload; Senig: a SOAP 1.1
// envelope carrying the XML) and fills `protocolo` and `retorno` as its insurer answers.

#include <string>

#include "fiscal/seguros/Seguro.h"

namespace qv::seguros {

class TSeguroATM : public TSeguro {
 public:
  using TSeguro::TSeguro;
  bool Logar() override;
  bool Enviar() override;
  bool Cancelar() override;

  std::string codigoatm;
  TDocumento TipoDocumento = TDocumento::tdNFe;
  std::string XML;

 private:
  bool Documento(bool cancelamento);
  std::string FBearer;
};

class TSeguroFairFax : public TSeguro {
 public:
  using TSeguro::TSeguro;
  bool Enviar() override { return Averba(false); }
  bool Cancelar() override { return Averba(true); }

  TDocumento TipoDocumento = TDocumento::tdNFe;
  // The document XML already escaped for a JSON string (API::StrStringToEscaped).
  std::string Xml;
  // The logged company's CNPJ: the installation's test company goes to homologation.
  std::string cnpjEmpresa;

 private:
  bool Averba(bool cancelamento);
};

class TSeguroPortoSeguro : public TSeguro {
 public:
  using TSeguro::TSeguro;
  bool Logar() override;
  bool Enviar() override;
  bool Cancelar() override {
    cancelamento = true;
    return Enviar();
  }

  bool cancelamento = false;

 private:
  std::string FCookie;
};

class TSeguroSenig : public TSeguro {
 public:
  using TSeguro::TSeguro;
  bool Enviar() override { return Chama(false); }
  bool Cancelar() override { return Chama(true); }

  std::string XML;
  std::string CNPJ;    // digits only
  std::string NUMERO;  // the document number, for every kind

 private:
  bool Chama(bool cancelamento);
};

}  // namespace qv::seguros
