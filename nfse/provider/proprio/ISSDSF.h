#pragma once
// ISSDSF: a flat RPS whose Assinatura is the SHA-1 (lower-case hex) of a fixed-width text composed from its
// fields in Windows-1252; batches with their totals and date range, queries by batch, by RPS and by period,
// the last RPS number and the cancellation, every request a prefixed root element sent as CDATA of
// mensagemXml inside a SOAP 1.1 call. Siat speaks the same messages, sends batches asynchronously and
// escapes the message instead.

#include "nfse/provider/core/NFSeProviderProprio.h"
#include "nfse/provider/core/NFSeRClass.h"
#include "nfse/provider/core/NFSeWClass.h"
#include "nfse/provider/core/NFSeXWebservice.h"

#include <memory>
#include <string>
#include <vector>

namespace nfse::provider {

struct TEndereco;

// The message and types namespaces, and the base of the schema addresses the requests name.
inline constexpr const char* kNameSpaceLoteISSDSF = "http://localhost:8080/WsNFe2/lote";
inline constexpr const char* kNameSpaceTiposISSDSF = "http://localhost:8080/WsNFe2/tp";
inline constexpr const char* kEsquemasISSDSF = "http://localhost:8080/WsNFe2/xsd/";

// The text whose digest the RPS carries (94 characters with the usual pieces).
std::string TextoAssinaturaRpsISSDSF(INFSeXProvider& Provedor, const TNFSe& n);
// The SHA-1 of the text as Windows-1252 bytes, 40 lower-case hex digits.
std::string DigestoAssinaturaISSDSF(const std::string& Texto);
// The text the model's own RPS signature signs (the certificate's key, Base64).
std::string TextoAssinaturaModeloISSDSF(INFSeXProvider& Provedor, const TNFSe& n);

class TNFSeW_ISSDSF : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;

 private:
  std::unique_ptr<dfe::TXmlNode> GerarDeducoes();
  std::unique_ptr<dfe::TXmlNode> GerarItens();
};

class TNFSeR_ISSDSF : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  bool LerXmlNfse(dfe::TXmlNode* Raiz);
  bool LerXmlRps(dfe::TXmlNode* Raiz);

 private:
  void LerDeducoes(dfe::TXmlNode* Raiz);
  void LerItens(dfe::TXmlNode* Raiz);
  void LerMunicipio(TEndereco& e);
};

class TNFSeProviderISSDSF : public TNFSeProviderProprio {
 public:
  using TNFSeProviderProprio::TNFSeProviderProprio;
  void CalcularAssinaturaRps(TNFSe& n);

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& aNFSe) override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;

  void MontarPedidoEmite(TNFSeEmiteResponse& Response) override;
  void AssinarPedidoEmite(TNFSeEmiteResponse& Response) override;
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;
  void MontarPedidoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
  void MontarPedidoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void LerRespostaConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
  void MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) override;
  void MontarPedidoConsultarSeqRps(TNFSeConsultarSeqRpsResponse& Response) override;
  void LerRespostaConsultarSeqRps(TNFSeConsultarSeqRpsResponse& Response) override;
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
  void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response, const std::string& AListTag,
                        const std::string& AMessageTag) override;

  // The client for the service's address; a missing one raises the environment's missing-address text.
  std::string UrlDoServico(TMetodo aMetodo);

 private:
  std::string Abertura(const std::string& Elemento, const char* Esquema);
  std::string Cabecalho(bool ComTransacao);
  // Each Nota of the list stored on the note it matches (by RPS number, else by NFS-e number).
  void GuardarNotas(dfe::TXmlNode* Lista, bool ComReserva);
  // A query's reply: its element, its messages, and the notes of its list (exact name) stored.
  void LerNotasDaConsulta(TNFSeWebserviceResponse& Response, const char* Retorno, const char* Lista, bool ComReserva);
};

class TNFSeXWebserviceISSDSF : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string RecepcionarSincrono(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string TesteEnvio(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarLote(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSePorRps(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarSeqRps(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;
  // "xmlns:lot=" and the municipality's SOAP namespace of the environment, quoted.
  std::string ObterNameSpaceEnvelope() const;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const char* Operacao, std::vector<std::string> Resposta, const std::string& Msg);
};

// Siat: the ISSDSF documents and messages, batches sent asynchronously, four operations.
class TNFSeProviderSiat : public TNFSeProviderISSDSF {
 public:
  using TNFSeProviderISSDSF::TNFSeProviderISSDSF;

 protected:
  void DefinirPadroes() override;
  std::unique_ptr<TNFSeXWebservice> NovoClienteWebService(TMetodo aMetodo) override;
};

class TNFSeXWebserviceSiat : public TNFSeXWebserviceSoap11 {
 public:
  using TNFSeXWebserviceSoap11::TNFSeXWebserviceSoap11;
  std::string Recepcionar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarLote(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string ConsultarNFSe(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string Cancelar(const std::string& ACabecalho, const std::string& AMSG) override;
  std::string NameSpace() const;

 protected:
  std::string TratarXmlRetornado(const std::string& aXML) override;

 private:
  std::string Chamar(const char* Operacao, const char* Retorno, const char* Documento, const std::string& Msg);
};

}  // namespace nfse::provider
