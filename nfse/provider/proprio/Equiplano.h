#pragma once
// Equiplano: the RPS as a small document of its own (root "rps"), sent in asynchronous batches; the batch and
// every query and cancellation signed, escaped into a SOAP operation beside a version number, the reply an
// escaped document inside "return". The batch's situation comes back as a "stLote" code.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace nfse::provider {

// The system's namespace (messages, RPS and the stored note) and its web service's.
inline constexpr const char* kNameSpaceEquiplano = "http://www.equiplano.com.br/esnfs";
inline constexpr const char* kNameSpaceServicoEquiplano = "http://services.enfsws.es";

class TNFSeW_Equiplano : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  // Raises when a service code has no sub-item digits (its digits read below 10).
  bool GerarXml() override;
};

class TNFSeR_Equiplano : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
  bool LerXmlRps(dfe::TXmlNode* No);
};

class TNFSeProviderEquiplano : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

  // The note document stored for an RPS: the reply's own fields of its first "nfse" followed by the RPS's.
  static std::string MontarXmlNfse(const std::string& XmlRps, const std::string& Retorno);
  const std::string& CodigoCidade() const { return FpCodigoCidade; }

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
  std::string Prestador(bool CnpjPrimeiro);
  template <class R, class F>
  void LerResposta(R& Response, F&& ler);
  // The note whose RPS the reply's note answers receives the stored document built from it.
  void GuardarNota(TNotaFiscal& Nota, const std::string& Retorno);

  std::string FpCodigoCidade;
};

class TNFSeXWebserviceEquiplano : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
#define QV_EQUIPLANO_SERVICO(Nome) std::string Nome(const std::string& ACabecalho, const std::string& AMSG) override;
  QV_EQUIPLANO_SERVICO(Recepcionar)
  QV_EQUIPLANO_SERVICO(ConsultarSituacao)
  QV_EQUIPLANO_SERVICO(ConsultarLote)
  QV_EQUIPLANO_SERVICO(ConsultarNFSePorRps)
  QV_EQUIPLANO_SERVICO(ConsultarNFSe)
  QV_EQUIPLANO_SERVICO(Cancelar)
#undef QV_EQUIPLANO_SERVICO

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const char* Operacao, const std::string& Cabecalho, const std::string& Msg);
};

}  // namespace nfse::provider
