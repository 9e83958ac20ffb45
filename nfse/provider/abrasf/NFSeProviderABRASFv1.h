#pragma once
// TNFSeProviderABRASFv1: the provider of the ABRASF version 1 messages: one asynchronous batch, its
// situation and its notes polled by protocol, the note of one RPS, the notes by number or period, and the
// cancellation. A municipal unit sets its names, namespaces, prefixes and signing flags after these defaults
// and supplies the writer, reader and client. Every reply reader ends with Sucesso only beside an empty Erros.

#include "nfse/provider/abrasf/NameSpaces.h"
#include "nfse/provider/core/NFSeXProviderBase.h"

#include <string>
#include <string_view>

namespace dfe {
class TXmlNode;
}

namespace nfse::provider {

// The target namespace of the published ABRASF version 1 schema (nfse.xsd).
inline const std::string& NameSpaceAbrasfV1() { return NameSpaceDoPapel("abrasf.v1"); }

class TNFSeProviderABRASFv1 : public TNFSeXProvider {
 public:
  using TNFSeXProvider::TNFSeXProvider;

  // Every non-empty message of the named list (else the batch list, else the lower-case one, else Raiz
  // itself) into Erros; none is ever an alert.
  virtual void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                const std::string& AListTag, const std::string& AMessageTag);

 protected:
  void DefinirPadroes() override;

#define QV_NFSE_ABRASFV1_PASSOS(S, R)                                               \
  void MontarPedido##S(R& Response) override;                                       \
  void EmbrulharPedido##S(R& Response, const TNFSeParamsResponse& Params) override; \
  void LerResposta##S(R& Response) override;
  QV_NFSE_GRUPOS(QV_NFSE_ABRASFV1_PASSOS)
#undef QV_NFSE_ABRASFV1_PASSOS

  // One returned note stored into its note (by RPS number, else by NFS-e number) and reported in Resumos;
  // false when the note or its information is missing.
  bool LerNotaRetornada(dfe::TXmlNode* Nfse, dfe::TXmlNode* Comp, TNFSeWebserviceResponse& Response,
                        std::string& CodigoVerificacao);
  void LerConfirmacaoCancelamento(dfe::TXmlNode* No, TNFSeWebserviceResponse& Response);
  void LerDadosSubstituicao(dfe::TXmlNode* No, TNFSeWebserviceResponse& Response);

  // The root name, prefixes and namespace declarations of a request by the layout's rule.
  TNFSeParamsResponse ParametrosDe(const TDocElement& Mensagem) const;
  // The issuer's Cnpj and municipal registration under the type prefix.
  std::string MontarIdentificacaoEmitente(const std::string& Prefixo2);

  XmlBase::TTipoCampo FpFormatoDataRecebimento = XmlBase::TTipoCampo::tcDatHor;
  XmlBase::TTipoCampo FpFormatoDataEmissao = XmlBase::TTipoCampo::tcDatHor;
  XmlBase::TTipoCampo FpFormatoDataHora = XmlBase::TTipoCampo::tcDatHor;
  // A system whose cancellation answer has no Confirmacao level: the date and the request are read from
  // the cancellation element itself, and no situation is given.
  bool FpCancelamentoSemConfirmacao = false;

 private:
  // "X201" for an empty reply, "X999" for a reading that raises, the messages collected, and Sucesso from
  // Erros at the end whatever step stopped. Ler gets the root of the loaded reply.
  template <class F>
  void LerRetorno(TNFSeWebserviceResponse& Response, F&& Ler);
  // The CompNfse (or ComplNfse) of a list read one by one, each tcCompNfse it wraps on its own; false
  // (with "X203") when one cannot be read.
  bool LerNotasDaLista(dfe::TXmlNode* Lista, TNFSeWebserviceResponse& Response, std::string& CodigoVerificacao,
                       std::string& Situacao);
};

}  // namespace nfse::provider
