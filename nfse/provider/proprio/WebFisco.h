#pragma once
// The WebFisco family (WebFisco, Facundo, FGMaiss, PriMax, Sam): one note per call as the flat "EnvNfe"
// record, the login inside every message, RPC-style SOAP 1.1 without certificate nor signature; the queries
// and the cancellation are short records of the same kind. The members differ only in their classes and in
// the base address of their SOAP actions.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

// The taxpayer numbers the homologation environment takes in place of the issuer's: a Simples Nacional one and
// one for the others.
inline constexpr const char* kUsrTesteSimplesWebFisco = "11.111.111/0001-91";
inline constexpr const char* kUsrTesteWebFisco = "22.222.222/0001-91";
inline constexpr const char* kPrfTesteWebFisco = "00.000.000/0000-00";

class TNFSeW_WebFisco : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  // Raises when the note has no service item: the description travels from the first.
  bool GerarXml() override;
};

class TNFSeR_WebFisco : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
  bool LerXmlRps(dfe::TXmlNode* Raiz);
};

class TNFSeXWebserviceWebFisco : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorRps(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;
  // The base address the action paths follow; it ends with "/".
  virtual std::string SoapActionURL() const;

 private:
  std::string Chamar(const std::string& Caminho, const std::string& Msg);
};

class TNFSeProviderWebFisco : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override { return aXml; }
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

  // The member's client for the address.
  virtual std::unique_ptr<TNFSeXWebservice> NovoCliente(TMetodo aMetodo, const std::string& Url);

 private:
  // The login block after the checks; false with the error recorded.
  bool Login(TNFSeWebserviceResponse& Response, std::string& Bloco);
  template <class R>
  void LerConsulta(R& Response);
};

// The members: the same layout and service, their own classes and action addresses.
#define QV_WEBFISCO_MEMBRO(Nome)                                                                    \
  class TNFSeW_##Nome : public TNFSeW_WebFisco {                                                   \
   public:                                                                                         \
    using TNFSeW_WebFisco::TNFSeW_WebFisco;                                                         \
  };                                                                                               \
  class TNFSeR_##Nome : public TNFSeR_WebFisco {                                                   \
   public:                                                                                         \
    using TNFSeR_WebFisco::TNFSeR_WebFisco;                                                         \
  };                                                                                               \
  class TNFSeXWebservice##Nome : public TNFSeXWebserviceWebFisco {                         \
   public:                                                                                         \
    using TNFSeXWebserviceWebFisco::TNFSeXWebserviceWebFisco;                               \
    std::string SoapActionURL() const override;                                                    \
  };                                                                                               \
  class TNFSeProvider##Nome : public TNFSeProviderWebFisco {                               \
   public:                                                                                         \
    using TNFSeProviderWebFisco::TNFSeProviderWebFisco;                                     \
                                                                                                   \
   protected:                                                                                      \
    std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;                           \
    std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;                             \
    std::unique_ptr<TNFSeXWebservice> NovoCliente(TMetodo aMetodo, const std::string& Url) override; \
  };
QV_WEBFISCO_MEMBRO(Facundo)
QV_WEBFISCO_MEMBRO(FGMaiss)
QV_WEBFISCO_MEMBRO(PriMax)
QV_WEBFISCO_MEMBRO(Sam)
#undef QV_WEBFISCO_MEMBRO

}  // namespace nfse::provider
