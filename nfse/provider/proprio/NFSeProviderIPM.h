#pragma once
// IPM in its own versions 1.00 and 1.01: one "nfse" document per send, uploaded as a file of a multipart
// form (1.00 with the login and password as form fields, 1.01 with a Basic authorization header), the
// queries and the cancellation as small documents of the same vocabulary, and replies read as XML whatever
// shape they come in (XML, JSON, XML followed by an HTML page, plain text).

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>

namespace dfe {
class TXmlNode;
}

namespace nfse::provider {

class TNFSeProviderIPM : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;

  // The query text the next client appends to the service address.
  const std::string& Parametro() const { return FpParametro; }
  // The note XML completed with the six note elements of the reply under its "nf"; empty when the text has
  // no "nf" group.
  static std::string IncluirDadosNfseNoXml(const std::string& Xml, const TNFSeWebserviceResponse& Response);

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;
  // The client of the version for that address.
  virtual std::unique_ptr<TNFSeXWebservice> CriarCliente(TMetodo aMetodo, const std::string& Url);

  std::string AjustarRpsParaLote(const std::string& aXml) override { return aXml; }
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void MontarPedidoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

 private:
  void DefinirParametro(bool Consulta);
  // The reply's note data of element E into the response and one summary.
  void LerDadosNota(dfe::TXmlNode* E, TNFSeWebserviceResponse& Response);
  void AtualizarNotaComRetorno(dfe::TXmlNode* No, TNFSeWebserviceResponse& Response);
  TNotaFiscal* NotaDoRetorno(dfe::TXmlNode* No, const TNFSeWebserviceResponse& Response, bool SoPorRps);
  // Every "nfse" child of R: its note data read, its note found and updated; "X203" when there is none.
  void LerNotas(dfe::TXmlNode* R, TNFSeWebserviceResponse& Response);
  // The one note a query answers: its data, its note found (by RPS only when SoPorRps) and stored.
  void LerNotaConsultada(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, bool SoPorRps);

  std::string FpParametro;
};

class TNFSeProviderIPM101 : public TNFSeProviderIPM {
 public:
  using TNFSeProviderIPM::TNFSeProviderIPM;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> CriarCliente(TMetodo aMetodo, const std::string& Url) override;
};

// The reply as the readers take it: JSON answers, HTML after the answer and plain text made a "retorno"
// document, entities decoded, declaration and blanks between tags removed.
std::string TratarRetornoIPM(const std::string& Retorno);

class TNFSeXWebserviceIPM : public TNFSeXWebserviceMulti1 {
 public:
  using TNFSeXWebserviceMulti1::TNFSeXWebserviceMulti1;
  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarLote(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorRps(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override { return TratarRetornoIPM(aXML); }
};

class TNFSeXWebserviceIPM101 : public TNFSeXWebserviceMulti2 {
 public:
  using TNFSeXWebserviceMulti2::TNFSeXWebserviceMulti2;
  std::string GerarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarLote(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override { return TratarRetornoIPM(aXML); }
  void IncluirCabecalhoAutorizacao(std::vector<std::string>& Header) override;
};

}  // namespace nfse::provider
