#pragma once
// EL in its own version 1.00: a login session around every emission (the issuer's CNPJ and password give a
// session hash, the batch carries it, the session is closed afterwards), literal requests in a plain SOAP
// 1.1 envelope, every reply read from its "return" element. A failed opening stops the emission with the
// opening's errors, and the hash does not outlive its session.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

// The namespaces of EL's services and of its layout's documents.
inline constexpr const char* kNameSpaceServicoEL = "http://www.el.com.br/nfse/servicos";
inline constexpr const char* kNameSpaceEL = "http://www.el.com.br/nfse/xsd/el-nfse.xsd";

class TNFSeProviderEL : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

  void Emite() override;
  const std::string& Hash() const { return FPHash; }

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  std::string AjustarRpsParaLote(const std::string& aXml) override;
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
  void LerRespostaConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
  void MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  // One session step sent and read; false when it left an error.
  bool Sessao(TNFSeWebserviceResponse& Response, TMetodo Metodo, bool Abrindo, const std::string& NumeroLote);
  std::string Cnpj();
  // The returned note: the stored RPS's groups with the number and Id the service gave.
  static std::string MontarXmlNfseRetornada(const std::string& XmlRps, dfe::TXmlNode* Nota);

  std::string FPHash;
};

class TNFSeXWebserviceEL : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
#define QV_EL_SERVICO(Nome) std::string Nome(const std::string& ACabecalho, const std::string& AMSG) override;
  QV_EL_SERVICO(Recepcionar)
  QV_EL_SERVICO(ConsultarLote)
  QV_EL_SERVICO(ConsultarSituacao)
  QV_EL_SERVICO(ConsultarNFSePorRps)
  QV_EL_SERVICO(ConsultarNFSe)
  QV_EL_SERVICO(Cancelar)
  QV_EL_SERVICO(AbrirSessao)
  QV_EL_SERVICO(FecharSessao)
#undef QV_EL_SERVICO

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;
};

}  // namespace nfse::provider
