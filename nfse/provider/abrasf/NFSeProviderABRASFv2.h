#pragma once
// TNFSeProviderABRASFv2: the provider of the ABRASF version 2 messages. It builds, wraps and reads the
// emission in its four modes and collects the reply messages into errors and alerts; signing, validation,
// sending and the order of the steps stay the base's. A municipal unit sets its version texts, element names,
// prefixes and signing flags after these defaults and supplies the writer, reader and client.
// Every reply reader ends with Sucesso only beside an empty Erros, whatever step stopped it.

#include "nfse/provider/abrasf/NameSpaces.h"
#include "nfse/provider/core/NFSeXProviderBase.h"

#include <string>
#include <string_view>

namespace dfe {
class TXmlNode;
}

namespace nfse::provider {

// The target namespace of the published ABRASF version 2 schema (nfse.xsd).
inline const std::string& NameSpaceAbrasfV2() { return NameSpaceDoPapel("abrasf.v2"); }

// The services of the family outside ABRASF: building and wrapping raise, reading does nothing.
#define QV_NFSE_ABRASFV2_SEM_SERVICO(X)                                                              \
  X(GerarToken, TNFSeGerarTokenResponse) X(EnviarEvento, TNFSeEnviarEventoResponse)                  \
  X(ConsultarEvento, TNFSeConsultarEventoResponse) X(ConsultarDFe, TNFSeConsultarDFeResponse)        \
  X(ConsultarParam, TNFSeConsultarParamResponse) X(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse)

class TNFSeProviderABRASFv2 : public TNFSeXProvider {
 public:
  using TNFSeXProvider::TNFSeXProvider;

  // Alert: a non-empty message whose code holds "L000"; error: any other non-empty message.
  virtual bool CodigoEhAlerta(const std::string& Codigo, const std::string& Mensagem);
  virtual bool CodigoEhErro(const std::string& Codigo, const std::string& Mensagem);
  // The messages under Raiz (the named list, else a lone MensagemRetorno; the batch list; the alert list)
  // into Erros and Alertas.
  virtual void ColetarMensagens(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                const std::string& AListTag, const std::string& AMessageTag);

 protected:
  void DefinirPadroes() override;

  void MontarPedidoEmite(TNFSeEmiteResponse& Response) override;
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) override;
  // Corpo inside the request's root element, with the root's prefix and namespace declarations.
  static std::string NoElementoDeEnvio(const TNFSeParamsResponse& Params, const std::string& Corpo);
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override;

#define QV_NFSE_ABRASFV2_PASSOS(S, R)                                               \
  void MontarPedido##S(R& Response) override;                                       \
  void EmbrulharPedido##S(R& Response, const TNFSeParamsResponse& Params) override; \
  void LerResposta##S(R& Response) override;
  QV_NFSE_ABRASFV2_PASSOS(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse)
  QV_NFSE_ABRASFV2_PASSOS(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)
  QV_NFSE_ABRASFV2_PASSOS(ConsultaNFSe, TNFSeConsultaNFSeResponse)
  QV_NFSE_ABRASFV2_PASSOS(CancelaNFSe, TNFSeCancelaNFSeResponse)
  QV_NFSE_ABRASFV2_PASSOS(SubstituiNFSe, TNFSeSubstituiNFSeResponse)
#undef QV_NFSE_ABRASFV2_PASSOS

  // The NFS-e queries by kind; the NFS-e query's steps choose among them.
#define QV_NFSE_ABRASFV2_CONSULTA(Tipo)                                                                  \
  virtual void MontarPedidoConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse& Response);                      \
  virtual void EmbrulharPedidoConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse& Response,                    \
                                                 const TNFSeParamsResponse& Params);                     \
  virtual void LerRespostaConsultaNFSe##Tipo(TNFSeConsultaNFSeResponse& Response);
  QV_NFSE_ABRASFV2_CONSULTA(PorFaixa)
  QV_NFSE_ABRASFV2_CONSULTA(ServicoPrestado)
  QV_NFSE_ABRASFV2_CONSULTA(ServicoTomado)
#undef QV_NFSE_ABRASFV2_CONSULTA

  // The services the layout does not have.
#define QV_NFSE_ABRASFV2_SEM(S, R)                                                  \
  void MontarPedido##S(R& Response) override;                                       \
  void EmbrulharPedido##S(R& Response, const TNFSeParamsResponse& Params) override; \
  void LerResposta##S(R& Response) override;
  QV_NFSE_ABRASFV2_SEM(ConsultaSituacao, TNFSeConsultaSituacaoResponse)
  QV_NFSE_ABRASFV2_SEM(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse)
  QV_NFSE_ABRASFV2_SEM_SERVICO(QV_NFSE_ABRASFV2_SEM)
#undef QV_NFSE_ABRASFV2_SEM

  // The root name, prefixes and namespace declarations of a request by the layout's rule.
  TNFSeParamsResponse ParametrosDe(const TDocElement& Mensagem) const;
  // The issuer's CpfCnpj group and municipal registration, the type prefix on every element.
  std::string MontarIdentificacaoEmitente(const std::string& Prefixo2);

  XmlBase::TTipoCampo FpFormatoDataRecebimento = XmlBase::TTipoCampo::tcDatHor;
  XmlBase::TTipoCampo FpFormatoDataEmissao = XmlBase::TTipoCampo::tcDatHor;
  XmlBase::TTipoCampo FpFormatoDataHora = XmlBase::TTipoCampo::tcDatHor;

 private:
  // The common frame of a reply reader: "X201" for an empty reply, "X999" for a reading that raises, and
  // Sucesso from Erros at the end. Ler gets the root of the loaded reply.
  template <class F>
  void LerRetorno(TNFSeWebserviceResponse& Response, F&& Ler);
  // Marks of the cancellation and substitution blocks of one returned CompNfse, those of an earlier note
  // cleared first.
  void LerMarcas(dfe::TXmlNode* Comp, TNFSeWebserviceResponse& Response);
  // One returned note of a query reply stored into its note and reported in Resumos; false when its
  // information or declaration is missing.
  bool LerNotaRetornada(dfe::TXmlNode* Nfse, dfe::TXmlNode* Comp, TNFSeWebserviceResponse& Response,
                        std::string& CodigoVerificacao, XmlBase::TTipoCampo FormatoData);
  void LerRespostaConsultaNFSeLista(TNFSeConsultaNFSeResponse& Response, bool ListaNaRaiz);
  std::string LerNotaSubstituicao(dfe::TXmlNode* Bloco, TNFSeWebserviceResponse& Response);
  void LerListaDeMensagens(dfe::TXmlNode* Lista, TNFSeWebserviceResponse& Response,
                           const std::string& AMessageTag, bool SempreAlerta);
  // The CompNfse of a synchronous or unitary reply stored into their notes; false (with its error) when the
  // reading must stop.
  bool LerNotasRetornadas(dfe::TXmlNode* Raiz, TNFSeEmiteResponse& Response);
};

}  // namespace nfse::provider
